// The drawing interface every node draws through.
//
// Coordinates given to a Renderer are world (design-space) points with the origin at the bottom
// left; the renderer maps them to pixels through the view. Quads and triangles are queued and
// batched: consecutive submissions with the same texture and blend mode go out in one draw call.
// The renderer does not own the textures it is given; a texture must stay alive until endFrame().
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;
class View;

enum class BlendMode : uint8_t { Normal, Additive };

// One corner of a textured triangle: world position, colour (premultiplied by nothing), texture coords 0..1
// from the texture's top-left corner (v grows downwards through the picture). For an atlas frame
// they are the frame's own; the renderer maps them onto its page.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The view that maps design points to pixels, read at every beginFrame() (not owned; null:
    // design points are pixels, y up). The Director hands over its own in setRenderer().
    virtual void setView(const View* view) { (void)view; }

    // Starts a frame and clears it to the given colour.
    virtual void beginFrame(Color4B clear) = 0;
    // Flushes queued geometry and presents (or keeps, when headless) the frame.
    virtual void endFrame() = 0;

    // Queues a quad given as four corners in order bottom-left, bottom-right, top-right, top-left.
    // texture may be null for an untextured quad.
    virtual void drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) = 0;
    // Queues indexed triangles (3 indices each).
    virtual void drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;

    // Immediate-mode primitives in one colour, world coordinates, width in design units.
    virtual void drawLine(Vec2 from, Vec2 to, Color4F color, float width = 1.0f) = 0;
    virtual void drawPoly(const Vec2* points, int count, bool closed, Color4F color, float width = 1.0f) = 0;
    // Filled convex polygon drawn as a triangle fan.
    virtual void drawSolidPoly(const Vec2* points, int count, Color4F color) = 0;
    virtual void drawPoint(Vec2 at, float size, Color4F color) = 0;

    // Makes texture's drawable copy ahead of its first draw, when it has none for this renderer
    // (TextureCache::prepareForDrawing). Renderers without copies do nothing.
    virtual void prepareTexture(Texture2D* texture) { (void)texture; }

    // Draw calls issued since the last beginFrame() (tests and benchmarks read it).
    virtual int drawCallsThisFrame() const = 0;
    // Writes the last finished frame as a PNG; false (and a log line) when it cannot.
    virtual bool screenshot(const std::string& path) = 0;
};

}  // namespace engine

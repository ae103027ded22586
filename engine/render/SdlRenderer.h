// The Renderer over SDL_Renderer.
//
// Every quad and triangle list is SDL geometry; submissions with the same texture and blend mode
// are merged into one batch, and a frame's batches go out at its end, one SDL_RenderGeometry call
// each. A submission that would open a batch joins an earlier batch of its texture and blend mode
// instead when nothing drawn since overlaps it (so a label on each of a row of buttons is two
// batches, not two per button), or moves that batch up past what was drawn since when the batch
// overlaps none of it; the pixels are those of drawing in order. A wholly transparent quad
// is dropped (it would change no pixel). In a window the accelerated
// renderer is used (software when none can be made, with a log line); headless, a software renderer draws
// into an SDL_Surface that is also the source of screenshots. At beginFrame() the renderer reads its View
// (design size, scale, viewport): design points map to pixels through it, drawing is clipped to the viewport
// and the letterbox bars of show-all stay black. With the software rasteriser, large or far-reaching
// triangles are clipped to the viewport and cut into tiles first, and axis-aligned rectangles are
// split along their rising diagonal so that SDL does not blit them unturned (TriangleClip.h),
// except for sprites shown unturned, unmirrored and one texel a pixel, which are handed over as
// blits on purpose (queueAsBlit): the same pixels, far faster.
//
// Module manual (engine/render):
//   Desktop:  SdlRenderer renderer(window); Director::getInstance()->setRenderer(&renderer);
//   Headless: SdlRenderer renderer(w, h) (tests: testsupport::HeadlessRender), then readPixel() or
//             screenshot("frame.png") after a frame.
//   Pictures: TextureCache::getInstance().addImage("name.png") (placeholder when missing); a
//             Texture2D can also be made from an SDL_Surface or one colour (tests), and changed
//             afterwards (updatePixels).
//   Labels:   LabelTTF draws its text into the shared label pages (LabelAtlas), so labels drawn
//             one after another are one draw call like frames of one pack atlas page.
//   Fonts:    BMFontCache / layoutBMFont for bitmap fonts, renderText for TrueType text.
//   The software rasteriser spreads a texture over w - 1 texels and may place thin slanted quads
//   a pixel or two off; pixel checks in tests stay away from texel and line edges.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws into window (not owned) with an accelerated renderer when one can be created.
    explicit SdlRenderer(SDL_Window* window);
    // Headless: a software renderer on a pixelWidth x pixelHeight surface.
    SdlRenderer(int pixelWidth, int pixelHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False when SDL could not create the renderer (every call is then a no-op).
    bool isValid() const { return renderer_ != nullptr; }
    bool isAccelerated() const { return accelerated_; }
    bool isHeadless() const { return surface_ != nullptr; }
    // Output size in pixels.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // In a window, keeps a copy of each finished frame for screenshot() and readPixel() (costs a
    // read-back per frame). Headless renderers always keep their frame.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    // Pixel (x right, y down from the top-left corner) of the last finished frame; transparent
    // black when out of range or no frame is kept.
    Color4B readPixel(int x, int y) const;

    void setView(const View* view) override { view_ = view; }
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) override;
    void drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void drawLine(Vec2 from, Vec2 to, Color4F color, float width = 1.0f) override;
    void drawPoly(const Vec2* points, int count, bool closed, Color4F color, float width = 1.0f) override;
    void drawSolidPoly(const Vec2* points, int count, Color4F color) override;
    void drawPoint(Vec2 at, float size, Color4F color) override;
    void prepareTexture(Texture2D* texture) override;
    int drawCallsThisFrame() const override { return drawCalls_; }
    bool screenshot(const std::string& path) override;

private:
    void readView();
    SDL_FPoint toPixels(Vec2 design) const;
    // Starts a batch for texture's drawTexture() (an atlas frame draws from its page) and sets
    // the mapping of its texture coordinates onto that texture.
    void switchBatch(Texture2D* texture, BlendMode blend);
    SDL_Vertex toVertex(const Vertex& v) const;
    // Ends the current batch (kept for the frame's end); starts an empty one.
    void closeBatch();
    // After a submission that began at these vertex and index positions of the current batch:
    // notes its bounds and, when it opened the batch, moves it into an earlier batch it may join.
    void endSubmission(size_t firstVertex, size_t firstIndex);
    // Whether the closed batch overlaps none drawn after it, so that it may move to the end.
    bool mayMoveToEnd(size_t batch) const;
    void submit(Texture2D* texture, BlendMode blend, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);
    // Software only: replaces the triangles queued from indices_[firstIndex] on by clipped, cut
    // pieces when the rasteriser would get any of them wrong, and keeps rectangles from being
    // drawn as unturned blits (see TriangleClip.h).
    void keepSoftwareSafe(int firstIndex, Texture2D* texture);
    // Software only: queues the quad whose corners were just pushed from vertices_[base] on as a
    // plain blit when one gives the same pixels (textured, unturned, unmirrored, one texel a pixel,
    // one colour): SDL blits two triangles that share the top-left to bottom-right diagonal of
    // such a rectangle. False when it is no such quad (nothing queued).
    bool queueAsBlit(int base);
    // A quad given in pixels, untextured.
    void pixelQuad(const SDL_FPoint corners[4], SDL_Color color);
    const SDL_Surface* keptFrame() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;    // headless target (owned)
    SDL_Surface* lastFrame_ = nullptr;  // window read-back (owned)
    bool accelerated_ = false;
    bool keepLastFrame_ = false;
    uint64_t serial_ = 0;
    int width_ = 0, height_ = 0;

    // design -> pixel mapping: px = tx + x * sx, py = ty - y * sy
    float sx_ = 1, sy_ = 1, tx_ = 0, ty_ = 0;
    SDL_Rect viewport_{};

    Texture2D* batchTexture_ = nullptr;
    // uv -> batch texture coordinates: u' = uOffset_ + u * uScale_ (v likewise), after clamping
    // to 0..1 so that nothing outside the frame is read.
    float uOffset_ = 0, vOffset_ = 0, uScale_ = 1, vScale_ = 1;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<SDL_Vertex> vertices_;  // the current batch
    std::vector<int> indices_;
    std::vector<SDL_FRect> bounds_;  // pixels each of its submissions may touch
    struct Batch {
        Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<SDL_FRect> bounds;
    };
    std::vector<Batch> closed_;  // the frame's earlier batches (the first closedCount_), in order
    size_t closedCount_ = 0;
    std::vector<SDL_Vertex> pending_;  // keepSoftwareSafe() scratch
    int drawCalls_ = 0;
    const View* view_ = nullptr;
};

}  // namespace engine

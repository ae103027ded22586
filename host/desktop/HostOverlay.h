// Draws the host's widgets over the game's frame: the banner strip, the more-apps button and the
// full-screen advertisement placeholder.
//
// OverlayRenderer wraps the renderer the director draws with and adds the widgets just before the
// frame is finished, so windowed play and headless screenshots show the same thing. With the
// physics debug view on (key D in the window) the debug view of the running physics activity is
// drawn over the scene first, under the widgets.
#pragma once

#include <functional>

#include "engine/render/Renderer.h"
#include "host/desktop/DesktopHost.h"

namespace desktop {

// Window pixel (top-left origin) -> design point, and the frame size in pixels.
struct OverlayFrame {
    std::function<engine::Vec2(engine::Vec2)> toDesign;
    std::function<engine::Size()> frameSize;
};

// Draws the widgets the host shows right now.
void drawHostOverlay(engine::Renderer& renderer, const DesktopHost& host, const OverlayFrame& frame);

class OverlayRenderer : public engine::Renderer {
public:
    // Neither is owned; both must outlive this renderer.
    OverlayRenderer(engine::Renderer* inner, const DesktopHost* host, OverlayFrame frame)
        : inner_(inner), host_(host), frame_(std::move(frame)) {}

    void setView(const engine::View* view) override { inner_->setView(view); }
    void beginFrame(engine::Color4B clear) override { inner_->beginFrame(clear); }
    void endFrame() override;
    void drawQuad(engine::Texture2D* texture, engine::BlendMode blend,
                  const engine::Vertex corners[4]) override {
        inner_->drawQuad(texture, blend, corners);
    }
    void drawTriangles(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override {
        inner_->drawTriangles(texture, blend, vertices, vertexCount, indices, indexCount);
    }
    void drawLine(engine::Vec2 from, engine::Vec2 to, engine::Color4F color, float width) override {
        inner_->drawLine(from, to, color, width);
    }
    void drawPoly(const engine::Vec2* points, int count, bool closed, engine::Color4F color,
                  float width) override {
        inner_->drawPoly(points, count, closed, color, width);
    }
    void drawSolidPoly(const engine::Vec2* points, int count, engine::Color4F color) override {
        inner_->drawSolidPoly(points, count, color);
    }
    void drawPoint(engine::Vec2 at, float size, engine::Color4F color) override {
        inner_->drawPoint(at, size, color);
    }
    void prepareTexture(engine::Texture2D* texture) override { inner_->prepareTexture(texture); }
    int drawCallsThisFrame() const override { return inner_->drawCallsThisFrame(); }
    bool screenshot(const std::string& path) override { return inner_->screenshot(path); }

    // Frames finished so far.
    int framesDrawn() const { return frames_; }
    // The physics debug view over the scene (off at first).
    void setPhysicsDebugView(bool on) { physicsDebugView_ = on; }
    bool physicsDebugView() const { return physicsDebugView_; }

private:
    engine::Renderer* inner_;
    const DesktopHost* host_;
    OverlayFrame frame_;
    int frames_ = 0;
    bool physicsDebugView_ = false;
};

}  // namespace desktop

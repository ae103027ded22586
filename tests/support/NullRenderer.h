// A renderer that draws nothing and counts frames; lets tests see draw steps without pixels.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace testsupport {

// Satisfies the whole renderer interface with empty bodies, so a director given this one can go
// through its drawing path without a graphics device.
class NullRenderer : public engine::Renderer {
  public:
    // Running totals that are never reset here; compare the two to check that each begun frame was
    // ended.
    int framesBegun = 0, framesEnded = 0;

    void beginFrame(engine::Color4B) override { ++framesBegun; }
    void endFrame() override { ++framesEnded; }
    void drawQuad(engine::Texture2D*, engine::BlendMode, const engine::Vertex[4]) override {}
    void drawTriangles(engine::Texture2D*, engine::BlendMode, const engine::Vertex*, int, const int*,
                       int) override {}
    void drawLine(engine::Vec2, engine::Vec2, engine::Color4F, float) override {}
    void drawPoly(const engine::Vec2*, int, bool, engine::Color4F, float) override {}
    void drawSolidPoly(const engine::Vec2*, int, engine::Color4F) override {}
    void drawPoint(engine::Vec2, float, engine::Color4F) override {}
    // Stays 0 however many draw functions were called.
    int drawCallsThisFrame() const override { return 0; }
    // False because no picture file is written.
    bool screenshot(const std::string&) override { return false; }
};

}  // namespace testsupport

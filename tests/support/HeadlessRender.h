// A software renderer plugged into the Director for headless tests that look at pixels.
#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/SdlRenderer.h"

namespace testsupport {

class HeadlessRender {
public:
    // Makes a width x height software renderer, sets the view's frame size to it and hands it to
    // the Director; the destructor takes it back (the Director draws nothing afterwards).
    HeadlessRender(int width, int height);
    // The same, at the view's current frame size (e.g. the one a testsupport::Headless chose).
    HeadlessRender();
    ~HeadlessRender();
    HeadlessRender(const HeadlessRender&) = delete;
    HeadlessRender& operator=(const HeadlessRender&) = delete;

    engine::SdlRenderer& renderer() { return *renderer_; }
    // Pixel of the last frame at window pixel (x right, y down from the top-left corner).
    engine::Color4B pixel(int x, int y) const { return renderer_->readPixel(x, y); }
    // Pixel of the last frame under a design point (through the Director's view).
    engine::Color4B pixelAt(engine::Vec2 designPoint) const;

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace testsupport

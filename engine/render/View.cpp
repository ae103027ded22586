#include "engine/render/View.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void View::setFrameSize(Size pixels) {
    const bool valid = pixels.width > 0 && pixels.height > 0;  // false for NaN too
    ENGINE_ASSERT(valid, "frame size must be positive");
    if (!valid) return;
    frame_ = pixels;
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    const bool valid = width > 0 && height > 0;  // false for NaN too
    ENGINE_ASSERT(valid, "design resolution must be positive");
    if (!valid) return;
    design_ = Size(width, height);
    policy_ = policy;
    update();
}

void View::update() {
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    float w = design_.width * scaleX_, h = design_.height * scaleY_;
    viewPort_ = Rect((frame_.width - w) / 2, (frame_.height - h) / 2, w, h);
}

Vec2 View::convertToGL(Vec2 p) const {
    return {(p.x - viewPort_.origin.x) / scaleX_, (viewPort_.getMaxY() - p.y) / scaleY_};
}

Vec2 View::convertToWindow(Vec2 p) const {
    return {viewPort_.origin.x + p.x * scaleX_, viewPort_.getMaxY() - p.y * scaleY_};
}

}  // namespace engine

/*
 * Blends a node's opacity or colour from its value at the start to a fixed end value.
 * startWithTarget samples the start value, so a repeated action begins from whatever the node
 * shows at that moment. update then computes the result from that sample and the progress alone,
 * so rounding does not build up from frame to frame.
 */
#include "engine/action/ActionAppearance.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The byte between from and to at progress t, rounded; eased progress outside 0..1 is clamped.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // Worked in float, so a falling fade cannot wrap: 200 to 100 at 0.25 gives 175. An easing at
    // 1.1 on a fade from 255 to 0 gives -25.5, which is clamped to 0.
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

FadeTo* FadeTo::reverse() const {
    ENGINE_ASSERT(false, "FadeTo has no reverse");
    return clone();
}

// Only the end is fixed: a node already at 255 shows no change, so set a lower opacity first for a
// visible fade.
FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleased(new TintTo(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    // stop() clears the target, so an update after it does nothing.
    if (!target_) return;
    target_->setColor(
        Color3B{lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

TintTo* TintTo::reverse() const {
    ENGINE_ASSERT(false, "TintTo has no reverse");
    return clone();
}

}  // namespace engine

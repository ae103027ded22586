/*
 * Interpolates a node's scale or rotation linearly between a start value read in startWithTarget()
 * and an end value. The derived classes run the base start first and then adjust the end points,
 * leaving update() to the base. Copies are built from the requested values, not from those worked
 * out at start.
 */
#include "engine/action/ActionTransform.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleTo* ScaleTo::reverse() const {
    ENGINE_ASSERT(false, "ScaleTo has no reverse; use ScaleBy");
    return clone();
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Turns the factor into an absolute end for ScaleTo::update(): a start of 2 and a factor of
    // 1.5 end at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    ENGINE_ASSERT(factorX_ != 0 && factorY_ != 0, "ScaleBy with a zero factor has no reverse");
    // The inverse undoes the scaling, so 4 becomes 0.25; a zero factor is passed on as 0 to avoid
    // dividing by it.
    return create(duration_, factorX_ != 0 ? 1 / factorX_ : 0, factorY_ != 0 ? 1 / factorY_ : 0);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // fmod keeps the sign of the difference and drops whole turns, leaving a value between -360
    // and 360, so one correction below is enough.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
    // From 350 to 10 the difference is -340, folded to 20; the start becomes -10, and -10 + 20
    // ends on 10 rather than 370.
    start_ = end_ - diff;
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

RotateTo* RotateTo::reverse() const {
    ENGINE_ASSERT(false, "RotateTo has no reverse; use RotateBy");
    return clone();
}

}  // namespace engine

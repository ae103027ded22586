/*
 * Moves a node as a function of progress t, in a straight line or with hops added on top.
 * startWithTarget() records the node's position and update() places the node relative to that
 * record, so the start has to come first. The To variants keep the update() of their By base and
 * only work out the delta at start.
 */
#include "engine/action/ActionMove.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the recorded start, so rounding does not build up: from x 10 with delta 40, t
    // = 0.25 gives 20.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ that the base call has just recorded.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

MoveTo* MoveTo::reverse() const {
    ENGINE_ASSERT(false, "MoveTo has no reverse; use MoveBy");
    return clone();
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is the parabola 4h * f * (1 - f) over its share f of the time; it is 0 at every
    // landing, so the jump ends exactly on the delta.
    const float hops = t * static_cast<float>(jumps_);
    // With 2 jumps, t = 0.25 gives f = 0.5, the top of the first hop, and t = 0.5 gives f = 0, a
    // landing.
    const float f = hops - std::floor(hops);
    // Zero or negative jumps give a plain straight move.
    const float lift = jumps_ > 0 ? height_ * 4 * f * (1 - f) : 0;
    target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const {
    // Passes end_ because delta_ depends on where this action was started.
    return create(duration_, end_, height_, jumps_);
}

JumpTo* JumpTo::reverse() const {
    ENGINE_ASSERT(false, "JumpTo has no reverse; use JumpBy");
    return clone();
}

}  // namespace engine

/*
 * Implements actions whose whole effect is one update call that ignores its progress value. When
 * stepped directly, the base class makes that call and then reports done; a caller may also invoke
 * update itself, which leaves the done flag alone. Each subclass applies its effect to the target
 * or calls a stored function.
 */
#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared on each start so that the same object can run again.
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    // The time step has no influence: even a dt of 0 applies the action in full.
    update(1);
    done_ = true;
}

Show* Show::create() {
    return autoreleased(new Show);
}
void Show::update(float t) {
    (void)t;
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide);
}
void Hide::update(float t) {
    (void)t;
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

Place* Place::create(Vec2 position) {
    return autoreleased(new Place(position));
}
void Place::update(float t) {
    (void)t;
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const {
    return create(position_);
}
Place* Place::reverse() const {
    return create(position_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}
void CallFunc::update(float t) {
    (void)t;
    // Calling an empty std::function would throw std::bad_function_call, so an empty one does
    // nothing.
    if (function_) function_();
}
CallFunc* CallFunc::clone() const {
    return create(function_);
}
CallFunc* CallFunc::reverse() const {
    return create(function_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}
void CallFuncN::update(float t) {
    (void)t;
    if (function_) function_(target_);
}
CallFuncN* CallFuncN::clone() const {
    return create(function_);
}
CallFuncN* CallFuncN::reverse() const {
    return create(function_);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    return autoreleased(new CallFuncND(std::move(function), data));
}
void CallFuncND::update(float t) {
    (void)t;
    if (function_) function_(target_, data_);
}
CallFuncND* CallFuncND::clone() const {
    // Only the pointer is copied, so the data must outlive every clone and reverse that may still
    // run.
    return create(function_, data_);
}
CallFuncND* CallFuncND::reverse() const {
    return create(function_, data_);
}

}  // namespace engine

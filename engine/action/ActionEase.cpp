/*
 * Wraps an interval action so that its progress follows a curve: the wrapper's own clock yields t,
 * ease(t) bends it, and the inner action receives the result through update. The inner action's
 * step is not called here, so its own elapsed time plays no part. Start, stop and discard are
 * passed on to it. Reversing builds a new ease around the reversed inner action.
 */
#include "engine/action/ActionEase.h"

#include "engine/action/Easing.h"
#include "engine/base/Log.h"

namespace engine {

// The duration is copied once here, so a later change to the inner action's duration does not
// reach the ease. With a null inner action nothing is retained, and the destructor's null test
// skips the release.
ActionEase::ActionEase(ActionInterval* inner) : inner_(inner) {
    ENGINE_ASSERT(inner_ != nullptr, "ease of a null action");
    if (!inner_) return;
    inner_->retain();
    setDuration(inner_->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Progress at or past 1 skips the curve, so the inner action ends exactly at 1 whatever
    // rounding the curve has there. Below 1 the eased value is passed on unclamped.
    inner_->update(t >= 1 ? 1 : ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::discard() {
    ActionInterval::discard();
    inner_->discard();
}

namespace {
// A new autoreleased ease around inner, or null (reported) when inner is null.
template <class E, class... Args>
E* makeEase(ActionInterval* inner, Args... args) {
    // Tested before construction because the constructor cannot refuse a null: it would leave an
    // object with no inner action.
    if (!inner) {
        ENGINE_ASSERT(false, "ease of a null action");
        return nullptr;
    }
    E* e = new E(inner, args...);
    e->autorelease();
    return e;
}
}  // namespace

// --- mirror ---------------------------------------------------------------------------------

EaseMirror* EaseMirror::create(const ActionEase& original) {
    auto* e = new EaseMirror(original);
    e->autorelease();
    return e;
}

// The clone is autoreleased, so it is retained to live as long as the mirror. It carries its own
// inner action, which the mirror never runs but which clone() and reverse() need.
EaseMirror::EaseMirror(const ActionEase& original)
    : ActionEase(original.getInnerAction()->reverse()), curve_(original.clone()) {
    curve_->retain();
}

EaseMirror::~EaseMirror() {
    curve_->release();
}

float EaseMirror::ease(float t) const {
    // With a curve f where f(0.75) is 0.5625, the mirror at t = 0.25 gives 1 - 0.5625 = 0.4375.
    return 1 - curve_->ease(1 - t);
}

EaseMirror* EaseMirror::clone() const {
    // Builds from curve_, not *this: the inner action there still has the original direction, and
    // the constructor reverses it once to match this mirror.
    auto* e = new EaseMirror(*curve_);
    e->autorelease();
    return e;
}

ActionEase* EaseMirror::reverse() const {
    return curve_->clone();
}

// --- rate -----------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return makeEase<EaseIn>(inner, rate);
}
float EaseIn::ease(float t) const {
    return easing::rateIn(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseIn::reverse() const {
    return EaseMirror::create(*this);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return makeEase<EaseOut>(inner, rate);
}
float EaseOut::ease(float t) const {
    return easing::rateOut(t, rate_);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseOut::reverse() const {
    return EaseMirror::create(*this);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return makeEase<EaseInOut>(inner, rate);
}
float EaseInOut::ease(float t) const {
    return easing::rateInOut(t, rate_);
}
EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseInOut::reverse() const {
    // Reusing the same class holds only while the curve is its own mirror: f(0.25) = 0.125 needs
    // f(0.75) = 0.875.
    return create(inner_->reverse(), rate_);
}

// --- elastic --------------------------------------------------------------------------------

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    return makeEase<EaseElasticIn>(inner, period);
}
float EaseElasticIn::ease(float t) const {
    return easing::elasticIn(t, period_);
}
EaseElasticIn* EaseElasticIn::clone() const {
    return create(inner_->clone(), period_);
}
ActionEase* EaseElasticIn::reverse() const {
    return EaseElasticOut::create(inner_->reverse(), period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return makeEase<EaseElasticOut>(inner, period);
}
float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, period_);
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}
ActionEase* EaseElasticOut::reverse() const {
    return EaseElasticIn::create(inner_->reverse(), period_);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return makeEase<EaseElasticInOut>(inner, period);
}
float EaseElasticInOut::ease(float t) const {
    return easing::elasticInOut(t, period_);
}
EaseElasticInOut* EaseElasticInOut::clone() const {
    return create(inner_->clone(), period_);
}
ActionEase* EaseElasticInOut::reverse() const {
    return create(inner_->reverse(), period_);
}

// --- fixed shapes ---------------------------------------------------------------------------

#define ENGINE_DEFINE_EASE(Name, curve, Reverse)   \
    Name* Name::create(ActionInterval* inner) {    \
        return makeEase<Name>(inner);              \
    }                                              \
    float Name::ease(float t) const {              \
        return easing::curve(t);                   \
    }                                              \
    Name* Name::clone() const {                    \
        return create(inner_->clone());            \
    }                                              \
    ActionEase* Name::reverse() const {            \
        return Reverse::create(inner_->reverse()); \
    }

// The third argument names the class that reverse() builds. Another ease with a one-argument
// create would also compile there, so a wrong pairing shows only when the reverse plays.
ENGINE_DEFINE_EASE(EaseSineIn, sineIn, EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineOut, sineOut, EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineInOut, sineInOut, EaseSineInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, exponentialIn, EaseExponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialOut, exponentialOut, EaseExponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialInOut, exponentialInOut, EaseExponentialInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, bounceIn, EaseBounceOut)
ENGINE_DEFINE_EASE(EaseBounceOut, bounceOut, EaseBounceIn)
ENGINE_DEFINE_EASE(EaseBounceInOut, bounceInOut, EaseBounceInOut)
ENGINE_DEFINE_EASE(EaseBackIn, backIn, EaseBackOut)
ENGINE_DEFINE_EASE(EaseBackOut, backOut, EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackInOut, backInOut, EaseBackInOut)

#undef ENGINE_DEFINE_EASE

}  // namespace engine

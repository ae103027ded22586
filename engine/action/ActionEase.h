// Easing wrappers: run an inner action with its progress reshaped by a curve (see Easing.h).
//
// Every ease has the inner action's duration. The reverse of an ease plays the reversed inner
// action along the mirrored curve 1 - f(1 - t), so it retraces the original backwards in time:
// In and Out swap (sine, exponential, bounce, elastic, back); the in-out curves are their own
// mirror; EaseIn/EaseOut with a rate reverse to an EaseMirror.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    // inner is retained; null asserts (the create() functions then return null).
    explicit ActionEase(ActionInterval* inner);
    ~ActionEase() override;

    // The curve: eased progress for progress t.
    virtual float ease(float t) const = 0;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void discard() override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_;
};

// Any ease played backwards: the reversed inner action along 1 - curve(1 - t).
class EaseMirror : public ActionEase {
public:
    static EaseMirror* create(const ActionEase& original);
    explicit EaseMirror(const ActionEase& original);
    ~EaseMirror() override;
    float ease(float t) const override;
    EaseMirror* clone() const override;
    // The original ease again.
    ActionEase* reverse() const override;

private:
    ActionEase* curve_;  // a copy of the original, used for its curve only
};

// Eases with a power: rate > 1 starts slow (In), ends slow (Out) or both (InOut).
class EaseRateAction : public ActionEase {
public:
    EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float getRate() const { return rate_; }

protected:
    float rate_;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    using EaseRateAction::EaseRateAction;
    float ease(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    using EaseRateAction::EaseRateAction;
    float ease(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    using EaseRateAction::EaseRateAction;
    float ease(float t) const override;
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
};

// Elastic eases: a decaying oscillation of the given period (in units of progress; default 0.3).
class EaseElastic : public ActionEase {
public:
    EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}
    float getPeriod() const { return period_; }

protected:
    float period_;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);
    using EaseElastic::EaseElastic;
    float ease(float t) const override;
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    using EaseElastic::EaseElastic;
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f);
    using EaseElastic::EaseElastic;
    float ease(float t) const override;
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;
};

// The fixed-shape eases: sine, exponential, bounce and back, each In, Out and InOut.
#define ENGINE_FIXED_EASE(Name)                     \
    class Name : public ActionEase {                \
    public:                                         \
        static Name* create(ActionInterval* inner); \
        using ActionEase::ActionEase;               \
        float ease(float t) const override;         \
        Name* clone() const override;               \
        ActionEase* reverse() const override;       \
    };

ENGINE_FIXED_EASE(EaseSineIn)
ENGINE_FIXED_EASE(EaseSineOut)
ENGINE_FIXED_EASE(EaseSineInOut)
ENGINE_FIXED_EASE(EaseExponentialIn)
ENGINE_FIXED_EASE(EaseExponentialOut)
ENGINE_FIXED_EASE(EaseExponentialInOut)
ENGINE_FIXED_EASE(EaseBounceIn)
ENGINE_FIXED_EASE(EaseBounceOut)
ENGINE_FIXED_EASE(EaseBounceInOut)
ENGINE_FIXED_EASE(EaseBackIn)
ENGINE_FIXED_EASE(EaseBackOut)
ENGINE_FIXED_EASE(EaseBackInOut)

#undef ENGINE_FIXED_EASE

}  // namespace engine

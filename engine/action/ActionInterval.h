// Actions that take time: elapsed seconds over a duration, mapped onto update(t) with t in 0..1.
//
// Subclasses override startWithTarget (read the node's starting state, then call the base),
// update(t) (apply progress t), clone() and reverse(). The first step after a start counts its
// whole dt; a zero duration completes on its first step with update(1).
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval() = default;
    explicit ActionInterval(float duration) { setDuration(duration); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    // Sets the duration in seconds; true on success (a negative duration asserts and becomes 0).
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    // Seconds since the start, past the duration by the part of the last step that was not used.
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0;
};

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    // Seconds.
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    DelayTime* clone() const override;
    // Another delay of the same duration.
    DelayTime* reverse() const override;
};

}  // namespace engine

// Actions made of actions: one after another, together, a number of times, forever.
//
// Composites drive their parts with update(t): a part starts when its moment comes and is
// stopped when it ends, so a zero-second part (an instant action, a 0 s move) applies exactly at
// its moment. They only move forward in time: an easing that swings back inside a composite
// replays within the current part, not into earlier ones.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

// Runs its parts one after another; the duration is their sum.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c): parts in order (no terminating null).
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    // Parts in order; null parts assert and are left out. An empty sequence completes at once.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void discard() override;
    Sequence* clone() const override;
    // The reversed parts in reverse order.
    Sequence* reverse() const override;

    size_t getActionCount() const { return parts_.size(); }
    FiniteTimeAction* getAction(size_t i) const { return parts_[i].action; }

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        float start, end;          // seconds from the start of the sequence
    };
    std::vector<Part> parts_;
    size_t current_ = 0;  // the part running now (size() once all are done)
    bool currentStarted_ = false;
};

// Runs its parts together; the duration is the longest part's. Each part is stopped at its own end.
class Spawn : public ActionInterval {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    // Null parts assert and are left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void discard() override;
    Spawn* clone() const override;
    // The reversed parts, together.
    Spawn* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> running_;               // per part: started and not yet stopped
};

// Runs an action a number of times in a row; the duration is times x the action's.
class Repeat : public ActionInterval {
public:
    // action is retained; times may be 0 (completes at once, the action never starts).
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void discard() override;
    Repeat* clone() const override;
    // The reversed action, the same number of times.
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }

private:
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again, never done. Time left over at the end of a cycle is carried
// into the next one, so cycles do not drift. An action of zero duration runs once per step.
class RepeatForever : public Action {
public:
    // action is retained.
    static RepeatForever* create(ActionInterval* action);
    explicit RepeatForever(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    void discard() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    // Repeats the reversed action forever.
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_;
};

}  // namespace engine

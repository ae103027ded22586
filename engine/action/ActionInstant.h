// Actions that happen at one moment: they apply on their first step (or at their moment inside a
// sequence) and take no time.
#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

    void startWithTarget(Node* target) override;
    // Applies the action (update(1)).
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    // Hide.
    ActionInstant* reverse() const override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    // Show.
    ActionInstant* reverse() const override;
};

// Puts the target at a position (parent space).
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;
    Place* clone() const override;
    // The old position is unknown, so the reverse is a copy.
    Place* reverse() const override;

private:
    Vec2 position_;
};

// Calls a function. The function runs on the game thread inside the action manager's update; it
// may stop actions, remove the target or run new actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    void update(float t) override;
    CallFunc* clone() const override;
    // A copy: calling back has no direction.
    CallFunc* reverse() const override;

private:
    std::function<void()> function_;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    void update(float t) override;
    CallFuncN* clone() const override;
    // A copy.
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

// Calls a function with the target node and an opaque data pointer (not owned).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    CallFuncND(std::function<void(Node*, void*)> function, void* data)
        : function_(std::move(function)), data_(data) {}
    void update(float t) override;
    CallFuncND* clone() const override;
    // A copy.
    CallFuncND* reverse() const override;

private:
    std::function<void(Node*, void*)> function_;
    void* data_;
};

}  // namespace engine

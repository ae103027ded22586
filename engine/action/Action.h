// The base of every action: something that changes a node over time, run by the ActionManager.
//
// Life of an action: startWithTarget(node) when it begins, step(dt) once per frame (seconds), which
// maps the time onto update(t) with t from 0 to 1, stop() when it is done or its enclosing action
// moves on. An action that is removed from a node without finishing (stopAllActions, stopAction)
// is discarded: stop() is not called.
//
// Ownership: create() factories, clone() and reverse() return autoreleased actions. A running
// action is retained by the ActionManager; composite actions retain their parts. The target is
// not retained by the action itself (the manager retains it while the action runs).
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Action : public Ref {
public:
    // A fresh, autoreleased copy with the same parameters, not running (the tag is not copied).
    virtual Action* clone() const = 0;
    // A fresh, autoreleased action that plays this one backwards (see each class for To actions).
    virtual Action* reverse() const = 0;

    // Begins the action on target (not retained here).
    virtual void startWithTarget(Node* target);
    // Ends the action: called once when it is done, never when it is discarded.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0 = start, 1 = end; easings may go outside that range).
    virtual void update(float t) { (void)t; }
    // True once there is nothing left to do.
    virtual bool isDone() const { return true; }

    // Marks the action as dropped without its stop step; composites pass it on to their running
    // parts, so that a call-back which removes its own sequence ends that sequence at once.
    virtual void discard() { discarded_ = true; }
    bool isDiscarded() const { return discarded_; }

    // The node the action is running on, or null when it is not running.
    Node* getTarget() const { return target_; }
    // The node the action was last started on (kept after stop()).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Hands obj to the autorelease pool and returns it with its own type.
    template <class T>
    static T* autoreleased(T* obj) {
        obj->autorelease();
        return obj;
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
    bool discarded_ = false;
};

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    float getDuration() const { return duration_; }
    // Seconds; negative values assert and become 0.
    void setDuration(float seconds);

protected:
    float duration_ = 0;
};

}  // namespace engine

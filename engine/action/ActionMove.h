// Movement in the parent's space: straight moves and parabolic jumps.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Moves the target by a delta from where it is when the action starts.
class MoveBy : public ActionInterval {
public:
    // Seconds, design units.
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // A move by the opposite delta.
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
};

// Moves the target to a position; the delta is taken when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), end_(position) {}
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // Not defined for a To action: asserts and returns a copy.
    MoveTo* reverse() const override;

private:
    Vec2 end_;
};

// Moves the target by a delta in `jumps` parabolic hops of `height` design units.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    // Jumps back by the opposite delta with the same height and count.
    JumpBy* reverse() const override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
};

// Jumps the target to a position; the delta is taken when the action starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    // Not defined for a To action: asserts and returns a copy.
    JumpTo* reverse() const override;

private:
    Vec2 end_;
};

}  // namespace engine

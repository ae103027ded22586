// Scale and rotation over time.
//
// RotateTo takes the short way round: it turns by the signed difference folded into
// [-180, 180] degrees and ends exactly on the requested angle (the node's angle is first replaced
// by the equivalent one that difference away, which looks the same).
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales the target to a scale (uniform or per axis).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // Not defined for a To action: asserts and returns a copy.
    ScaleTo* reverse() const override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the target's scale by a factor (uniform or per axis).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 0, 0), factorX_(factorX), factorY_(factorY) {}
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Scales by the inverse factors (a zero factor asserts).
    ScaleBy* reverse() const override;

private:
    float factorX_, factorY_;
};

// Turns the target by an angle in degrees (positive is clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // Turns back by the opposite angle.
    RotateBy* reverse() const override;

protected:
    float delta_;
    float start_ = 0;
};

// Turns the target to an angle in degrees, the short way round.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    // Not defined for a To action: asserts and returns a copy.
    RotateTo* reverse() const override;

private:
    float end_;
};

}  // namespace engine

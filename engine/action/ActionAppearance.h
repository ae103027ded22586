// Opacity (0..255) and colour over time.
#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

// Fades the target's opacity to a value 0..255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // Not defined for a To action: asserts and returns a copy.
    FadeTo* reverse() const override;

protected:
    uint8_t end_;
    uint8_t start_ = 255;
};

// Fades to full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    FadeIn* clone() const override;
    // A fade out of the same duration.
    FadeTo* reverse() const override;
};

// Fades to transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    FadeOut* clone() const override;
    // A fade in of the same duration.
    FadeTo* reverse() const override;
};

// Tints the target's colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // Not defined for a To action: asserts and returns a copy.
    TintTo* reverse() const override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace engine

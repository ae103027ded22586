/*
 * Maps linear progress to eased progress with pure functions that share no state. In-out curves
 * squeeze one shape into the first half and its mirror into the second. Curves whose formula
 * misses 0 or 1 at an end return that end explicitly.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    // The inverse of rateIn for the same non-zero rate: rate 2 maps 0.25 to 0.5.
    return std::pow(t, 1 / rate);
}

float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    // Mirrors the first half: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float exponentialIn(float t) {
    // The power alone would give 2^-10 at t = 0, not 0.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float bounceOut(float t) {
    constexpr float k = 7.5625f;
    // k is 2.75 squared, so this arc reaches 1 just where the next begins.
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        // Each later arc is centred on its own low point: t = 0.5 gives about 0.0156 + 0.75 =
        // 0.7656.
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts at 0; period must
    // not be zero.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return 0.5f * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float backIn(float t) {
    const float s = kBackOvershoot;
    // Negative early on, which is the pull back: t = 0.5 gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    // Shifts the second half to -1..0, so that it ends at exactly 1.
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

}  // namespace engine::easing

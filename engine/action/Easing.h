// Easing curves: functions of progress t in 0..1 that start at 0 and end at 1 (the classic
// published tweening formulas). Some overshoot in between (back, elastic).
#pragma once

namespace engine::easing {

// t^rate.
float rateIn(float t, float rate);
// t^(1/rate).
float rateOut(float t, float rate);
// rateIn over the first half, its mirror over the second.
float rateInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// period in units of t (0.3 is the usual one); amplitude 1.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

// Overshoot 1.70158 (in-out: 1.70158 x 1.525).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

}  // namespace engine::easing

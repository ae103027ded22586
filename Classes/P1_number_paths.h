// Checkpoint and arrow tables of the number-tracing activity: the one source of the digit geometry,
// read by the tracing scene (hit tests) and by the asset generator (dotted and solid digit pictures).
// Plain data, no engine dependency. Points are design-space units of the 1024 x 768 layout, y up.
#pragma once

namespace P1_number_paths {

struct Point {
    float x;
    float y;
};

// One direction arrow over a dotted digit: image, design point, rotation in degrees (clockwise,
// as the engine applies it) and mirroring.
struct Arrow {
    int digit;
    const char* image;
    Point point;
    float rotation;
    bool mirrorX;
    bool mirrorY;
};

inline constexpr int kDigitCount = 10;
inline constexpr int kArrowCount = 32;

// Number of checkpoints of each digit 0 to 9.
inline constexpr int checkpoint_count[kDigitCount] = {47, 53, 53, 71, 58, 64, 60, 54, 72, 52};

// Where the dotted digit sprite is centred, and the size of its picture in pixels (scale 1).
inline constexpr Point kDottedDigitCentre = {512.0f, 384.0f};
inline constexpr int kDottedDigitWidth = 1024;
inline constexpr int kDottedDigitHeight = 768;

// Checkpoints of a digit in writing order; checkpoint_count[digit] entries. Null for digits outside 0..9.
const Point* checkpoints(int digit);

// Checkpoint count of a digit, 0 for digits outside 0..9.
int checkpointCount(int digit);

// The arrow table, kArrowCount rows grouped by digit in creation order.
extern const Arrow arrows[kArrowCount];

// Last index of the first stroke of the two-stroke digits, and the checkpoint where the second
// stroke's guide is put. Digit 1 resumes with checkpoint 32 current from the point of checkpoint 36.
inline constexpr int kDigit1FirstStrokeEnd = 31;
inline constexpr int kDigit1SecondStrokeCheckpoint = 32;
inline constexpr int kDigit1SecondStrokeGuide = 36;
inline constexpr int kDigit4FirstStrokeEnd = 29;
inline constexpr int kDigit4SecondStrokeGuide = 30;

}  // namespace P1_number_paths

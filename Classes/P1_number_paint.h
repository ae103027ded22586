// Where the tracing paints: each on-path movement leaves one dot in each of three lists, offset
// from the finger by a random whole number of design units drawn from the list's ranges.
#pragma once

namespace P1_number_paint {

struct Range {
    int from;  // inclusive
    int to;    // inclusive
};

struct Offsets {
    Range x;
    Range y;
};

// Lists A, B and C, in the order their dots are made.
inline constexpr Offsets kLists[3] = {
    {{-30, 0}, {-30, 30}},  // A: left, above or below
    {{0, 30}, {-30, 0}},    // B: right, below
    {{0, 30}, {0, 30}},     // C: right, above
};

inline constexpr const char* kDotPicture = "dot_round.png";
inline constexpr float kDotScale = 1.75f;
inline constexpr int kDotZOrder = 4;
inline constexpr int kDotOpacity = 150;

}  // namespace P1_number_paint

/*
 * Turns what the scene passes in (a draw, a kind, an offset) into an angle, a file name or a
 * colour pair, and keeps no state between calls. Arguments that pick a table entry go through
 * clampIndex, so a number out of range gets the nearest entry. The angle has no such fallback and
 * comes back empty when there is no direction.
 */
#include "Classes/Phase3_candies_rules.h"

#include <cmath>

namespace candies {
namespace {

// The game turns radians into degrees with pi taken as 22 / 7.
constexpr float kDegreesPerRadian = 180.0f * 7.0f / 22.0f;

constexpr VoiceLine kRight[5] = {{"WOW .mp3", 1.22f},
                                 {"AWWW LOVELY .mp3", 2.08f},
                                 {"SO FAST .mp3", 1.51f},
                                 {"YES YOU DID IT .mp3", 2.08f},
                                 {"YES YOU GOT THEM .mp3", 1.9f}};
constexpr VoiceLine kWrong[5] = {{"A AW NOT THAT 1 .mp3", 1.93f},
                                 {"AW WRONG PIC MY DEAR .mp3", 2.14f},
                                 {"HURRY UP.mp3", 1.09f},
                                 {"LOOK AT THE CANDY CAREFULLY .mp3", 2.14f},
                                 {"NO THAT'S WRONG .mp3", 1.9f}};

constexpr const char* kCompletion[4] = {"AW LOOK YOU GOT ALL THE CANDYS.mp3",
                                        "THAT'S PERFECT YOU COLLECTED THE CANDIES.mp3",
                                        "WOW YOU COLLECTED ALL THE CANDIES.mp3",
                                        "YOU ARE SO QUICK AND INTELLIGENT ALL THE CANDIES ARE YOURS .mp3"};

// Kind k is entry k - 1 here, in the silhouettes and in the sparkles. The three tables must keep
// the same order, or a candy would not match its silhouette.
constexpr const char* kCandyPictures[4] = {"phase3_1.png", "phase3_2.png", "phase3_3.png", "phase3_4.png"};
constexpr const char* kSilhouettes[4] = {"phase3_1_1.png", "phase3_2_2.png", "phase3_3_3.png",
                                         "phase3_4_4.png"};

constexpr SparkleColours kSparkles[4] = {
    {{1, 1, 0, 0.6f}, {1, 1, 0, 0.6f}},
    {{1, 0, 0, 0.6f}, {1, 0, 0, 0.6f}},
    {{1, 0.278f, 0, 0.6f}, {1, 0.552f, 0, 0.6f}},
    {{0.3f, 1, 1, 0.6f}, {0.3f, 1, 1, 0.6f}},
};

// For example, kind 0 becomes index -1 and gives entry 0; kind 7 becomes 6 and gives entry 3 of 4.
int clampIndex(int i, int size) {
    return i < 0 ? 0 : i >= size ? size - 1 : i;
}

}  // namespace

std::optional<float> nozzleTurnDegrees(float dx, float dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    // Handled apart because dy / dx has no use here: 0 / 0 is not a number, and an infinite
    // quotient would give about 89.96 instead of 90 with this pi.
    if (dx == 0) {
        if (dy == 0) return std::nullopt;
        return dy > 0 ? 0.0f : 180.0f;
    }
    // atan covers only half a turn, so the signs choose the half. With offsets of 10, (10, 10)
    // gives about 45, (-10, 10) about -45 and (-10, -10) about 225.
    const float a = std::atan(dy / dx) * kDegreesPerRadian;
    if (dx > 0) return 90 - a;
    if (dy == 0) return -90.0f;
    return dy > 0 ? -90 - a : 270 - a;
}

VoiceLine voiceLine(bool right, int draw, int collected) {
    const int d = clampIndex(draw, 5);
    // Tests the clamped draw, so a draw above 4 follows the first-candy rule as well.
    if (right && d == 4 && collected == 1) return kRight[0];
    return right ? kRight[d] : kWrong[d];
}

const char* completionLine(int draw) {
    return kCompletion[clampIndex(draw - 1, 4)];
}

const char* openingLine(bool odd) {
    return odd ? "AS PER THE PANNEL SHOWN YOU NEED TO COLLECT THE CANDIES .mp3"
               : "COLLECT THE CANDY YOU SEE ON THE SCREEN .mp3";
}

const char* candyPicture(int kind) {
    return kCandyPictures[clampIndex(kind - 1, 4)];
}

const char* silhouettePicture(int kind) {
    return kSilhouettes[clampIndex(kind - 1, 4)];
}

SparkleColours sparkleColours(int kind) {
    return kSparkles[clampIndex(kind - 1, 4)];
}

}  // namespace candies

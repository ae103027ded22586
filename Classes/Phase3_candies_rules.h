// The rules and tables of the candy activity: how the nozzle turns toward the finger, which voice
// line a candy gets and how long the voice gate stays shut, the lines of completion and of the
// opening, and the sparkle colours of each kind.
#pragma once

#include <optional>

#include "engine/base/Color.h"

namespace candies {

// The nozzle's rotation (degrees, clockwise as the engine turns) that points its mouth from the
// nozzle toward the finger, given dx = nozzle x - finger x and dy = nozzle y - finger y: 0 with the
// finger straight below, 90 to its left, 180 above, -90 or 270 to its right. Where dx or dy is 0 the
// mouth points straight at the finger as well; with the finger on the nozzle itself (both 0), or a
// number that is not finite, there is no direction: empty, and the nozzle keeps its angle.
std::optional<float> nozzleTurnDegrees(float dx, float dy);

// A voice line and how long the gate stays shut after it (seconds).
struct VoiceLine {
    const char* file;
    float gateSeconds;
};
// The line for draw d (0..4) of a right or a wrong candy. The first candy collected (collected 1)
// never hears "YES YOU GOT THEM": its draw 4 says "WOW" instead.
VoiceLine voiceLine(bool right, int draw, int collected);

// The cheer of a full panel, for draw 1..4.
const char* completionLine(int draw);
// The opening line: one for an odd draw, the other for an even one.
const char* openingLine(bool odd);

// The picture of a candy of kind 1..4, and of its silhouette on the panel.
const char* candyPicture(int kind);
const char* silhouettePicture(int kind);

// Start and end colour of the sparkle burst for candy kind 1..4.
struct SparkleColours {
    engine::Color4F start, end;
};
SparkleColours sparkleColours(int kind);

}  // namespace candies

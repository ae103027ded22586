// The one engine random source: uniform 32-bit values, seedable so tests and replays repeat.
#pragma once

#include <cstdint>

namespace engine {

// Next uniform value in [0, 2^32).
uint32_t random32();
// Restarts the sequence from seed.
void seedRandom(uint32_t seed);
// Uniform float in [0, 1).
float random01();
// Uniform float in [-1, 1).
float randomMinus1To1();

}  // namespace engine

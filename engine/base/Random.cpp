/*
 * Draws every value from one Mersenne Twister with a fixed initial seed.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& source() {
    static std::mt19937 rng(5489u);
    return rng;
}
}  // namespace

uint32_t random32() {
    return static_cast<uint32_t>(source()());
}

void seedRandom(uint32_t seed) {
    source().seed(seed);
}

// Keeps the top 24 bits, which a float holds exactly, so the maximum is 16777215/16777216, never
// 1.
float random01() {
    return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f);
}

float randomMinus1To1() {
    return random01() * 2.0f - 1.0f;
}

}  // namespace engine

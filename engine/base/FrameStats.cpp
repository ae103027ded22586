/*
 * Holds the single set of frame counters, built on first call.
 */
#include "engine/base/FrameStats.h"

namespace engine {

FrameStats& frameStats() {
    static FrameStats stats;
    return stats;
}

}  // namespace engine

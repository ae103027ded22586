// What a frame did besides running its nodes: pictures and sounds decoded, waited for, uploaded and
// freed, and the time the software rasteriser took. The engine adds to it on the game thread; a
// frame report (the desktop host's --frame-report, benchmarks) reads it after each frame and
// resets it.
#pragma once

#include <chrono>

namespace engine {

struct FrameStats {
    int picturesDecoded = 0;  // decoded on the game thread
    double pictureDecodeSeconds = 0;
    int pictureWaits = 0;  // draws that had to wait for a worker's decode
    double pictureWaitSeconds = 0;
    int texturesUploaded = 0;  // drawable copies made
    double uploadSeconds = 0;
    int texturesFreed = 0;        // cached pictures no scene used any more
    int pagesFreed = 0;           // atlas pages none of whose pictures was left
    int soundsDecoded = 0;        // decodes started (on workers)
    double soundWaitSeconds = 0;  // the game thread waiting for one
    int soundsFreed = 0;
    double rasterSeconds = 0;  // inside the software rasteriser (a phone's GPU does this)
};

// The counters of the frame under way (game thread).
FrameStats& frameStats();
// Starts a new frame's counters.
inline void resetFrameStats() {
    frameStats() = FrameStats{};
}

// Adds the seconds it lives to a counter of frameStats().
class StatsTimer {
public:
    explicit StatsTimer(double FrameStats::*field)
        : field_(field), start_(std::chrono::steady_clock::now()) {}
    ~StatsTimer() {
        frameStats().*field_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    StatsTimer(const StatsTimer&) = delete;
    StatsTimer& operator=(const StatsTimer&) = delete;

private:
    double FrameStats::*field_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine

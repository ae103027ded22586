// The --frame-report of the desktop host: the wall time the game thread spent on each frame.
//
// A frame's time is the input handled since the frame before (touches and keys run the game's
// handlers, which may build a scene) plus the frame itself (schedules, actions, scene swap,
// drawing), without the software rasteriser's own time, which a phone's GPU takes over. The report
// file has one line a frame, then the slowest frames and the slowest frame of each scene:
//
//     FRAME TIME SCENE MS RASTER-MS WORK
//
// SCENE is the running scene's class ("A>B" while a transition runs from A to B), WORK what the
// frame did besides running its nodes (pictures decoded, waited for, uploaded and freed; sounds
// decoded and freed; "enter" when the running scene changed).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/FrameStats.h"

namespace desktop {

struct FrameRecord {
    long frame = 0;
    double time = 0;  // game seconds after the frame
    std::string scene;
    double seconds = 0;  // game thread, without the rasteriser
    double rasterSeconds = 0;
    std::string work;
};

// WORK of a frame: its counters in words, "" when it did nothing of note.
std::string describeWork(const engine::FrameStats& stats, bool entered);

class FrameReport {
public:
    ~FrameReport();
    // Starts writing to path; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Adds one frame's line.
    void add(FrameRecord record);
    // Writes the slowest frames and the slowest of each scene, closes the file and returns the
    // summary (also printed on stdout by the host).
    std::string finish();

    const std::vector<FrameRecord>& records() const { return records_; }

private:
    std::FILE* file_ = nullptr;
    std::vector<FrameRecord> records_;
};

}  // namespace desktop

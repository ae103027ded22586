// End-to-end runs of the desktop host: the program on a script, its trace read back, pixels of its
// screenshots.
//
//     HostRun run = runHost(TUMBLEROO_BINARY, "spot", "wait 2\ntap 512 384\nscreenshot shown\n",
//                           {"--scene", "P2_water_random_view"});
//     ASSERT_EQ(run.exitCode, 0) << run.errors;
//     EXPECT_TRUE(run.trace.has("sound play \"Other button.mp3\" #3"));
//     EXPECT_TRUE(run.trace.events("missing ").empty());
//     const auto c = pixelOf(run.shot("shown"), 512, 384);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace testsupport {

// s quoted for a POSIX shell: 'it'\''s' for it's.
std::string shellQuote(const std::string& s);
// The whole file (empty when it cannot be read).
std::string readFile(const std::string& path);

// One line of the host's trace: virtual seconds and the event after "[   t.ttt] ".
struct TraceLine {
    double time = 0;
    std::string event;
};

struct Trace {
    std::vector<TraceLine> lines;
    std::vector<std::string> badLines;  // lines not in the trace format, verbatim

    // The events that start with prefix, in order.
    std::vector<TraceLine> events(const std::string& prefix) const;
    // Whether one event is exactly `event`.
    bool has(const std::string& event) const;
    // Index of the first event at or after `from` that starts with prefix; -1 when none.
    int find(const std::string& prefix, int from = 0) const;
    // Every event's text, in order.
    std::vector<std::string> texts() const;
    // The events that tell of a fault, as "time: event": a file the game missed, a failed assertion.
    // A run that played as it should has none.
    std::vector<std::string> problems() const;
};

// Reads a trace file; a line out of the trace format is kept in badLines.
Trace readTrace(const std::string& path);

struct HostRun {
    int exitCode = -1;   // the program's exit status; 128 + the signal when a signal ended it
    std::string dir;     // the run's folder: test.script, trace.txt, stderr.txt, shots/
    std::string errors;  // what the program wrote to stderr
    Trace trace;

    // The path of screenshot NAME.
    std::string shot(const std::string& name) const { return dir + "/shots/" + name + ".png"; }
    // The screenshots among `names` that are missing, unreadable or not `width` x `height` (the
    // window's size): empty when the run took every one of them.
    std::vector<std::string> badShots(const std::vector<std::string>& names, int width = 1024,
                                      int height = 768) const;
};

// Runs `binary` (the desktop host) with --headless, or in a window of SDL's dummy video driver when
// `windowed`, on the script text in a fresh folder named `name` (per process), with --trace and
// --screenshots in that folder and the extra arguments after them.
HostRun runHost(const std::string& binary, const std::string& name, const std::string& script,
                const std::vector<std::string>& extra = {}, bool windowed = false);
// The same with a script file.
HostRun runHostScript(const std::string& binary, const std::string& name, const std::string& scriptFile,
                      const std::vector<std::string>& extra = {});

// The pixel (x right, y down) of a PNG file; empty when the file cannot be read or the point is
// outside it.
std::optional<engine::Color4B> pixelOf(const std::string& pngFile, int x, int y);
// The width and height of a PNG file; empty when it cannot be read.
std::optional<std::pair<int, int>> pictureSize(const std::string& pngFile);
// The largest difference of one colour or alpha channel between two PNG files of one size, over
// all their pixels; empty when either cannot be read or their sizes differ.
std::optional<int> largestLevelDifference(const std::string& pngA, const std::string& pngB);

}  // namespace testsupport

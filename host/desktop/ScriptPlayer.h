// Plays a parsed input script on a session, on virtual time (60 frames per second).
//
// A headless run draws only the frames that screenshots keep (the last frame before each one).
// Timing of the commands: tap = began, one frame, ended, one frame; drag and path = began, then for
// every frame of their duration one frame and a move along the line, then ended at the last point;
// wait runs its frames; every other command takes no frame (but a screenshot before the first frame
// runs that frame first). `monkey` plays a plan drawn from the
// engine's seeded random source (see Monkey.h), with points in the design space of the moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace desktop {

class ScriptPlayer {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // afterFrame runs after every frame (the window pumps its events there); returning false stops
    // the script. Both must outlive the player.
    ScriptPlayer(Session& session, std::string screenshotsDir, std::function<bool()> afterFrame = {});

    // Draws every frame (a window), or only the frame before each screenshot (headless).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    // Plays the commands in order; returns the number of commands that failed (a screenshot that
    // could not be written), each reported on stderr with its line.
    int play(const std::vector<Command>& commands);

    // Frames a command runs (0 for those that take no time).
    static long framesOf(const Command& c);

    // Whole frames for a duration in seconds.
    static int framesFor(double seconds);

private:
    bool runFrames(int n);
    bool tap(engine::Vec2 at);
    bool dragAlong(const std::vector<engine::Vec2>& points, int frames);
    bool monkey(int count, double seconds);
    bool screenshot(const Command& c);

    Session& session_;
    std::string screenshotsDir_;
    std::function<bool()> afterFrame_;
    bool drawEveryFrame_ = true;
    std::vector<long> framesToDraw_;  // ascending frame numbers (1-based) that screenshots keep
    size_t nextDraw_ = 0;
    bool stopped_ = false;
    int failures_ = 0;
};

// A point a fraction t (0..1) of the way along a polyline, by length.
engine::Vec2 pointAlong(const std::vector<engine::Vec2>& points, double t);

}  // namespace desktop

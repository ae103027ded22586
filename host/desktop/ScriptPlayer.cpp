/*
 * Turns a list of parsed commands into touches, key presses and frames on a Session. play goes
 * over the list twice: the first pass works out which frame numbers the screenshots need, the
 * second carries the commands out. Time passes only through runFrames, which, when not every frame
 * is drawn, switches drawing on just for those numbers. Both passes must agree on how long a
 * command lasts, so framesOf has to change together with the code that plays it. Once stopped_ is
 * set, no further frame or command runs.
 */
#include "host/desktop/ScriptPlayer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/Random.h"
#include "host/desktop/Monkey.h"

namespace desktop {

using engine::Vec2;
using event::TouchPhase;

// Takes segment lengths off the wanted distance until the rest fits in one segment. For (0,0),
// (30,0), (30,10) and t = 0.9 the total is 40 and 36 is wanted: 30 goes on the first segment, and
// 6 of the second one's 10 gives (30,6).
Vec2 pointAlong(const std::vector<Vec2>& points, double t) {
    if (points.empty()) return {};
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
    // With a single point, or points that all coincide, there is no length to divide by, so t only
    // picks the first or the last.
    if (total <= 0 || t <= 0) return t >= 1 ? points.back() : points.front();
    if (t >= 1) return points.back();
    double want = t * total;
    for (size_t i = 1; i < points.size(); ++i) {
        double len = points[i].distance(points[i - 1]);
        if (want <= len && len > 0) {
            float f = float(want / len);
            return points[i - 1] + (points[i] - points[i - 1]) * f;
        }
        want -= len;
    }
    // Reached when rounding leaves a little of want after the last segment.
    return points.back();
}

ScriptPlayer::ScriptPlayer(Session& session, std::string screenshotsDir, std::function<bool()> afterFrame)
    : session_(session), screenshotsDir_(std::move(screenshotsDir)), afterFrame_(std::move(afterFrame)) {}

// Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 1 (from 0.6) and 0.005 s gives 0 (from
// 0.3).
int ScriptPlayer::framesFor(double seconds) { return int(std::lround(seconds * 60.0)); }

long ScriptPlayer::framesOf(const Command& c) {
    const auto& n = c.numbers;
    switch (c.kind) {
        case CommandKind::Wait: return framesFor(n[0]);
        case CommandKind::Tap: return 2;
        case CommandKind::Drag: return framesFor(n[4]);
        case CommandKind::Path: return framesFor(n[0]);
        case CommandKind::Monkey: return framesFor(n[1]);
        default: return 0;
    }
}

bool ScriptPlayer::runFrames(int n) {
    for (int i = 0; i < n && !stopped_; ++i) {
        if (!drawEveryFrame_) {
            // Session::frame counts up before it renders, so the frame about to run has the next
            // number.
            long frame = session_.frames() + 1;
            while (nextDraw_ < framesToDraw_.size() && framesToDraw_[nextDraw_] < frame) ++nextDraw_;
            // The cursor stays on a matching entry; two screenshots of one frame leave equal
            // entries, which are skipped together at a later frame.
            session_.setDrawing(nextDraw_ < framesToDraw_.size() && framesToDraw_[nextDraw_] == frame);
        }
        session_.frame(kFrameSeconds);
        if (afterFrame_ && !afterFrame_()) stopped_ = true;
    }
    return !stopped_;
}

bool ScriptPlayer::tap(Vec2 at) {
    session_.touchAtDesign(TouchPhase::Began, at);
    if (!runFrames(1)) return false;
    session_.touchAtDesign(TouchPhase::Ended, at);
    return runFrames(1);
}

// points must not be empty. With 0 frames, began and ended follow each other without a move.
bool ScriptPlayer::dragAlong(const std::vector<Vec2>& points, int frames) {
    session_.touchAtDesign(TouchPhase::Began, points.front());
    for (int i = 1; i <= frames; ++i) {
        // The frame runs before its move, so began gets a frame of its own while the finger is
        // still at the start.
        if (!runFrames(1)) return false;
        session_.touchAtDesign(TouchPhase::Moved, pointAlong(points, double(i) / frames));
    }
    session_.touchAtDesign(TouchPhase::Ended, points.back());
    return !stopped_;
}

bool ScriptPlayer::monkey(int count, double seconds) {
    auto plan = planMonkey(count, framesFor(seconds), [] { return engine::random32(); });
    for (const MonkeyAction& a : plan) {
        // The plan holds fractions of the design size, which is read again for each action because
        // it may change during the run.
        engine::Size d = session_.designSize();
        Vec2 from(a.fromX * d.width, a.fromY * d.height), to(a.toX * d.width, a.toY * d.height);
        switch (a.kind) {
            case MonkeyAction::Kind::Back:
                session_.back();
                if (!runFrames(a.frames)) return false;
                break;
            case MonkeyAction::Kind::Tap:
                session_.touchAtDesign(TouchPhase::Began, from);
                if (a.frames > 0 && !runFrames(1)) return false;
                session_.touchAtDesign(TouchPhase::Ended, from);
                if (!runFrames(a.frames - 1)) return false;
                break;
            case MonkeyAction::Kind::Drag:
                // dragAlong runs no frame after the release, so one is held back for it: an action
                // of 10 frames runs 9 while dragging and 1 after ended.
                if (!dragAlong({from, to}, std::max(0, a.frames - 1))) return false;
                if (a.frames > 0 && !runFrames(1)) return false;
                break;
        }
    }
    return !stopped_;
}

bool ScriptPlayer::screenshot(const Command& c) {
    // Before the first frame there is no picture yet: run (and draw) the first frame.
    if (session_.frames() == 0 && !runFrames(1)) return false;
    std::error_code ec;
    std::filesystem::create_directories(screenshotsDir_, ec);
    std::string path = (std::filesystem::path(screenshotsDir_) / (c.text + ".png")).string();
    // An older picture counts as a failure rather than being saved as if it were current.
    if (session_.frames() > 0 && session_.lastDrawnFrame() != session_.frames()) {
        std::fprintf(stderr, "tumbleroo: line %d: the screenshot would show frame %ld, not the last frame %ld\n", c.line,
                     session_.lastDrawnFrame(), session_.frames());
        ++failures_;
    } else if (!session_.screenshot(path)) {
        std::fprintf(stderr, "tumbleroo: line %d: could not write the screenshot %s\n", c.line, path.c_str());
        ++failures_;
    }
    return !stopped_;
}

int ScriptPlayer::play(const std::vector<Command>& commands) {
    framesToDraw_.clear();
    nextDraw_ = 0;
    // The numbers are absolute, so counting starts at the frames already run. On a fresh session,
    // wait 1, screenshot, tap, screenshot gives 60 and 62.
    long frame = session_.frames();
    for (const Command& c : commands) {
        if (c.kind == CommandKind::Screenshot && frame == 0) ++frame;  // runs the first frame (below)
        if (c.kind == CommandKind::Screenshot) framesToDraw_.push_back(frame);
        frame += framesOf(c);
    }
    for (const Command& c : commands) {
        if (stopped_) break;
        const auto& n = c.numbers;
        switch (c.kind) {
            case CommandKind::Wait: runFrames(framesFor(n[0])); break;
            case CommandKind::Tap: tap(Vec2(float(n[0]), float(n[1]))); break;
            case CommandKind::Drag:
                dragAlong({Vec2(float(n[0]), float(n[1])), Vec2(float(n[2]), float(n[3]))}, framesFor(n[4]));
                break;
            case CommandKind::Path: {
                std::vector<Vec2> points;
                // n[0] is the duration and the points follow as x, y pairs; a last number without
                // a partner is dropped.
                for (size_t i = 1; i + 1 < n.size(); i += 2) points.emplace_back(float(n[i]), float(n[i + 1]));
                dragAlong(points, framesFor(n[0]));
                break;
            }
            case CommandKind::Down: session_.touchAtDesign(TouchPhase::Began, Vec2(float(n[0]), float(n[1]))); break;
            case CommandKind::Move: session_.touchAtDesign(TouchPhase::Moved, Vec2(float(n[0]), float(n[1]))); break;
            case CommandKind::Up: session_.touchAtDesign(TouchPhase::Ended, Vec2(float(n[0]), float(n[1]))); break;
            case CommandKind::Back: session_.back(); break;
            case CommandKind::Banner: session_.banner(int(n[0])); break;
            case CommandKind::Background: session_.background(); break;
            case CommandKind::Foreground: session_.foreground(); break;
            case CommandKind::Screenshot: screenshot(c); break;
            case CommandKind::Monkey: monkey(int(n[0]), n[1]); break;
            case CommandKind::Quit: stopped_ = true; break;
        }
    }
    return failures_;
}

}  // namespace desktop

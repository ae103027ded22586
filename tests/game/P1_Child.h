// The number-tracing activity on the activity fixture, and a scripted child that plays it: the
// finger at points of the scene's layer (the layer moves on wide frames), and what it reads there.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/P1_number_view.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StampBatch.h"

namespace p1test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<1, P1_number_view>;

class P1Test : public Fixture {
protected:
    // Opens the tracing as the selection does and waits until its first digit is set up.
    P1_number_view* open() {
        view = Fixture::open();
        frames(0.25f - gametest::kFrame);
        return view;
    }

    // --- the finger, at points of the scene's layer ---------------------------------------------
    void down(Vec2 p) { Fixture::down(onScreen(p)); }
    void move(Vec2 p) {
        Fixture::move(onScreen(p));
        last_ = p;
    }
    void up(Vec2 p) { Fixture::up(onScreen(p)); }
    void up() { up(last_); }
    // A tap at a point of the running scene, whatever it is.
    void tapScene(Vec2 worldPoint) { Fixture::tap(worldPoint); }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    void touchGuide() {
        last_ = view->getGuide()->getPosition();
        down(last_);
    }
    // Moves onto the next checkpoint of the current digit.
    void stepOn() { move(view->getCheckpoint(check_point + 1)); }
    // Touches the guide and follows the path until the current checkpoint is `target`.
    void traceTo(int target) {
        touchGuide();
        while (check_point < target && boll_touch) stepOn();
    }

    // The scripted child writes the current digit: touches the guide, drags it from checkpoint to
    // checkpoint, lifts and touches the guide again where the stroke breaks, and makes one more
    // movement after the last checkpoint, which completes the digit. Returns the movements made.
    int writeDigit() {
        touchGuide();
        int moves = 0;
        for (; moves < 1000; ++moves) {
            if (!boll_touch) {
                if (!view->isTouchEnabled()) break;  // complete: touches are off
                up();
                touchGuide();  // the guide waits at the start of the next stroke
            }
            const int n = view->getCheckpointCount();
            move(check_point + 1 < n ? view->getCheckpoint(check_point + 1) : view->getCheckpoint(n - 1));
        }
        up();
        return moves;
    }
    // Completion, reveal and touches on again.
    void waitForReveal() { frames(3.0f); }
    void pressNext() {
        tap(view->getNextButton()->getPosition());
        frames(0.5f);
    }
    void pressReset() {
        tap(view->getResetButton()->getPosition());
        frames(0.5f);
    }
    // Presses next until the current digit is d (next works before a digit is finished).
    void goToDigit(int d) {
        while (view->getCurrentDigit() != d) pressNext();
    }

    // --- what the game did ----------------------------------------------------------------------
    std::vector<std::string> played() const { return sounds.plays(); }
    int timesPlayed(const std::string& file) const { return sounds.timesPlayed(file); }
    int stopAlls() const { return sounds.count("stop-all"); }
    // Dots of the three paint lists that the layer draws (one node of the layer holds them all).
    int dotsInLayer() const {
        const engine::StampBatch* paint = view->getPaint();
        return paint && paint->getParent() == view && paint->isVisible() ? paint->count() : 0;
    }
    int childrenNamed(const std::string& name) const {
        const auto& c = view->getChildren();
        return static_cast<int>(
            std::count_if(c.begin(), c.end(), [&](engine::Node* n) { return n->getName() == name; }));
    }
    std::string runningSceneClass() const { return gametest::runningClass(); }

    P1_number_view* view = nullptr;

private:
    Vec2 last_;
};

}  // namespace p1test

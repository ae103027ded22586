// The spot-the-numbers activity on the activity fixture, and a scripted child that plays it: it reads
// the target on the starfish, sees where each creature is, whether it has come up out of its burrow
// and which number it shows, and taps the numbers on screen.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/P2_water_random_view.h"
#include "engine/base/Random.h"
#include "engine/scene/LabelTTF.h"
#include "engine/skeleton/SkeletonNode.h"

namespace p2test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<2, P2_water_random_view>;
constexpr int kCharacters = P2_water_random_view::kCharacters;

class P2Test : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        engine::seedRandom(2);
    }

    // Opens the activity as the selection does; the child looks where every creature sits.
    P2_water_random_view* open() {
        view = Fixture::open();
        rememberHomes();
        return view;
    }
    P2_water_random_view* openFromSelection() {
        view = Fixture::openFromSelection();
        rememberHomes();
        return view;
    }
    // The game now running (a new scene after a finished one): the child looks again.
    P2_water_random_view* lookAgain() {
        view = layer();
        rememberHomes();
        return view;
    }
    // Opens new games until the target is one that `wanted` accepts.
    void openWithTarget(const std::function<bool(int)>& wanted) {
        do open();
        while (!wanted(target()));
    }

    // --- what the child sees ----------------------------------------------------------------------
    using Fixture::shows;  // whether a sprite shows a picture
    engine::SkeletonNode* character(int i) const { return view->getCharacter(i); }
    // The number on the starfish.
    int target() const { return std::stoi(view->getStarfishLabel()->getString()); }
    // The number creature i shows.
    int shows(int i) const { return std::stoi(view->getLabel(i)->getString()); }
    // How far creature i is above the place where it hides (screen units).
    float rise(int i) const { return screenPoint(character(i)).y - homes_[i - 1].y; }
    // Up out of its burrow and still (not on its way up or down, not flying off).
    bool isUp(int i) const { return std::fabs(rise(i) - 80) <= 10 && isShown(character(i)); }
    // Squashed flat or still growing back after going down.
    bool isFlattened(int i) const { return character(i)->getScaleY() < 0.85f; }
    bool atHome(int i) const { return std::fabs(rise(i)) < 0.5f; }
    // Where the child taps creature i: on the number it shows.
    Vec2 numberOn(int i) const { return centreOf(view->getLabel(i)); }
    // Whether point p lies on creature i's box and no other creature's (a hidden creature's box
    // can reach into the one in front of it).
    bool onlyOn(int i, Vec2 p) const {
        for (int j = 1; j <= kCharacters; ++j)
            if (j != i && screenBox(character(j)).containsPoint(p)) return false;
        return screenBox(character(i)).containsPoint(p);
    }
    // The creatures that are up now.
    std::vector<int> upNow() const {
        std::vector<int> out;
        for (int i = 1; i <= kCharacters; ++i)
            if (isUp(i)) out.push_back(i);
        return out;
    }

    // --- the scripted child -----------------------------------------------------------------------
    // Watches frame by frame for at most `seconds` and taps every creature that is up and shows the
    // target, until the game has found `count`. Returns the number of taps.
    int findUntil(int count, float seconds = 400) {
        int taps = 0;
        const int target = this->target();
        const auto done = [&] { return static_cast<int>(view->getFoundList().size()) >= count; };
        for (int f = 0; f < seconds * 60 && !done(); ++f) {
            for (int i = 1; i <= kCharacters && !done(); ++i) {
                if (isUp(i) && shows(i) == target) {
                    tap(numberOn(i));
                    ++taps;
                }
            }
            if (!done()) frame();
        }
        return taps;
    }
    // Runs until `ready` holds (at most `seconds`); whether it did.
    bool waitFor(const std::function<bool()>& ready, float seconds = 60) {
        for (int f = 0; f < seconds * 60; ++f) {
            if (ready()) return true;
            frame();
        }
        return ready();
    }
    // The creature (1 to 7) that shows the target and satisfies `state`, or 0.
    int targetCarrier(const std::function<bool(int)>& state) const {
        for (int i = 1; i <= kCharacters; ++i)
            if (character(i)->getTag() == view->getTarget() && shows(i) == view->getTarget() && state(i))
                return i;
        return 0;
    }

    // --- what the game did ------------------------------------------------------------------------
    int childrenNamed(const std::string& name) const {
        int n = 0;
        for (engine::Node* child : view->getChildren()) n += child->getName() == name;
        return n;
    }
    int praiseLines() const {
        int n = 0;
        for (int k = 1; k <= 4; ++k)
            n += sounds.timesPlayed("Correct Number tap " + std::to_string(k) + ".mp3");
        return n;
    }
    int tryAgainLines() const {
        return sounds.timesPlayed("TRY AGAIN .mp3") + sounds.timesPlayed("LOOK PROPERLY MY DEAR .mp3");
    }
    static std::string voiceOf(int n) { return "p2_voice" + std::to_string(n) + ".mp3"; }
    std::string runningSceneClass() const { return gametest::runningClass(); }

    P2_water_random_view* view = nullptr;

private:
    void rememberHomes() {
        if (!view) return;
        for (int i = 1; i <= kCharacters; ++i) homes_[i - 1] = screenPoint(character(i));
    }
    std::array<Vec2, kCharacters> homes_{};
};

}  // namespace p2test

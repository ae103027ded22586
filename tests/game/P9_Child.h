// The ice-skating activity on the activity fixture, and the scripted children who play it: the
// finger at points of the scene's layer (the layer moves on wide frames), the board dragged up and
// down its rail, and what the child reads on the screen (which flag comes next, in which lane it
// stands, whether it has turned green).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/Phase9_Ice_Sketing.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

namespace p9test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<9, Phase9_Ice_Sketing>;

// The ends of the rail the board slides on (design units of the layer).
inline const Vec2 kRailTop{470, 360};
inline const Vec2 kRailBottom{650, 180};

class P9Test : public Fixture {
protected:
    // Opens the activity at `level` (GrowLevel) as the selection does.
    Phase9_Ice_Sketing* open(int level = 0) {
        GrowLevel = level;
        view = Fixture::open();
        return view;
    }
    // The countdown, the board's ride to the top of the rail and touches on again.
    void waitForTheRun() { run(5.1f); }

    // --- the finger, at points of the scene's layer ---------------------------------------------
    void down(Vec2 p) { Fixture::down(onScreen(p)); }
    void move(Vec2 p) { Fixture::move(onScreen(p)); }
    void up(Vec2 p) { Fixture::up(onScreen(p)); }
    // Touches the board where it is and drags it to height y along its rail in `seconds`.
    void dragBoardTo(float y, float seconds = 0.25f) {
        const Vec2 from = board()->getPosition();
        const Vec2 to(from.x - (y - from.y), y);
        path(seconds, {onScreen(from), onScreen(to)});
    }

    // --- what the child sees ------------------------------------------------------------------
    engine::Sprite* board() const { return view->getBoard(); }
    bool isGreen(int k) const { return shows(view->getFlag(k), "green_flag.png"); }
    int numberOn(int k) const { return std::stoi(view->getFlagLabel(k)->getString()); }
    // The next flag to ride through: the first one that has not turned green and is still to
    // come (not past the board, not gone). -1 while it is not on the screen yet.
    int nextFlag() const {
        for (int k = 0; k < Phase9_Ice_Sketing::kFlags; ++k) {
            const engine::Sprite* flag = view->getFlag(k);
            if (isGreen(k) || flag->getScale() == 0) continue;
            if (flag->getPositionX() > board()->getPositionX() + 200) continue;
            return isShown(flag) ? k : -1;
        }
        return -1;
    }
    // Whether flag k stands in the upper lane, near the trees (its foot less than 240 units below
    // the tree line), or in the lower one.
    bool inUpperLane(int k) const {
        const Vec2 a = view->getTree(0)->getPosition(), b = view->getTree(1)->getPosition();
        const Vec2 foot = view->getFlag(k)->getPosition();
        const float lineY = a.y + (foot.x - a.x) * (a.y - b.y) / (a.x - b.x);
        return lineY - foot.y < 240;
    }
    bool boardAtTop() const { return board()->getPositionY() >= kRailTop.y - 1; }
    bool boardAtBottom() const { return board()->getPositionY() <= kRailBottom.y + 1; }

    // --- the children ---------------------------------------------------------------------------
    // The skilled child: keeps the board in the lane of the next flag, moving it as soon as that
    // flag shows up, until the level is complete or `seconds` have passed. `watch` runs every frame.
    void rideThroughTheFlags(
        float seconds, const std::function<void()>& watch = [] {}) {
        const int frames = static_cast<int>(seconds / gametest::kFrame);
        for (int f = 0; f < frames && !view->isCompleted(); ++f) {
            watch();
            const int k = nextFlag();
            if (k >= 0 && inUpperLane(k) && !boardAtTop())
                dragBoardTo(kRailTop.y + 60);
            else if (k >= 0 && !inUpperLane(k) && !boardAtBottom())
                dragBoardTo(kRailBottom.y - 60);
            else
                frame();
        }
    }
    // Runs frames until `done` holds (at most `seconds`); whether it did.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / gametest::kFrame); ++f) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite->getTexture() == engine::TextureCache::getInstance().textureForKey(picture);
    }
    static std::string numberVoice(int n) { return "Number_Vocal" + std::to_string(n) + ".mp3"; }
    // The number voices played, in order.
    std::vector<int> numbersHeard() const {
        std::vector<int> out;
        const std::string prefix = "Number_Vocal";
        for (const std::string& file : sounds.plays())
            if (file.starts_with(prefix)) out.push_back(std::stoi(file.substr(prefix.size())));
        return out;
    }

    Phase9_Ice_Sketing* view = nullptr;
};

}  // namespace p9test

// Feed-the-whale on the activity fixture, and a scripted child that plays it: it waits until a pellet
// sits still on the slingshot, puts its finger on the pellet where it sees it, pulls the band with a
// finger that moves a little every frame, and lets go; it reads the number in the thought cloud.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/P5_water_view.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"

namespace p5test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<5, P5_water_view>;
namespace tables = P5_water_view_tables;

// One finger step of a pull downwards (design units): down and a little to the right, as the band
// stretches towards the right post.
inline const Vec2 kDownStep(4, -5);
inline const Vec2 kUpStep(-2, 6);

class P5Test : public Fixture {
protected:
    P5_water_view* open() {
        view = Fixture::open();
        return view;
    }

    // --- what the child sees ---------------------------------------------------------------------
    // Whether a pellet sits still on the band, shown, and the scene takes touches.
    bool pelletReady() const {
        const engine::Sprite* pellet = view->getCurrentPellet();
        return pellet && isShown(pellet) && pellet->numberOfRunningActions() == 0 &&
               pellet->getPosition() == Vec2(tables::kOnBand.x, tables::kOnBand.y) && view->isTouchEnabled();
    }
    // Runs frames until a pellet is ready (at most `seconds`); whether one is.
    bool waitForPellet(float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !pelletReady(); ++i) frame();
        return pelletReady();
    }
    // The number in the thought cloud (0 when none shows).
    int shownTarget() const {
        const engine::LabelTTF* label = view->getNumberLabel();
        if (!label || !isShown(view->getThoughtCloud()) || label->getString().empty()) return 0;
        return std::stoi(label->getString());
    }
    // Every particle system of the layer named after `plist`.
    std::vector<engine::Node*> particles(const std::string& plist) const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : view->getChildren())
            if (child->getName() == plist) out.push_back(child);
        return out;
    }
    // The pellets in the basket and on the band.
    int pelletsOnBand() const {
        int n = 0;
        for (int i = 0; i < P5_water_view::kPellets; ++i)
            if (view->getPellet(i) && view->getPellet(i)->getParent() == view->getBand()) ++n;
        return n;
    }

    // --- the finger --------------------------------------------------------------------------------
    // Puts the finger on the pellet where the child sees it; returns that point.
    Vec2 grab() {
        finger_ = centreOf(view->getCurrentPellet());
        down(finger_);
        return finger_;
    }
    // The finger moves by `step`, one frame.
    void step(Vec2 by) {
        finger_ = finger_ + by;
        move(finger_);
    }
    void letGo() { up(finger_); }
    // Grabs the pellet, moves the finger `moves` steps downwards and lets go: the pull's down count
    // is `moves` at the release (the first movement only takes the band off its rest frame, each
    // further one shows the next down frame).
    void pull(int moves) {
        grab();
        for (int i = 0; i < moves; ++i) step(kDownStep);
        letGo();
    }
    // A full pull when a pellet is ready; waits for it first. Whether a pellet was there.
    bool feed() {
        if (!waitForPellet()) return false;
        pull(12);
        return true;
    }

    P5_water_view* view = nullptr;

private:
    Vec2 finger_;
};

}  // namespace p5test

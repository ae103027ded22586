// The candy activity on the activity fixture, and a scripted child that plays it: it reads the asked
// kind from the panel's silhouettes and the candies' kinds from their pictures, holds the nozzle by
// its middle and steers the finger, frame by frame, until the nozzle's mouth is on the candy it
// wants, as a child steers by eye.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "ActivityFixture.h"
#include "Classes/Phase3_candies.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

namespace p3test {

using engine::Sprite;
using engine::Vec2;
using Fixture = activitytest::ActivityTest<3, Phase3_candies>;

class P3Test : public Fixture {
protected:
    // Every game of a test starts from the same random source (what it asks, where candies are).
    void SetUp() override {
        Fixture::SetUp();
        engine::seedRandom(3);
    }
    // Opens the activity as the selection does and lets its tube settle (the walls come at 1.5 s).
    Phase3_candies* open() {
        game = Fixture::open();
        run(1.8f);
        return game;
    }
    // Opens games with seeds 1, 2, ... until one satisfies `wanted` (read from what the game shows).
    Phase3_candies* openWhere(const std::function<bool(const Phase3_candies&)>& wanted) {
        for (uint32_t seed = 1; seed < 500; ++seed) {
            engine::seedRandom(seed);
            if (open() && wanted(*game)) return game;
        }
        ADD_FAILURE() << "no game of the kind wanted";
        return game;
    }

    // --- reading the screen ---------------------------------------------------------------------
    // The kind a candy's picture shows (0 for none).
    static int kindOf(const Sprite* candy) {
        for (int k = 1; k <= 4; ++k)
            if (shows(candy, "phase3_" + std::to_string(k) + ".png")) return k;
        return 0;
    }
    // The kind the panel asks for, from its first silhouette.
    int askedKind() const {
        for (int k = 1; k <= 4; ++k)
            if (shows(game->getSilhouette(1),
                      "phase3_" + std::to_string(k) + "_" + std::to_string(k) + ".png"))
                return k;
        return 0;
    }
    // A candy drifting in full size on screen, neither being sucked in nor shaking.
    bool drifting(const Sprite* candy) const {
        return isShown(candy) && candy->getScale() == SCALE_AVG && candy->getOpacity() == 255;
    }
    // The drifting candies of one kind (or of any other kind), nearest to the mouth first.
    std::vector<Sprite*> candiesOf(int kind, bool other = false) const {
        std::vector<Sprite*> out;
        for (int j = 1; j <= Phase3_candies::kCandies; ++j) {
            Sprite* c = game->getCandy(j);
            if (drifting(c) && (kindOf(c) == kind) != other) out.push_back(c);
        }
        const Vec2 m = mouth();
        std::sort(out.begin(), out.end(), [&](const Sprite* a, const Sprite* b) {
            return screenPoint(a).distance(m) < screenPoint(b).distance(m);
        });
        return out;
    }
    Vec2 mouth() const { return screenPoint(game->getMouthMarker()); }
    bool holding() const { return game->physics().dragJoint() != nullptr; }

    // --- the finger -----------------------------------------------------------------------------
    // Touches the middle of the nozzle.
    void grab() {
        finger = centreOf(game->getNozzle());
        down(finger);
    }
    void moveTo(Vec2 p) {
        finger = Vec2(std::clamp(p.x, 60.0f, 960.0f), std::clamp(p.y, 80.0f, 700.0f));
        move(finger);
    }
    void release() { up(finger); }
    // Steers the mouth onto the candy, at most 15 units of finger a frame, until the candy stops
    // drifting (taken or shaking) or `seconds` pass. True when it was reached.
    bool sweepOnto(const Sprite* candy, float seconds = 8) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (!drifting(candy)) return true;
            Vec2 aim = screenPoint(candy) - mouth();
            const float length = aim.length();
            if (length > 15) aim = aim * (15 / length);
            moveTo(finger + aim);
        }
        return !drifting(candy);
    }
    // Sweeps over candies of the asked kind until the panel asks for no more.
    void collectAll() {
        const int kind = askedKind();
        for (int tries = 0; game->getCollectedCount() < game->getRequiredCount() && tries < 60; ++tries) {
            const auto right = candiesOf(kind);
            if (right.empty()) {
                run(0.5f);
                continue;
            }
            sweepOnto(right.front());
        }
    }

    // --- arranging a candy for the edge cases -----------------------------------------------------
    // Puts the candies on the mouth point (and any other candy there out of its way) and makes one
    // small move of the finger, which tests the mouth against every candy (their drift goes on).
    void meetAtMouth(std::initializer_list<Sprite*> candies) {
        const Vec2 at = game->convertToNodeSpace(mouth());
        for (int j = 1; j <= Phase3_candies::kCandies; ++j) {
            Sprite* c = game->getCandy(j);
            if (c->boundingBox().containsPoint(at)) c->setPosition(at + Vec2(0, at.y > 400 ? -200 : 200));
        }
        for (Sprite* c : candies) c->setPosition(at);
        moveTo(finger + Vec2(0, finger.y > 400 ? -1 : 1));
    }
    // The first candy (lowest number) for which `pick` holds, or null.
    Sprite* firstCandy(const std::function<bool(const Sprite*)>& pick) const {
        for (int j = 1; j <= Phase3_candies::kCandies; ++j)
            if (pick(game->getCandy(j))) return game->getCandy(j);
        return nullptr;
    }
    // A candy that can meet the mouth (shown and at rest; perhaps not yet drifted onto the screen).
    static bool collectable(const Sprite* c) { return c->getScale() == SCALE_AVG && c->getOpacity() == 255; }
    Sprite* aRightCandy() const {
        return firstCandy([&](const Sprite* c) { return collectable(c) && kindOf(c) == askedKind(); });
    }
    Sprite* aWrongCandy() const {
        return firstCandy([&](const Sprite* c) { return collectable(c) && kindOf(c) != askedKind(); });
    }

    int childrenNamed(const std::string& name) const {
        const auto& c = game->getChildren();
        return static_cast<int>(
            std::count_if(c.begin(), c.end(), [&](engine::Node* n) { return n->getName() == name; }));
    }

    Phase3_candies* game = nullptr;
    Vec2 finger;
};

}  // namespace p3test

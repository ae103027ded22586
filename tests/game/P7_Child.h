// The food activity on the activity fixture, and a scripted child that plays it: it looks at the
// shadows the bread shows, drags each matching food from the panel onto the bread (the food rides
// 80 units above the finger), and carries the full bread to the animal's mouth (the bread rides 50
// units above the finger). Points are design units of the screen.
#pragma once

#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/P7_food_view.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonNode.h"

namespace p7test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<7, P7_food_view>;

inline constexpr float kFoodRaise = 80;
inline constexpr float kBreadRaise = 50;

class P7Test : public Fixture {
protected:
    // Opens the activity as the selection does and waits until the bread has arrived and the
    // touches are on (2 s).
    P7_food_view* openTurn() {
        view = Fixture::open();
        run(2.1f);
        return view;
    }
    // Opens turns until the bread shows `shown` shadows (each turn draws its own); null when none
    // of 40 turns did.
    P7_food_view* openShowing(int shown) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (openTurn() && view->getShownSlots() == shown) return view;
        }
        return nullptr;
    }
    // The current turn's layer once the scene has changed (the next animal's turn).
    P7_food_view* follow() { return view = layer(); }

    // --- what the child sees --------------------------------------------------------------------
    // The foods whose shadows show on the bread, in slot order.
    std::vector<int> shadowsShown() const {
        std::vector<int> foods;
        for (int s = 1; s <= P7_food_view::kFoods; ++s)
            if (isShown(view->getShadow(s))) foods.push_back(view->getShadow(s)->getTag());
        return foods;
    }
    // The bread slot whose shadow or small food is food k.
    int slotOf(int k) const {
        for (int s = 1; s <= P7_food_view::kFoods; ++s)
            if (view->getSlotFood(s) == k) return s;
        return 0;
    }
    // A food whose shadow does not show (one of slots 4 to 6 with three shadows), 0 when all show.
    int foodWithoutShadow() const {
        for (int s = P7_food_view::kFoods; s >= 1; --s)
            if (!isShown(view->getShadow(s))) return view->getSlotFood(s);
        return 0;
    }
    // Where the animal's mouth is on screen.
    Vec2 mouth() const {
        engine::SkeletonNode* animal = view->getAnimal();
        const engine::skeleton::Bone* bone = animal->findBone("mouth");
        return bone ? animal->convertToWorldSpace(Vec2(bone->worldX(), bone->worldY())) : centreOf(animal);
    }

    // --- what the child does --------------------------------------------------------------------
    // Drags food k from the panel so that the food comes onto `target`.
    void dragFoodTo(int k, Vec2 target) {
        drag(centreOf(view->getFood(k)), target - Vec2(0, kFoodRaise), 0.5f);
    }
    // Drags food k onto its shadow on the bread.
    void placeFood(int k) { dragFoodTo(k, centreOf(view->getShadow(slotOf(k)))); }
    // Carries the bread so that it comes onto `target`, and lets go.
    void carryBreadTo(Vec2 target) { drag(centreOf(view->getBread()), target - Vec2(0, kBreadRaise), 0.6f); }
    // Every shadow filled, then the bread to the mouth.
    void fillTheBread() {
        for (int k : shadowsShown()) {
            placeFood(k);
            run(1.6f);  // the praise and try-again gates open again
        }
    }
    void feed() {
        fillTheBread();
        carryBreadTo(mouth());
    }

    // Try-again lines played so far.
    int tryAgainLines() const {
        int n = 0;
        for (const char* line : {"A AW.mp3", "AW I FEAR IT'S WRONG .mp3", "LOOK AT THE SHAPE PROPERLY .mp3",
                                 "NO THAT'S WRONG .mp3", "TRY AGAIN MY DEAR .mp3"})
            n += sounds.timesPlayed(line);
        return n;
    }
    int praiseLines() const {
        int n = 0;
        for (const char* line : {"WOW .mp3", "VERY GOOD .mp3", "HMM LOVELY.mp3", "MIND BLOWING .mp3",
                                 "YOU ARE SO CLEVER.mp3", "SO IMPRESSIVE .mp3"})
            n += sounds.timesPlayed(line);
        return n;
    }
    // The animation the animal shows now (track 0).
    std::string animation() const {
        const auto* entry = view->getAnimal()->getCurrent(0);
        return entry ? entry->name() : std::string();
    }

    P7_food_view* view = nullptr;
};

}  // namespace p7test

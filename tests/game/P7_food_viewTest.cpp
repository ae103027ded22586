// The food activity played by a scripted child: the fox, the zebra and the bear fed in turn and the
// fox again; the wrong drops, the bread's size while it is carried, the refusal, the slots, the
// moods, the eaten bread, leaving, the routes and the wide frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/P7_food_view_tables.h"
#include "Classes/SettingPanel.h"
#include "NavigationFixture.h"
#include "P7_Child.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using engine::Vec2;
using p7test::P7Test;
namespace tables = P7_food_tables;

// Given in the coordinates of the bread's parent, because the tests compare it with getPosition().
// The bread comes to rest here when a turn opens, and it returns here after a drop that does not
// feed the animal.
const Vec2 kBreadHome(494, 190);

// Plays three whole turns in one running game, so the change from one animal to the next is the
// game's own and not set by the test. The seed comes before the opening so that the turns draw the
// same slots on each run.
TEST_F(P7Test, AChildFeedsTheFoxTheZebraAndTheBearAndThenTheFoxAgain) {
    engine::seedRandom(7);
    view = openFromSelection();
    ASSERT_NE(view, nullptr) << "page 7 of the selection does not open the activity";
    run(0.5f);  // the fade took 1.6 s of the 2 s before the touches come on
    for (int turn = 1; turn <= 3; ++turn) {
        const tables::Animal& a = tables::animalOf(turn);
        SCOPED_TRACE(a.skeleton);
        ASSERT_EQ(animal, turn);
        if (turn > 1) run(2.1f);  // the bread comes, the touches come on
        ASSERT_TRUE(view->isTouchEnabled());
        EXPECT_EQ(view->getAnimal()->getPosition(), Vec2(a.rest.x, a.rest.y));
        EXPECT_EQ(view->getBread()->getPosition(), kBreadHome);
        for (int row = 0; row < tables::kFoods; ++row)
            EXPECT_EQ(view->getFood(a.panelFoods[row])->getPositionY(), tables::kPanelRowY[row]);

        // The list is taken before the first drop, because shadowsShown() reads what is visible
        // and a filled shadow disappears. slotOf() still finds the slot afterwards, since it asks
        // for the slot's food and not for its shadow.
        const std::vector<int> foods = shadowsShown();
        ASSERT_EQ(static_cast<int>(foods.size()), view->getShownSlots());
        // From here the counts cover this turn alone; without this the second and third turns
        // would add to the sounds of the first.
        sounds.clear();
        for (int k : foods) {
            placeFood(k);
            EXPECT_TRUE(isShown(view->getSmallFood(slotOf(k)))) << "food " << k;
            EXPECT_FALSE(view->getShadow(slotOf(k))->isVisible());
            EXPECT_TRUE(isShown(view->getFood(k))) << "the food is back in the panel";
            EXPECT_FALSE(view->getDragCopy(k)->isVisible());
            // The praise is gated by time, so a food placed sooner could go without its line and
            // praiseLines() would fall short of the number of slots.
            run(1.6f);
        }
        EXPECT_EQ(sounds.timesPlayed("food put in shadow.mp3"), view->getShownSlots());
        EXPECT_EQ(sounds.timesPlayed("particle 1.mp3"), view->getShownSlots());
        EXPECT_EQ(praiseLines(), view->getShownSlots());
        EXPECT_EQ(tryAgainLines(), 0);
        ASSERT_TRUE(view->isBreadFull());
        EXPECT_TRUE(isShown(view->getHand())) << "the hand shows the way to the mouth";

        // The sounds are not cleared between the placing and the meal, so one "eating.mp3" also
        // shows that no earlier drop of this turn fed the animal.
        carryBreadTo(mouth());
        EXPECT_EQ(sounds.timesPlayed("eating.mp3"), 1);
        EXPECT_EQ(sounds.timesPlayed("particle 2.mp3"), 1);
        EXPECT_EQ(animation(), a.eating);
        EXPECT_TRUE(view->getEatingParticles()->isActive());
        EXPECT_EQ(view->isTouchEnabled(), turn == 3) << "only the bear keeps its touches";
        EXPECT_GT(view->getSettingPanel()->getNextButton()->numberOfRunningActions(), 0);
        run(1.0f);
        EXPECT_FALSE(isShown(view->getBread())) << "eaten";
        // 1.0 + 3.6 = 4.6 s after the meal: the plate and the animal must be gone while this
        // turn's layer still runs. The 0.5 s further down brings it to 5.1 s, just past the change
        // to the next turn at 5 s.
        run(3.6f);
        EXPECT_FALSE(isShown(view->getPlate()));
        EXPECT_FALSE(isShown(view->getAnimal())) << "the animal has left";
        // Kept for the comparison of addresses below and not used to reach the old layer after the
        // scene has changed.
        P7_food_view* eaten = view;
        run(0.5f);
        // Moves view to the new turn's layer. The next pass of the loop reads everything through
        // view, so it has to be set before the loop goes round.
        ASSERT_NE(follow(), nullptr);
        EXPECT_NE(view, eaten) << "a new turn 5 s after the meal";
    }
    // The third pass has already followed into a fourth turn, so these lines look at the fox's new
    // layer: the count went 1, 2, 3 and back to 1, and food 1 is in the top entry of the row table
    // again.
    EXPECT_EQ(animal, 1) << "after the bear comes the fox";
    EXPECT_EQ(view->getFood(1)->getPositionY(), tables::kPanelRowY[0]);
    // The message after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// A drop that does not fill a shadow: the food goes back to the panel, and the bread stays as it is.
TEST_F(P7Test, DropsThatFillNoShadow) {
    // One row of the table. prepare runs first and returns the food; then the placed count is
    // noted and the sounds are cleared; then drop runs. What prepare does is therefore left out of
    // the checks that follow.
    struct Case {
        const char* name;
        int shown;                      // shadows the turn must show; 0: any
        std::function<int()> prepare;   // returns the food to drop
        std::function<void(int)> drop;  // what the child does with it
        int tryAgain;                   // try-again lines heard after it
    };
    const auto onTheBread = [this](int k) { dragFoodTo(k, centreOf(view->getBread())); };
    // The food is chosen before it is placed, as its shadow is gone afterwards. The wait lets the
    // gates open again, so that the try-again line expected from the second drop is not held back.
    const auto placeFirst = [this] {
        const int k = shadowsShown().front();
        placeFood(k);
        run(1.6f);
        return k;
    };
    // front() needs at least one shown shadow; a turn shows three to six.
    const auto firstShown = [this] { return shadowsShown().front(); };
    // A wrong food on the bread earns one try-again line, whether it has no shadow or is already
    // placed. A drop away from the bread and a tap in the panel stay silent. For the drop at (560,
    // 600) the finger stops at (560, 520), as the food rides 80 higher.
    const std::vector<Case> cases = {
        {"a food whose shadow is not shown", 3, [this] { return foodWithoutShadow(); }, onTheBread, 1},
        {"a food placed a second time", 0, placeFirst, onTheBread, 1},
        {"a food dropped away from the bread", 0, firstShown,
         [this](int k) { dragFoodTo(k, Vec2(560, 600)); }, 0},
        {"a placed food only tapped in the panel", 0, placeFirst,
         [this](int k) { tapNode(view->getFood(k)); }, 0},
    };
    engine::seedRandom(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case needs exactly three shadows, so that slots 4 to 6 hold foods without one;
        // the other cases take whatever the turn draws.
        ASSERT_NE(c.shown ? openShowing(c.shown) : openTurn(), nullptr);
        const int k = c.prepare();
        // foodWithoutShadow() answers 0 when each slot shows its shadow, and 0 is no food, so the
        // case stops here before it is dropped.
        ASSERT_GE(k, 1);
        // 1 for the two cases that placed a food in prepare and 0 for the other two; the drop must
        // leave it so.
        const int placed = view->getPlacedCount();
        sounds.clear();
        c.drop(k);
        run(0.1f);
        EXPECT_EQ(tryAgainLines(), c.tryAgain);
        EXPECT_EQ(praiseLines(), 0);
        EXPECT_EQ(sounds.timesPlayed("food put in shadow.mp3"), 0);
        EXPECT_EQ(view->getPlacedCount(), placed);
        EXPECT_EQ(view->getSelectedFood(), 0);
        for (int food = 1; food <= P7_food_view::kFoods; ++food) {
            EXPECT_TRUE(isShown(view->getFood(food))) << "food " << food;
            EXPECT_FALSE(view->getDragCopy(food)->isVisible()) << "food " << food;
        }
    }
}

// A second finger on another food while the first carries one: the first food goes back to the
// panel, so no food can be lost from it.
TEST_F(P7Test, ASecondFingerTakesOverTheDrag) {
    // Finger 1 makes its whole drag between two frames while finger 0 is still down, and finger 0
    // lifts last. That late release must neither place the first food nor leave its drag copy on
    // screen.
    engine::seedRandom(9);
    openTurn();
    const std::vector<int> foods = shadowsShown();
    const int first = foods[0], second = foods[1];
    // Calls the game's touch entry directly with a finger id, after turning the design point into
    // window coordinates. It runs no frame itself, so the test steps the frames where it needs
    // them.
    auto finger = [](void (*entry)(int, float, float), int id, Vec2 p) {
        const Vec2 w = gametest::toWindow(p);
        entry(id, w.x, w.y);
    };
    finger(&tumbleroo::touchBegan, 0, centreOf(view->getFood(first)));
    finger(&tumbleroo::touchMoved, 0, Vec2(300, 500));
    frame();
    ASSERT_TRUE(view->getDragCopy(first)->isVisible());
    finger(&tumbleroo::touchBegan, 1, centreOf(view->getFood(second)));
    finger(&tumbleroo::touchMoved, 1,
           centreOf(view->getShadow(slotOf(second))) - Vec2(0, p7test::kFoodRaise));
    finger(&tumbleroo::touchEnded, 1,
           centreOf(view->getShadow(slotOf(second))) - Vec2(0, p7test::kFoodRaise));
    finger(&tumbleroo::touchEnded, 0, Vec2(300, 500));
    frame();
    EXPECT_TRUE(isShown(view->getSmallFood(slotOf(second))));
    // One food is placed, the second finger's; the first finger's release has added nothing.
    EXPECT_EQ(view->getPlacedCount(), 1);
    for (int k = 1; k <= P7_food_view::kFoods; ++k) {
        EXPECT_TRUE(isShown(view->getFood(k))) << "food " << k;
        EXPECT_FALSE(view->getDragCopy(k)->isVisible()) << "food " << k;
    }
}

TEST_F(P7Test, TryAgainAtMostOnceInOneAndAHalfSeconds) {
    engine::seedRandom(5);
    // With three shadows there is a food that fits none; with six, foodWithoutShadow() would
    // return 0.
    ASSERT_NE(openShowing(3), nullptr);
    const int k = foodWithoutShadow();
    dragFoodTo(k, centreOf(view->getBread()));
    dragFoodTo(k, centreOf(view->getBread()));
    EXPECT_EQ(tryAgainLines(), 1);
    // Waits the full gate time after the second drop, so the gate is open whichever of the two
    // drops it is measured from.
    run(1.5f);
    dragFoodTo(k, centreOf(view->getBread()));
    EXPECT_EQ(tryAgainLines(), 2);
}

// Up to 200 the bread keeps its size, and from there it loses 0.003 per unit: at 250 it is 1 - 50
// * 0.003 = 0.85, at 387 it is 1 - 187 * 0.003 = 0.439. Above 388 it stays at 0.3. Exactly 388
// belongs to neither band and gives full size, which is why 387, 388 and 389 are all tried.
TEST_F(P7Test, TheBreadShrinksAsItIsCarriedUp) {
    struct Case {
        float y;  // where the bread is carried to
        float factor;
    };
    for (const Case c : {Case{150, 1.0f}, Case{200, 1.0f}, Case{250, 0.85f}, Case{300, 0.7f},
                         Case{387, 0.439f}, Case{388, 1.0f}, Case{389, 0.3f}, Case{600, 0.3f}}) {
        SCOPED_TRACE(c.y);
        openTurn();
        down(centreOf(view->getBread()));
        // y is the height of the bread, so the finger goes 50 lower: for 250 it moves to 200.
        move(Vec2(420, c.y - p7test::kBreadRaise));
        EXPECT_FLOAT_EQ(view->getBread()->getPositionY(), c.y);
        EXPECT_NEAR(view->getBreadScaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(view->getBread()->getScale(), c.factor, 1e-4f);
        // The log line marks the band above 388, where the factor is 0.3; at 388 itself it must
        // not appear. The logs are cleared after each case so that one case's line does not count
        // for the next.
        EXPECT_EQ(logs.count("Move Above") > 0, c.y > 388);
        EXPECT_FALSE(view->getSettingPanel()->getMenuButton()->isVisible()) << "the panel hides";
        up(Vec2(420, c.y - p7test::kBreadRaise));
        EXPECT_EQ(view->getBread()->getPosition(), kBreadHome);
        EXPECT_FLOAT_EQ(view->getBread()->getScale(), 1.0f);
        EXPECT_TRUE(view->getSettingPanel()->getMenuButton()->isVisible());
        logs.clear();
    }
}

// Each animal turns the unfilled bread down at most once in 2 s and goes back to its loop.
TEST_F(P7Test, TheBreadBroughtEarlyIsRefusedOnceInTwoSeconds) {
    engine::seedRandom(11);
    for (int who = 1; who <= tables::kAnimals; ++who) {
        const tables::Animal& a = tables::animalOf(who);
        SCOPED_TRACE(a.skeleton);
        // The global that picks the animal has to be set before the turn opens, as the opening
        // builds the layer for it.
        animal = who;
        openTurn();
        const Vec2 away(420, 300);
        down(centreOf(view->getBread()));
        move(mouth() - Vec2(0, p7test::kBreadRaise));
        EXPECT_EQ(animation(), a.refusal);
        // If the refusal started again on the second visit, its track time would fall back to
        // about this value. A greater time half a second later shows that the first run is still
        // going on.
        const float started = view->getAnimal()->getCurrent(0)->trackTime();
        move(away);
        run(0.5f);
        move(mouth() - Vec2(0, p7test::kBreadRaise));
        EXPECT_GT(view->getAnimal()->getCurrent(0)->trackTime(), started) << "not started again within 2 s";
        // Let go away from the mouth, so the return home here comes from the release and not from
        // another refusal.
        up(away);
        EXPECT_EQ(view->getBread()->getPosition(), kBreadHome);
        // Just the fox logs this line, and it does so once although the bread came to its mouth
        // twice.
        EXPECT_EQ(logs.count("na na na"), who == 1 ? 1 : 0);
        // Long enough for both things checked next: the refusal has run out into its loop, and the
        // 2 s gate is open for another one.
        run(2.0f);
        EXPECT_EQ(animation(), a.refusalLoop);
        carryBreadTo(mouth());  // refused again after 2 s, and not eaten
        EXPECT_EQ(animation(), a.refusal);
        EXPECT_EQ(view->getBread()->getPosition(), kBreadHome);
        EXPECT_EQ(sounds.timesPlayed("eating.mp3"), 0);
        // Without this the fox's line would still be in the log when the zebra is expected to have
        // none.
        logs.clear();
    }
}

TEST_F(P7Test, TheSlotsHoldEveryFoodOnceAndShowThreeToSixShadows) {
    engine::seedRandom(1);
    // Gathers the variants over the 30 turns; the fixed seed makes it the same 30 draws on each
    // run, in which each of the four variants must turn up.
    std::set<int> variants;
    for (int turn = 0; turn < 30; ++turn) {
        openTurn();
        std::set<int> foods;
        for (int s = 1; s <= P7_food_view::kFoods; ++s) {
            foods.insert(view->getShadow(s)->getTag());
            EXPECT_EQ(view->getSmallFood(s)->getTag(), view->getShadow(s)->getTag());
            EXPECT_EQ(view->getShadow(s)->getPosition(),
                      Vec2(tables::kSlots[s - 1].x, tables::kSlots[s - 1].y));
            // The shown shadows fill the slots from the first on: with four of them, slots 1 to 4
            // show and 5 and 6 are hidden.
            EXPECT_EQ(isShown(view->getShadow(s)), s <= view->getShownSlots()) << "slot " << s;
            EXPECT_FALSE(isShown(view->getSmallFood(s)));
        }
        // Six slots give six different foods, so none is doubled or left out; a food held twice
        // would leave the set one short.
        EXPECT_EQ(foods, (std::set<int>{1, 2, 3, 4, 5, 6}));
        variants.insert(view->getSlotVariant());
    }
    EXPECT_EQ(variants, (std::set<int>{1, 2, 3, 4}));
}

// Every 5 s the animal draws a mood: 1 to 5 play an expression once and go back to the loop, 6 and 7
// leave it as it is.
TEST_F(P7Test, MoodsEveryFiveSeconds) {
    engine::seedRandom(2);
    for (int who = 1; who <= tables::kAnimals; ++who) {
        const tables::Animal& a = tables::animalOf(who);
        SCOPED_TRACE(a.skeleton);
        animal = who;
        openTurn();
        // With the 2.1 s of openTurn() this makes 9.5 s, and the second mood is due at 10 s. Each
        // pass below lasts 0.6 + 2.0 + 2.4 = 5.0 s, so it begins at the same half second before a
        // mood.
        run(7.4f);  // half a second before the second mood (the bear has greeted)
        std::set<int> drawn;
        for (int mood = 0; mood < 12; ++mood) {
            logs.clear();
            // The track entry itself is kept, not its name: for moods 6 and 7 the same entry must
            // still be playing, which also rules out the same animation started afresh.
            const auto* before = view->getAnimal()->getCurrent(0);
            run(0.6f);
            // Stays 0 when no mood was logged, and the range check below then fails.
            int rnd = 0;
            for (const std::string& line : logs.lines())
                if (line.rfind("rnd=", 0) == 0) rnd = std::stoi(line.substr(4));
            ASSERT_GE(rnd, 1);
            ASSERT_LE(rnd, 7);
            drawn.insert(rnd);
            // Moods count from 1 and the table from 0, so mood 1 plays expressions[0].
            if (rnd <= tables::kExpressions) {
                EXPECT_EQ(animation(), a.expressions[rnd - 1]);
                run(2.0f);
                EXPECT_EQ(animation(), a.baseLoop) << "back in the loop after mood " << rnd;
            } else {
                EXPECT_EQ(view->getAnimal()->getCurrent(0), before) << "mood " << rnd << " changes nothing";
                run(2.0f);
            }
            run(2.4f);
        }
        EXPECT_GE(drawn.size(), 4u);
    }
}

// The animations each animal is asked for, spelt as the game asks for them.
TEST_F(P7Test, EveryAnimalHasItsAnimations) {
    // One list per animal, in the order of who. The names are looked up letter for letter, so the
    // uneven capitals and "ingnor_food_sad" have to stay; a corrected spelling would find no
    // animation.
    const std::vector<std::vector<std::string>> wanted = {
        {"idle", "happy", "down", "left", "right", "up", "eat", "ignore_food_sad"},
        {"Idle", "Idle_Down", "Idle_Left", "Idle_Right", "Idle_Up", "Sad_Idle_Right", "Eat", "happy",
         "ingnor_food_sad"},
        {"normal", "hi", "idle", "down", "happy", "left", "right", "up", "eating", "ignore_food_sad"},
    };
    for (int who = 1; who <= tables::kAnimals; ++who) {
        const tables::Animal& a = tables::animalOf(who);
        SCOPED_TRACE(a.skeleton);
        animal = who;
        openTurn();
        engine::SkeletonNode* node = view->getAnimal();
        ASSERT_TRUE(node->isLoaded());
        const std::vector<std::string>& names = wanted[who - 1];
        for (const std::string& name : names) {
            // Within this loop the name hides the fixture's animation() method.
            const auto* animation = node->findAnimation(name);
            ASSERT_NE(animation, nullptr) << name;
            EXPECT_GT(animation->duration, 0) << name;
        }
        // Collects the names the game's own table asks for. Each must be in the list above, whose
        // entries were just found in the skeleton with a length above zero, so a wrong name in the
        // table shows up here.
        std::vector<std::string> asked(std::begin(a.expressions), std::end(a.expressions));
        asked.insert(asked.end(), {a.baseLoop, a.eating, tables::kHappy, a.refusal, a.refusalLoop});
        for (const std::string& name : asked)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is asked for";
        EXPECT_FLOAT_EQ(node->getScale(), a.scale);
        EXPECT_FLOAT_EQ(node->getTimeScale(), 0.8f);
        // The mouth drawn where the bread is fed, and the head the size of the mouth zone.
        EXPECT_LT(mouth().distance(view->getMouthPoint()->getPosition()), 12.0f);
        const engine::Rect zone = view->getMouthZone()->boundingBox();
        EXPECT_NEAR(zone.size.width, 180, 1);
        // The eyes bone tells where the head is drawn: it must lie inside the mouth zone, so the
        // zone follows the animal's picture and not just a fixed place.
        const engine::skeleton::Bone* eyes = node->findBone("eyes");
        ASSERT_NE(eyes, nullptr);
        EXPECT_TRUE(zone.containsPoint(node->convertToWorldSpace(Vec2(eyes->worldX(), eyes->worldY()))));
    }
}

// The bear keeps its touches while it eats; whatever the child touches then, the bread stays eaten.
TEST_F(P7Test, TheEatenBreadStaysEaten) {
    engine::seedRandom(4);
    // The bear is chosen because its touches stay on during the meal; with the fox or the zebra
    // the drags below would be ignored anyway.
    animal = 3;
    openTurn();
    feed();
    ASSERT_EQ(animation(), "eating");
    ASSERT_TRUE(view->isTouchEnabled());
    const Vec2 atMouth = view->getMouthPoint()->getPosition();
    // Early in the meal, while the bread is still shrinking and could still be under the finger.
    run(0.2f);
    carryBreadTo(Vec2(420, 300));  // the shrinking bread picked up
    tap(Vec2(600, 500));
    dragFoodTo(1, Vec2(500, 600));
    run(1.0f);
    tap(Vec2(300, 400));
    // A drag that took hold would have left the bread at kBreadHome with its full size; it must
    // stay at the mouth with scale 0.
    EXPECT_EQ(view->getBread()->getPosition(), atMouth);
    EXPECT_FLOAT_EQ(view->getBread()->getScale(), 0.0f);
    EXPECT_FALSE(isShown(view->getBread()));
    EXPECT_TRUE(view->isBreadEaten());
    EXPECT_EQ(sounds.timesPlayed("eating.mp3"), 1) << "eaten once";
}

// With five shadows (slot_variant 3) the fox leaves in 0.2 s instead of 0.7 s; the bear runs both
// moves at once (the longer one sets where it is).
TEST_F(P7Test, WithFiveShadowsTheFoxLeavesFast) {
    engine::seedRandom(6);
    // The arrival is checked from both sides. For the fox, 3.1 s after the meal it is still above
    // -700, and at 3.25 s it stands exactly at the end point.
    struct Case {
        int who;
        float arrives;  // seconds after the meal when the animal is down at (739, -700)
    };
    for (const Case c : {Case{1, 3.2f}, Case{2, 4.2f}, Case{3, 3.7f}}) {
        SCOPED_TRACE(c.who);
        animal = c.who;
        // The fox's quick exit belongs to five shadows, so turns are opened until one shows five.
        ASSERT_NE(openShowing(5), nullptr);
        feed();
        ASSERT_TRUE(view->isBreadEaten());
        run(c.arrives - 0.1f);
        EXPECT_GT(view->getAnimal()->getPositionY(), -700) << "on its way";
        run(0.15f);
        EXPECT_EQ(view->getAnimal()->getPosition(), Vec2(739, -700)) << "gone";
    }
}

TEST_F(P7Test, TheTurnOpensAndTheNextOneSaysNothing) {
    openTurn();
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
    EXPECT_EQ(Setting_p7, view->getSettingPanel());
    ASSERT_NE(particle1, nullptr);
    EXPECT_EQ(particle1->getName(), "no_done.plist");
    EXPECT_EQ(particle1->getParent(), view);
    EXPECT_TRUE(shows(view->getBackground(), "p7_backgroung.png"));
    EXPECT_TRUE(shows(view->getFrame(), "popup1.png"));
    EXPECT_EQ(view->getFrame()->getZOrder(), 30);
    EXPECT_EQ(sounds.timesPlayed("PLACE THE FOOD ITEM AS PER THE SHADOW .mp3"), 1);
    for (engine::ParticleSystem* p :
         {view->getToolParticles(), view->getEatingParticles(), view->getCompleteParticles(), particle1})
        EXPECT_FALSE(p->isActive()) << p->getName();
    // Goes on to the next turn without a meal; animal is 2 afterwards just as if the fox had been
    // fed.
    view->redirect();
    frame();
    follow();
    // The opening line is heard within 1.3 s in a first turn, so 2 s is enough to notice it here.
    // The sounds were not cleared, so a count still at 1 means that the second turn kept silent.
    run(2.0f);
    EXPECT_EQ(animal, 2);
    EXPECT_EQ(sounds.timesPlayed("PLACE THE FOOD ITEM AS PER THE SHADOW .mp3"), 1);
}

// The touches come on 2 s after the bread starts coming; before that the bread cannot be taken.
TEST_F(P7Test, TheBreadArrivesAndTheTouchesComeOn) {
    // Opened through the fixture and not with openTurn(), which would run past the arrival that is
    // watched here.
    view = p7test::Fixture::open();
    EXPECT_LT(view->getBread()->getPositionX(), 0);
    run(1.0f);
    EXPECT_LT(view->getPlate()->getPositionX(), 0);
    run(0.6f);
    EXPECT_EQ(view->getBread()->getPosition(), kBreadHome);
    EXPECT_EQ(view->getPlate()->getPosition(), Vec2(497, 180));
    // At 1.6 s the bread is already in place but the touches are still off, so this touch must do
    // nothing, not even make a sound: the tap sound is counted once at the end, for the touch
    // after 2 s.
    down(centreOf(view->getBread()));
    move(Vec2(420, 300));
    EXPECT_FALSE(view->isDraggingBread());
    EXPECT_EQ(view->getBread()->getPosition(), kBreadHome);
    up(Vec2(420, 300));
    run(0.5f);
    down(centreOf(view->getBread()));
    EXPECT_TRUE(view->isDraggingBread());
    EXPECT_EQ(sounds.timesPlayed("Tap button.mp3"), 1);
}

TEST_F(P7Test, TheBackKeyStopsTheVoicesAndTheCloseButtonLeaves) {
    view = p7test::Fixture::open();
    // Between the two moments that matter: the opening line has started, and the panel does not
    // take the back key yet.
    run(1.3f);
    ASSERT_EQ(sounds.timesPlayed("PLACE THE FOOD ITEM AS PER THE SHADOW .mp3"), 1);
    sounds.clear();
    back();  // the panel takes the key only after 2 s
    // The whole list of events is compared, so the key may stop the voices but not start any
    // sound.
    EXPECT_EQ(sounds.events, std::vector<std::string>{"stop-all"});
    // Brings the time to 2.1 s, when the close button can be tapped. The layer is still the same
    // one, so the back key has not left the activity.
    run(0.8f);
    ASSERT_EQ(layer(), view);
    tap(centreOf(view->getCloseButton()));
    EXPECT_TRUE(logs.contains("102"));
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    run(1.6f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
}

// Page 7 of the selection opens the activity (above); so do the panel's next in activity 6 and
// previous in activity 8.
TEST_F(P7Test, TheNeighboursPanelsOpenIt) {
    struct Case {
        int from;
        bool next;
    };
    for (const Case c : {Case{6, true}, Case{8, false}}) {
        SCOPED_TRACE(c.from);
        const char* name = activityInfo(c.from)->sceneClass;
        // The registry outlives this test, so the neighbour's own factory is put back at the end
        // of the pass, or the name is removed if there was none.
        const SceneRegistry::Factory saved = SceneRegistry::find(name);
        SceneRegistry::add(
            name, c.from == 6 ? &navtest::ActivityStandIn<6>::scene : &navtest::ActivityStandIn<8>::scene);
        // Set to the activity the child is leaving; the button must bring it to 7 from either
        // side, up from 6 or down from 8.
        Level_count = c.from;
        director()->replaceScene(SceneRegistry::create(name));
        run(0.5f);
        SettingPanel* panel = *settingPanelSlot(c.from);
        ASSERT_NE(panel, nullptr);
        tap(centreOf(c.next ? panel->getNextButton() : panel->getPreviousButton()));
        run(1.6f);
        EXPECT_NE(layer(), nullptr) << gametest::runningClass();
        EXPECT_EQ(Level_count, 7);
        if (saved)
            SceneRegistry::add(name, saved);
        else
            SceneRegistry::remove(name);
    }
}

// Changes nothing but the size of the frame, so the child's helpers are used as they are on the
// wide screen.
class P7WideTest : public P7Test {
protected:
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P7WideTest, TheWideFrameShiftsTheTableAndTheChildStillFeedsTheFox) {
    engine::seedRandom(8);
    openTurn();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(view->getPositionX(), 44);
    EXPECT_TRUE(shows(view->getBackground(), "mini-game-7_i-phone.png"));
    EXPECT_TRUE(shows(view->getFrame(), "p7_frame_i-phone.png"));
    // The wide frame picture lies at 12, where the narrow one lies at 30.
    EXPECT_EQ(view->getFrame()->getZOrder(), 12);
    // A food's position is relative to its parent and does not show the layer's shift, so it is
    // turned into a screen point before it is compared.
    EXPECT_EQ(onScreen(view->getFood(1)->getPosition()).x, 85);
    // Works without a change for the shift, as mouth() converts the bone through the animal's own
    // node to a screen point.
    feed();
    EXPECT_EQ(sounds.timesPlayed("eating.mp3"), 1);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

}  // namespace

// Feed the whale played by a scripted child: whole games to the celebration and the next number, and
// the slingshot's rules as the finger gives them, frame by frame: weak pulls into the water, full
// pulls into the whale, upward throws, a band eased back to rest, a fresh basket, the spout, the way
// out, and the routes in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Classes/LevelScreen.h"
#include "Classes/SettingPanel.h"
#include "NavigationFixture.h"
#include "P5_Child.h"
#include "engine/scene/MenuItem.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

using engine::Vec2;
using p5test::kDownStep;
using p5test::kUpStep;
using p5test::P5Test;
namespace tables = P5_water_view_tables;

constexpr const char* kTwang = "slingshot.mp3";
constexpr const char* kEating = "whale eating.mp3";
constexpr const char* kSplash = "food in water splash.mp3";
constexpr const char* kSplashParticles = "Water_Item_Drop_Particle.plist";
constexpr const char* kSpout = "whale nose sound.mp3";
constexpr const char* kPraise[] = {
    "GOOD JOB .mp3", "HURRY UP .mp3",  "KEEP GOING .mp3",    "LOOK SHE IS SO HAPPY .mp3",
    "VERY GOOD.mp3", "VERY NICE .mp3", "YES YOU DID IT .mp3"};

std::string count(int n) {
    return "p1_" + std::to_string(n) + ".mp3";
}

MATCHER_P(Near, expected, "within half a unit of the point") {
    return arg.distance(expected) < 0.5f;
}

class P5Game : public P5Test {
protected:
    // Opens the activity and waits until the number shows and the first pellet is on the band.
    int openAndRead() {
        open();
        run(3.0f);
        return shownTarget();
    }
    int praiseLines() const {
        int n = 0;
        for (const char* line : kPraise) n += sounds.timesPlayed(line);
        return n;
    }
};

TEST_F(P5Game, AChildFeedsTheWhaleAsManyTimesAsTheCloudSaysAndANewNumberComes) {
    const int target = openAndRead();
    ASSERT_GE(target, 1);
    ASSERT_LE(target, 10);
    EXPECT_EQ(view->getTarget(), target);

    for (int k = 1; k <= target; ++k) {
        SCOPED_TRACE("pellet " + std::to_string(k));
        ASSERT_TRUE(waitForPellet());
        engine::SkeletonNode* hen = view->getHen(k - 1);
        EXPECT_THAT(screenPoint(hen), Near(P5_water_view::henWaitingPoint(k - 1)));
        pull(12);
        EXPECT_EQ(view->getWhale()->getCurrent(0)->name(), "eat");
        if (k == target) {
            // The last hen speaks the number at once.
            EXPECT_EQ(sounds.timesPlayed(count(k)), 1);
        } else {
            run(1.5f);
            EXPECT_EQ(sounds.timesPlayed(count(k)), 0) << "the count comes 1.6 s after the throw";
            run(0.2f);
            EXPECT_EQ(sounds.timesPlayed(count(k)), 1);
        }
        if (k < target) {
            EXPECT_EQ(sounds.timesPlayed(kEating), k);
            EXPECT_EQ(view->getFedCount(), k);
            EXPECT_THAT(screenPoint(hen), Near(P5_water_view::henSeat(k - 1)));
            EXPECT_EQ(view->getHenLabel(k - 1)->getString(), std::to_string(k));
        }
    }

    // The win: the last hen flies in, sparkles, a praise line, touches off.
    engine::LabelTTF* old = view->getNumberLabel();
    run(1.0f);
    EXPECT_EQ(view->getFedCount(), target);
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(sounds.timesPlayed("particle 2.mp3"), 1);
    EXPECT_EQ(particles("no_done.plist").size(), 1u);
    EXPECT_EQ(praiseLines(), 1);
    EXPECT_EQ(sounds.timesPlayed(kSplash), 0);

    // The whale rejoices and the hens fly off again.
    run(1.7f);
    EXPECT_EQ(view->getWhale()->getCurrent(0)->name(), "happy");
    EXPECT_EQ(particles("PhaseCompleteParticle.plist").size(), 1u);
    EXPECT_EQ(sounds.timesPlayed("particle 2.mp3"), 2);
    EXPECT_EQ(view->getCurrentPellet(), nullptr) << "the basket is gone";
    run(4.2f);
    for (int k = 0; k < target; ++k)
        EXPECT_THAT(screenPoint(view->getHen(k)), Near(P5_water_view::henWaitingPoint(k)));
    EXPECT_EQ(sounds.timesPlayed("Birds flying sound.mp3"), target);

    // The next game: a new number in the cloud, a full basket, and the child can feed again.
    run(2.0f);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_NE(view->getNumberLabel(), old);
    EXPECT_FALSE(isShown(old));
    const int next = shownTarget();
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 10);
    EXPECT_EQ(view->getFedCount(), 0);
    EXPECT_EQ(pelletsOnBand(), P5_water_view::kPellets);
    ASSERT_TRUE(feed());
    run(1.0f);
    EXPECT_EQ(view->getFedCount(), 1);
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

// A pull's strength is the number of frames the finger took the band down: each movement one.
TEST_F(P5Game, PullsOfNineFramesOrLessNeverFeedTenOrMoreAlwaysDo) {
    for (int moves : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20}) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        open();
        ASSERT_TRUE(waitForPellet());
        sounds.clear();
        grab();
        for (int i = 0; i < moves; ++i) step(kDownStep);
        // The first movement takes the band off its rest frame; each further one shows the next
        // down frame, up to the last.
        EXPECT_EQ(view->getBandFrame(), "p5_rubber_1 (" + std::to_string(std::min(moves - 1, 11)) + ").png");
        letGo();
        run(1.0f);
        const bool full = moves >= tables::kFullPull;
        EXPECT_EQ(view->getFedCount(), full ? 1 : 0);
        EXPECT_EQ(sounds.timesPlayed(kEating), full ? 1 : 0);
        EXPECT_EQ(sounds.timesPlayed(kSplash), full ? 0 : 1);
        const auto splashes = particles(kSplashParticles);
        if (full) {
            EXPECT_TRUE(splashes.empty());
        } else {
            ASSERT_EQ(splashes.size(), 1u);
            const tables::Point at = tables::kSplash[moves - 1];
            EXPECT_THAT(splashes.front()->getPosition(), Near(Vec2(at.x, at.y)));
        }
        EXPECT_EQ(view->getPelletIndex(), 1);
        EXPECT_EQ(view->getBandFrame(), "p5_rubber_1 (1).png") << "the band snapped back";
        if (view->getFedCount() < view->getTarget()) {
            EXPECT_TRUE(waitForPellet()) << "the next pellet comes";
        }
    }
}

TEST_F(P5Game, ABandEasedBackToRestOnlyTwangsAndThePelletStays) {
    openAndRead();
    ASSERT_TRUE(pelletReady());
    grab();
    for (int i = 0; i < 4; ++i) step(kDownStep);
    EXPECT_EQ(view->getDownFrame(), 4);
    for (int i = 0; i < 3; ++i) step(kUpStep);
    EXPECT_EQ(view->getDownFrame(), 1);
    EXPECT_EQ(view->getLock(), P5_water_view::Lock::None);
    sounds.clear();
    letGo();
    run(1.5f);
    EXPECT_EQ(sounds.plays(), std::vector<std::string>{kTwang});
    EXPECT_EQ(view->getPelletIndex(), 0);
    EXPECT_TRUE(pelletReady()) << "the pellet stays on the band";
    EXPECT_TRUE(particles(kSplashParticles).empty());

    // It can be grabbed again, and a full pull feeds the whale.
    pull(12);
    run(1.0f);
    EXPECT_EQ(view->getFedCount(), 1);
}

// An upward pull starts at up frame 14, or at 15 once the band has been taken down a step; either
// way letting go throws the pellet away over the boat.
TEST_F(P5Game, AnUpwardPullStartsAtFifteenAfterADownwardStepAndThrowsThePelletAway) {
    struct Case {
        int downSteps;
        int firstUpFrame;
    };
    for (const Case c : {Case{0, 14}, Case{2, 15}}) {
        SCOPED_TRACE(std::to_string(c.downSteps) + " steps down first");
        open();
        ASSERT_TRUE(waitForPellet());
        grab();
        for (int i = 0; i < c.downSteps; ++i) step(kDownStep);
        std::string firstUp;
        for (int i = 0; i < 8 && firstUp.empty(); ++i) {
            step(kUpStep);
            if (view->getBandFrame().starts_with("p5_rubber_up_1 (") &&
                view->getLock() == P5_water_view::Lock::Up)
                firstUp = view->getBandFrame();
        }
        EXPECT_EQ(firstUp, "p5_rubber_up_1 (" + std::to_string(c.firstUpFrame) + ").png");
        const tables::Point at = tables::kUpPellet[c.firstUpFrame - tables::kFirstUpFrame];
        EXPECT_EQ(view->getCurrentPellet()->getPosition(), Vec2(at.x, at.y));
        for (int i = 0; i < 4; ++i) step(kUpStep);
        EXPECT_EQ(view->getUpFrame(), tables::kLastUpFrame);

        engine::Sprite* pellet = view->getCurrentPellet();
        sounds.clear();
        letGo();
        run(0.55f);
        const tables::Hop hop = tables::kUpThrow[tables::kLastUpFrame - tables::kUpStart];
        EXPECT_EQ(pellet->getPosition(), Vec2(hop.to.x, hop.to.y));
        EXPECT_EQ(view->getBandFrame(), "p5_rubber_up_1 (13).png") << "the band snapped back";
        run(0.2f);
        EXPECT_EQ(pellet->getScale(), 0.0f);
        EXPECT_EQ(view->getPelletIndex(), 1);
        EXPECT_EQ(view->getFedCount(), 0);
        EXPECT_EQ(sounds.timesPlayed(kTwang), 1);
        EXPECT_EQ(sounds.timesPlayed(kSplash), 0);
        EXPECT_EQ(sounds.timesPlayed(kEating), 0);
        EXPECT_EQ(view->getUpFrame(), tables::kUpStart);
        EXPECT_TRUE(waitForPellet());
    }
}

TEST_F(P5Game, TheSeventhPelletBringsANewBasket) {
    open();
    for (int n = 0; n < P5_water_view::kPellets; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(waitForPellet());
        EXPECT_EQ(view->getPelletIndex(), n);
        pull(3);
    }
    run(0.6f);
    EXPECT_EQ(view->getPelletIndex(), 0);
    EXPECT_EQ(pelletsOnBand(), P5_water_view::kPellets);
    int foodOnBand = 0;
    for (engine::Node* child : view->getBand()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && shows(sprite, "p5_food.png"))
            ++foodOnBand;
    EXPECT_EQ(foodOnBand, P5_water_view::kPellets) << "the old pellets are gone";
    for (int n = 1; n < P5_water_view::kPellets; ++n)
        EXPECT_EQ(view->getPellet(n)->getPosition(), Vec2(tables::kBasket[n].x, tables::kBasket[n].y));
    ASSERT_TRUE(waitForPellet(2.0f));
    EXPECT_EQ(view->getCurrentPellet(), view->getPellet(0));
}

TEST_F(P5Game, TheSpoutComesOnceFiveSecondsIntoAGameUnlessAPelletWasGrabbed) {
    for (const bool grabbed : {false, true}) {
        SCOPED_TRACE(grabbed ? "grabbed at 3 s" : "not grabbed");
        open();
        run(3.0f);
        if (grabbed) {
            ASSERT_TRUE(pelletReady());
            grab();
            letGo();
        }
        run(1.9f);
        EXPECT_EQ(sounds.timesPlayed(kSpout), 0);
        run(0.2f);
        EXPECT_EQ(sounds.timesPlayed(kSpout), grabbed ? 0 : 1);
        run(20.0f);
        EXPECT_EQ(sounds.timesPlayed(kSpout), grabbed ? 0 : 1);
        sounds.clear();
    }
}

TEST_F(P5Game, AfterAWinTheBannerFitNoLongerRuns) {
    const int target = openAndRead();
    ScalePixels = 91;
    IsScaleWithAnimation = true;
    run(0.6f);
    EXPECT_NEAR(view->getScaleY(), 0.91f, 1e-4f);
    for (int k = 0; k < target; ++k) ASSERT_TRUE(feed());
    run(1.0f);
    ASSERT_EQ(view->getFedCount(), target);

    ScalePixels = 80;
    IsScaleWithAnimation = true;
    run(1.0f);
    EXPECT_NEAR(view->getScaleY(), 0.91f, 1e-4f);
    EXPECT_TRUE(IsScaleWithAnimation);
    run(8.0f);  // the next game
    EXPECT_TRUE(IsScaleWithAnimation);
}

// While a thrown pellet flies, a finger on it neither grabs it nor throws it a second time.
TEST_F(P5Game, APelletInFlightCannotBeThrownAgain) {
    open();
    ASSERT_TRUE(waitForPellet());
    pull(12);
    run(0.3f);
    sounds.clear();
    grab();
    for (int i = 0; i < 12; ++i) step(kDownStep);
    letGo();
    run(2.0f);
    EXPECT_EQ(sounds.timesPlayed("Tap button.mp3"), 0);
    EXPECT_EQ(sounds.timesPlayed(kTwang), 0);
    EXPECT_EQ(view->getFedCount(), 1);
    EXPECT_EQ(view->getPelletIndex(), 1);
    EXPECT_THAT(screenPoint(view->getHen(1)), Near(P5_water_view::henWaitingPoint(1)));
}

TEST_F(P5Game, TheHintHandShowsThePullEveryTenSecondsUntilTheChildTouches) {
    open();
    engine::Sprite* hand = view->getHintHand();
    run(2.5f);
    EXPECT_TRUE(isShown(hand));
    run(1.0f);
    EXPECT_FALSE(isShown(hand));
    run(9.0f);  // 12.5 s
    EXPECT_TRUE(isShown(hand));
    run(1.0f);
    // A touch puts the hint off until ten seconds after the finger lifts.
    down(Vec2(200, 100));
    run(15.0f);
    EXPECT_FALSE(isShown(hand));
    up(Vec2(200, 100));
    run(12.5f);
    EXPECT_TRUE(isShown(hand));
}

TEST_F(P5Game, TheCloseButtonLeavesForTheSelectionAndTheBackKeyDoesNothing) {
    open();
    run(1.0f);
    back();
    run(0.5f);
    ASSERT_NE(layer(), nullptr);
    tapNode(view->getCloseButton());
    EXPECT_EQ(sounds.count("stop-all"), 1);
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    run(1.6f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
}

TEST_F(P5Game, PageFiveOfTheSelectionAndTheNeighboursPanelsOpenIt) {
    EXPECT_NE(openFromSelection(), nullptr);

    struct Neighbour {
        engine::Scene* (*scene)();
        bool next;
    };
    for (const Neighbour n : {Neighbour{&navtest::ActivityStandIn<4>::scene, true},
                              Neighbour{&navtest::ActivityStandIn<6>::scene, false}}) {
        SCOPED_TRACE(n.next ? "next from 4" : "previous from 6");
        director()->replaceScene(n.scene());
        run(0.5f);
        SettingPanel* panel = *settingPanelSlot(n.next ? 4 : 6);
        ASSERT_NE(panel, nullptr);
        tapNode(n.next ? panel->getNextButton() : panel->getPreviousButton());
        run(1.6f);
        EXPECT_NE(layer(), nullptr);
        EXPECT_EQ(Level_count, 5);
    }
}

}  // namespace

namespace {

// The wide phone frames lay the scene out with their own factors; the slingshot works the same.
class P5WideGame : public p5test::P5Test {
protected:
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P5WideGame, AFullPullFeedsTheWhaleAndAWeakOneSplashes) {
    open();
    ASSERT_TRUE(waitForPellet());
    pull(12);
    run(1.0f);
    EXPECT_EQ(view->getFedCount(), 1);
    if (view->getFedCount() < view->getTarget()) {
        ASSERT_TRUE(waitForPellet());
        pull(4);
        run(1.0f);
        EXPECT_EQ(view->getFedCount(), 1);
        EXPECT_EQ(sounds.timesPlayed("food in water splash.mp3"), 1);
    }
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

}  // namespace

// The ice-skating activity played by scripted children: a skilled one through every level, a
// careless one who never steers, one who drags into a hit box; the countdown, the rules that
// matter at the edges, the rail, leaving, the routes to it and the wide frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "Classes/LevelScreen.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "NavigationFixture.h"
#include "P9_Child.h"
#include "engine/scene/MenuItem.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

using engine::Rect;
using engine::Vec2;
using p9test::Fixture;
using p9test::kRailBottom;
using p9test::kRailTop;
using p9test::P9Test;

constexpr int kFlags = Phase9_Ice_Sketing::kFlags;
// The scenery's step per frame and the way a wind-back gives back (design units, tablet frame).
const Vec2 kStep{6.24f, 2};
const Vec2 kWindBack{-624, -200};

std::string animationOf(engine::SkeletonNode* dog) {
    const auto* entry = dog->getCurrent(0);
    return entry ? entry->name() : "";
}

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

std::vector<Vec2> treePositions(const Phase9_Ice_Sketing* view) {
    std::vector<Vec2> out;
    for (int i = 0; i < Phase9_Ice_Sketing::kTrees; ++i) out.push_back(view->getTree(i)->getPosition());
    return out;
}

// --- the levels --------------------------------------------------------------------------------

struct LevelCase {
    int level;        // GrowLevel
    int closingFlag;  // counted from 1
    int firstNumber;
    int nextLevel;
};

TEST_F(P9Test, ASkilledChildRidesThroughEveryFlagToTheNextLevel) {
    const LevelCase cases[] = {{0, 5, 1, 1}, {1, 5, 6, 2}, {2, 10, 11, 3}, {3, 20, 1, 3}};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("GrowLevel " + std::to_string(c.level));
        sounds.clear();
        ASSERT_NE(open(c.level), nullptr);
        EXPECT_EQ(sounds.timesPlayed("LET'S HELP THE DOGGY .mp3"), 1);
        EXPECT_EQ(view->getClosingFlag(), c.closingFlag);
        for (int k = 0; k < kFlags; ++k) EXPECT_EQ(numberOn(k), c.firstNumber + k) << "flag " << k;
        waitForTheRun();

        // Every flag up to the closing one in its lane, each number heard as its flag turns green.
        rideThroughTheFlags(60);
        ASSERT_TRUE(view->isCompleted());
        std::vector<int> expected(c.closingFlag);
        std::iota(expected.begin(), expected.end(), c.firstNumber);
        EXPECT_EQ(numbersHeard(), expected);
        for (int k = 0; k < c.closingFlag; ++k) EXPECT_TRUE(isGreen(k)) << "flag " << k;
        EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0);
        EXPECT_EQ(sounds.timesPlayed("cheer bell.mp3"), 1);
        EXPECT_EQ(sounds.timesPlayed("particle 1.mp3"), 1);
        EXPECT_FALSE(view->isTouchEnabled());

        // The ride out: the board passes through the gate coming up the slope and leaves the screen.
        bool passedTheGate = false;
        const bool gone = runUntil(
            [&] {
                passedTheGate = passedTheGate || board()->getPositionX() < view->getGate()->getPositionX();
                return screenBox(board()).getMaxX() < 0;
            },
            5);
        EXPECT_TRUE(gone) << "the board did not ride off the screen";
        EXPECT_TRUE(passedTheGate);
        EXPECT_TRUE(view->isCharacterMoving());

        // Then the next level, in a new scene.
        const Phase9_Ice_Sketing* finished = view;
        ASSERT_TRUE(runUntil([&] { return layer() && layer() != finished; }, 4)) << "no next level";
        EXPECT_EQ(GrowLevel, c.nextLevel);
        view = layer();
        EXPECT_EQ(view->getClosingFlag(), cases[c.nextLevel].closingFlag);
        EXPECT_EQ(numberOn(0), cases[c.nextLevel].firstNumber);
        EXPECT_EQ(sounds.timesPlayed("LET'S HELP THE DOGGY .mp3"), 2);
    }
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

TEST_F(P9Test, TheCountdownCountsThreeTwoOneAndTheRunStarts) {
    open();
    engine::LabelBMFont* label = view->getCountdownLabel();
    EXPECT_EQ(label->getScale(), 0.0f);
    EXPECT_FALSE(view->isTouchEnabled());
    struct Step {
        float at;
        const char* text;
        engine::Color3B colour;
    };
    const Step steps[] = {{1.12f, "3", {255, 0, 0}}, {2.12f, "2", {255, 255, 0}}, {3.12f, "1", {0, 255, 0}}};
    float now = gametest::kFrame;
    for (const Step& s : steps) {
        run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.text);
        EXPECT_EQ(label->getString(), s.text);
        EXPECT_EQ(label->getColor(), s.colour);
        EXPECT_GT(label->getScale(), 1.0f) << "the number pulses";
    }
    EXPECT_EQ(sounds.timesPlayed("Countdown.mp3"), 1);
    EXPECT_EQ(sounds.timesPlayed("Skiing.mp3"), 0);
    // From 3.2 s the board can be put on its rail before the run.
    run(0.3f);
    EXPECT_TRUE(view->isTouchEnabled());
    dragBoardTo(300, 0.2f);
    EXPECT_NEAR(board()->getPositionY(), 300, 0.01f);
    EXPECT_NEAR(board()->getPositionX() + board()->getPositionY(), 830, 0.01f);

    // At 4 s the run starts: the skiing loop, the scenery moving, touches off until the board is up.
    run(4.05f - 3.6f);
    EXPECT_EQ(view->getCountdown(), 0);
    EXPECT_EQ(sounds.timesPlayed("Skiing.mp3"), 1);
    EXPECT_EQ(view->getSkiingSound(), sounds.handleOf("Skiing.mp3"));
    EXPECT_FALSE(view->isTouchEnabled());
    const Vec2 tree = view->getTree(0)->getPosition();
    frame();
    expectNear(view->getTree(0)->getPosition(), tree + kStep, "tree 0 after one frame");
    run(1.0f);
    EXPECT_TRUE(view->isTouchEnabled());
    expectNear(board()->getPosition(), kRailTop, "the board");
    expectNear(view->getContactCircle()->getPosition(), kRailTop, "the contact circle");
    EXPECT_EQ(animationOf(view->getDog()), "animation");
    EXPECT_EQ(label->getString(), "1") << "no fourth number";
}

// --- falls ------------------------------------------------------------------------------------

TEST_F(P9Test, ACarelessChildFallsIsWoundBackAndRidesOn) {
    open();
    waitForTheRun();
    // Never steering: the first flag stands in the lane the board starts in, the second does not.
    ASSERT_TRUE(runUntil([&] { return sounds.timesPlayed("falling.mp3") == 1; }, 10));
    EXPECT_TRUE(view->isReached(0));
    EXPECT_FALSE(view->isReached(1));
    EXPECT_EQ(numbersHeard(), std::vector<int>{1});
    const unsigned skiing = sounds.handleOf("Skiing.mp3");
    EXPECT_TRUE(sounds.stopped(skiing));
    EXPECT_EQ(view->getSnowPuff()->getOpacity(), 255);
    expectNear(view->getSnowPuff()->getPosition(), board()->getPosition() - Vec2(100, 0), "the snow puff");
    EXPECT_EQ(view->getContactCircle()->getScale(), 0.0f);
    EXPECT_EQ(animationOf(view->getDog()), "1");
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_TRUE(view->getSettingPanel()->getMenuButton()->isVisible());
    const std::vector<Vec2> atFall = treePositions(view);
    const Vec2 flagAtFall = view->getFlag(1)->getPosition();

    // The scenery stands while the dog falls and gets up, then winds back 100 frames.
    run(1.4f);
    EXPECT_EQ(treePositions(view), atFall);
    EXPECT_EQ(animationOf(view->getDog()), "") << "standing still after 1.2 s";
    run(1.2f);
    for (int i = 0; i < Phase9_Ice_Sketing::kTrees; i += 33)
        expectNear(view->getTree(i)->getPosition(), atFall[i] + kWindBack, "tree " + std::to_string(i));
    expectNear(view->getFlag(1)->getPosition(), flagAtFall + kWindBack, "flag 1");
    EXPECT_EQ(sounds.timesPlayed("Skiing.mp3"), 1);

    // 2.8 s after the fall the run goes on, with the skiing sound again.
    run(0.3f);
    EXPECT_EQ(sounds.timesPlayed("Skiing.mp3"), 2);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(animationOf(view->getDog()), "animation");
    EXPECT_GT(view->getContactCircle()->getScale(), 0.0f);
    const Vec2 tree = view->getTree(0)->getPosition();
    frame();
    expectNear(view->getTree(0)->getPosition(), tree + kStep, "riding on");
    // Still in the wrong lane, it falls at the same flag again.
    ASSERT_TRUE(runUntil([&] { return sounds.timesPlayed("falling.mp3") == 2; }, 4));
    EXPECT_EQ(numbersHeard(), std::vector<int>{1});
}

TEST_F(P9Test, AChildWhoDragsIntoAHitBoxFallsTheDragWay) {
    open();
    waitForTheRun();
    ASSERT_TRUE(runUntil([&] { return isGreen(0); }, 5));
    dragBoardTo(kRailBottom.y - 60);
    ASSERT_TRUE(runUntil([&] { return isGreen(1); }, 5));
    // Flag 3 stands in the upper lane; its hit box crosses the rail from the top. When it is at
    // the top of the rail, the child flicks the board up into it.
    engine::Sprite* hitBox = view->getHitBox(2);
    ASSERT_TRUE(runUntil([&] { return hitBox->getPositionX() > kRailTop.x + 10; }, 5));
    const unsigned skiing = view->getSkiingSound();
    down(board()->getPosition());
    EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0) << "still safe at the bottom";
    move(kRailTop);
    EXPECT_EQ(view->getContactCircle()->getScale(), 0.0f) << "the drag met no hit box";
    up(kRailTop);
    EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0);
    EXPECT_FALSE(sounds.stopped(skiing));
    EXPECT_EQ(view->getSnowPuff()->getOpacity(), 0);
    EXPECT_EQ(animationOf(view->getDog()), "1");
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_FALSE(view->isReached(2));
    const std::vector<Vec2> atFall = treePositions(view);

    // This wind-back waits 2 s, then the run resumes 0.3 s after it.
    run(1.9f);
    EXPECT_EQ(treePositions(view), atFall);
    run(1.2f);
    expectNear(view->getTree(0)->getPosition(), atFall[0] + kWindBack, "tree 0");
    EXPECT_EQ(sounds.timesPlayed("Skiing.mp3"), 1);
    run(0.25f);
    EXPECT_EQ(sounds.timesPlayed("Skiing.mp3"), 2);
    EXPECT_TRUE(sounds.stopped(skiing)) << "the loop restarts with the run";
    EXPECT_TRUE(view->isTouchEnabled());
}

// --- the rules at the edges ----------------------------------------------------------------------

// The number of frames after which a box moved by v each frame first meets a still one, or 0.
int firstMeeting(Rect moving, const Rect& still, Vec2 v, int limit) {
    for (int n = 1; n <= limit; ++n) {
        moving.origin = moving.origin + v;
        if (moving.intersectsRect(still)) return n;
    }
    return 0;
}

// The contact circle's box with its centre at height y of the rail.
Rect circleOnRail(const Phase9_Ice_Sketing* view, float y) {
    const Rect box = view->getContactCircle()->boundingBox();
    const Vec2 at(kRailTop.x + (kRailTop.y - y), y);
    return Rect(at.x - box.size.width / 2, at.y - box.size.height / 2, box.size.width, box.size.height);
}

class P9EdgeTest : public P9Test {
protected:
    struct Case {
        const char* rule;
        std::function<void()> play;
    };
    void check(const Case& c) {
        SCOPED_TRACE(c.rule);
        sounds.clear();
        c.play();
    }

    // Flag 1 (lower lane) is still to come; with the contact circle at rail height y from the next
    // frame on, its ring and its hit box first meet the circle after these many frames.
    std::pair<int, int> meetingsOfFlag1(float y) const {
        const Rect circle = circleOnRail(view, y);
        return {firstMeeting(view->getRing(1)->boundingBox(), circle, kStep, 400),
                firstMeeting(view->getHitBox(1)->boundingBox(), circle, kStep, 400)};
    }
    // The finger on the board (its frame runs), then one move to the height that `pick` finds
    // from there, then lifted.
    void holdBoardAt(const std::function<float()>& pick) {
        down(board()->getPosition());
        const float y = pick();
        move(Vec2(board()->getPositionX() - (y - board()->getPositionY()), y));
        up(board()->getPosition());
    }
    // Where on the rail flag 1's ring and hit box meet the circle in the same frame (hitFirst
    // false), or a little higher, where the hit box comes first (true).
    float heightForFlag1(bool hitFirst) const {
        float together = 0;
        for (float y = kRailBottom.y; y <= kRailTop.y; y += 0.05f) {
            const auto [ring, hit] = meetingsOfFlag1(y);
            if (!together && ring > 0 && ring == hit) together = y;
            if (together && hit > 0 && (ring == 0 || hit < ring)) return hitFirst ? y + 0.5f : together;
        }
        ADD_FAILURE() << "no such height on the rail";
        return kRailTop.y;
    }
    // Flag 0 reached at the top of the rail; the board still there.
    void rideThroughTheFirstFlag() {
        open();
        waitForTheRun();
        ASSERT_TRUE(runUntil([&] { return isGreen(0); }, 5));
        run(0.5f);
    }
};

TEST_F(P9EdgeTest, TheRulesAtTheEdges) {
    const Case cases[] = {
        {"a flag met again while the circle stays in its ring speaks nothing",
         [this] {
             open();
             waitForTheRun();
             int framesInRing = 0;
             runUntil(
                 [&] {
                     if (view->getRing(0)->boundingBox().intersectsRect(
                             view->getContactCircle()->boundingBox()))
                         ++framesInRing;
                     return view->getFlag(0)->getPositionX() > 700;
                 },
                 6);
             EXPECT_GT(framesInRing, 10);
             EXPECT_TRUE(isGreen(0));
             EXPECT_EQ(sounds.timesPlayed("flag touch.mp3"), 1);
             EXPECT_EQ(numbersHeard(), std::vector<int>{1});
         }},
        {"only the closing flag ends the level",
         [this] {
             open(1);
             waitForTheRun();
             int reached = 0;
             const auto observe = [&] {
                 for (; reached < kFlags && view->isReached(reached); ++reached)
                     EXPECT_EQ(view->isCompleted(), reached == 4) << "when flag " << reached << " is reached";
             };
             rideThroughTheFlags(30, observe);
             observe();
             EXPECT_EQ(reached, 5);
             EXPECT_TRUE(view->isCompleted());
         }},
        {"a hit box cannot make the dog fall in the frame its ring is met",
         [this] {
             rideThroughTheFirstFlag();
             holdBoardAt([&] { return heightForFlag1(false); });
             ASSERT_TRUE(
                 runUntil([&] { return view->isReached(1) || sounds.timesPlayed("falling.mp3"); }, 6));
             EXPECT_TRUE(view->isReached(1));
             EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0);
             // The control: a little higher the hit box comes first.
             rideThroughTheFirstFlag();
             holdBoardAt([&] { return heightForFlag1(true); });
             ASSERT_TRUE(
                 runUntil([&] { return view->isReached(1) || sounds.timesPlayed("falling.mp3"); }, 6));
             EXPECT_FALSE(view->isReached(1));
             EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 1);
         }},
        {"a reached flag's hit box is the point of its foot",
         [this] {
             open();
             waitForTheRun();
             ASSERT_TRUE(runUntil([&] { return isGreen(0); }, 5));
             // While the circle stays in the ring the hit box is out of play; then it follows the foot.
             const auto inRing = [&] {
                 return view->getRing(0)->boundingBox().intersectsRect(
                     view->getContactCircle()->boundingBox());
             };
             ASSERT_TRUE(runUntil([&] { return !inRing(); }, 3));
             for (int f = 0; f < 40; ++f) {
                 frame();
                 const Rect box = view->getHitBox(0)->boundingBox();
                 EXPECT_EQ(box.size.width, 0.0f);
                 EXPECT_EQ(box.size.height, 0.0f);
                 EXPECT_EQ(box.origin, view->getFlag(0)->getPosition());
             }
             // The foot has passed over the board: no fall from it.
             EXPECT_GT(view->getFlag(0)->getPositionX(), board()->getPositionX());
             EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0);
         }},
        {"the flags behind the closing flag are out of play after completion",
         [this] {
             open();
             waitForTheRun();
             rideThroughTheFlags(30);
             ASSERT_TRUE(view->isCompleted());
             frame();
             const Phase9_Ice_Sketing* finished = view;
             for (int f = 0; f < 600 && layer() == finished; ++f) {
                 for (int k = 5; k < kFlags; ++k) {
                     EXPECT_FALSE(isShown(view->getFlag(k)));
                     EXPECT_FALSE(isShown(view->getRing(k)));
                     EXPECT_EQ(view->getHitBox(k)->getPosition(), view->getFlag(k)->getPosition());
                 }
                 frame();
             }
             EXPECT_NE(layer(), finished) << "the next level";
             EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0);
         }},
        {"a flag hidden past the right edge stays hidden after a wind-back",
         [this] {
             open();
             waitForTheRun();
             ASSERT_TRUE(runUntil([&] { return sounds.timesPlayed("falling.mp3") == 1; }, 10));
             EXPECT_EQ(view->getFlag(0)->getScale(), 0.0f);
             run(2.9f);
             const Vec2 foot = view->getFlag(0)->getPosition();
             EXPECT_LT(foot.x, 1024.0f) << "the wind-back brings flag 0 back over the screen";
             EXPECT_FALSE(isShown(view->getFlag(0)));
             EXPECT_FALSE(isShown(view->getRing(0)));
             EXPECT_EQ(view->getHitBox(0)->getPosition(), foot);
         }},
        {"after the first fall the scene no longer shrinks for the banner",
         [this] {
             open();
             waitForTheRun();
             ScalePixels = 80;
             IsScaleWithAnimation = true;
             run(0.6f);
             EXPECT_FALSE(IsScaleWithAnimation);
             EXPECT_LT(view->getScaleY(), 0.99f);
             ScalePixels = 100;
             IsScaleWithAnimation = true;
             run(0.6f);
             ASSERT_TRUE(runUntil([&] { return sounds.timesPlayed("falling.mp3") == 1; }, 10));
             ScalePixels = 80;
             IsScaleWithAnimation = true;
             run(3.5f);
             EXPECT_TRUE(IsScaleWithAnimation) << "the new share was taken";
             EXPECT_FLOAT_EQ(view->getScaleY(), 1.0f);
             ScalePixels = 100;
         }},
        {"the board never leaves its rail",
         [this] {
             open();
             waitForTheRun();
             // The finger starts on the dog's head, well above the board, and goes everywhere.
             const Rect dog = screenBox(view->getDog());
             Fixture::down(Vec2(dog.getMidX(), dog.getMaxY() - 10));
             ASSERT_TRUE(view->isDragging());
             for (const Vec2 p : {Vec2(300, 700), Vec2(1000, 760), Vec2(20, 20), Vec2(1000, 40),
                                  Vec2(560, 300), Vec2(-200, 2000), Vec2(512, -500), Vec2(700, 330)}) {
                 Fixture::move(p);
                 const Vec2 b = board()->getPosition();
                 EXPECT_NEAR(b.x + b.y, 830, 0.01f) << p.x << "," << p.y;
                 EXPECT_GE(b.y, kRailBottom.y);
                 EXPECT_LE(b.y, kRailTop.y);
                 EXPECT_EQ(view->getContactCircle()->getPosition(), b);
                 EXPECT_FALSE(view->getSettingPanel()->getMenuButton()->isVisible())
                     << "hidden while dragging";
             }
             Fixture::up(Vec2(700, 330));
             EXPECT_FALSE(view->isDragging());
             EXPECT_TRUE(view->getSettingPanel()->getMenuButton()->isVisible());
         }},
        {"the close button resets the level and the panel keeps it",
         [this] {
             open(2);
             run(3.5f);
             tapNode(view->getCloseButton());
             EXPECT_EQ(GrowLevel, 0);
             EXPECT_EQ(sounds.count("stop-all"), 1);
             EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
             EXPECT_EQ(gametest::runningClass(), "LevelScreen") << "at once, without a transition";

             open(2);
             run(0.5f);
             tapNode(view->getSettingPanel()->getMenuButton());
             run(1.6f);
             EXPECT_EQ(gametest::runningClass(), "LevelScreen");
             EXPECT_EQ(GrowLevel, 2);
             view = Fixture::open();
             EXPECT_EQ(view->getClosingFlag(), 10);
             EXPECT_EQ(numberOn(0), 11);
         }},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

// --- leaving and the routes to the activity ---------------------------------------------------

TEST_F(P9Test, TheBackKeyStopsTheSoundsAndThePanelTakesTheChildBackKeepingTheLevel) {
    open(1);
    run(1.0f);
    back();
    EXPECT_EQ(sounds.count("stop-all"), 1);
    run(1.6f);
    EXPECT_EQ(layer(), view) << "the panel's back key waits 2 s";
    back();
    EXPECT_EQ(sounds.count("stop-all"), 3) << "the scene's and the panel's";
    run(1.1f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(GrowLevel, 1);
}

TEST_F(P9Test, AChildWhoLeavesThroughThePanelDuringTheRideOutIsNotBroughtBack) {
    open();
    waitForTheRun();
    rideThroughTheFlags(30);
    ASSERT_TRUE(view->isCompleted());
    // The next level would come 6.5 s after the closing flag, inside the panel's 1.5 s fade.
    run(5.5f);
    tapNode(view->getSettingPanel()->getMenuButton());
    run(2.0f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(GrowLevel, 1) << "the finished level still counts";
    EXPECT_EQ(sounds.timesPlayed("LET'S HELP THE DOGGY .mp3"), 1);
}

TEST_F(P9Test, TheSelectionPageAndThePanelOfActivityEightOpenIt) {
    view = openFromSelection();
    ASSERT_NE(view, nullptr) << "page 9 did not open the activity";
    SettingPanel* panel = view->getSettingPanel();
    ASSERT_EQ(panel, setting_p9);
    EXPECT_EQ(panel->getZOrder(), 10000);
    EXPECT_EQ(panel->getNextButton()->getScale(), 0.0f);

    // From activity 8 (a stand-in here), the panel's next button opens this activity.
    const SceneRegistry::Factory saved = SceneRegistry::find("P8_sea_saw_view");
    SceneRegistry::add("P8_sea_saw_view", &navtest::ActivityStandIn<8>::scene);
    Level_count = 8;
    director()->replaceScene(SceneRegistry::create("P8_sea_saw_view"));
    run(0.5f);
    auto* eight = dynamic_cast<navtest::ActivityStandIn<8>*>(runningLayer());
    ASSERT_NE(eight, nullptr);
    tapNode(eight->panel->getNextButton());
    run(1.6f);
    EXPECT_NE(layer(), nullptr);
    EXPECT_EQ(Level_count, 9);
    if (saved)
        SceneRegistry::add("P8_sea_saw_view", saved);
    else
        SceneRegistry::remove("P8_sea_saw_view");
}

// --- the wide phone frames ------------------------------------------------------------------------

class P9WideTest : public P9Test {
protected:
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P9WideTest, TheLayerMovesRightAndTheChildStillRidesThroughEveryFlag) {
    open();
    ASSERT_EQ(I5_Width, 44);
    EXPECT_EQ(view->convertToWorldSpace(Vec2(0, 0)).x, 44.0f);
    // The settings panel and the finish gate make up for the shift; the frame fits the wide screen.
    EXPECT_NEAR(screenPoint(view->getGate()).x, -119.4f, 0.01f);
    EXPECT_NEAR(screenPoint(view->getSettingPanel()).x, -150.0f, 0.01f);
    EXPECT_TRUE(shows(view->getFrame(), "p9_i-phone_frame.png"));
    waitForTheRun();
    rideThroughTheFlags(30);
    EXPECT_TRUE(view->isCompleted());
    EXPECT_EQ(numbersHeard(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sounds.timesPlayed("falling.mp3"), 0);
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

}  // namespace

// The rule applied to every finger movement of the number tracing: following the checkpoints,
// painting, the drag sound and the wrong-way voice, the stroke breaks of 1 and 4, completion, and
// paint lists that run full.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "Classes/P1_number_paths.h"
#include "Classes/SettingPanel.h"
#include "P1_Child.h"
#include "engine/base/Random.h"
#include "engine/scene/MenuItem.h"

namespace {

using engine::Vec2;
using p1test::P1Test;
namespace paths = P1_number_paths;

constexpr const char* kDrag = "Button drag on number new.mp3";
constexpr const char* kWrongWay = "that's a wrong way.mp3";
const Vec2 kFarAway(150, 700);  // inside no checkpoint zone of any digit

TEST_F(P1Test, TouchingTheGuideWithoutMovingPaintsNothing) {
    open();
    touchGuide();
    EXPECT_TRUE(boll_touch);
    up();
    EXPECT_FALSE(boll_touch);
    EXPECT_EQ(check_point, 0);
    EXPECT_EQ(white_dot, 0);
    EXPECT_EQ(dotsInLayer(), 0);
    EXPECT_EQ(timesPlayed(kDrag), 0);
}

TEST_F(P1Test, MovementsWithoutTouchingTheGuideDoNothing) {
    open();
    down(Vec2(200, 200));
    move(view->getCheckpoint(0));
    move(view->getCheckpoint(1));
    up();
    EXPECT_EQ(check_point, 0);
    EXPECT_EQ(white_dot, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(view->getNextButton()->isVisible());
}

TEST_F(P1Test, OnThePathTheGuideFollowsAndThreeDotsArePainted) {
    engine::seedRandom(5);
    open();
    touchGuide();
    const Vec2 p = view->getCheckpoint(1);
    move(p);
    EXPECT_EQ(check_point, 1);
    EXPECT_EQ(white_dot, 1);
    EXPECT_EQ(view->getGuide()->getPosition(), p);
    EXPECT_EQ(timesPlayed(kDrag), 1);
    EXPECT_EQ(dotsInLayer(), 3);
    EXPECT_FALSE(view->getPaintDot(0, 0)) << "slot 0 is never filled";

    // Many dots: every offset is a whole number inside its list's range.
    for (int i = 0; i < 400; ++i) move(p);
    struct Range {
        float x0, x1, y0, y1;
    } ranges[3] = {{-30, 0, -30, 30}, {0, 30, -30, 0}, {0, 30, 0, 30}};
    std::set<float> xs;
    for (int list = 0; list < 3; ++list) {
        for (int i = 1; i <= white_dot; ++i) {
            const std::optional<Vec2> dot = view->getPaintDot(list, i);
            ASSERT_TRUE(dot);
            const Vec2 d = *dot - p;
            EXPECT_GE(d.x, ranges[list].x0);
            EXPECT_LE(d.x, ranges[list].x1);
            EXPECT_GE(d.y, ranges[list].y0);
            EXPECT_LE(d.y, ranges[list].y1);
            EXPECT_EQ(d.x, std::round(d.x));
            if (list == 0) xs.insert(d.x);
        }
    }
    // Painted in order, A, B and C of each movement; every dot white, at opacity 150 and scale 1.75,
    // under the dotted digit.
    const engine::StampBatch* paint = view->getPaint();
    EXPECT_EQ(paint->count(), 3 * white_dot);
    EXPECT_EQ(paint->pointAt(3 * (white_dot - 1) + 1), *view->getPaintDot(1, white_dot));
    EXPECT_EQ(paint->getOpacity(), 150);
    EXPECT_EQ(paint->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(paint->getStampScale(), 1.75f);
    EXPECT_EQ(paint->getZOrder(), 4);
    EXPECT_EQ(paint->getTexture(), engine::TextureCache::getInstance().addImage("dot_round.png"));
    EXPECT_EQ(xs.size(), 31u) << "list A reaches every x offset from -30 to 0";
    EXPECT_EQ(timesPlayed(kDrag), 1) << "the drag sound is not restarted within 14 s";
}

TEST_F(P1Test, DragSoundReopensAfterFourteenSecondsOrWhenTheFingerLifts) {
    open();
    touchGuide();
    stepOn();
    frames(13.5f);
    stepOn();
    EXPECT_EQ(timesPlayed(kDrag), 1);
    frames(0.6f);
    stepOn();
    EXPECT_EQ(timesPlayed(kDrag), 2);

    // Lifting stops it at once and the next touch of the guide may start it again.
    const int stopsBefore = stopAlls();
    up();
    EXPECT_EQ(stopAlls(), stopsBefore + 1);
    EXPECT_FALSE(view->isDragSoundOn());
    touchGuide();
    stepOn();
    EXPECT_EQ(timesPlayed(kDrag), 3);

    // The reopening still pending from before a lift is dropped: a drag sound started after the
    // lift keeps the gate closed for its own 14 s, not for what was left of the earlier ones.
    frames(10.0f);
    up();
    touchGuide();
    stepOn();
    EXPECT_EQ(timesPlayed(kDrag), 4);
    frames(5.0f);  // 15 s after the third sound, 5 s after the fourth
    stepOn();
    EXPECT_EQ(timesPlayed(kDrag), 4);
    frames(9.5f);
    stepOn();
    EXPECT_EQ(timesPlayed(kDrag), 5);
}

TEST_F(P1Test, WhileTracingTheButtonsAndThePanelHide) {
    open();
    SettingPanel* panel = view->getSettingPanel();
    traceTo(10);
    EXPECT_FALSE(view->getNextButton()->isVisible());
    EXPECT_FALSE(view->getResetButton()->isVisible());
    EXPECT_FALSE(panel->getMenuButton()->isVisible());
    EXPECT_FALSE(panel->getNextButton()->isVisible());

    // Lifting shows them again; the trace stays and goes on from the same checkpoint.
    up();
    EXPECT_TRUE(view->getNextButton()->isVisible());
    EXPECT_TRUE(view->getResetButton()->isVisible());
    EXPECT_TRUE(panel->getMenuButton()->isVisible());
    EXPECT_TRUE(panel->getNextButton()->isVisible());
    EXPECT_EQ(check_point, 10);
    const int painted = dotsInLayer();
    EXPECT_EQ(painted, 3 * 10);
    EXPECT_EQ(view->getGuide()->getPosition(), view->getCheckpoint(10));

    traceTo(15);
    EXPECT_EQ(check_point, 15);
    EXPECT_EQ(dotsInLayer(), painted + 3 * 5);
}

TEST_F(P1Test, WrongWayVoiceOncePerFiveSecondsAndStoppedBackOnThePath) {
    open();
    traceTo(3);
    const Vec2 guideAt = view->getGuide()->getPosition();
    const int dots = white_dot;
    sounds.clear();

    move(kFarAway);
    EXPECT_EQ(played(), std::vector<std::string>{kWrongWay});
    EXPECT_TRUE(view->isWrongWayOn());
    EXPECT_EQ(view->getGuide()->getPosition(), guideAt) << "the guide stays where it was";
    EXPECT_EQ(white_dot, dots) << "nothing painted off the path";
    for (int i = 0; i < 20; ++i) move(kFarAway + Vec2(static_cast<float>(i), 0));
    EXPECT_EQ(timesPlayed(kWrongWay), 1);
    frames(5.1f);
    move(kFarAway);
    EXPECT_EQ(timesPlayed(kWrongWay), 2) << "the gate reopens after 5 s";

    // Back on the path: the voice is cut off, the gate is open again at once.
    const int stops = stopAlls();
    move(view->getCheckpoint(3));
    EXPECT_EQ(stopAlls(), stops + 1);
    EXPECT_FALSE(view->isWrongWayOn());
    move(kFarAway);
    EXPECT_EQ(timesPlayed(kWrongWay), 3);
    EXPECT_EQ(check_point, 4) << "checkpoint 3's point lies in the zone of 4 as well";
}

TEST_F(P1Test, NoSkippingAhead) {
    open();
    traceTo(2);
    move(view->getCheckpoint(10));  // jumps over checkpoints 3 to 9
    EXPECT_EQ(check_point, 2);
    EXPECT_TRUE(view->isWrongWayOn());
    move(view->getCheckpoint(12));
    EXPECT_EQ(check_point, 2);
    stepOn();  // back on the path
    EXPECT_EQ(check_point, 3);
}

TEST_F(P1Test, TheLastCheckpointCompletesOnTheNextMovementWhereverItIs) {
    open();
    const int last = view->getCheckpointCount() - 1;
    ASSERT_EQ(last, 46);
    traceTo(last);
    EXPECT_EQ(check_point, last);
    EXPECT_TRUE(boll_touch) << "reaching the last checkpoint does not complete the digit by itself";
    EXPECT_TRUE(view->isTouchEnabled());

    move(kFarAway);
    EXPECT_FALSE(boll_touch);
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(timesPlayed(kWrongWay), 1) << "the completing movement was off the path";
    EXPECT_EQ(check_point, last) << "0 ends at 46; there is no 48th checkpoint";
    frames(0.6f);
    EXPECT_EQ(view->getArrow(0)->getPosition(), Vec2(10000, 10000)) << "arrows hidden 0.5 s after";
    frames(0.5f);
    EXPECT_EQ(timesPlayed("p1_0.mp3"), 1);
}

TEST_F(P1Test, FourBreaksItsStrokeAndTheFirstMovementAfterIsOffThePath) {
    open();
    goToDigit(4);
    traceTo(paths::kDigit4FirstStrokeEnd);
    EXPECT_EQ(check_point, 29);
    EXPECT_FALSE(boll_touch);
    EXPECT_EQ(view->getGuide()->getPosition(), Vec2(593, 638));
    EXPECT_FALSE(view->isDragSoundOn());

    // Frozen: more movements change nothing until the guide is touched again.
    const int dots = white_dot;
    move(view->getCheckpoint(31));
    EXPECT_EQ(check_point, 29);
    up();

    sounds.clear();
    touchGuide();
    move(view->getCheckpoint(30));
    EXPECT_EQ(played(), std::vector<std::string>{kWrongWay}) << "tested against checkpoint 29";
    EXPECT_EQ(check_point, 30);
    EXPECT_EQ(white_dot, dots);
    const int stops = stopAlls();
    stepOn();
    EXPECT_EQ(stopAlls(), stops + 1) << "back on the path cuts the voice";
    EXPECT_EQ(white_dot, dots + 1);
    EXPECT_EQ(timesPlayed(kDrag), 1);
    EXPECT_EQ(check_point, 31);
}

TEST_F(P1Test, OneJumpsToTheLeftEndOfItsBase) {
    open();
    goToDigit(1);
    traceTo(paths::kDigit1FirstStrokeEnd - 1);
    stepOn();  // onto checkpoint 31
    EXPECT_EQ(check_point, 32);
    EXPECT_FALSE(boll_touch);
    EXPECT_EQ(view->getGuide()->getPosition(), Vec2(390, 132));

    up();
    touchGuide();
    stepOn();
    EXPECT_EQ(check_point, 33);
    EXPECT_FALSE(view->isWrongWayOn());
}

TEST_F(P1Test, FullPaintListsStopPaintingButNotTracing) {
    open();
    view->setPaintCapacity(4);  // three dots per list
    traceTo(10);
    EXPECT_EQ(check_point, 10);
    EXPECT_EQ(white_dot, 3);
    EXPECT_EQ(dotsInLayer(), 9);
    EXPECT_EQ(view->getGuide()->getPosition(), view->getCheckpoint(10));

    // The digit can still be finished, and its dots cleared.
    while (boll_touch) stepOn();
    up();
    waitForReveal();
    EXPECT_EQ(timesPlayed("p1_0.mp3"), 1);
    EXPECT_EQ(dotsInLayer(), 0);
    EXPECT_FALSE(view->getPaintDot(0, 3));
    pressNext();
    EXPECT_EQ(white_dot, 0);
    traceTo(3);
    EXPECT_EQ(white_dot, 3);
}

}  // namespace

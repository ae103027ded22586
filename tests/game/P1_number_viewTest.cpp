// The number-tracing activity played by a scripted child: all ten digits in a row, the completion,
// the reveal, the celebration after 9 and the wrap to 0; the buttons, the layout and the routing.
#include <gtest/gtest.h>

#include <string>

#include "Classes/LevelScreen.h"
#include "Classes/P1_number_paths.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/SettingPanel.h"
#include "P1_Child.h"
#include "engine/scene/MenuItem.h"

namespace {

using engine::Vec2;
using p1test::P1Test;
namespace paths = P1_number_paths;

// The digit goes in without padding, so 9 gives p1_9.mp3; the name must match the played file
// exactly for timesPlayed to count it.
std::string voiceOf(int digit) {
    return "p1_" + std::to_string(digit) + ".mp3";
}

// One view stays open for all ten rounds, so each round also checks that the previous pressNext
// left clean state behind. A digit that fails to reset something shows up as a failure of the one
// after it.
TEST_F(P1Test, AChildWritesAllTenDigitsAndIsInvitedOnAfterNine) {
    open();
    SettingPanel* panel = view->getSettingPanel();
    // The loop dereferences the panel, so a null one has to end the test here.
    ASSERT_NE(panel, nullptr);
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE("digit " + std::to_string(digit));
        ASSERT_EQ(view->getCurrentDigit(), digit);
        ASSERT_EQ(view->getCheckpointCount(), paths::checkpoint_count[digit]);
        EXPECT_TRUE(shows(view->getDottedDigit(), "p1_img_dot_" + std::to_string(digit) + ".png"));
        EXPECT_EQ(view->getGuide()->getPosition(), view->getCheckpoint(0));
        // Cleared each round, so that a count of 1 below belongs to this digit alone. Particle
        // nodes can't be cleared that way; their counts are taken before the round and compared as
        // differences.
        sounds.clear();
        const int celebrationsBefore = childrenNamed("PhaseCompleteParticle.plist");
        const int sparklesBefore = childrenNamed("no_done.plist");

        writeDigit();
        // check_point is an index, so it ends one below the count: digit 0 has 47 checkpoints and
        // stops at 46.
        EXPECT_EQ(check_point, paths::checkpoint_count[digit] - 1);
        EXPECT_FALSE(view->isTouchEnabled());
        EXPECT_EQ(timesPlayed(voiceOf(digit)), 0) << "spoken before the completion";
        // Runs 3.0 s, just past the moment 2.8 s after completion when touches come back, so
        // everything checked below has settled.
        waitForReveal();

        EXPECT_EQ(timesPlayed(voiceOf(digit)), 1);
        EXPECT_EQ(timesPlayed("Sparkle.mp3"), 1);
        EXPECT_EQ(childrenNamed("no_done.plist"), sparklesBefore + 1);
        // The solid digit replaces the trace.
        engine::Sprite* number = view->getNumberPicture();
        EXPECT_TRUE(number->isVisible());
        EXPECT_TRUE(shows(number, "p1_img_num_" + std::to_string(digit) + ".png"));
        EXPECT_EQ(number->getPosition(), Vec2(512, 384));
        EXPECT_EQ(number->getOpacity(), 255);
        EXPECT_FLOAT_EQ(number->getScale(), 0.7f);
        EXPECT_EQ(dotsInLayer(), 0);
        // (10000, 10000) is the parking place for nodes that are out of play; the guide waits
        // there until next or reset brings it back to checkpoint 0.
        EXPECT_EQ(view->getGuide()->getPosition(), Vec2(10000, 10000));
        EXPECT_TRUE(view->isTouchEnabled());
        EXPECT_TRUE(view->getNextButton()->isVisible());
        EXPECT_TRUE(view->getResetButton()->isVisible());

        // Only 9 brings the celebration particles and sets the panel's next button moving. The
        // celebrated digit reads 0 in the other rounds, so 0 stands for none.
        const bool last = digit == 9;
        EXPECT_EQ(childrenNamed("PhaseCompleteParticle.plist"), celebrationsBefore + (last ? 1 : 0));
        EXPECT_EQ(panel->getNextButton()->numberOfRunningActions() > 0, last);
        EXPECT_EQ(view->getCelebratedDigit(), last ? 9 : 0);
        EXPECT_GT(view->getNextButton()->numberOfRunningActions(), 0)
            << "next pulses from the first digit on";

        // After 9 this wraps to 0, which is the state the checks after the loop look at.
        pressNext();
    }
    // After 9 the row starts again at 0, and the invitation has stopped.
    EXPECT_EQ(view->getCurrentDigit(), 0);
    EXPECT_EQ(view->getCelebratedDigit(), 0);
    EXPECT_EQ(view->getCheckpointCount(), 47);
    EXPECT_TRUE(shows(view->getDottedDigit(), "p1_img_dot_0.png"));
    EXPECT_EQ(panel->getNextButton()->numberOfRunningActions(), 0);
    EXPECT_EQ(view->getNumberPicture()->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(check_point, 0);
    EXPECT_EQ(white_dot, 0);
    // The message is evaluated only when the expectation fails, which means the list is not empty,
    // so front() is never called on an empty one.
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// The mark of a celebrated 9 outlives a reset and is dropped on the way through 0, which makes the
// counts 1, 1, 2. The last count also relies on the first particle node still being a child of the
// layer.
TEST_F(P1Test, NineIsCelebratedOncePerPass) {
    open();
    // Next works on unfinished digits, so 0 to 8 are passed over without being written.
    goToDigit(9);
    writeDigit();
    waitForReveal();
    ASSERT_EQ(childrenNamed("PhaseCompleteParticle.plist"), 1);

    // Reset and write 9 again: only the ordinary completion.
    pressReset();
    EXPECT_EQ(view->getCurrentDigit(), 9);
    writeDigit();
    waitForReveal();
    EXPECT_EQ(childrenNamed("PhaseCompleteParticle.plist"), 1);
    // Sounds are not cleared in this test, so the count covers both writings of 9.
    EXPECT_EQ(timesPlayed(voiceOf(9)), 2);

    // Through 0 and round to 9 again: celebrated anew.
    pressNext();
    ASSERT_EQ(view->getCurrentDigit(), 0);
    goToDigit(9);
    writeDigit();
    waitForReveal();
    EXPECT_EQ(childrenNamed("PhaseCompleteParticle.plist"), 2);
}

TEST_F(P1Test, CompletionTimeline) {
    open();
    writeDigit();
    sounds.clear();
    // Touches are off from the completing movement; the digit is spoken at +1.0 s, the solid digit
    // appears at +2.0 s, touches come back at +2.8 s.
    frames(0.9f);
    // The waits add up to 0.9, 1.1, 2.1 and 2.9 s after the digit is written, each about 0.1 s to
    // one side of an event. Changing one wait shifts all the later checks.
    EXPECT_EQ(timesPlayed(voiceOf(0)), 0);
    frames(0.2f);
    EXPECT_EQ(timesPlayed(voiceOf(0)), 1);
    EXPECT_FALSE(view->getNumberPicture()->isVisible());
    frames(1.0f);
    EXPECT_TRUE(view->getNumberPicture()->isVisible());
    EXPECT_FALSE(view->isTouchEnabled());
    frames(0.8f);
    EXPECT_TRUE(view->isTouchEnabled());

    // A tap on the solid digit says it again and holds touches for 0.5 s.
    sounds.clear();
    tap(Vec2(512, 384));
    EXPECT_EQ(timesPlayed(voiceOf(0)), 1);
    EXPECT_FALSE(view->isTouchEnabled());
    frames(0.5f);
    EXPECT_TRUE(view->isTouchEnabled());
}

// Both taps land on (512, 384), where the revealed picture stands. The first finds it in place but
// invisible, the second finds it moved away, so visibility and position are tested separately.
TEST_F(P1Test, TheNumberPictureIsDeafWhileItIsHiddenOrParked) {
    open();
    tap(Vec2(512, 384));  // invisible before the first digit is done
    EXPECT_EQ(timesPlayed(voiceOf(0)), 0);
    writeDigit();
    waitForReveal();
    pressReset();  // parked far away now
    sounds.clear();
    tap(Vec2(512, 384));
    EXPECT_EQ(timesPlayed(voiceOf(0)), 0);
    // A tap that the picture accepts holds touches for 0.5 s, so touches still being on is a
    // second sign that this one was ignored.
    EXPECT_TRUE(view->isTouchEnabled());
}

TEST_F(P1Test, NextAndResetWorkBeforeADigitIsFinished) {
    open();
    traceTo(10);
    // The finger has to lift before a button is pressed, because next and reset are hidden while
    // the guide is being traced.
    up();
    ASSERT_GT(dotsInLayer(), 0);
    sounds.clear();

    pressReset();
    EXPECT_EQ(view->getCurrentDigit(), 0);
    EXPECT_EQ(timesPlayed("Other button.mp3"), 1);
    EXPECT_EQ(check_point, 0);
    EXPECT_EQ(white_dot, 0);
    EXPECT_EQ(dotsInLayer(), 0);
    EXPECT_EQ(view->getGuide()->getPosition(), view->getCheckpoint(0));
    EXPECT_EQ(view->getMarker(0)->getPosition(), view->getCheckpoint(0));
    EXPECT_TRUE(view->isTouchEnabled());

    traceTo(5);
    up();
    pressNext();
    EXPECT_EQ(view->getCurrentDigit(), 1);
    EXPECT_EQ(view->getCheckpointCount(), 53);
    EXPECT_EQ(dotsInLayer(), 0);
    EXPECT_EQ(view->getGuide()->getPosition(), view->getCheckpoint(0));
    // The arrows of 0 are parked, those of 1 stand over the digit.
    EXPECT_EQ(view->getArrow(0)->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(view->getArrow(2)->getPosition(), Vec2(392, 605));
    EXPECT_FLOAT_EQ(view->getArrow(2)->getRotation(), -130);

    // The next trace starts afresh on the new digit.
    traceTo(3);
    // One movement per checkpoint and one dot per list for each movement: both counters reach 3
    // only if pressNext set them back to 0 after the five steps on digit 0.
    EXPECT_EQ(check_point, 3);
    EXPECT_EQ(white_dot, 3);
}

TEST_F(P1Test, CloseButtonGoesBackToTheSelectionThroughARedFade) {
    open();
    sounds.clear();
    tap(view->getCloseButton()->getPosition());
    ASSERT_EQ(stopAlls(), 1);
    EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
    // While the fade runs, the transition itself is the running scene, so its duration and colour
    // can only be read before the 1.5 s are over; the wait of 1.6 s below then lets the selection
    // take its place.
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    EXPECT_EQ(fade->getColor(), engine::Color3B(255, 0, 0));
    frames(1.6f);
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
}

TEST_F(P1Test, OpeningVoiceOncePerVisitAndTheBackKeyIsIgnored) {
    // A cleared isFirst means the voice is still due; opening the activity sets it, which silences
    // later visits.
    isFirst = false;
    open();
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(timesPlayed("TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3"), 0);
    // The voice comes 1.2 s after the scene is built. Opening already used about 0.25 s, so one
    // more second just passes it.
    frames(1.0f);
    EXPECT_EQ(timesPlayed("TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3"), 1);
    tumbleroo::backKey();  // the panel's back key is not on yet, the scene's does nothing
    frames(0.5f);
    EXPECT_EQ(runningSceneClass(), "P1_number_view");

    open();  // isFirst is still set: no voice
    // Long enough for a voice to have played if one were due; the count still includes the first
    // visit, so it has to stay at 1.
    frames(1.5f);
    EXPECT_EQ(timesPlayed("TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3"), 1);
}

// The logged index is the value of cnt before it goes up, so from 0 the two taps log [0] and [1]
// and leave 2. The points appear in the layer's own coordinates.
TEST_F(P1Test, EndOfTouchLogsThePointAndCountsTheLines) {
    open();
    cnt = 0;
    tap(Vec2(100, 300));
    tap(Vec2(700, 50));
    EXPECT_TRUE(logs.contains("p1_number_9[0]=ccp(POSX*100,POSY*300);"));
    EXPECT_TRUE(logs.contains("p1_number_9[1]=ccp(POSX*700,POSY*50);"));
    EXPECT_EQ(cnt, 2);
}

TEST_F(P1Test, LayoutOnAnOrdinaryFrame) {
    open();
    EXPECT_EQ(view->getPositionX(), 0);
    // Each row holds a label, the node, its picture, position, x scale, y scale and z order.
    expectLayout({
        {"background", view->getBackground(), "p1_main_bg.png", {512, 384}, 1.019691f, 1.015233f, 0},
        {"board", view->getBoard(), "popup_bg1.png", {514, 385}, 1, 1, 2},
        {"overlay", view->getOverlay(), "p5_i-pad.png", {512, 384}, 1, 1, 5},
        {"next", view->getNextButton(), "next.png", {946, 165}, 1, 1, 10},
        {"reset", view->getResetButton(), "reset.png", {946, 265}, 1, 1, 10},
        {"close", view->getCloseButton(), "p2_close-button.png", {982, 723}, 1, 1, 15},
        {"guide", view->getGuide(), "p1_yellow_button.png", view->getCheckpoint(0), 1, 1, 6},
        {"number", view->getNumberPicture(), "p1_img_num_0.png", {512, 384}, 0.7f, 0.7f, 5},
        {"dotted", view->getDottedDigit(), "p1_img_dot_0.png", {512, 384}, 1, 1, 5},
        {"marker 0", view->getMarker(0), "p1_yellow_button.png", view->getCheckpoint(0), 2, 2, 50},
    });
    EXPECT_EQ(view->getGuide()->getOpacity(), 208);
    EXPECT_FALSE(view->getNumberPicture()->isVisible());
    EXPECT_FALSE(view->getMarker(0)->isVisible());
    EXPECT_EQ(view->getDottedDigit()->getOpacity(), 150);
    // Markers are indexed from 0, so 46 is the last one of digit 0 and 47 is the first index past
    // the end.
    EXPECT_EQ(view->getMarker(47), nullptr) << "0 has 47 checkpoints";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->getCloud(i)->getOpacity(), 200);

    // The panel: stored in setting_p1, at x -150, z 50, its previous button at scale 0.
    SettingPanel* panel = view->getSettingPanel();
    EXPECT_EQ(setting_p1, panel);
    EXPECT_EQ(panel->getPositionX(), -150);
    EXPECT_EQ(panel->getZOrder(), 50);
    EXPECT_EQ(panel->getPreviousButton()->getScale(), 0);
    EXPECT_FALSE(ishorzontal);
    // Kept in a local so that begin and end below belong to the same container.
    const auto calls = host.texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hideMore"), calls.end());
}

TEST_F(P1Test, CloudsDriftRightAndComeBackFromTheLeft) {
    open();
    engine::Sprite* cloud = view->getCloud(1);  // 20 s per pass from x 937
    frames(10.0f);
    EXPECT_GT(cloud->getPositionX(), 937);
    EXPECT_EQ(cloud->getPositionY(), 486);
    // Together with the opening, a little over 20 s have now passed, so the cloud has begun its
    // second pass and is still close to -350.
    frames(10.1f);
    EXPECT_LT(cloud->getPositionX(), 0);  // jumped back to -350 and drifting again
    EXPECT_TRUE(cloud->isVisible());
}

class P1WideTest : public P1Test {
protected:
    // Replaces the launch size of the fixture, so isIphone5 is already set when the test opens the
    // view.
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P1WideTest, WideFramesShiftTheLayerAndWidenTheGuide) {
    ASSERT_TRUE(isIphone5);
    open();
    EXPECT_EQ(I5_Height, 44);
    // Children keep positions relative to the shifted layer: the next button at x 986 shows at
    // 1030. The panel's extra -44 cancels the shift, leaving it at -150 on screen as on an
    // ordinary frame.
    EXPECT_EQ(view->getPositionX(), 44);
    EXPECT_FLOAT_EQ(view->getGuide()->getScale(), 1.3f);
    EXPECT_EQ(view->getNextButton()->getPosition(), Vec2(986, 165));
    EXPECT_EQ(view->getResetButton()->getPosition(), Vec2(986, 265));
    EXPECT_EQ(view->getCloseButton()->getPosition(), Vec2(1032, 723));
    for (engine::Sprite* button : {view->getNextButton(), view->getResetButton(), view->getCloseButton()}) {
        EXPECT_FLOAT_EQ(button->getScaleX(), 0.92f);
        EXPECT_FLOAT_EQ(button->getScaleY(), 1);
    }
    EXPECT_TRUE(shows(view->getBackground(), "mini-game-1-i-phone.png"));
    EXPECT_FLOAT_EQ(view->getBackground()->getScaleX(), 1);
    EXPECT_TRUE(shows(view->getOverlay(), "p1_i-phone.png"));
    EXPECT_FLOAT_EQ(view->getOverlay()->getScaleY(), 1);
    EXPECT_TRUE(shows(view->getBoard(), "popup_bg1.png"));
    EXPECT_EQ(view->getBoard()->getPosition(), Vec2(514, 389));
    EXPECT_FLOAT_EQ(view->getBoard()->getScaleX(), 1.15f);
    EXPECT_FLOAT_EQ(view->getBoard()->getScaleY(), 1.1f);
    EXPECT_EQ(view->getSettingPanel()->getPositionX(), -150 - 44);

    // The shifted layer is still written through its own points.
    writeDigit();
    waitForReveal();
    EXPECT_EQ(timesPlayed(voiceOf(0)), 1);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// The activity is opened by name, from the selection's first page and from the panel of activity 2.
class P1RoutingTest : public P1Test {
protected:
    void SetUp() override {
        P1Test::SetUp();
        activity2_ = SceneRegistry::find("P2_water_random_view");
    }
    // Whatever stood for activity 2 before the test stands for it again.
    void TearDown() override {
        if (activity2_)
            SceneRegistry::add("P2_water_random_view", activity2_);
        else
            SceneRegistry::remove("P2_water_random_view");
        P1Test::TearDown();
    }

private:
    SceneRegistry::Factory activity2_ = nullptr;
};

// Stands in for activity 2: a layer with its panel.
class StandInActivity2 : public SceneFrame<StandInActivity2> {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        // The test reaches this panel through setting_p2.
        embedSettingPanel(2, this);
        return true;
    }
};

TEST_F(P1RoutingTest, TheSelectionsFirstPageOpensTracing) {
    openFromSelection();
    EXPECT_EQ(runningSceneClass(), "P1_number_view");
}

TEST_F(P1RoutingTest, PreviousInActivityTwoOpensTracing) {
    SceneRegistry::add("P2_water_random_view", &StandInActivity2::scene);
    Level_count = 2;
    // Set on purpose: with isFirst left true the opening voice would stay silent, so hearing it at
    // the end proves that the panel cleared the flag.
    isFirst = true;
    engine::Scene* scene = StandInActivity2::scene();
    director()->replaceScene(scene);
    frames(0.1f);
    engine::Node* button = setting_p2->getPreviousButton();
    // The button's position is relative to its parent, while tapScene expects a point of the
    // running scene. The layer helpers don't fit here, as open was not called and view is still
    // null.
    const Vec2 previous = button->getParent()->convertToWorldSpace(button->getPosition());
    tapScene(previous);
    frames(1.6f);
    EXPECT_EQ(Level_count, 1);
    EXPECT_EQ(runningSceneClass(), "P1_number_view");
    // The panel cleared isFirst, so the opening voice comes 1.2 s after the scene was built.
    frames(0.5f);
    EXPECT_EQ(timesPlayed("TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3"), 1);
}

}  // namespace

// The activity selection: paging with the arrows, the back button and back key, the host's
// advertisement, and picking an activity.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/GameApp.h"
#include "Classes/LevelScreen.h"
#include "Classes/RoundFadeTransition.h"
#include "NavigationFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

using gametest::AudioRecord;
using gametest::centreOf;

class SelectionTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    // Level_count must be set before the scene is built, since the page to show is taken from it.
    // The frame lets the new scene take over, and clearing the calls afterwards leaves a test with
    // only what happens from then on.
    LevelScreen* show(int level) {
        Level_count = level;
        engine::Scene* scene = LevelScreen::scene();
        director()->replaceScene(scene);
        frames(gametest::kFrame);
        host.calls.clear();
        return static_cast<LevelScreen*>(scene->getChildren().front());
    }
    // The extra frame lets a scene change asked for by the press take effect.
    void tap(const engine::Node* node) {
        gametest::press(centreOf(node));
        frames(gametest::kFrame);
    }
    // The one page drawn at its full scale; 0 when there is none or more than one.
    static int shownPage(const LevelScreen* screen) {
        int shown = 0;
        for (int n = 1; n <= 9; ++n) {
            const float s = screen->getPage(n)->getScale();
            // Hidden pages have a scale of exactly 0; whatever else is found counts as drawn.
            if (s == 0) continue;
            if (shown != 0) return 0;
            shown = n;
        }
        return shown;
    }
    bool hostWasCalled(const std::string& method) const {
        for (const auto& call : host.calls)
            if (call.method == method) return true;
        return false;
    }
    // Constructed before SetUp launches the game, and kept until the test is over.
    navtest::ActivityStandIns activities_;
};

TEST_F(SelectionTest, EveryFileIsInThePackOnEveryFrame) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
        // Ends the game started by SetUp or by the round before, so that each size gets a launch
        // of its own.
        tumbleroo::shutdown();
        launch(w, h);
        gametest::MissingFiles missing;
        LevelScreen* screen = show(1);
        EXPECT_FLOAT_EQ(screen->getPositionX(), isIphone5 ? 44.0f : 0.0f);
        tap(screen->getNextArrow());
        // The arrow has just moved the selection from page 1 to page 2, so that is the page to
        // press.
        tap(screen->getPage(2));
        // Runs past the 1.5 s fade, so files loaded by the scene change are watched too.
        frames(2.0f);
        EXPECT_EQ(missing.names(), std::vector<std::string>{}) << w << "x" << h;
    }
}

// Opacity 100 marks a dimmed arrow and 255 a working one. Page 5 has neither end beside it, so
// that case presses nothing in the second half.
TEST_F(SelectionTest, ArrowsAreDimmedAtTheEnds) {
    struct Case {
        int level;
        uint8_t previous, next;
    } cases[] = {{1, 100, 255}, {5, 255, 255}, {9, 255, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScreen* screen = show(c.level);
        EXPECT_EQ(screen->getPreviousArrow()->getOpacity(), c.previous);
        EXPECT_EQ(screen->getNextArrow()->getOpacity(), c.next);
        EXPECT_EQ(shownPage(screen), c.level);
        EXPECT_EQ(isFirst, false);
        EXPECT_EQ(stepNo, 1);

        // A dimmed arrow does nothing at all.
        AudioRecord audio;
        if (c.previous == 100) tap(screen->getPreviousArrow());
        if (c.next == 100) tap(screen->getNextArrow());
        EXPECT_EQ(Level_count, c.level);
        EXPECT_EQ(shownPage(screen), c.level);
        EXPECT_EQ(audio.count("play Other button.mp3"), 0);
    }
}

TEST_F(SelectionTest, EightNextPressesReachPageNineAndANinthDoesNothing) {
    LevelScreen* screen = show(1);
    AudioRecord audio;
    tap(screen->getNextArrow());
    EXPECT_EQ(screen->getPreviousArrow()->getOpacity(), 255);
    // The press above led to page 2; seven more, 0.3 s apart, end on page 9.
    for (int press = 2; press <= 8; ++press) {
        frames(0.3f);
        tap(screen->getNextArrow());
    }
    EXPECT_EQ(Level_count, 9);
    EXPECT_EQ(shownPage(screen), 9);
    EXPECT_EQ(screen->getNextArrow()->getOpacity(), 100);
    EXPECT_EQ(audio.count("play Other button.mp3"), 8);

    frames(0.3f);
    tap(screen->getNextArrow());
    EXPECT_EQ(Level_count, 9);
    EXPECT_EQ(audio.count("play Other button.mp3"), 8);

    // Comes one frame after the ignored press and still counts, so an ignored press does not hold
    // up the next one.
    tap(screen->getPreviousArrow());
    EXPECT_EQ(Level_count, 8);
    EXPECT_EQ(shownPage(screen), 8);
    EXPECT_EQ(screen->getNextArrow()->getOpacity(), 255);
}

TEST_F(SelectionTest, BackKeyWorksOnlyAfterOnePointFiveSeconds) {
    show(3);
    // 1.3 s and the few frames around it stay below 1.5 s, so the key is ignored; the further 0.3
    // s goes past the limit.
    frames(1.3f);
    tumbleroo::backKey();
    frames(gametest::kFrame);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_FALSE(hostWasCalled("mainScreenFalse"));

    frames(0.3f);
    AudioRecord audio;
    tumbleroo::backKey();
    // All effects stop before the home scene is built and again after.
    EXPECT_EQ(audio.count("stop-all"), 2);
    EXPECT_EQ(audio.events.front(), "stop-all");
    EXPECT_EQ(audio.events.back(), "stop-all");
    EXPECT_TRUE(hostWasCalled("mainScreenFalse"));
    frames(gametest::kFrame);
    // While the fade runs, the transition itself is the running scene.
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "Main_screen");
}

TEST_F(SelectionTest, AdvertisementAndMoreButtonComeAfterOnePointFiveSeconds) {
    show(2);
    frames(1.4f);
    EXPECT_TRUE(host.calls.empty());
    frames(0.2f);
    // show() cleared the earlier calls, so these two are all the host has heard, with the
    // advertisement first.
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"showInterstitialAd", "showMore"}));
}

// Picking at 0.5 s must also cancel what was due at 1.5 s: the 3 s run afterwards pass that moment
// without a host call for it.
TEST_F(SelectionTest, APickBeforeOnePointFiveSecondsShowsNoAdvertisement) {
    LevelScreen* screen = show(5);
    frames(0.5f);
    AudioRecord audio;
    tap(screen->getPage(5));
    EXPECT_EQ(audio.plays(), std::vector<std::string>{"particle 1.mp3"});
    EXPECT_TRUE(hostWasCalled("hideMore"));
    frames(3.0f);
    EXPECT_FALSE(hostWasCalled("showInterstitialAd"));
    EXPECT_FALSE(hostWasCalled("showMore"));
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<5>");
}

TEST_F(SelectionTest, ASecondTapAfterThePickDoesNothing) {
    LevelScreen* screen = show(2);
    frames(2.0f);
    AudioRecord audio;
    // The position is taken once, before the first press can change the page.
    const engine::Vec2 page = centreOf(screen->getPage(2));
    gametest::press(page);
    gametest::press(page);  // before the scene change takes effect
    frames(gametest::kFrame);
    EXPECT_EQ(audio.count("play particle 1.mp3"), 1);
    const auto calls = host.texts();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hideMore"), 1);
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<2>");
}

TEST_F(SelectionTest, ATapOnBackButtonAndPageRunsBothAndThePickWins) {
    LevelScreen* screen = show(7);
    frames(2.0f);
    // Lays the button over the page so that one press hits both. Both sounds play, the button's
    // first, yet activity 7 opens and not the home scene.
    screen->getBackButton()->setPosition(screen->getPage(7)->getPosition());
    AudioRecord audio;
    gametest::press(centreOf(screen->getBackButton()));
    EXPECT_EQ(audio.plays(), (std::vector<std::string>{"Other button.mp3", "particle 1.mp3"}));
    frames(gametest::kFrame);
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<7>");
}

TEST_F(SelectionTest, BackButtonGoesHomeOnce) {
    LevelScreen* screen = show(1);
    AudioRecord audio;
    // Pressed one frame after the scene appears: the button, unlike the back key, has no 1.5 s to
    // wait for.
    tap(screen->getBackButton());
    EXPECT_EQ(audio.plays(), std::vector<std::string>{"Other button.mp3"});
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "Main_screen");
}

TEST_F(SelectionTest, EveryPageOpensItsActivity) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        LevelScreen* screen = show(n);
        // The centre of the window is also where every hidden page sits, as a zero box.
        gametest::press(screen->getPage(n)->getPosition());
        frames(gametest::kFrame);
        frames(1.6f);
        EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<" + std::to_string(n) + ">");
    }
}

TEST_F(SelectionTest, AnActivityNotInTheBuildIsNotOpened) {
    // Takes activity 6 away, so the pick has nothing to open. It must be refused before the sound
    // plays and must not block later picks, or page 7 could not open below.
    activities_.drop(6);
    LevelScreen* screen = show(6);
    AudioRecord audio;
    engine::LogCapture log;
    tap(screen->getPage(6));
    frames(1.6f);
    EXPECT_TRUE(log.contains("Phase6_PaintView is not available"));
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    // The selection still works: the arrows and another page.
    tap(screen->getNextArrow());
    frames(0.3f);
    tap(screen->getPage(7));
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<7>");
}

TEST_F(SelectionTest, PickingActivityFourOnAPhoneLeavesTheSmallFrameAtOnce) {
    tumbleroo::shutdown();
    launch(1136, 640);
    GameApp::enterSmallFrameMode();
    LevelScreen* screen = show(4);
    // In the small frame the page on show is drawn at SCALE_AVG instead of 1, so its pressed
    // centre is worked out at that scale.
    EXPECT_FLOAT_EQ(screen->getPage(4)->getScale(), SCALE_AVG);
    EXPECT_LT(SCALE_AVG, 0.5f);
    frames(0.5f);
    tap(screen->getPage(4));
    // The pick itself puts back the full 1024x768 design size, in the global and in the view
    // alike.
    EXPECT_EQ(My_ScreenSize, engine::Size(1024, 768));
    EXPECT_EQ(director()->getView()->getDesignResolutionSize(), engine::Size(1024, 768));
    // Only the one frame inside tap() has passed, too short for a 1.5 s fade.
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<4>");  // no transition
}

}  // namespace

// The home scene: its timeline, the tap gates of bear and title, the music and effects switches,
// the bear's expressions and the play button.
#include <gtest/gtest.h>

#include "Classes/Main_screen.h"
#include "Classes/RoundFadeTransition.h"
#include "NavigationFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

using gametest::AudioRecord;
using gametest::centreOf;

// Checks the home scene by running its clock for measured spans and pressing its nodes where they
// stand at that moment. show() builds the scene and runs the first frame, from which the timeline
// counts: music within 0.5 s, touches from 4.8 s, the title's own taps from 6 s. Results are read
// from recorded audio events, sprite textures, host calls and the globals music and effect. Those
// globals and the stored settings are read while the scene is being built, so a test that needs
// other values sets them before show().
class HomeTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    // Builds the home scene and runs its first frame (its clock starts there).
    Main_screen* show() {
        engine::Scene* scene = Main_screen::scene();
        director()->replaceScene(scene);
        frames(gametest::kFrame);
        return static_cast<Main_screen*>(scene->getChildren().front());
    }
    // The centre is worked out at the moment of the press, so a moving node is hit where it
    // stands.
    void tap(const engine::Node* node) {
        gametest::press(centreOf(node));
        frames(gametest::kFrame);
    }
    // Compares texture pointers, which relies on the cache returning the same texture whenever a
    // picture is asked for again.
    static bool shows(const engine::Sprite* sprite, const char* picture) {
        return sprite->getTexture() == engine::TextureCache::getInstance().addImage(picture);
    }
};

TEST_F(HomeTest, EveryFileIsInThePackOnEveryFrame) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
        tumbleroo::shutdown();
        launch(w, h);
        gametest::MissingFiles missing;
        Main_screen* home = show();
        EXPECT_FLOAT_EQ(home->getPositionX(), isIphone5 ? 44.0f : 0.0f);  // the wide frames' inset
        // Runs beyond the 6 s timeline, so files first needed late in it are asked for as well.
        frames(7.0f);
        EXPECT_EQ(missing.names(), std::vector<std::string>{}) << w << "x" << h;
    }
}

TEST_F(HomeTest, TimelineFromTheGroundToTheSky) {
    // Recording and log capture start before show(), because the scene already logs while it is
    // built.
    AudioRecord audio;
    engine::LogCapture log;
    Main_screen* home = show();
    // No language has been stored, so the flag reads false and language 10 is used.
    EXPECT_TRUE(log.contains("LanguageID IsLocalAppLanguage false 10"));
    // The calls were not cleared after launch: the first two come from starting the game, the
    // other three from the home scene.
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"call_multilang 10", "hideMore", "call_multilang 10",
                                                      "mainScreenTrue", "showMore"}));
    EXPECT_EQ(home->getContainer()->getPosition(), engine::Vec2(0, 0));

    frames(0.5f);
    EXPECT_EQ(audio.count("music main_screen_BG_music.mp3"), 1);
    frames(3.0f);  // 3.5 s
    EXPECT_EQ(audio.count("play tumbleroo.mp3"), 1);
    // At 3.5 s the pan from 0 to -766 is under way, so the position lies strictly between its
    // ends.
    EXPECT_GT(home->getContainer()->getPositionY(), -766.0f);
    EXPECT_LT(home->getContainer()->getPositionY(), 0.0f);
    frames(2.5f);  // 6 s: the pan is over, the buttons are in, the title has dropped
    EXPECT_EQ(home->getContainer()->getPosition(), engine::Vec2(0, -766));
    EXPECT_NEAR(home->getMicButton()->getPositionX(), 870, 0.01);
    EXPECT_NEAR(home->getSoundButton()->getPositionX(), 820, 0.01);
    EXPECT_NEAR(home->getTitle()->getPositionY(), 1580, 0.01);
    EXPECT_EQ(log.count("rnd="), 1);
}

// 3 and 20 have title pictures of their own. 99 and -1 have none, so the picture of language 10 is
// shown and a log line says so.
TEST_F(HomeTest, AStoredLanguageWithoutATitlePictureShowsTheDefaultTitle) {
    struct Case {
        int stored;
        const char* picture;
        bool logged;
    } cases[] = {{3, "title3.png", false},
                 {20, "title20.png", false},
                 {99, "title10.png", true},
                 {-1, "title10.png", true}};
    for (const Case& c : cases) {
        auto* settings = engine::UserDefault::getInstance();
        // The stored number is used because this flag says there is one.
        settings->setBoolForKey("IsLocalAppLanguage", true);
        settings->setIntegerForKey("MyMultiLanguageID", c.stored);
        gametest::MissingFiles missing;
        engine::LogCapture log;
        Main_screen* home = show();
        // Only the picture falls back; the global keeps the stored number, 99 or -1 included.
        EXPECT_EQ(LanguageID, c.stored);
        EXPECT_TRUE(shows(home->getTitle(), c.picture)) << c.stored;
        EXPECT_EQ(log.count("showing the title of language 10"), c.logged ? 1 : 0) << c.stored;
        // The fallback is chosen without first asking for a picture that does not exist, such as
        // title99.png.
        EXPECT_EQ(missing.names(), std::vector<std::string>{}) << c.stored;
    }
}

TEST_F(HomeTest, TouchesOfTheFirstFourPointEightSecondsAreIgnored) {
    Main_screen* home = show();
    // 4.7 s and the frames of the two taps stay below 4.8 s; the 0.15 s added later goes past it.
    frames(4.7f);
    AudioRecord audio;
    EXPECT_FALSE(home->isTouchEnabled());
    tap(home->getBear());
    tap(home->getPlayButton());
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(gametest::runningClass(), "Main_screen");

    frames(0.15f);
    tap(home->getBear());
    EXPECT_EQ(audio.plays(), std::vector<std::string>{"character tap.mp3"});
}

TEST_F(HomeTest, ATapOnBearAndTitleTogetherPlaysBoth) {
    Main_screen* home = show();
    frames(6.5f);  // the title gate opened at 6 s
    // Moves the bear below the title's position, near enough for their boxes to overlap.
    home->getBear()->setPosition(home->getTitle()->getPosition() - engine::Vec2(0, 150));
    ASSERT_TRUE(home->getBear()->boundingBox().intersectsRect(home->getTitle()->boundingBox()));
    engine::Rect both = home->getTitle()->boundingBox();
    const engine::Rect bear = home->getBear()->boundingBox();
    // A point inside both boxes: the middle of the title's width, 5 above the higher of the two
    // lower edges. With lower edges at 100 and 140, y is 145. The check below confirms it for the
    // real boxes.
    const float x = both.origin.x + both.size.width / 2, y = std::max(both.origin.y, bear.origin.y) + 5;
    ASSERT_TRUE(bear.containsPoint({x, y}) && both.containsPoint({x, y}));

    AudioRecord audio;
    // The boxes are in the container's coordinates, and the container has been panned, so the
    // point is converted before it is pressed.
    gametest::press(home->getContainer()->convertToWorldSpace({x, y}));
    frames(gametest::kFrame);
    // One press reaches both nodes, the bear first.
    EXPECT_EQ(audio.plays(), (std::vector<std::string>{"character tap.mp3", "tumbleroo.mp3"}));
}

TEST_F(HomeTest, TapGatesKeepTheVoicesFromOverlapping) {
    Main_screen* home = show();
    frames(6.5f);
    AudioRecord audio;

    tap(home->getTitle());
    frames(1.0f);
    tap(home->getTitle());  // within 2.2 s: silent
    EXPECT_EQ(audio.count("play tumbleroo.mp3"), 1);
    // 1.0 s and 1.3 s make 2.3 s since the tap that sounded, past the 2.2 s gate. The silent tap
    // must not restart the gate, or this one would come too early.
    frames(1.3f);
    tap(home->getTitle());
    EXPECT_EQ(audio.count("play tumbleroo.mp3"), 2);

    tap(home->getBear());
    frames(0.5f);
    tap(home->getBear());  // within 0.92 s: silent
    EXPECT_EQ(audio.count("play character tap.mp3"), 1);
    // The same rule for the bear: 0.5 s and 0.5 s make 1.0 s since the sounding tap, over 0.92 s.
    frames(0.5f);
    tap(home->getBear());
    EXPECT_EQ(audio.count("play character tap.mp3"), 2);
}

TEST_F(HomeTest, SoundButtonTwiceRestoresTheMusic) {
    Main_screen* home = show();
    frames(6.0f);
    // Recording starts after 6 s, so the start of the music is not among the events compared
    // below.
    AudioRecord audio;
    tap(home->getSoundButton());
    EXPECT_EQ(music, 0);
    EXPECT_TRUE(shows(home->getSoundButton(), "Main_screen_SOund_off.png"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);

    frames(1.0f);
    tap(home->getSoundButton());
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(shows(home->getSoundButton(), "Main_screen_SOund-on.png"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    // The music is silenced through its volume and not stopped, so the second press only has to
    // raise it again.
    EXPECT_EQ(audio.events, (std::vector<std::string>{"play Other button.mp3", "music-volume 0",
                                                      "play Other button.mp3", "music-volume 1"}));
}

TEST_F(HomeTest, MicButtonClicksBeforeTheEffectsGoOffAndOn) {
    Main_screen* home = show();
    frames(6.0f);
    AudioRecord audio;
    tap(home->getMicButton());
    EXPECT_EQ(effect, 0);
    EXPECT_TRUE(shows(home->getMicButton(), "Main_screen_Mic-off.png"));
    frames(0.5f);
    tap(home->getMicButton());
    EXPECT_EQ(effect, 1);
    EXPECT_TRUE(shows(home->getMicButton(), "Main_screen_Mic.png"));
    // The click is played before the volume falls to 0, since afterwards it could not be heard. On
    // the way back it also precedes the change.
    EXPECT_EQ(audio.events, (std::vector<std::string>{"play Other button.mp3", "effects-volume 0",
                                                      "play Other button.mp3", "effects-volume 1"}));
}

TEST_F(HomeTest, SwitchesOffWhenTheSceneIsBuiltGiveOffPicturesAndSilence) {
    // Both switches are off before the scene is built, which must pick the off pictures and apply
    // the silence by itself.
    music = 0;
    effect = 0;
    AudioRecord audio;
    Main_screen* home = show();
    EXPECT_TRUE(shows(home->getSoundButton(), "Main_screen_SOund_off.png"));
    EXPECT_TRUE(shows(home->getMicButton(), "Main_screen_Mic-off.png"));
    // The music starts within 0.5 s, so by now it must be running, though at volume 0.
    frames(0.6f);
    auto* engineAudio = engine::AudioEngine::getInstance();
    EXPECT_EQ(audio.count("music main_screen_BG_music.mp3"), 1);  // started, but silent
    EXPECT_FLOAT_EQ(engineAudio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engineAudio->getEffectsVolume(), 0.0f);
}

TEST_F(HomeTest, BearExpressionNeverRepeatsAndThreeKeepsTheAnimation) {
    Main_screen* home = show();
    engine::SkeletonNode* bear = home->getBear();
    // Fixed seeds make the draws the same on every run; three of them give three different
    // sequences.
    for (uint32_t seed : {1u, 7u, 12345u}) {
        engine::seedRandom(seed);
        int previous = home->getLastExpression();
        for (int i = 0; i < 60; ++i) {
            // The name is copied before the draw, because the draw may replace the track's entry.
            // An empty track gives an empty name.
            const std::string before = bear->getCurrent(0) ? bear->getCurrent(0)->name() : "";
            home->bear_expression(0);
            const int now = home->getLastExpression();
            ASSERT_NE(now, previous) << "seed " << seed << " draw " << i;
            ASSERT_GE(now, 1);
            ASSERT_LE(now, 3);
            ASSERT_NE(bear->getCurrent(0), nullptr);
            const std::string current = bear->getCurrent(0)->name();
            // Draw 1 plays "animation _1", with a blank before the underscore, and 2 plays
            // "animation_2". Draw 3 leaves the track as it was, so the name from before the draw
            // is expected.
            const std::string expected = now == 1 ? "animation _1" : now == 2 ? "animation_2" : before;
            EXPECT_EQ(current, expected);
            previous = now;
        }
    }
    // Queued behind the expression, the bear goes back to "normal".
    home->unschedule(&Main_screen::bear_expression);
    engine::seedRandom(3);
    // A 3 would start nothing, so it is drawn again. As no draw repeats the one before, the second
    // round at the latest gives 1 or 2.
    do home->bear_expression(0);
    while (home->getLastExpression() == 3);
    frames(5.0f);
    ASSERT_NE(bear->getCurrent(0), nullptr);
    EXPECT_EQ(bear->getCurrent(0)->name(), std::string("normal"));
}

TEST_F(HomeTest, PlayOpensTheSelectionThroughTheRoundFade) {
    Main_screen* home = show();
    frames(6.0f);
    AudioRecord audio;
    tap(home->getPlayButton());
    EXPECT_EQ(audio.plays(), std::vector<std::string>{"particle 1.mp3"});
    // Touches are off as soon as the button is pressed, so a second press cannot start another
    // change.
    EXPECT_FALSE(home->isTouchEnabled());
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    // The selection is already built and held by the fade as its incoming scene.
    EXPECT_EQ(SceneRegistry::sceneClassName(fade->getInScene()), "LevelScreen");
    // Stays just short of the 1.5 s fade, so the transition is still the running scene; the next
    // 0.1 s ends it.
    frames(1.45f);
    EXPECT_NE(gametest::runningClass(), "LevelScreen");
    frames(0.1f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
}

TEST_F(HomeTest, BackKeyAsksTheHostAndSilencesTheEffects) {
    show();
    frames(1.0f);
    // Launch and the home scene have made host calls of their own; without this they would be in
    // the list below.
    host.calls.clear();
    AudioRecord audio;
    tumbleroo::backKey();
    EXPECT_EQ(host.texts(), std::vector<std::string>{"getInstance"});
    EXPECT_EQ(host.calls.at(0).signature, "()Lcom/vorkane/tumbleroo/tumbleroo;");
    // Effects are stopped once here, whereas leaving the selection by the back key stops them
    // twice.
    EXPECT_EQ(audio.events, std::vector<std::string>{"stop-all"});
}

}  // namespace

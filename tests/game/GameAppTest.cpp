// Start-up: device classes, the design space and its small-frame mode, language, background and
// foreground, and the splash scene.
#include <gtest/gtest.h>

#include "Classes/GameApp.h"
#include "Classes/SceneFrame.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SplashScreen.h"
#include "Classes/TemplateScene.h"
#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace {

using gametest::GameTest;

// A frame size and what a launch on it must leave in the globals. The listed cases show that sizes
// are matched exactly, not by ratio: 1280 x 720 has the same 16:9 shape as 2208 x 1242 but belongs
// to neither class, and 2208 x 1243 misses by one pixel.
struct FrameCase {
    float width, height;
    bool isIphone, isIphone5;
    // Expected I5_Width. It is 44 for a 568-wide frame and for a 2208-wide one, so it does not
    // grow with the pixel size.
    int insetWidth;
};

class DeviceClassTest : public GameTest, public ::testing::WithParamInterface<FrameCase> {};

// Each case gets its own SetUp, which resets the globals before the launch. The flags are globals,
// so a class set by one frame must not carry over into the next.
TEST_P(DeviceClassTest, LaunchClassifiesTheFrameAndFixesTheDesignSpace) {
    const FrameCase c = GetParam();
    launch(static_cast<int>(c.width), static_cast<int>(c.height));
    EXPECT_EQ(isIphone, c.isIphone);
    EXPECT_EQ(isIphone5, c.isIphone5);
    EXPECT_EQ(I5_Width, c.insetWidth);
    EXPECT_EQ(I5_Height, 0);
    // Whatever the device: a 1024 x 768 design space stretched over the whole frame.
    EXPECT_EQ(My_ScreenSize, engine::Size(1024, 768));
    EXPECT_EQ(director()->getWinSize(), engine::Size(1024, 768));
    EXPECT_EQ(director()->getView()->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(director()->getView()->getFrameSize(), engine::Size(c.width, c.height));
    // The factors are My_ScreenSize over 1024 x 768, so at the full design size all three are 1,
    // whatever the frame.
    EXPECT_FLOAT_EQ(POSX, 1.0f);
    EXPECT_FLOAT_EQ(POSY, 1.0f);
    EXPECT_FLOAT_EQ(SCALE_AVG, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DeviceClassTest,
    ::testing::Values(FrameCase{480, 320, true, false, 0}, FrameCase{960, 640, true, false, 0},
                      FrameCase{568, 320, false, true, 44}, FrameCase{1136, 640, false, true, 44},
                      FrameCase{1334, 750, false, true, 44}, FrameCase{2208, 1242, false, true, 44},
                      FrameCase{1280, 720, false, false, 0}, FrameCase{1024, 768, false, false, 0},
                      FrameCase{768, 1024, false, false, 0},  // portrait
                      FrameCase{320, 480, false, false, 0},   // portrait phone
                      FrameCase{2208, 1243, false, false, 0}),
    [](const auto& info) {
        // The cast to int matters: std::to_string on a float would give "480.000000", and a dot is
        // not allowed in a test name.
        return std::to_string(static_cast<int>(info.param.width)) + "x" +
               std::to_string(static_cast<int>(info.param.height));
    });

TEST(DeviceClass, FlagsAreOnlyEverSetAtLaunch) {
    // classifyFrame itself is pure; a second launch cannot clear what the first one set.
    EXPECT_TRUE(GameApp::classifyFrame({960, 640}).isIphone);
    // The same two numbers swapped do not match, so width and height are not interchangeable.
    EXPECT_FALSE(GameApp::classifyFrame({640, 960}).isIphone);
}

class LaunchTest : public GameTest {};

TEST_F(LaunchTest, TellsTheHostTheLanguageThenRunsTheSplash) {
    launch();
    // An ASSERT, because calls[0] and calls[1] are indexed below and would be out of range on a
    // shorter list.
    ASSERT_GE(host.calls.size(), 2u);
    const auto& language = host.calls[0];
    EXPECT_EQ(language.className, "com/vorkane/tumbleroo/tumbleroo");
    EXPECT_EQ(language.method, "call_multilang");
    EXPECT_EQ(language.signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(language.arg, "10");
    EXPECT_EQ(host.calls[1].method, "hideMore");
    EXPECT_EQ(host.calls[1].signature, "()Lcom/vorkane/tumbleroo/tumbleroo;");
    // The banner and promotion set-up steps call nothing on this platform.
    EXPECT_EQ(host.calls.size(), 2u);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    // No frame has been rendered yet, so the launch itself has to put the splash in place.
    EXPECT_EQ(SceneRegistry::sceneClassName(director()->getRunningScene()), "SplashScreen");
}

TEST_F(LaunchTest, LaterRendererInitialisationOnlyUpdatesTheFrame) {
    launch(1136, 640);
    engine::Scene* splash = director()->getRunningScene();
    const auto callsBefore = host.calls.size();
    // A launch at 1280 x 720 would give neither device class, which makes this size show whether
    // the frame is classified again.
    tumbleroo::initRenderer(1280, 720);
    EXPECT_EQ(director()->getRunningScene(), splash);
    EXPECT_EQ(host.calls.size(), callsBefore);
    EXPECT_TRUE(isIphone5);  // the device class stays what the launch decided
    EXPECT_EQ(director()->getView()->getFrameSize(), engine::Size(1280, 720));
    EXPECT_EQ(director()->getWinSize(), engine::Size(1024, 768));
}

struct LanguageCase {
    // When false neither key is written, and localLanguage and storedId play no part in the case.
    bool storeKeys;
    bool localLanguage;
    int storedId;
    int expected;
};

class LanguageTest : public GameTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, StoredLanguageIsHonouredOnlyWhenFlagged) {
    const LanguageCase c = GetParam();
    // The settings have to be written before launch(), because the start-up is what reads them
    // into LanguageID.
    if (c.storeKeys) {
        auto* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey("IsLocalAppLanguage", c.localLanguage);
        settings->setIntegerForKey("MyMultiLanguageID", c.storedId);
        settings->flush();
    }
    launch();
    EXPECT_EQ(LanguageID, c.expected);
    // The host is told 10 in any case.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls[0].text(), "call_multilang 10");
}

// Id 3 counts only with the flag set; otherwise LanguageID is 10, as with no keys. The last case
// shows that a stored 0 is a real id and is not taken for a missing value.
INSTANTIATE_TEST_SUITE_P(Settings, LanguageTest,
                         ::testing::Values(LanguageCase{false, false, 0, 10}, LanguageCase{true, true, 3, 3},
                                           LanguageCase{true, false, 3, 10}, LanguageCase{true, true, 0, 0}),
                         [](const auto& info) {
                             const LanguageCase& c = info.param;
                             // Without this early return the case would be named "NotLocalId0", as
                             // if its keys had been stored.
                             if (!c.storeKeys) return std::string("NoKeys");
                             return std::string(c.localLanguage ? "Local" : "NotLocal") + "Id" +
                                    std::to_string(c.storedId);
                         });

class LifeCycleTest : public GameTest {};

TEST_F(LifeCycleTest, BackgroundAndForegroundWithEffectsOffKeepsThemSilent) {
    launch();
    auto* audio = engine::AudioEngine::getInstance();
    // 0.4 is neither silent nor full, so a resume that reset the music volume to 0 or 1 would show
    // up below.
    audio->setBackgroundMusicVolume(0.4f);
    // This global decides what resume does with the effects volume: with 0 it stays at 0, while
    // the next test leaves the global alone and gets 1 back.
    effect = 0;
    audio->setEffectsVolume(0.0f);

    tumbleroo::pause();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    tumbleroo::resume();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
}

TEST_F(LifeCycleTest, BackgroundPausesMusicAndForegroundRestoresEffects) {
    launch();
    auto* audio = engine::AudioEngine::getInstance();
    std::vector<engine::AudioEvent::Kind> events;
    // The listener holds a reference to the local vector, so it is removed before the test body
    // ends; TearDown still shuts the game down after that.
    const int id = audio->addListener([&](const engine::AudioEvent& e) { events.push_back(e.kind); });
    tumbleroo::pause();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    tumbleroo::resume();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->removeListener(id);
    using Kind = engine::AudioEvent::Kind;
    // The order counts: music first, then the effects volume, both going into the background and
    // coming back. The music is paused and resumed, with no change to its volume.
    EXPECT_EQ(events, (std::vector<Kind>{Kind::MusicPause, Kind::EffectsVolume, Kind::MusicResume,
                                         Kind::EffectsVolume}));
}

TEST_F(LifeCycleTest, TimersStandStillInTheBackground) {
    launch();
    tumbleroo::pause();
    // Two seconds is 120 frames, twice the time after which the splash normally hands over.
    frames(2.0f);
    EXPECT_EQ(SceneRegistry::sceneClassName(director()->getRunningScene()), "SplashScreen");
    tumbleroo::resume();
}

// --- small-frame mode ----------------------------------------------------------------------------

struct ModeCase {
    int width, height;
    engine::Size smallDesign;  // 0 x 0: the mode does not exist on this frame
};

class SmallFrameModeTest : public GameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SmallFrameModeTest, CloseOfAPhysicsActivityAndPickingActivityFour) {
    const ModeCase c = GetParam();
    launch(c.width, c.height);
    auto* view = director()->getView();

    GameApp::enterSmallFrameMode();  // the close button of activity 3 or 4
    // On such a frame entering the mode must change nothing, so the design size and factors stay
    // full and the remaining steps do not apply.
    if (c.smallDesign.width == 0) {
        EXPECT_EQ(My_ScreenSize, engine::Size(1024, 768));
        EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1024, 768));
        EXPECT_FLOAT_EQ(POSX, 1.0f);
        return;
    }
    // My_ScreenSize is 480 x 320 on both small frames, even where the view's design is 568 x 320.
    // The factors follow My_ScreenSize: 480 / 1024 = 0.46875 and 320 / 768 = 0.41667.
    EXPECT_EQ(My_ScreenSize, engine::Size(480, 320));
    EXPECT_EQ(view->getDesignResolutionSize(), c.smallDesign);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(POSX, 0.46875f);
    EXPECT_NEAR(POSY, 0.41667f, 1e-5);
    EXPECT_NEAR(SCALE_AVG, (0.46875f + 320.0f / 768.0f) / 2, 1e-6);

    // A scene built now takes the small layout: its layer spans the small design window.
    engine::Scene* scene = TemplateScene::scene();
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getChildren().front()->getContentSize(), c.smallDesign);

    GameApp::restoreFullDesignResolution();  // activity 3 created: the layout factors stay small
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1024, 768));
    EXPECT_EQ(My_ScreenSize, engine::Size(480, 320));

    // The restore above reset only the view, so the mode is entered again to make both view and
    // globals small. Leaving must then bring back both, along with the ExactFit policy.
    GameApp::enterSmallFrameMode();
    GameApp::leaveSmallFrameMode();  // activity 4 picked
    EXPECT_EQ(My_ScreenSize, engine::Size(1024, 768));
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1024, 768));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(POSX, 1.0f);
    EXPECT_FLOAT_EQ(POSY, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, SmallFrameModeTest,
                         ::testing::Values(ModeCase{1136, 640, {568, 320}}, ModeCase{960, 640, {480, 320}},
                                           ModeCase{1280, 720, {0, 0}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// --- splash --------------------------------------------------------------------------------------

class HomeStandIn : public SceneFrame<HomeStandIn> {
public:
    bool init() override { return engine::Layer::init(); }
};

class SplashTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The registry is shared between tests, so the factory found here is kept and put back in
        // TearDown.
        savedHome_ = SceneRegistry::find("Main_screen");
    }
    void TearDown() override {
        // Null means nothing was registered before the test; the entry is then removed rather than
        // filled with a null factory.
        if (savedHome_)
            SceneRegistry::add("Main_screen", savedHome_);
        else
            SceneRegistry::remove("Main_screen");
        GameTest::TearDown();
    }
    SceneRegistry::Factory savedHome_ = nullptr;
};

TEST_F(SplashTest, AfterOneSecondTheHomeSceneReplacesItWithoutTransition) {
    SceneRegistry::add("Main_screen", &HomeStandIn::scene);
    launch();
    // 54 frames here and 12 more below make 0.9 s and 1.1 s, one check on each side of the
    // one-second mark.
    frames(0.9f);
    EXPECT_EQ(SceneRegistry::sceneClassName(director()->getRunningScene()), "SplashScreen");
    frames(0.2f);
    engine::Scene* running = director()->getRunningScene();
    // A transition would itself be the running scene while it plays, so the cast would find it.
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running), nullptr);
    EXPECT_EQ(SceneRegistry::sceneClassName(running), "HomeStandIn");
}

TEST_F(SplashTest, WithoutAHomeSceneTheSplashStays) {
    SceneRegistry::remove("Main_screen");
    engine::LogCapture log;
    launch();
    frames(1.5f);
    // Exactly one message by 1.5 s: the failed switch is not tried again on every later frame.
    EXPECT_EQ(log.count("Main_screen is not available"), 1);
    EXPECT_EQ(SceneRegistry::sceneClassName(director()->getRunningScene()), "SplashScreen");
}

TEST_F(SplashTest, SplashLayoutAndNoVerticalFit) {
    // Set before the launch, so that a layer which did apply the vertical fit would already be
    // scaled at the first check.
    ScalePixels = 80.0f;
    launch();
    engine::Node* layer = director()->getRunningScene()->getChildren().front();
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
    ASSERT_EQ(layer->getChildrenCount(), 1);
    engine::Node* picture = layer->getChildren().front();
    EXPECT_EQ(picture->getPosition(), engine::Vec2(512, 384));
    IsScaleWithAnimation = true;
    // 36 frames stay short of the one-second switch, so the splash is still running and the layer
    // pointer is still valid.
    frames(0.6f);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
}

}  // namespace

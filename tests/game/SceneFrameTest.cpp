// The scene frame: layout factors, the vertical fit for the host's banner, the press pulse, the
// create/scene pattern and the round-fade transition.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/RoundFadeTransition.h"
#include "Classes/SceneFrame.h"
#include "Classes/SceneRegistry.h"
#include "Classes/TemplateScene.h"
#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace {

using gametest::GameTest;

// The form with the default fit. The base init runs first because the fit shrinks towards the top
// edge, which needs a content size; a failed base init is passed on and no fit is started.
class TopLayer : public SceneFrame<TopLayer> {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        startVerticalFit();
        return true;
    }
};

// The seesaw activity's form: no base initialisation, so the content size stays 0 x 0.
class LiftLayer : public SceneFrame<LiftLayer, VerticalFit::BottomLift> {
public:
    bool init() override {
        startVerticalFit();
        return true;
    }
};

// An init that fails at once, to see what create() and scene() hand back in that case.
class BrokenLayer : public SceneFrame<BrokenLayer> {
public:
    bool init() override { return false; }
};

class FrameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        // Leave the splash at once: its timer would open the home scene in the middle of a test.
        director()->replaceScene(TemplateScene::scene());
        // A replaced scene becomes the running one only with a frame, so without this line a test
        // body would still start on the splash.
        frames(gametest::kFrame);
    }
    // Builds T's scene and makes it the running one.
    template <class T>
    T* show() {
        // The cast below holds because scene() puts the new T in as the first child. The returned
        // pointer is not an owning one: the scene holds the layer, so the pointer must not be used
        // once another scene has taken its place.
        engine::Scene* scene = T::scene();
        director()->replaceScene(scene);
        frames(gametest::kFrame);
        return static_cast<T*>(scene->getChildren().front());
    }
};

TEST(LayoutFactors, FollowTheScreenSize) {
    // Worked numbers for 480 x 320: 480 / 1024 = 0.46875 across and 320 / 768 = 0.4167 up, so the
    // average is about 0.443. The upright 768 x 1024 must give 1 and 1, not 0.75 and 1.33: turning
    // the screen does not change the factors.
    struct Case {
        engine::Size screen;
        float posX, posY;
    } cases[] = {{{1024, 768}, 1, 1}, {{480, 320}, 0.46875f, 320.0f / 768}, {{768, 1024}, 1, 1}};
    // The screen size is a global and this test has no fixture to reset it, so it is put back by
    // hand. The checks in the loop are EXPECT, not ASSERT, so a failure still reaches the line
    // that restores it.
    const engine::Size saved = My_ScreenSize;
    for (const auto& c : cases) {
        My_ScreenSize = c.screen;
        EXPECT_FLOAT_EQ(POSX, c.posX);
        EXPECT_FLOAT_EQ(POSY, c.posY);
        EXPECT_FLOAT_EQ(SCALE_AVG, (c.posX + c.posY) / 2);
    }
    My_ScreenSize = saved;
}

// One share of the screen in percent and what it must lead to: scaleY is the share divided by 100,
// so 91 gives 0.91.
struct FitCase {
    float scalePixels;
    float scaleY;
    float liftY;  // y position of the seesaw form
};

class VerticalFitTest : public FrameTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(VerticalFitTest, AppliedAtOnceWhenTheSceneIsBuilt) {
    const FitCase c = GetParam();
    // Both globals are set before the layer is built, since it is the building that must read the
    // share and take the flag back.
    ScalePixels = c.scalePixels;
    IsScaleWithAnimation = true;  // built while a new share waits: applied at once, not animated

    TopLayer* top = show<TopLayer>();
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_FLOAT_EQ(top->getScaleY(), c.scaleY);
    EXPECT_FLOAT_EQ(top->getScaleX(), 1.0f);
    // No running action tells a scale that was set at once from an animation that has merely got
    // there.
    EXPECT_EQ(top->numberOfRunningActions(), 0);
    // Shrunk towards its top edge: the free strip is at the bottom.
    const engine::Rect box = top->boundingBox();
    // For share 91 the box runs from 768 * 0.09 = 69.12 up to 768: the top edge stays where it was
    // and the strip below is free.
    EXPECT_NEAR(box.getMaxY(), 768.0f, 1e-3);
    EXPECT_NEAR(box.getMinY(), 768.0f * (1 - c.scaleY), 1e-3);

    // Building the first layer cleared the flag, so it is raised again for the second form.
    IsScaleWithAnimation = true;
    LiftLayer* lift = show<LiftLayer>();
    // With a size of 0 x 0 there is no top edge to shrink towards, so this form makes its room
    // through the y position instead: 70 for share 91, 0 for share 100.
    EXPECT_EQ(lift->getContentSize(), engine::Size(0, 0));
    EXPECT_FLOAT_EQ(lift->getScaleY(), c.scaleY);
    EXPECT_FLOAT_EQ(lift->getPositionY(), c.liftY);
}

TEST_P(VerticalFitTest, AnimatedWhenTheHostReportsANewShare) {
    const FitCase c = GetParam();
    TopLayer* top = show<TopLayer>();
    // The layer must start at full height, otherwise the checks below could pass without any
    // animation.
    ASSERT_FLOAT_EQ(top->getScaleY(), 1.0f);
    ScalePixels = c.scalePixels;
    IsScaleWithAnimation = true;
    // The animation is over after half a second; the extra frame is for the layer to notice the
    // flag and start it.
    frames(0.5f + gametest::kFrame);
    EXPECT_NEAR(top->getScaleY(), c.scaleY, 1e-6);
    EXPECT_FALSE(IsScaleWithAnimation);

    LiftLayer* lift = show<LiftLayer>();
    // This layer was built with the small share already set. A report of 100 first brings it back
    // to full height, so that the second report has a way to go, down and up by the lift.
    ScalePixels = 100.0f;
    IsScaleWithAnimation = true;
    // Longer than the half second of the animation, so the way back to 100 has ended before the
    // next report comes.
    frames(0.6f);
    ScalePixels = c.scalePixels;
    IsScaleWithAnimation = true;
    frames(0.5f + gametest::kFrame);
    EXPECT_NEAR(lift->getScaleY(), c.scaleY, 1e-6);
    EXPECT_NEAR(lift->getPositionY(), c.liftY, 1e-4);
}

// 99: the float nearest 0.99 lies above the double 0.99, so the seesaw is not lifted.
INSTANTIATE_TEST_SUITE_P(Shares, VerticalFitTest,
                         ::testing::Values(FitCase{100, 1.0f, 0}, FitCase{91, 0.91f, 70},
                                           FitCase{99, 0.99f, 0}, FitCase{98, 0.98f, 70},
                                           FitCase{1, 0.01f, 70}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // drops the decimals, as std::to_string of the float would give
                             // "91.000000" with its point. Two shares with the same whole part
                             // would therefore clash.
                             return "Share" + std::to_string(static_cast<int>(info.param.scalePixels));
                         });

TEST_F(FrameTest, TwoReportsInOneFrameMakeOneAnimationToTheLast) {
    TopLayer* top = show<TopLayer>();
    // The share ends up one above the number in the host's text: "90" leads to 0.91. No frame
    // passes between the two reports, so the layer sees only the later one.
    tumbleroo::onScaleMyView("50");
    tumbleroo::onScaleMyView("90");
    frames(gametest::kFrame);
    EXPECT_EQ(top->numberOfRunningActions(), 1);
    frames(0.25f);
    // About halfway. An animation towards the first report's 0.51 would be near 0.75 by now, so
    // the lower bound also shows that the last report won.
    EXPECT_GT(top->getScaleY(), 0.91f);
    EXPECT_LT(top->getScaleY(), 1.0f);
    // 0.25 + 0.3 = 0.55 seconds, just past the end of the half-second animation, so no action may
    // be left.
    frames(0.3f);
    EXPECT_NEAR(top->getScaleY(), 0.91f, 1e-6);
    EXPECT_EQ(top->numberOfRunningActions(), 0);
}

TEST_F(FrameTest, HostShareThatIsNoNumberSqueezesToOnePercent) {
    TopLayer* top = show<TopLayer>();
    engine::LogCapture log;
    // Text without a number is read as 0, which the log shows, and the one that is added makes the
    // share 1, thus a scale of 0.01.
    tumbleroo::onScaleMyView("banner");
    EXPECT_FLOAT_EQ(ScalePixels, 1.0f);
    EXPECT_TRUE(log.contains("0 View Scale"));
    frames(0.6f);
    EXPECT_NEAR(top->getScaleY(), 0.01f, 1e-6);
}

TEST_F(FrameTest, FailedInitGivesNoLayer) {
    EXPECT_EQ(BrokenLayer::create(), nullptr);
    // create() gives null, but scene() still gives a scene, only an empty one. Code that takes the
    // first child of such a scene, as show() does, must not be used with a layer whose init can
    // fail.
    engine::Scene* scene = BrokenLayer::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(FrameTest, PressPulseGoesDownAndBackWithItsSound) {
    TopLayer* top = show<TopLayer>();
    engine::Node* button = engine::Node::create();
    top->addChild(button);
    std::vector<std::string> played;
    auto* audio = engine::AudioEngine::getInstance();
    // The listener writes into the local vector by reference, so it is removed before the vector
    // goes away.
    const int id = audio->addListener([&](const engine::AudioEvent& e) {
        if (e.kind == engine::AudioEvent::Kind::EffectPlay) played.push_back(e.file);
    });
    runPressPulse(button);
    audio->removeListener(id);
    EXPECT_EQ(played, std::vector<std::string>{"Other button.mp3"});
    // The pulse is at its lowest after about 0.1 s; the tolerance allows for time moving in whole
    // frames. At 0.22 s it is over and the scale must be exactly 1 again, or repeated presses
    // would leave the button smaller.
    frames(0.1f);
    EXPECT_NEAR(button->getScale(), 0.9f, 0.02f);
    frames(0.12f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(FrameTest, RoundFadeClosesOnTheOldSceneAndOpensOnTheNew) {
    engine::Scene* next = TemplateScene::scene();
    replaceScene(next, 1.5f, engine::Color3B(255, 0, 0));
    frames(gametest::kFrame);
    // While the change runs, the running scene is the transition itself and not the new scene, so
    // the cast finds it here.
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColor(), engine::Color3B(255, 0, 0));
    engine::Node* iris = fade->getChildByTag(RoundFadeTransition::kIrisTag);
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getZOrder(), 2);
    // The middle of the 1024 x 768 window. The iris starts larger than 16.5 and closes on this
    // point.
    EXPECT_EQ(iris->getPosition(), engine::Vec2(512, 384));
    EXPECT_GT(iris->getScale(), 16.5f);
    EXPECT_FALSE(next->isVisible());

    // Just before the half of 1.5 s, where the iris is smallest. It covers more than 15 units of
    // scale in 0.75 s, about 0.2 in a hundredth of a second, hence the wide tolerance.
    frames(0.74f);
    EXPECT_NEAR(iris->getScale(), 1.0f, 0.3f);
    // Now past 0.75 s: the scenes have changed places behind the closed iris, and only one of them
    // is visible.
    frames(0.05f);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(fade->getOutScene()->isVisible());

    // 0.74 + 0.05 + 0.8 = 1.59 s, beyond the 1.5 s of the transition, so the new scene itself is
    // running.
    frames(0.8f);
    EXPECT_EQ(director()->getRunningScene(), next);
}

// A bare layer put in place of the selection, so that the close button can be tested without
// building the real screen.
class SelectionStandIn : public SceneFrame<SelectionStandIn> {
public:
    bool init() override { return engine::Layer::init(); }
};

TEST_F(FrameTest, CloseButtonGoesToTheSelectionScene) {
    // The registry is shared by the tests in this program, so the entry is kept here and put back
    // at the end. It is null when no such scene is registered.
    const SceneRegistry::Factory saved = SceneRegistry::find("LevelScreen");
    SceneRegistry::add("LevelScreen", &SelectionStandIn::scene);
    TopLayer* top = show<TopLayer>();
    engine::Node* button = engine::Node::create();
    top->addChild(button);

    using Kind = engine::AudioEvent::Kind;
    std::vector<std::string> audio;
    auto* engineAudio = engine::AudioEngine::getInstance();
    const int id = engineAudio->addListener([&](const engine::AudioEvent& e) {
        if (e.kind == Kind::StopAllEffects) audio.push_back("stop all");
        if (e.kind == Kind::EffectPlay) audio.push_back(e.file);
    });
    closeToSelection(button);
    engineAudio->removeListener(id);
    // The order matters: were the effects stopped after the button's sound, that sound would be
    // cut off as well.
    EXPECT_EQ(audio, (std::vector<std::string>{"stop all", "Other button.mp3"}));

    frames(gametest::kFrame);
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    frames(1.6f);
    EXPECT_EQ(SceneRegistry::sceneClassName(director()->getRunningScene()), "SelectionStandIn");

    // With no entry beforehand the name is taken out again, rather than left with a null factory.
    if (saved)
        SceneRegistry::add("LevelScreen", saved);
    else
        SceneRegistry::remove("LevelScreen");
}

// A timer of the scene being left (a new game, the next level) must not take the child back: while a
// transition runs, the change that started it stands.
TEST_F(FrameTest, AChangeAskedForDuringATransitionIsDropped) {
    show<TopLayer>();
    engine::Scene* first = TemplateScene::scene();
    replaceScene(first, 1.5f);
    frames(gametest::kFrame);
    // The rest means nothing unless a transition is running, so the test stops here if there is
    // none.
    ASSERT_TRUE(sceneChangeUnderWay());

    engine::LogCapture log;
    replaceScene(LiftLayer::scene(), 0);
    EXPECT_FALSE(replaceSceneByName("TemplateScene", 0));
    LiftLayer::restart(0);
    // Three requests but two lines with this text: one of the three is turned down without it.
    EXPECT_EQ(log.count("replaceScene: a scene change is already under way"), 2);

    // After the 1.5 s the way is free again, and none of the dropped requests has been kept for
    // later.
    frames(1.6f);
    EXPECT_FALSE(sceneChangeUnderWay());
    EXPECT_EQ(director()->getRunningScene(), first);
}

TEST_F(FrameTest, ReplaceByUnknownNameIsLoggedAndIgnored) {
    engine::Scene* before = director()->getRunningScene();
    engine::LogCapture log;
    EXPECT_FALSE(replaceSceneByName("NoSuchScene", 1.5f));
    // A change would show only with the next frame, so one passes before the running scene is
    // compared.
    frames(gametest::kFrame);
    EXPECT_TRUE(log.contains("NoSuchScene is not available"));
    EXPECT_EQ(director()->getRunningScene(), before);
}

// Nothing is launched here: the scenes must be in the registry without the app having been
// started.
TEST(SceneRegistryTest, ScenesOfTheShellAreRegistered) {
    const auto names = SceneRegistry::names();
    EXPECT_NE(std::find(names.begin(), names.end(), "SplashScreen"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "TemplateScene"), names.end());
    EXPECT_EQ(SceneRegistry::find("NoSuchScene"), nullptr);
}

}  // namespace

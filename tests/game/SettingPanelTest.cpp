// The settings panel inside the activities: its buttons and their states, the back key, the move
// to the previous or next activity, and the analytics hit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/LevelScreen.h"
#include "Classes/RoundFadeTransition.h"
#include "NavigationFixture.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "support/LocalHttpServer.h"

namespace {

using gametest::AudioRecord;
using gametest::centreOf;

class PanelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    // Opens activity n as the selection does; its clock starts with the returned frame.
    SettingPanel* open(int n) {
        // Set before the scene is created, so that the activity is built with its own number in
        // the global.
        Level_count = n;
        engine::Scene* scene = SceneRegistry::create(activityInfo(n)->sceneClass);
        director()->replaceScene(scene);
        frames(gametest::kFrame);
        activity_ = scene->getChildren().front();
        // The slot is the address of the activity's global panel pointer. It is read only after
        // the scene was built, as that is what fills it.
        return *settingPanelSlot(n);
    }
    // The centre is worked out at the moment of the tap, and the frame after it lets a scene
    // change take effect.
    void tap(const engine::Node* node) {
        gametest::press(centreOf(node));
        frames(gametest::kFrame);
    }
    // Null when no transition is running, so a test can tell a faded change from an immediate one.
    RoundFadeTransition* fade() { return dynamic_cast<RoundFadeTransition*>(director()->getRunningScene()); }

    navtest::ActivityStandIns activities_;
    engine::Node* activity_ = nullptr;
};

TEST_F(PanelTest, EachActivityEmbedsItsPanelAsItsTableSays) {
    struct Case {
        int activity;
        int z;
        float x;
    } cases[] = {{1, 50, -150},  {2, 100, -150}, {3, 10000, -150}, {4, 50, -150},   {5, 50, -150},
                 {6, 100, -150}, {7, 50, -5},    {8, 50, -153},    {9, 10000, -150}};
    // Records files that were asked for and not found; the empty list after the loop shows that
    // every panel had its pictures.
    gametest::MissingFiles missing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        // Raised before each opening, so that the false further down can only come from building
        // the activity.
        ishorzontal = true;
        SettingPanel* panel = open(c.activity);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), activity_);
        EXPECT_EQ(panel->getZOrder(), c.z);
        EXPECT_FLOAT_EQ(panel->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f);
        EXPECT_FALSE(ishorzontal);
        EXPECT_EQ(panel->getMenuButton()->getPosition(), engine::Vec2(199, 711));

        const bool first = c.activity == 1, last = c.activity == 9;
        // Activity 1 has nothing before it and activity 9 nothing after it. Those buttons get
        // scale 0 as well as the opacity of 150, and a button without size cannot be hit.
        EXPECT_EQ(panel->getPreviousButton()->getScale(), first ? 0.0f : 1.0f);
        EXPECT_EQ(panel->getNextButton()->getScale(), last ? 0.0f : 1.0f);
        EXPECT_EQ(panel->getPreviousButton()->getOpacity(), first ? 150 : 255);
        EXPECT_EQ(panel->getNextButton()->getOpacity(), last ? 150 : 255);

        const float previousY = panel->getPreviousButton()->getPositionY();
        if (c.activity == 3 || c.activity == 4)
            EXPECT_FLOAT_EQ(previousY, 711 - 96 - 10);  // below the menu button, by the share picture
        else
            EXPECT_FLOAT_EQ(previousY, 711);
        EXPECT_FLOAT_EQ(panel->getNextButton()->getPositionX(), c.activity == 7 ? 985 : 1134);
    }
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
    // The activities left behind were freed with their panels, and their globals with them; the
    // running one still holds its panel.
    EXPECT_EQ(setting_p1, nullptr);
    EXPECT_EQ(Setting_p7, nullptr);
    // The global and the slot must be the same variable, or one of them would keep an old panel
    // when activities change.
    EXPECT_EQ(setting_p9, *settingPanelSlot(9));
    EXPECT_NE(setting_p9, nullptr);
    // There are nine activities; a number beyond them gives null instead of a panel without a
    // table entry.
    EXPECT_EQ(embedSettingPanel(10, activity_), nullptr);
}

TEST_F(PanelTest, ThePanelKnowsItsActivityFromTheEmbeddingAlone) {
    // An activity built while Level_count says something else (a scene opened directly) still
    // gets its own panel: its layout, its neighbours, and Level_count set by the move.
    Level_count = 2;
    engine::Scene* scene = SceneRegistry::create(activityInfo(7)->sceneClass);
    director()->replaceScene(scene);
    frames(0.5f);
    SettingPanel* panel = Setting_p7;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getActivity(), 7);
    EXPECT_FLOAT_EQ(panel->getNextButton()->getPositionX(), 985);
    EXPECT_EQ(panel->getPreviousButton()->getOpacity(), 255);
    tap(panel->getNextButton());
    // A panel that counted from the global would have gone from 2 to 3. It counts from its own 7
    // and writes 8 back.
    EXPECT_EQ(Level_count, 8);
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<8>");
    // Numbers start at 1, so 0 is refused.
    EXPECT_EQ(SettingPanel::create(0), nullptr);
}

TEST_F(PanelTest, WideFramesMoveThePanelAndSqueezeItInThePhysicsActivities) {
    // SetUp has already launched with the default size, so that app is closed before the wide one
    // is started.
    tumbleroo::shutdown();
    launch(1136, 640);
    ASSERT_TRUE(isIphone5);
    struct Case {
        int activity;
        float x, scaleX;
    } cases[] = {{2, -150 - 44, 1}, {3, -185, 0.85f}, {4, -185, 0.85f}, {8, -153 - 44, 1}};
    // The ordinary panels move left by the wide frame's 44: -150 becomes -194 and -153 becomes
    // -197. Activities 3 and 4 do not follow that sum; they have a fixed -185 and are narrowed to
    // 0.85.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        SettingPanel* panel = open(c.activity);
        EXPECT_FLOAT_EQ(panel->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(panel->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(panel->getNextButton()->getPositionX(), 1275);
    }
}

TEST_F(PanelTest, HiddenButtonsTakeNoTouches) {
    // The hidden previous button of activity 1 must not swallow taps near the window corner.
    open(1);
    frames(0.5f);
    auto* activity = static_cast<navtest::ActivityStandIn<1>*>(activity_);
    for (engine::Vec2 p : {engine::Vec2(20, 20), engine::Vec2(60, 50), engine::Vec2(150, 711)}) {
        gametest::press(p);
        frames(gametest::kFrame);
    }
    EXPECT_EQ(activity->touches, 3);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<1>");
}

TEST_F(PanelTest, NextOpensTheNextActivityOnceEvenWhenTappedTwice) {
    SettingPanel* panel = open(5);
    // Set to true so that the false after the tap shows a reset and not merely the starting value.
    isFirst = true;
    frames(1.0f);
    // The clock must be running before the tap, otherwise finding it stopped afterwards would
    // prove nothing.
    ASSERT_TRUE(activity_->isScheduled("tick"));
    AudioRecord audio;
    // Taken once for both presses, so the second lands on the same spot whatever the first did to
    // the button.
    const engine::Vec2 next = centreOf(panel->getNextButton());
    gametest::press(next);
    gametest::press(next);  // before the scene change takes effect
    // One stop and one sound for two presses: the second press is ignored. The effects are stopped
    // first, so the button's own sound is not cut off.
    EXPECT_EQ(audio.events, (std::vector<std::string>{"stop-all", "play Other button.mp3"}));
    EXPECT_EQ(panel->getNextButton()->getOpacity(), SettingPanel::kPressed);
    // 5 + 1 = 6; a second press that counted would have made it 7 and skipped an activity.
    EXPECT_EQ(Level_count, 6);
    EXPECT_FALSE(isFirst);
    EXPECT_FALSE(activity_->isScheduled("tick"));  // the activity's call-backs are stopped

    frames(gametest::kFrame);
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->getDuration(), 1.5f);
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<6>");

    // Back at the selection, the page of the last activity shows.
    tap((*settingPanelSlot(6))->getMenuButton());
    frames(1.6f);
    ASSERT_EQ(gametest::runningClass(), "LevelScreen");
    auto* screen = static_cast<LevelScreen*>(director()->getRunningScene()->getChildren().front());
    // The selection opens on the page that holds activity 6, the one just left, and not on
    // activity 5 where the test began.
    EXPECT_GT(screen->getPage(6)->getScale(), 0.0f);
    EXPECT_EQ(screen->getPreviousArrow()->getOpacity(), 255);
    EXPECT_EQ(screen->getNextArrow()->getOpacity(), 255);
}

TEST_F(PanelTest, PreviousOpensThePreviousActivity) {
    SettingPanel* panel = open(3);
    frames(0.5f);
    tap(panel->getPreviousButton());
    EXPECT_EQ(panel->getPreviousButton()->getOpacity(), SettingPanel::kPressed);
    EXPECT_EQ(Level_count, 2);
    frames(1.6f);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<2>");
}

TEST_F(PanelTest, AnActivityNotInTheBuildIsNotOpened) {
    // Dropped before the panel is built, yet the next button is still offered: the missing
    // activity comes to light only on the tap.
    activities_.drop(9);
    SettingPanel* panel = open(8);
    frames(0.5f);
    engine::LogCapture log;
    tap(panel->getNextButton());
    frames(1.6f);
    EXPECT_TRUE(log.contains("Phase9_Ice_Sketing is not available"));
    // The failed move must leave the panel as it was: the number, the button's opacity and the
    // activity's clock. Otherwise the child would be left in an activity that stands still.
    EXPECT_EQ(Level_count, 8);
    EXPECT_EQ(panel->getNextButton()->getOpacity(), 255);
    EXPECT_TRUE(activity_->isScheduled("tick"));
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<8>");
}

TEST_F(PanelTest, BackKeyDoesNothingInTheFirstTwoSeconds) {
    open(2);
    // Still inside the two seconds together with the few single frames around it. The frame after
    // the key gives a wrong change the chance to show.
    frames(1.9f);
    tumbleroo::backKey();
    frames(gametest::kFrame);
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<2>");

    // 1.9 + 0.2 = 2.1 s, so the key now counts.
    frames(0.2f);
    AudioRecord audio;
    tumbleroo::backKey();
    // The key stops the effects like the menu button but plays no button sound, and its fade takes
    // 1 s instead of 1.5 s.
    EXPECT_EQ(audio.events, std::vector<std::string>{"stop-all"});
    frames(gametest::kFrame);
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->getDuration(), 1.0f);
    frames(1.1f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
}

TEST_F(PanelTest, MenuLeavesAtOnceOnlyRightAfterActivityFour) {
    // The value the shortcut looks for. It is used up by the move: runningView becomes 100, so the
    // second visit to the same activity below leaves with the usual fade.
    runningView = 4;
    SettingPanel* panel = open(5);
    frames(0.5f);
    AudioRecord audio;
    tap(panel->getMenuButton());
    EXPECT_EQ(audio.events, (std::vector<std::string>{"stop-all", "play Other button.mp3"}));
    EXPECT_EQ(runningView, 100);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");  // no transition

    panel = open(5);
    frames(0.5f);
    tap(panel->getMenuButton());
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->getDuration(), 1.5f);
    EXPECT_EQ(runningView, 100);
}

TEST_F(PanelTest, ShowAndHideTheItems) {
    SettingPanel* panel = open(4);
    panel->HideSettingPanel();
    for (auto* item : {panel->getMenuButton(), panel->getPreviousButton(), panel->getNextButton()})
        EXPECT_FALSE(item->isVisible());
    frames(0.5f);
    // The hidden button keeps its place, so this tap lands where it was and must change nothing.
    tap(panel->getMenuButton());
    EXPECT_EQ(gametest::runningClass(), "ActivityStandIn<4>");
    panel->ShowSettingPanel();
    for (auto* item : {panel->getMenuButton(), panel->getPreviousButton(), panel->getNextButton()})
        EXPECT_TRUE(item->isVisible());
}

TEST_F(PanelTest, OneAnalyticsHitWithTheActivitysScreenName) {
    // The endpoint is set before the activity opens, since opening it is what sends the hit. The
    // server on this machine answers with 200.
    testsupport::LocalHttpServer server(200);
    ::setenv("TUMBLEROO_ANALYTICS_ENDPOINT", server.url("/collect").c_str(), 1);
    std::vector<std::string> sent;
    auto* http = engine::HttpClient::getInstance();
    const int id = http->addListener([&](const engine::HttpEvent& e) {
        if (e.kind == engine::HttpEvent::Kind::Sent) sent.push_back(e.url);
    });
    open(3);
    // The client hands out its answers only when asked. A wait that runs out fails the test here
    // instead of looping for ever.
    while (http->pendingCount() > 0) {
        ASSERT_TRUE(http->waitForResponse(20.0f));
        http->dispatchResponses();
    }
    // Some more frames, so that a second hit sent late would be counted too.
    frames(0.5f);
    http->removeListener(id);
    ::unsetenv("TUMBLEROO_ANALYTICS_ENDPOINT");

    ASSERT_EQ(sent.size(), 1u);
    // Only this part of the address is compared. The spaces of the screen name must arrive as %20.
    EXPECT_NE(sent[0].find("&cd=Collect%20Candies%20View&qt=2500&z=185"), std::string::npos) << sent[0];
    // Counted at the receiving end as well: one hit sent and one received.
    ASSERT_EQ(server.targets().size(), 1u);
    // The size is tested first because back() on an empty list is undefined.
    EXPECT_TRUE(host.calls.size() > 0 && host.calls.back().method == "mainScreenFalse");
}

}  // namespace

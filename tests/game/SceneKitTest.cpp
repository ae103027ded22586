// The scene kit: hit tests that never find what the child cannot see, device-class variants and
// design points, parking in either design space, gated voices and the invitation to go on.
#include <gtest/gtest.h>

#include "Classes/GameApp.h"
#include "Classes/SceneKit.h"
#include "Classes/SettingPanel.h"
#include "Classes/TemplateScene.h"
#include "GameFixture.h"
#include "NavigationFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace {

using engine::Vec2;
using gametest::GameTest;

TEST(SceneKit, HitTestFindsOnlyWhatTheChildCanSee) {
    // The box is 100 x 50 around (200, 200), so it reaches from 150 to 250 in x and from 175 to
    // 225 in y. The edge (250, 225) still counts as inside, 251 does not. The change is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        void (*change)(engine::Node*);
        Vec2 point;
        bool hit;
    } cases[] = {
        {"inside", [](engine::Node*) {}, Vec2(210, 205), true},
        {"on the edge", [](engine::Node*) {}, Vec2(250, 225), true},
        {"outside", [](engine::Node*) {}, Vec2(251, 205), false},
        {"hidden", [](engine::Node* n) { n->setVisible(false); }, Vec2(210, 205), false},
        {"parked", [](engine::Node* n) { park(n); }, kParked, false},
        {"scale 0, on its anchor", [](engine::Node* n) { n->setScale(0); }, Vec2(200, 200), false},
        {"flattened in y", [](engine::Node* n) { n->setScaleY(0); }, Vec2(200, 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The RefPtr holds the node for the length of one case, whatever the change does to it.
        engine::RefPtr<engine::Node> node(engine::Node::create());
        node->setContentSize(engine::Size(100, 50));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(Vec2(200, 200));
        c.change(node.get());
        EXPECT_EQ(hitTest(node.get(), c.point), c.hit);
    }
    // No node is a miss, not a crash, so callers may pass a child that was not created.
    EXPECT_FALSE(hitTest(nullptr, Vec2(0, 0)));
    // No frames run in this test, so the pool with the created nodes is emptied by hand.
    engine::AutoreleasePool::instance().drain();
}

class KitTest : public GameTest {
protected:
    void open(int width, int height) {
        launch(width, height);
        director()->replaceScene(TemplateScene::scene());
        frames(gametest::kFrame);
    }
};

TEST_F(KitTest, VariantsAndDesignPointsFollowTheDeviceClass) {
    // The size given at launch decides the device class, so each case needs its own launch. Only
    // the wide frame moves the layer, by 44.
    struct Case {
        int width, height;
        const char* picture;
        float shift;
    } cases[] = {{1024, 768, "tablet.png", 0}, {1136, 640, "wide.png", 44}, {960, 640, "phone.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The app of the previous case is closed and the globals it set are cleared, otherwise its
        // device class could show through in this one.
        tumbleroo::shutdown();
        resetGlobals();
        open(c.width, c.height);
        EXPECT_STREQ(byFrame("tablet.png", "wide.png", "phone.png"), c.picture);
        // The form with two values takes the second for the wide frame only; tablet and phone both
        // get the first.
        EXPECT_EQ(byFrame(1, 2), c.shift > 0 ? 2 : 1);
        EXPECT_EQ(design(512, 384), Vec2(512, 384));

        engine::RefPtr<engine::Node> layer(engine::Node::create());
        shiftForWideFrame(layer.get());
        EXPECT_EQ(layer->getPositionX(), c.shift);
        EXPECT_EQ(I5_Height, c.shift);
    }
    // The small-frame mode of the phone frames: design points shrink, parking still counts.
    GameApp::enterSmallFrameMode();
    // The factors are 480 / 1024 in x and 320 / 768 in y. The far point (10000, 10000) shrinks to
    // about (4688, 4167) and must still count as parked, while the corner of the visible area must
    // not.
    EXPECT_EQ(design(1024, 768), Vec2(480, 320));
    engine::RefPtr<engine::Node> node(engine::Node::create());
    node->setPosition(design(10000, 10000));
    EXPECT_TRUE(isParked(node.get()));
    park(node.get());
    EXPECT_TRUE(isParked(node.get()));
    node->setPosition(design(1024, 768));
    EXPECT_FALSE(isParked(node.get()));
    // The mode outlives the nodes, so it is left again before the test ends.
    GameApp::leaveSmallFrameMode();
}

TEST_F(KitTest, AGatedVoicePlaysOnceUntilTheGateOpensAgain) {
    open(1024, 768);
    gametest::AudioRecord audio;
    bool gate = true;
    // The gate is passed by reference and playing closes it. A closed gate gives 0 and no sound,
    // which is why a real voice may never have the number 0.
    const unsigned first = playGated(gate, "WOW .mp3");
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(gate);
    EXPECT_EQ(playGated(gate, "WOW .mp3"), 0u);
    gate = true;
    // The caller opens the gate again, and the same file then plays under a new number: three
    // calls with the gate in mind, two sounds heard before this point and after it together.
    EXPECT_NE(playGated(gate, "WOW .mp3"), first);
    EXPECT_EQ(audio.timesPlayed("WOW .mp3"), 2);
}

TEST(SceneKit, RandomChoicesAreTheSourceModuloTheirNumber) {
    engine::seedRandom(5);
    // Two numbers are drawn in advance and the source is then seeded alike, so the calls below
    // meet the same a and b. This works only while each choice draws exactly one number, in this
    // order.
    const uint32_t a = engine::random32(), b = engine::random32();
    engine::seedRandom(5);
    EXPECT_EQ(randomBelow(7), static_cast<int>(a % 7));
    const char* const letters[] = {"a", "b", "c"};
    EXPECT_STREQ(randomOf({"a", "b", "c"}), letters[b % 3]);
    // A count of 0 must be caught before the modulo, which would divide by zero; an empty list
    // goes the same way.
    EXPECT_EQ(randomBelow(0), 0);
    EXPECT_STREQ(randomOf({}), "");
}

TEST_F(KitTest, AFinishedActivityInvitesTheChildOn) {
    open(1024, 768);
    navtest::ActivityStandIns activities;
    engine::Scene* scene = SceneRegistry::create(activityInfo(5)->sceneClass);
    director()->replaceScene(scene);
    frames(gametest::kFrame);
    SettingPanel* panel = *settingPanelSlot(5);
    ASSERT_NE(panel, nullptr);
    inviteToNextActivity(panel);
    // Without a panel the call must do nothing, and it must leave the pulse just started on the
    // real panel alone.
    inviteToNextActivity(nullptr);
    // 0.9 in 0.2 s and back in 0.2 s, for ever.
    const float expected[] = {0.9f, 1.0f, 0.9f, 1.0f};
    // Each step ends on a turning point of the pulse, at 0.2, 0.4, 0.6 and 0.8 s. The second pair
    // shows that it repeats.
    for (float scale : expected) {
        frames(0.2f);
        EXPECT_NEAR(panel->getNextButton()->getScale(), scale, 0.01f);
    }
}

}  // namespace

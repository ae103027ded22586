// A test fixture for one activity on a headless game: opens activity N as the selection scene does,
// runs frames on virtual time, and plays it as a child does, with a finger at design points of the
// screen (through the host's touch entry points) and the back key. What the game did is on hand:
// the sounds with their handles, the files it missed, the log (a failed assertion fails the test).
//
//     class P2Test : public activitytest::ActivityTest<2, P2_water_random_view> {};
//
//     TEST_F(P2Test, TheStarfishSpeaksTheTarget) {
//         P2_water_random_view* scene = open();          // Level_count 2, the registry, one frame
//         run(6.0f);                                     // virtual seconds
//         tapNode(scene->getStarfish());                 // at the centre of its box on screen
//         EXPECT_EQ(sounds.timesPlayed("p2_voice3.mp3"), 1);
//         EXPECT_EQ(missing.names(), std::vector<std::string>{});
//     }
//
// Points are design units of the running scene (origin bottom left, as the desktop host's scripts
// give them); onScreen(p) turns a point of the activity's layer into one (the layer moves on wide
// frames). screenPoint / screenBox / centreOf / isShown tell where a node is, as the child sees it.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "Classes/ActivityTable.h"
#include "Classes/LevelScreen.h"
#include "Classes/SceneRegistry.h"
#include "GameFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

namespace activitytest {

using engine::Vec2;

// One row of a layout table: a sprite, the picture it shows, its point, scales and z-order.
struct PlacedPicture {
    std::string what;
    const engine::Sprite* node;
    std::string picture;
    Vec2 at;
    float sx, sy;
    int z;
};

template <int N, class Activity>
class ActivityTest : public gametest::GameTest {
protected:
    static_assert(N >= kFirstActivity && N <= kLastActivity, "activities are numbered 1 to 9");

    void SetUp() override {
        GameTest::SetUp();
        launchFrame();
    }
    void TearDown() override {
        EXPECT_EQ(logs.count("Assert failed"), 0);
        GameTest::TearDown();
    }
    // The frame the game is launched on; a test of another device class overrides it, e.g.
    // { launch(1136, 640); } for the wide phone frames.
    virtual void launchFrame() { launch(); }

    // --- opening the activity -------------------------------------------------------------------
    // As the selection scene does, without its fade: Level_count = N, a new scene of the class the
    // activity table names, made through the scene registry, then one frame. Returns the layer.
    Activity* open() {
        Level_count = N;
        engine::Scene* scene = SceneRegistry::create(activityInfo(N)->sceneClass);
        EXPECT_NE(scene, nullptr) << activityInfo(N)->sceneClass << " is not registered";
        if (!scene) return nullptr;
        director()->replaceScene(scene);
        frame();
        return layer();
    }
    // Through the selection scene itself: its page N tapped, the burst and the fade run to the end.
    Activity* openFromSelection() {
        Level_count = N;
        director()->replaceScene(LevelScreen::scene());
        run(0.1f);
        auto* selection = dynamic_cast<LevelScreen*>(runningLayer());
        EXPECT_NE(selection, nullptr);
        if (!selection) return nullptr;
        tap(centreOf(selection->getPage(N)));
        run(1.6f);
        return layer();
    }
    // The running activity's layer, null while another scene (or a transition) runs.
    Activity* layer() const { return dynamic_cast<Activity*>(runningLayer()); }
    static engine::Node* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    // --- time -----------------------------------------------------------------------------------
    void frame() { tumbleroo::renderFrame(gametest::kFrame); }
    // Frames of 1/60 s for about `seconds` of virtual time.
    void run(float seconds) { frames(seconds); }

    // --- the finger, at design points of the screen (each event is followed by one frame) -------
    void down(Vec2 p) { touch(&tumbleroo::touchBegan, p); }
    void move(Vec2 p) { touch(&tumbleroo::touchMoved, p); }
    void up(Vec2 p) { touch(&tumbleroo::touchEnded, p); }
    // Down, one frame, up, one frame.
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    // As a real finger drags: down at `from`, one move per frame for `seconds` along the line, the
    // last one on `to`, then up there.
    void drag(Vec2 from, Vec2 to, float seconds) { path(seconds, {from, to}); }
    // The same along a polyline, at even speed.
    void path(float seconds, const std::vector<Vec2>& points) {
        if (points.empty()) return;
        down(points.front());
        const int moves = std::max(1, static_cast<int>(std::lround(seconds / gametest::kFrame)));
        for (int i = 1; i <= moves; ++i) move(along(points, static_cast<float>(i) / moves));
        up(points.back());
    }
    // The platform's back key, then one frame.
    void back() {
        tumbleroo::backKey();
        frame();
    }

    // Where a node is on screen (GameFixture.h), as the child sees it.
    static Vec2 screenPoint(const engine::Node* node) { return gametest::screenPoint(node); }
    static engine::Rect screenBox(const engine::Node* node) { return gametest::screenBox(node); }
    static Vec2 centreOf(const engine::Node* node) { return gametest::centreOf(node); }
    // A point of the activity's layer on screen.
    Vec2 onScreen(Vec2 layerPoint) const {
        const Activity* a = layer();
        return a ? a->convertToWorldSpace(layerPoint) : layerPoint;
    }
    // Whether the child can see the node: it and its ancestors visible, not scaled to 0, and its
    // box on the screen.
    static bool isShown(const engine::Node* node) {
        for (const engine::Node* n = node; n; n = n->getParent())
            if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        return screenBox(node).intersectsRect(engine::Rect(0, 0, screen.width, screen.height));
    }

    // Whether the sprite shows the picture (its texture is the cached picture's).
    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance().textureForKey(picture);
    }

    // Checks every row of a layout table; a failure names its row.
    static void expectLayout(const std::vector<PlacedPicture>& rows) {
        for (const PlacedPicture& r : rows) {
            SCOPED_TRACE(r.what);
            ASSERT_NE(r.node, nullptr);
            EXPECT_TRUE(shows(r.node, r.picture));
            EXPECT_EQ(r.node->getPosition(), r.at);
            EXPECT_FLOAT_EQ(r.node->getScaleX(), r.sx);
            EXPECT_FLOAT_EQ(r.node->getScaleY(), r.sy);
            EXPECT_EQ(r.node->getZOrder(), r.z);
        }
    }

    gametest::AudioRecord sounds;
    gametest::MissingFiles missing;
    engine::LogCapture logs;

private:
    void touch(void (*entry)(int, float, float), Vec2 design) {
        const Vec2 w = gametest::toWindow(design);
        entry(0, w.x, w.y);
        frame();
    }
    // The point at fraction t (0 to 1) of the polyline's length.
    static Vec2 along(const std::vector<Vec2>& points, float t) {
        float total = 0;
        for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
        float left = t * total;
        for (size_t i = 1; i < points.size(); ++i) {
            const float length = points[i].distance(points[i - 1]);
            if (left <= length && length > 0)
                return points[i - 1] + (points[i] - points[i - 1]) * (left / length);
            left -= length;
        }
        return points.back();
    }
};

}  // namespace activitytest

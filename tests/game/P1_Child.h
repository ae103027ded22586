// The number-tracing scene on a headless game, and a scripted child that plays it: touches at
// points of the scene's layer, the sounds the game asked for, the files it missed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/P1_number_view.h"
#include "Classes/SceneRegistry.h"
#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

namespace p1test {

using engine::Vec2;

class P1Test : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchFrame();
        audioListener_ = engine::AudioEngine::getInstance()->addListener(
            [this](const engine::AudioEvent& e) { sounds.push_back(e); });
        missingListener_ = engine::FileUtils::instance().addMissingListener(
            [this](const std::string& f) { missing.push_back(f); });
    }
    void TearDown() override {
        engine::AudioEngine::getInstance()->removeListener(audioListener_);
        engine::FileUtils::instance().removeMissingListener(missingListener_);
        EXPECT_EQ(logs.count("Assert failed"), 0);
        GameTest::TearDown();
    }
    // The frame the game is launched on; a test of another device class overrides it.
    virtual void launchFrame() { launch(); }

    // Makes the tracing scene the running one and waits until its first digit is set up.
    P1_number_view* open() {
        engine::Scene* scene = P1_number_view::scene();
        director()->replaceScene(scene);
        frames(0.25f);
        view = static_cast<P1_number_view*>(scene->getChildren().front());
        return view;
    }

    // --- the finger, at points of the scene's layer ---------------------------------------------
    Vec2 window(Vec2 layerPoint) const {
        return engine::Director::getInstance()->getView()->convertToWindow(
            view->convertToWorldSpace(layerPoint));
    }
    void down(Vec2 p) {
        const Vec2 w = window(p);
        tumbleroo::touchBegan(0, w.x, w.y);
        frames(gametest::kFrame);
    }
    void move(Vec2 p) {
        const Vec2 w = window(p);
        tumbleroo::touchMoved(0, w.x, w.y);
        frames(gametest::kFrame);
        last_ = p;
    }
    void up(Vec2 p) {
        const Vec2 w = window(p);
        tumbleroo::touchEnded(0, w.x, w.y);
        frames(gametest::kFrame);
    }
    void up() { up(last_); }
    // A tap at a point of the running scene, whatever it is.
    void tapScene(Vec2 worldPoint) {
        const Vec2 w = engine::Director::getInstance()->getView()->convertToWindow(worldPoint);
        tumbleroo::touchBegan(0, w.x, w.y);
        frames(gametest::kFrame);
        tumbleroo::touchEnded(0, w.x, w.y);
        frames(gametest::kFrame);
    }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    void touchGuide() {
        last_ = view->getGuide()->getPosition();
        down(last_);
    }
    // Moves onto the next checkpoint of the current digit.
    void stepOn() { move(view->getCheckpoint(check_point + 1)); }
    // Touches the guide and follows the path until the current checkpoint is `target`.
    void traceTo(int target) {
        touchGuide();
        while (check_point < target && boll_touch) stepOn();
    }

    // The scripted child writes the current digit: touches the guide, drags it from checkpoint to
    // checkpoint, lifts and touches the guide again where the stroke breaks, and makes one more
    // movement after the last checkpoint, which completes the digit. Returns the movements made.
    int writeDigit() {
        touchGuide();
        int moves = 0;
        for (; moves < 1000; ++moves) {
            if (!boll_touch) {
                if (!view->isTouchEnabled()) break;  // complete: touches are off
                up();
                touchGuide();  // the guide waits at the start of the next stroke
            }
            const int n = view->getCheckpointCount();
            move(check_point + 1 < n ? view->getCheckpoint(check_point + 1) : view->getCheckpoint(n - 1));
        }
        up();
        return moves;
    }
    // Completion, reveal and touches on again.
    void waitForReveal() { frames(3.0f); }
    void pressNext() {
        tap(view->getNextButton()->getPosition());
        frames(0.5f);
    }
    void pressReset() {
        tap(view->getResetButton()->getPosition());
        frames(0.5f);
    }
    // Presses next until the current digit is d (next works before a digit is finished).
    void goToDigit(int d) {
        while (view->getCurrentDigit() != d) pressNext();
    }

    // --- what the game did ----------------------------------------------------------------------
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& e : sounds)
            if (e.kind == engine::AudioEvent::Kind::EffectPlay) out.push_back(e.file);
        return out;
    }
    int timesPlayed(const std::string& file) const {
        const auto p = played();
        return static_cast<int>(std::count(p.begin(), p.end(), file));
    }
    int stopAlls() const {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const auto& e) {
            return e.kind == engine::AudioEvent::Kind::StopAllEffects;
        }));
    }
    // Dots in the three paint lists, counted in the layer.
    int dotsInLayer() const {
        int n = 0;
        for (engine::Node* child : view->getChildren())
            for (int list = 0; list < P1_number_view::kPaintLists; ++list)
                for (int i = 0; i <= white_dot && i < view->getPaintCapacity(); ++i)
                    if (view->getPaintDot(list, i) == child) ++n;
        return n;
    }
    int childrenNamed(const std::string& name) const {
        const auto& c = view->getChildren();
        return static_cast<int>(
            std::count_if(c.begin(), c.end(), [&](engine::Node* n) { return n->getName() == name; }));
    }
    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite->getTexture() == engine::TextureCache::getInstance().textureForKey(picture);
    }
    std::string runningSceneClass() const {
        return SceneRegistry::sceneClassName(engine::Director::getInstance()->getRunningScene());
    }

    P1_number_view* view = nullptr;
    std::vector<engine::AudioEvent> sounds;
    std::vector<std::string> missing;
    engine::LogCapture logs;

private:
    int audioListener_ = 0;
    int missingListener_ = 0;
    Vec2 last_;
};

}  // namespace p1test

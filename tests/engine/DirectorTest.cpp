// The director: scene replacement and ownership, transitions, touch and back-key delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// A layer that records what it hears as "began 1 (x,y)" lines.
class InputLayer : public Layer {
public:
    std::vector<std::string> heard;
    // Runs inside key delivery, after the key is recorded, so a test can call the director from
    // within a handler.
    std::function<void()> onBack;

    void touchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void touchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void touchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void touchesCancelled(const std::vector<Touch*>& t) override { record("cancelled", t); }
    void keyBackClicked() override {
        heard.push_back("back");
        if (onBack) onBack();
    }

private:
    // Writes one line per event however many touches it carries, so a test can tell one set of two
    // fingers from two separate events. Coordinates are rounded to whole points, which hides small
    // errors of the pixel-to-design conversion.
    void record(const char* what, const std::vector<Touch*>& touches) {
        std::string line = what;
        for (Touch* t : touches) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " %d (%.0f,%.0f)", t->getId(), t->getLocation().x,
                          t->getLocation().y);
            line += buf;
        }
        heard.push_back(line);
    }
};

// A scene holding one input layer.
struct SceneWithLayer {
    Scene* scene;
    InputLayer* layer;
};

// The struct holds plain pointers and takes no references: the scene owns the layer, and both
// pointers dangle once the director has let the scene go. The flags are set before the scene runs,
// so this also covers layers that are enabled before they enter.
SceneWithLayer makeScene(bool touch = true, bool keypad = true) {
    SceneWithLayer s{Scene::create(), createNode<InputLayer>()};
    s.scene->addChild(s.layer);
    s.layer->setTouchEnabled(touch);
    s.layer->setKeypadEnabled(keypad);
    return s;
}

// A transition that swaps halfway and finishes after its duration.
class TestTransition : public TransitionScene {
public:
    // The base call comes first because it enters the incoming scene; that scene is then hidden so
    // that the outgoing one stays in view until the swap. With a duration of 1 the swap is due at
    // 0.5 and the finish at 1.0.
    void onEnter() override {
        TransitionScene::onEnter();
        inScene_->setVisible(false);
        scheduleOnce(
            "swap", [this](float) { hideOutShowIn(); }, duration_ / 2);
        scheduleOnce(
            "finish", [this](float) { finish(); }, duration_);
    }
};

// Make it while the outgoing scene is running, since the transition picks up its outgoing scene
// here and not when it starts. The result is autoreleased, so hand it to the director before the
// pool drains.
TestTransition* makeTransition(float duration, Scene* in) {
    auto* t = new TestTransition();
    t->initWithDuration(duration, in);
    t->autorelease();
    return t;
}

TEST(Director, ReplaceSceneTakesEffectNextFrameAndTheLastCallWins) {
    testsupport::Headless run;
    Director& d = run.director();
    SceneWithLayer home = makeScene();
    d.runWithScene(home.scene);
    run.frame();
    // Taken with home already running, so its scene and layer are part of the count. Swapping them
    // for the two objects of second must give the same number again.
    const std::size_t baseline = Ref::liveCount();

    SceneWithLayer first = makeScene(), second = makeScene();
    // Both replacements are asked for while home's own layer is still handling the key. Freeing
    // home at that point would destroy the object whose method is running, so the switch has to
    // wait for the next frame.
    home.layer->onBack = [&] {
        d.replaceScene(first.scene);
        d.replaceScene(second.scene);
    };
    run.back();
    EXPECT_EQ(d.getRunningScene(), home.scene) << "not before the next frame";
    run.frame();
    EXPECT_EQ(d.getRunningScene(), second.scene);
    EXPECT_TRUE(second.layer->isRunning());
    EXPECT_EQ(Ref::liveCount(), baseline) << "home and the dropped scene are gone, second replaced them";
}

// Counts its own instances apart from the total of live references, so a leaked node shows up even
// if another object happens to balance the total.
class Counted : public Node {
public:
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

TEST(Director, AReplacedSceneAndAllItsNodesAreFreedAfterOneFrame) {
    testsupport::Headless run;
    Director& d = run.director();
    const std::size_t baseline = Ref::liveCount();
    SceneWithLayer old = makeScene();
    for (int i = 0; i < 5; ++i) {
        auto* n = createNode<Counted>();
        // The z orders run -1, 0, 1, -1, 0, so children both behind and in front of the parent are
        // covered. With one child each, the five nodes make the ten instances expected below.
        old.layer->addChild(n, i % 3 - 1);
        n->addChild(createNode<Counted>());
        n->schedule(
            "spin", [n](float) { n->setRotation(n->getRotation() + 1); }, 0);
        // A running action retains its node; leaving with clean-up must let it go.
        n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))));
    }
    // A node kept weakly by a callback of the scene must not keep the scene alive.
    old.layer->scheduleUpdate();
    d.runWithScene(old.scene);
    run.advance(0.5f);
    EXPECT_EQ(Counted::alive, 10);
    EXPECT_GT(d.getScheduler()->entryCount(), 0);

    // Built before the old scene is dropped, so for a while both exist. The checks after the frame
    // therefore show that the old tree, its timers and its actions went away without touching the
    // new scene.
    SceneWithLayer next = makeScene();
    d.replaceScene(next.scene);
    run.frame();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(d.getScheduler()->entryCount(), 0);
    EXPECT_EQ(d.getActionManager()->runningActionCount(), 0);
    EXPECT_EQ(Ref::liveCount(), baseline + 2) << "only the new scene and its layer";
    // The director still holds the new scene, so it must let go before the count can return to the
    // baseline; the drain then drops whatever the pool still owns.
    d.purge();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST(Director, TouchesReachEnabledLayersInDesignSpace) {
    // A letterboxed frame: design (0,0) is at pixel (0, 640 - 577.x - bar).
    testsupport::Headless run(Size(1024, 768), Size(568, 320), ResolutionPolicy::ShowAll);
    Director& d = run.director();
    SceneWithLayer s = makeScene();
    auto* off = createNode<InputLayer>();
    auto* late = createNode<InputLayer>();
    s.layer->addChild(off);
    s.layer->addChild(late);
    d.runWithScene(s.scene);
    run.frame();
    // Enabled only after the scene has entered, unlike s.layer; the layer must start hearing
    // touches at once, without leaving and entering again. The layer off is never enabled and must
    // stay silent.
    late->setTouchEnabled(true);

    run.touchDown(1, Vec2(100, 50));
    run.touchMove(1, Vec2(110, 60));
    run.touchUp(1, Vec2(120, 70));
    const std::vector<std::string> expected{"began 1 (100,50)", "moved 1 (110,60)", "ended 1 (120,70)"};
    // Plain layer delivery is not exclusive: parent and child both hear the same three events.
    EXPECT_EQ(s.layer->heard, expected);
    EXPECT_EQ(late->heard, expected);
    EXPECT_TRUE(off->heard.empty());

    // Two fingers in one event arrive as one set; the host's pixels map to design points.
    s.layer->heard.clear();
    Vec2 pixel = d.getView()->convertToWindow(Vec2(284, 160));
    EXPECT_NEAR(pixel.x, 512, 1e-3);
    EXPECT_NEAR(pixel.y, 384, 1e-3);
    // The scale is 1024 / 568, about 1.803, so the picture is about 577 pixels high with bars of
    // about 95.5 above and below. Window y grows downwards, so the bottom edge of the picture,
    // design y 0, lies at about 768 - 95.5 = 672.5.
    d.handleTouchesBegin({{4, 512, 384}, {5, 0, 768 - (768 - 320 * 1024.0f / 568) / 2}});
    d.handleTouchesEnd({{4, 512, 384}, {5, 0, 0}});
    ASSERT_EQ(s.layer->heard.size(), 2u);
    EXPECT_EQ(s.layer->heard[0], "began 4 (284,160) 5 (0,0)");

    // A finger reported down again without an end: the stale touch is cancelled, the new one begins.
    s.layer->heard.clear();
    run.touchDown(2, Vec2(10, 10));
    run.touchDown(2, Vec2(20, 20));
    run.touchUp(2, Vec2(20, 20));
    EXPECT_EQ(s.layer->heard, (std::vector<std::string>{"began 2 (10,10)", "cancelled 2 (10,10)",
                                                        "began 2 (20,20)", "ended 2 (20,20)"}));

    // Turning touches off stops delivery at once.
    s.layer->heard.clear();
    s.layer->setTouchEnabled(false);
    run.tap(Vec2(10, 10));
    EXPECT_TRUE(s.layer->heard.empty());
}

// Claims touches that begin inside a rectangle of the design space.
class Claimer : public TargetedTouchDelegate {
public:
    // Keeps the pointer to the log without owning it; several claimers share one log so that the
    // order between them can be checked.
    Claimer(const char* name, Rect area, std::vector<std::string>* log)
        : name_(name), area_(area), log_(log) {}
    // Logs before deciding, so refusals are visible too. Returning true claims the touch, and its
    // later events then come to this delegate without another look at the area.
    bool touchBegan(Touch* t) override {
        log_->push_back(name_ + " asked");
        return area_.containsPoint(t->getLocation());
    }
    void touchMoved(Touch*) override { log_->push_back(name_ + " moved"); }
    void touchEnded(Touch*) override { log_->push_back(name_ + " ended"); }
    void touchCancelled(Touch*) override { log_->push_back(name_ + " cancelled"); }

private:
    std::string name_;
    Rect area_;
    std::vector<std::string>* log_;
};

TEST(Director, ClaimedTouchesGoToTheirDelegateAlone) {
    testsupport::Headless run;
    Director& d = run.director();
    SceneWithLayer s = makeScene();
    Node* under = Node::create();
    Node* over = Node::create();
    s.layer->addChild(under, 0);
    s.layer->addChild(over, 1);
    d.runWithScene(s.scene);
    run.frame();

    std::vector<std::string> log;
    Claimer left("left", Rect(0, 0, 512, 768), &log);
    Claimer top("top", Rect(0, 384, 1024, 384), &log);
    Claimer first("first", Rect(0, 0, 0, 0), &log);
    TouchDispatcher* td = d.getTouchDispatcher();
    // Lower priorities are asked first, so first at -5 leads although it was added last. Between
    // the equal priorities of left and top the node drawn on top wins, whatever the order of
    // adding.
    td->addTargetedDelegate(&left, under, 0);
    td->addTargetedDelegate(&top, over, 0);
    td->addTargetedDelegate(&first, under, -5);

    struct TapCase {
        Vec2 at;
        std::vector<std::string> delegates;
        bool layerHears;
    };
    // First has an empty area at the origin and refuses these taps. At (100, 600) left would
    // accept as well, but top is asked before it and ends the search; (900, 100) is right of left
    // and below top, so nobody claims it and the layer hears it.
    const TapCase cases[] = {
        {{100, 600}, {"first asked", "top asked", "top ended"}, false},  // over is drawn on top
        {{100, 100}, {"first asked", "top asked", "left asked", "left ended"}, false},
        {{900, 100}, {"first asked", "top asked", "left asked"}, true},
    };
    for (const TapCase& c : cases) {
        log.clear();
        s.layer->heard.clear();
        run.tap(c.at);
        EXPECT_EQ(log, c.delegates);
        EXPECT_EQ(!s.layer->heard.empty(), c.layerHears);
    }

    // A claimed touch's moves go to the claimant only; removing it drops the touch.
    log.clear();
    s.layer->heard.clear();
    run.touchDown(7, Vec2(100, 100));
    // The move ends at x 600, outside left's area of 0 to 512, and still goes to left because the
    // claim was settled when the touch began.
    run.touchMove(7, Vec2(600, 100));
    td->removeDelegate(&left);
    // Left is gone, but the touch does not fall back to the layer: a layer must not get the end of
    // a touch whose beginning it never saw.
    run.touchUp(7, Vec2(600, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"first asked", "top asked", "left asked", "left moved"}));
    EXPECT_TRUE(s.layer->heard.empty());
    // The dispatcher was given addresses of locals that die before run does, so they have to be
    // taken out before the test returns.
    td->removeDelegate(&top);
    td->removeDelegate(&first);
}

TEST(Director, BackKeyReachesEveryKeypadEnabledLayer) {
    testsupport::Headless run;
    Director& d = run.director();
    SceneWithLayer s = makeScene(false, true);
    auto* nested = createNode<InputLayer>();
    auto* deaf = createNode<InputLayer>();
    s.layer->addChild(nested);
    s.layer->addChild(deaf);
    nested->setKeypadEnabled(true);
    d.runWithScene(s.scene);
    run.back();
    run.back();
    EXPECT_EQ(s.layer->heard.size(), 2u);
    EXPECT_EQ(nested->heard.size(), 2u);
    EXPECT_TRUE(deaf->heard.empty());

    // A layer that leaves the scene no longer hears it, even when it is still alive.
    nested->retain();
    // The extra reference keeps nested alive after its parent lets go, so the count stays readable
    // and the test shows that leaving the scene, not destruction, ends delivery.
    nested->removeFromParent();
    run.back();
    EXPECT_EQ(nested->heard.size(), 2u);
    nested->release();
}

// Logs each step before passing it on to the base class, so a line marks the start of the step.
// The log pointer must be set before the layer enters a scene, because the methods use it
// unchecked.
struct LifeLog : Layer {
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        log->push_back(getName() + " enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log->push_back(getName() + " entered");
        Layer::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log->push_back(getName() + " leaving");
        Layer::onExitTransitionDidStart();
    }
    void onExit() override {
        log->push_back(getName() + " exit");
        Layer::onExit();
    }
    void cleanup() override {
        log->push_back(getName() + " cleanup");
        Layer::cleanup();
    }
};

TEST(Director, TransitionHoldsBothScenesAndBlocksInputUntilItFinishes) {
    std::vector<std::string> life;  // outlives the run: the layers log while they leave
    testsupport::Headless run;
    Director& d = run.director();
    const std::size_t baseline = Ref::liveCount();
    // Each call makes three counted objects: the scene, the logging layer and the input layer.
    // That is the baseline + 3 expected once only the incoming scene is left.
    auto makeLife = [&](const char* name) {
        SceneWithLayer s{Scene::create(), createNode<InputLayer>()};
        auto* l = createNode<LifeLog>();
        l->setName(name);
        l->log = &life;
        s.scene->addChild(l);
        s.scene->addChild(s.layer);
        s.layer->setTouchEnabled(true);
        s.layer->setKeypadEnabled(true);
        return s;
    };
    SceneWithLayer out = makeLife("out");
    d.runWithScene(out.scene);
    run.frame();
    SceneWithLayer in = makeLife("in");
    auto* transition = makeTransition(1.0f, in.scene);
    EXPECT_EQ(transition->getOutScene(), out.scene);
    d.replaceScene(transition);
    // Drops the lines from out's own start, so that the next check sees only what the transition
    // causes.
    life.clear();
    run.frame();
    EXPECT_TRUE(d.isTransitionRunning());
    // The incoming scene has entered but not been told that it is fully shown, and the outgoing
    // one is leaving but has not exited: both are running at this point.
    EXPECT_EQ(life, (std::vector<std::string>{"out leaving", "in enter"}));
    EXPECT_FALSE(in.scene->isVisible());

    run.tap(Vec2(500, 500));
    run.back();
    // Passes the swap at 0.5 but not the finish at 1.0, so input is tried in both halves of the
    // transition.
    run.advance(0.6f);
    EXPECT_TRUE(in.scene->isVisible());
    EXPECT_FALSE(out.scene->isVisible());
    run.tap(Vec2(500, 500));
    EXPECT_TRUE(out.layer->heard.empty());
    EXPECT_TRUE(in.layer->heard.empty());
    run.touchDown(3, Vec2(10, 10));  // begins during the transition, ends after it

    life.clear();
    run.advance(0.5f);
    EXPECT_EQ(d.getRunningScene(), in.scene);
    // Out exits before in is told that it is fully shown, and out's clean-up comes last, once the
    // new scene is in place.
    EXPECT_EQ(life, (std::vector<std::string>{"out exit", "in entered", "out cleanup"}));
    EXPECT_EQ(Ref::liveCount(), baseline + 3) << "transition and outgoing scene are freed";
    run.touchUp(3, Vec2(10, 10));  // never seen beginning: not delivered
    run.tap(Vec2(500, 500));
    run.back();
    EXPECT_EQ(in.layer->heard, (std::vector<std::string>{"began 0 (500,500)", "ended 0 (500,500)", "back"}));
}

TEST(Director, ATransitionReplacedBeforeItStartsLeavesTheRunningSceneAlone) {
    testsupport::Headless run;
    Director& d = run.director();
    SceneWithLayer home = makeScene();
    d.runWithScene(home.scene);
    run.frame();
    const std::size_t baseline = Ref::liveCount();
    SceneWithLayer dropped = makeScene();
    // Both transitions take home as their outgoing scene. The first never starts, so dropping it
    // must not make home exit, as the second still needs home running.
    d.replaceScene(makeTransition(1.0f, dropped.scene));
    SceneWithLayer kept = makeScene();
    d.replaceScene(makeTransition(1.0f, kept.scene));
    run.frame();
    EXPECT_TRUE(home.scene->isRunning());
    EXPECT_TRUE(kept.scene->isRunning());
    run.advance(1.1f);
    EXPECT_EQ(d.getRunningScene(), kept.scene);
    EXPECT_EQ(Ref::liveCount(), baseline) << "kept replaces home one for one";
}

TEST(Director, PauseStopsTimeButNotDrawing) {
    testsupport::Headless run;
    Director& d = run.director();
    engine::NullRenderer renderer;
    d.setRenderer(&renderer);
    SceneWithLayer s = makeScene();
    int ticks = 0;
    s.layer->schedule(
        "t", [&](float) { ++ticks; }, 0);
    d.runWithScene(s.scene);
    run.frames(3);
    d.pause();
    run.frames(3);
    EXPECT_TRUE(d.isPaused());
    // A timer with interval 0 fires once a frame. The three paused frames add no ticks, yet the
    // renderer counts all six, so the picture is still drawn.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(renderer.framesBegun, 6);
    EXPECT_EQ(renderer.framesEnded, 6);
    d.resume();
    run.frame();
    EXPECT_EQ(ticks, 4);
}

}  // namespace

namespace {

TEST(Director, AReplacementDuringATransitionEndsBothOfItsScenes) {
    testsupport::Headless run;
    Director& d = run.director();
    SceneWithLayer home = makeScene();
    d.runWithScene(home.scene);
    run.frame();
    const std::size_t baseline = Ref::liveCount();
    SceneWithLayer abandoned = makeScene();
    abandoned.layer->schedule(
        "t", [](float) {}, 0);
    abandoned.layer->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    d.replaceScene(makeTransition(1.0f, abandoned.scene));
    // At 0.3 the swap at 0.5 is still ahead, but the incoming scene has already entered, so its
    // timer and action are live and need to be cleaned up with it.
    run.advance(0.3f);
    ASSERT_TRUE(abandoned.layer->isRunning());

    SceneWithLayer target = makeScene();
    d.replaceScene(target.scene);
    run.frame();
    EXPECT_EQ(d.getRunningScene(), target.scene);
    EXPECT_TRUE(target.layer->isRunning());
    EXPECT_EQ(d.getActionManager()->runningActionCount(), 0);
    // Zero also covers the transition's own swap and finish timers; either one firing later would
    // act on scenes that are already freed.
    EXPECT_EQ(d.getScheduler()->entryCount(), 0);
    EXPECT_EQ(Ref::liveCount(), baseline) << "target replaced home; transition and its scenes are gone";
    // Input was blocked during the transition; abandoning it must lift the block, or the new scene
    // would stay deaf.
    run.back();
    EXPECT_EQ(target.layer->heard, (std::vector<std::string>{"back"}));
}

}  // namespace

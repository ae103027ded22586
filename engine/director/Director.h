// The director: one running scene, the frame loop, the view, the scheduler, the action manager and
// input delivery.
//
// mainLoop(dt) runs in a fixed order: apply a pending scene change, tick the scheduler (per-frame
// updates, then timers), advance the actions, draw the running scene (when a renderer is set, after
// letting the texture cache make the drawable copies of newly decoded pictures; without one the
// scene is still visited so transforms stay current), drain the autorelease pool. In the frame a
// scene change completes (the old scene, or the transition holding it, has gone), the pictures and
// sounds that nothing holds any more are then freed (TextureCache::removeUnusedTextures,
// AudioEngine::unloadUnusedEffects). While paused, timers and actions stand still and drawing goes on.
//
// Module manual (engine/director):
//  - Scene life cycle. runWithScene starts the first scene at once; replaceScene swaps at the start
//    of the next frame (the last call before then wins; a dropped scene is cleaned up unentered).
//    The old scene hears onExitTransitionDidStart, onExit and cleanup, then is released, so after
//    that frame's pool drain every node only it owned is gone. A node's schedules and actions are
//    paused while it is outside a running scene and run from its onEnter on.
//  - Transitions (TransitionScene.h) hold both scenes while an effect plays; input is off while one
//    is the running scene.
//  - Input. The host reports touches in window pixels; the view turns them into design points.
//    Targeted delegates (menus) may claim single touches; every touch-enabled Layer in the scene
//    gets the rest as a set (TouchDispatcher.h). The back key goes to every keypad-enabled Layer.
//  - Time. Scheduler.h states how intervals, delays and repeats count; everything runs on virtual
//    time given to mainLoop, so tests (tests/support/Headless.h) run frames without sleeping.
//  - purge() returns the director to a blank state between tests; the view's settings stay.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/director/KeypadDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Touch.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/render/View.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;

class Director {
public:
    // The process-wide director (created on first use, never destroyed).
    static Director* getInstance();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() { return &keypadDispatcher_; }
    View* getView() { return &view_; }

    // The renderer scenes are drawn with (not owned); null draws nothing.
    // The renderer maps design points through this Director's view.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    // Colour the frame is cleared to.
    void setClearColor(Color4B color) { clearColor_ = color; }

    // The design size, in design units.
    Size getWinSize() const { return view_.getDesignResolutionSize(); }
    // The part of the design space that is on screen: all of it under both policies.
    Size getVisibleSize() const { return view_.getDesignResolutionSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // The frame size, in pixels.
    Size getWinSizeInPixels() const { return view_.getFrameSize(); }
    // Window pixel (top-left origin) to design point (bottom-left origin), and back.
    Vec2 convertToGL(Vec2 windowPixel) const { return view_.convertToGL(windowPixel); }
    Vec2 convertToUI(Vec2 designPoint) const { return view_.convertToWindow(designPoint); }

    // Starts the first scene at once (retained). With a scene already running it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Makes scene (retained) the running one at the start of the next frame; the old scene leaves,
    // is cleaned up and released. Called again before then, the last scene wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting to replace the running one at the next frame, or null.
    Scene* getNextScene() const { return nextScene_; }
    // True while the running scene is a transition.
    bool isTransitionRunning() const;

    // Stops timers and actions; drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Seconds per frame the host should aim for (1/60 by default); the host passes dt to mainLoop.
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }

    // Runs one frame of dt seconds.
    void mainLoop(float dt);
    // Frames run since the start (or the last purge).
    unsigned getTotalFrames() const { return totalFrames_; }

    // Touch input from the host in window pixels (top-left origin). Ignored while a transition runs.
    // A began for a finger that is still down first cancels the stale touch.
    void handleTouchesBegin(const std::vector<TouchInput>& touches);
    void handleTouchesMove(const std::vector<TouchInput>& touches);
    void handleTouchesEnd(const std::vector<TouchInput>& touches);
    void handleTouchesCancel(const std::vector<TouchInput>& touches);
    // The back key: every keypad-enabled layer hears it. Ignored while a transition runs.
    void handleBackKey();

    // Drops the scenes, schedules, actions, touches and input registrations; the view stays.
    void purge();

private:
    Director();
    ~Director();

    // Swaps in the next scene; true when the old one has left for good (no transition holds it).
    bool applyNextScene();
    void endTouches(const std::vector<TouchInput>& touches, TouchDispatcher::Phase phase);

    Scheduler scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    View view_;
    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool paused_ = false;
    float animationInterval_ = 1.0f / 60;
    unsigned totalFrames_ = 0;
    std::unordered_map<int, Touch*> touches_;
    std::vector<Touch*> touchScratch_;
};

}  // namespace engine

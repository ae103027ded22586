#include "engine/director/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    if (renderer_) renderer_->setView(&view_);
}

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still find their director.
    static Director* director = new Director();
    return director;
}

Director::Director() : actionManager_(std::make_unique<ActionManager>()) {}

Director::~Director() = default;

bool Director::isTransitionRunning() const {
    return dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "runWithScene with a null scene");
    if (!scene) return;
    if (runningScene_) {
        ENGINE_ASSERT(false, "runWithScene while a scene is running; replacing it instead");
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "replaceScene with a null scene");
    if (!scene || scene == nextScene_) return;
    scene->retain();
    if (Scene* dropped = nextScene_) {
        // Never entered: clean it so that actions retaining its nodes let them go.
        nextScene_ = scene;
        dropped->cleanup();
        dropped->release();
        return;
    }
    nextScene_ = scene;
}

bool Director::applyNextScene() {
    Scene* old = runningScene_;
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    runningScene_ = next;
    if (old && old != next) {
        // A transition keeps the outgoing scene entered until it finishes.
        if (!dynamic_cast<TransitionScene*>(next) || !old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
    }
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (old) old->release();
    return old && old != next && !dynamic_cast<TransitionScene*>(next);
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::setAnimationInterval(float seconds) {
    ENGINE_ASSERT(seconds > 0, "animation interval must be positive");
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::mainLoop(float dt) {
    const bool sceneChanges = nextScene_ != nullptr;  // a transition starting or ending included
    const bool sceneLeft = sceneChanges && applyNextScene();
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_->update(dt);
    }
    Node::resetDrawOrder();
    if (renderer_) {
        // A frame that has built a new scene (a change asked for during its updates) or enters
        // one has done enough: what waits to be made for drawing is made from the next frames on,
        // unless it is drawn at once.
        if (!sceneChanges && !nextScene_) TextureCache::getInstance().prepareForDrawing(*renderer_);
        renderer_->beginFrame(clearColor_);
    }
    if (runningScene_) runningScene_->visit(renderer_, AffineTransform::identity());
    if (renderer_) renderer_->endFrame();
    ++totalFrames_;
    AutoreleasePool::instance().drain();
    if (sceneLeft) {
        TextureCache::getInstance().removeUnusedTextures();
        if (AudioEngine* audio = AudioEngine::existingInstance()) audio->unloadUnusedEffects();
    }
}

void Director::handleTouchesBegin(const std::vector<TouchInput>& touches) {
    // A finger reported down again without having been lifted (an end lost by the host) cancels
    // the stale touch, so that the id does not stay stuck.
    std::vector<TouchInput> stale;
    for (const TouchInput& in : touches) {
        auto it = touches_.find(in.id);
        if (it != touches_.end())
            stale.push_back({in.id, it->second->getLocationInView().x, it->second->getLocationInView().y});
    }
    if (!stale.empty()) endTouches(stale, TouchDispatcher::Phase::Cancelled);
    touchScratch_.clear();
    // A touch that begins during a transition is not followed at all, so no layer later sees it
    // move or end without having seen it begin.
    if (isTransitionRunning()) return;
    for (const TouchInput& in : touches) {
        if (touches_.count(in.id)) continue;  // the same id twice in one event
        Touch* touch = new Touch();
        Vec2 pixel(in.x, in.y);
        touch->begin(in.id, pixel, view_.convertToGL(pixel));
        touches_[in.id] = touch;
        touchScratch_.push_back(touch);
    }
    if (!isTransitionRunning()) touchDispatcher_.dispatch(TouchDispatcher::Phase::Began, touchScratch_);
}

void Director::handleTouchesMove(const std::vector<TouchInput>& touches) {
    touchScratch_.clear();
    for (const TouchInput& in : touches) {
        auto it = touches_.find(in.id);
        if (it == touches_.end()) continue;
        Vec2 pixel(in.x, in.y);
        it->second->moveTo(pixel, view_.convertToGL(pixel));
        touchScratch_.push_back(it->second);
    }
    if (!isTransitionRunning()) touchDispatcher_.dispatch(TouchDispatcher::Phase::Moved, touchScratch_);
}

void Director::endTouches(const std::vector<TouchInput>& touches, TouchDispatcher::Phase phase) {
    std::vector<Touch*> ended;
    for (const TouchInput& in : touches) {
        auto it = touches_.find(in.id);
        if (it == touches_.end()) continue;
        Vec2 pixel(in.x, in.y);
        it->second->moveTo(pixel, view_.convertToGL(pixel));
        ended.push_back(it->second);
        touches_.erase(it);
    }
    if (!isTransitionRunning()) touchDispatcher_.dispatch(phase, ended);
    for (Touch* t : ended) {
        touchDispatcher_.forgetTouch(t);
        t->release();
    }
}

void Director::handleTouchesEnd(const std::vector<TouchInput>& touches) {
    endTouches(touches, TouchDispatcher::Phase::Ended);
}

void Director::handleTouchesCancel(const std::vector<TouchInput>& touches) {
    endTouches(touches, TouchDispatcher::Phase::Cancelled);
}

void Director::handleBackKey() {
    // A back key during a transition would start a second transition out of the first one.
    if (isTransitionRunning()) return;
    keypadDispatcher_.dispatchBackKey();
}

void Director::purge() {
    if (Scene* next = nextScene_) {
        nextScene_ = nullptr;
        next->cleanup();
        next->release();
    }
    if (Scene* running = runningScene_) {
        runningScene_ = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    // A fresh action manager releases whatever the old one still held (actions on orphan nodes).
    actionManager_ = std::make_unique<ActionManager>();
    scheduler_.unscheduleAll();
    touchDispatcher_.clear();
    keypadDispatcher_.clear();
    for (auto& [id, touch] : touches_) touch->release();
    touches_.clear();
    paused_ = false;
    totalFrames_ = 0;
    scheduler_.setTimeScale(1);
}

}  // namespace engine

/*
 * Runs two scenes side by side for the length of an effect and keeps their enter, exit and cleanup
 * calls balanced. Both are retained from initWithDuration until destruction. finish asks the
 * director to run the incoming scene; onExit and cleanup then compare the running scene with
 * inScene_ to tell a normal handover from a transition that was itself replaced.
 */
#include "engine/director/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* t = new TransitionScene();
    if (!t->initWithDuration(duration, incoming)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

TransitionScene::TransitionScene() = default;

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    ENGINE_ASSERT(incoming != nullptr, "transition without an incoming scene");
    if (!incoming || !Scene::init()) return false;
    Scene* outgoing = Director::getInstance()->getRunningScene();
    ENGINE_ASSERT(incoming != outgoing, "transition into the running scene");
    if (incoming == outgoing) return false;
    duration_ = duration < 0 ? 0 : duration;
    inScene_ = incoming;
    inScene_->retain();
    outScene_ = outgoing;
    // Null when no scene is running yet, hence the checks on outScene_ throughout.
    if (outScene_) outScene_->retain();
    return true;
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    // Undoes what an effect may have done to the incoming scene. Only visibility, position, scale
    // and rotation are reset; a subclass that changes anything else must restore it.
    inScene_->setVisible(true);
    inScene_->setPosition(Vec2());
    inScene_->setScale(1);
    inScene_->setRotation(0);
    if (outScene_) outScene_->setVisible(false);
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    started_ = true;
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // A transition that was not entered has sent the two scenes nothing, so there is nothing to
    // balance.
    if (!started_) return;
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // The outgoing scene is drawn again if the game ever runs it anew.
    if (outScene_) outScene_->setVisible(true);
    // The incoming scene was entered in onEnter, so after a handover it only needs to hear that
    // the transition is over.
    if (Director::getInstance()->getRunningScene() == inScene_) {
        inScene_->onEnterTransitionDidFinish();
    } else if (inScene_->isRunning()) {
        // Replaced by something else before it finished: the incoming scene leaves as well.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    bool inTakesOver = Director::getInstance()->getRunningScene() == inScene_;
    // Without started_ the outgoing scene was not taken over by this transition, so its schedules
    // and actions must be left alone.
    if (started_ && outScene_) outScene_->cleanup();
    if (!inTakesOver) inScene_->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // The two scenes are placed like children and need the combined transform; the base visit
    // takes the parent's, as this method does.
    visitScenes(renderer, parentToWorld * nodeToParentTransform());
    Scene::visit(renderer, parentToWorld);
}

void TransitionScene::visitScenes(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (outScene_) outScene_->visit(renderer, nodeToWorld);
    inScene_->visit(renderer, nodeToWorld);
}

}  // namespace engine

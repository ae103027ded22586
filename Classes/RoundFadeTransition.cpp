/*
 * Covers a scene change with one scaled sprite whose action sequence also drives the swap. Each
 * step starts when the previous one ends, so the scenes change places while the iris is at its
 * smallest, and finish() runs after it has grown back.
 */
#include "Classes/RoundFadeTransition.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kOpenScale = 17.0f;
constexpr float kClosedScale = 1.0f;
constexpr int kIrisZ = 2;
}  // namespace

RoundFadeTransition* RoundFadeTransition::create(float seconds, engine::Scene* scene, engine::Color3B color) {
    auto* transition = new RoundFadeTransition();
    if (!transition->initWithDuration(seconds, scene)) {
        // The new object holds one reference, so release() destroys it here; on success
        // autorelease() hands that reference to the pool.
        transition->release();
        return nullptr;
    }
    transition->color_ = color;
    transition->autorelease();
    return transition;
}

void RoundFadeTransition::onEnter() {
    engine::TransitionScene::onEnter();
    inScene_->setVisible(false);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* iris = engine::Sprite::create(kIrisPicture);
    iris->setPosition(win.width / 2, win.height / 2);
    iris->setScale(kOpenScale);
    addChild(iris, kIrisZ, kIrisTag);

    // Each leg takes half the duration: 1.5 s gives 0.75 s closing and 0.75 s opening.
    const float half = duration_ / 2;
    iris->runAction(engine::Sequence::create(
        engine::ScaleTo::create(half, kClosedScale), engine::CallFunc::create([this] { hideOutShowIn(); }),
        engine::ScaleTo::create(half, kOpenScale), engine::CallFunc::create([this] { finish(); })));
}

void RoundFadeTransition::onExit() {
    engine::TransitionScene::onExit();
    removeChildByTag(kIrisTag, false);
}

/*
 * Computes the layout factors from the current screen size, fits layers to the share the host
 * reports, and carries out scene changes. The host's share arrives through two globals,
 * ScalePixels and IsScaleWithAnimation: the flag marks a new value and the fit functions consume
 * it. Scene changes end in replaceScene, which drops a request while a transition runs.
 */
#include "Classes/SceneFrame.h"

#include "Classes/ActivityTable.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/SceneRegistry.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr float kFitSeconds = 0.5f;
constexpr float kLiftUnits = 70.0f;
}  // namespace

// The longer side is measured against 1024 and the shorter against 768. A 480 x 320 screen gives
// 480 / 1024 = 0.469 here and 320 / 768 = 0.417 in layoutPosY, so SCALE_AVG is about 0.443.
float layoutPosX() {
    const engine::Size s = My_ScreenSize;
    return s.width / (s.width < s.height ? 768.0f : 1024.0f);
}

float layoutPosY() {
    const engine::Size s = My_ScreenSize;
    return s.height / (s.width > s.height ? 768.0f : 1024.0f);
}

float layoutScaleAvg() {
    return (layoutPosX() + layoutPosY()) / 2.0f;
}

namespace {
// The y scale for the current banner share; the float is compared with 0.99 in double precision.
float fitScale() {
    return ScalePixels.load() / 100.0f;
}
// A share of 99 becomes the float just above 0.99, so it is not lifted; 98 is the first whole
// share that is.
bool needsLift(float s) {
    return static_cast<double>(s) < 0.99;
}
}  // namespace

// The flag is cleared before the share is read, so a share the host reports in between is not
// lost: it raises the flag again and is animated to on the next frame.
void applyVerticalFit(engine::Node* layer, VerticalFit fit) {
    IsScaleWithAnimation = false;
    const float s = fitScale();
    layer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    layer->setScaleY(s);
    if (fit == VerticalFit::BottomLift) layer->setPositionY(needsLift(s) ? kLiftUnits * POSY : 0.0f);
}

void animateVerticalFit(engine::Node* layer, VerticalFit fit) {
    // exchange reads and clears the flag in one step, so one report starts one animation and later
    // frames return here until the host raises the flag again.
    if (!IsScaleWithAnimation.exchange(false)) return;
    const float s = fitScale();
    layer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    if (fit == VerticalFit::BottomLift) {
        const engine::Vec2 to(0.0f, needsLift(s) ? kLiftUnits * POSY : 0.0f);
        layer->runAction(engine::MoveTo::create(kFitSeconds, to));
    }
    layer->runAction(engine::ScaleTo::create(kFitSeconds, 1.0f, s));
}

engine::ActionInterval* pressPulse(float factor, float seconds) {
    // Both legs scale to absolute values, so a node that had some other scale is left at SCALE_AVG
    // afterwards.
    const float base = SCALE_AVG;
    return engine::Sequence::create(engine::ScaleTo::create(seconds, factor * base),
                                    engine::ScaleTo::create(seconds, base));
}

engine::ActionInterval* pressPulseXY(float factor, float seconds) {
    return engine::Sequence::create(engine::ScaleTo::create(seconds, factor * POSX, factor * POSY),
                                    engine::ScaleTo::create(seconds, POSX, POSY));
}

void runPressPulse(engine::Node* node, const char* sound) {
    if (sound) engine::AudioEngine::getInstance()->playEffect(sound);
    node->runAction(pressPulse());
}

void closeToSelection(engine::Node* button, float seconds, engine::Color3B color) {
    auto* audio = engine::AudioEngine::getInstance();
    // Effects are stopped before the click is played; the other way round the click would be cut
    // off too.
    audio->stopAllEffects();
    audio->playEffect("Other button.mp3");
    button->runAction(pressPulseXY());
    replaceSceneByName("LevelScreen", seconds, color);
}

bool sceneChangeUnderWay() {
    return engine::Director::getInstance()->isTransitionRunning();
}

void replaceScene(engine::Scene* next, float seconds, engine::Color3B color) {
    if (!next) {
        engine::log("replaceScene: no scene to show");
        return;
    }
    if (sceneChangeUnderWay()) {
        engine::log("replaceScene: a scene change is already under way");
        return;
    }
    auto* director = engine::Director::getInstance();
    if (seconds > 0)
        director->replaceScene(RoundFadeTransition::create(seconds, next, color));
    else
        director->replaceScene(next);
}

void choosePictureGroup(const std::type_info& sceneClass) {
    // Activity number 0 selects the empty group name; number 3 selects "activity3".
    const int activity = activityNumber(SceneRegistry::className(sceneClass));
    engine::TextureCache::getInstance().setPictureGroup(activity ? "activity" + std::to_string(activity)
                                                                 : std::string());
}

bool replaceSceneByName(const std::string& className, float seconds, engine::Color3B color) {
    // replaceScene makes the same check, but by then create() would already have built the scene.
    // Testing first avoids that work and lets the caller learn from false that nothing was
    // started.
    if (sceneChangeUnderWay()) {
        engine::log("replaceScene: a scene change is already under way");
        return false;
    }
    engine::Scene* next = SceneRegistry::create(className);
    if (!next) {
        engine::log("%s is not available", className.c_str());
        return false;
    }
    replaceScene(next, seconds, color);
    return true;
}

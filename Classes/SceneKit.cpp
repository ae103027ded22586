/*
 * Small building blocks that scenes call while building themselves and from their touch handlers.
 * Placement goes through design(), so nodes follow the layout factors; touches go through
 * firstTouchIn and then hitTest, which expects a point in the space of the node's parent. The
 * sound switches keep their state in the globals music and effect, and the pictures and volumes
 * are derived from those.
 */
#include "Classes/SceneKit.h"

#include "Classes/SettingPanel.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/director/Touch.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {
constexpr int kWideShift = 44;
constexpr float kInviteFactor = 0.9f;
constexpr float kInviteSeconds = 0.2f;
// Lower than 10000 because parked positions may be scaled: on a 480 x 320 screen design(10000,
// 10000) is about (4688, 4167), which still counts as parked.
constexpr float kParkedFrom = 4000;
}  // namespace

engine::Vec2 design(float x, float y) {
    return engine::Vec2(x * POSX, y * POSY);
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

void shiftForWideFrame(engine::Node* layer) {
    if (!isIphone5) return;
    I5_Height = kWideShift;
    // The shift is added to the current position, so a second call would move the layer by 88 in
    // total.
    layer->setPositionX(layer->getPositionX() + I5_Height);
}

void park(engine::Node* node) {
    node->setPosition(kParked);
}

bool isParked(const engine::Node* node) {
    const engine::Vec2 at = node->getPosition();
    return at.x >= kParkedFrom && at.y >= kParkedFrom;
}

std::optional<engine::Vec2> firstTouchIn(const engine::Node* node,
                                         const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return std::nullopt;
    return node->convertToNodeSpace(touches.front()->getLocation());
}

bool hitTest(const engine::Node* node, engine::Vec2 point) {
    if (!node || !node->isVisible() || isParked(node)) return false;
    // At scale 0 the bounding box collapses to a line or a point, which could still contain a
    // touch because edges count as inside.
    if (node->getScaleX() == 0 || node->getScaleY() == 0) return false;
    return node->boundingBox().containsPoint(point);
}

engine::Action* invitePulse() {
    // The action has no end of its own; it runs until the node's actions are stopped, as
    // SettingPanel does when the next button is pressed.
    return engine::RepeatForever::create(pressPulse(kInviteFactor, kInviteSeconds));
}

void inviteToNextActivity(SettingPanel* panel) {
    if (panel) panel->getNextButton()->runAction(invitePulse());
}

engine::ParticleSystem* addParticles(engine::Node* parent, const std::string& plist, engine::Vec2 at, int z) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(plist);
    particles->setName(plist);
    particles->setScale(POSX, POSY);
    particles->setPosition(at);
    parent->addChild(particles, z);
    return particles;
}

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

unsigned playGated(bool& gate, const std::string& file) {
    if (!gate) return 0;
    gate = false;
    return audio()->playEffect(file);
}

namespace {
void showSwitch(engine::Sprite* button, bool on, const char* onPicture, const char* offPicture) {
    button->setTexture(on ? onPicture : offPicture);
}
}  // namespace

void showSoundSwitches(const SoundSwitches& s) {
    showSwitch(s.musicButton, music == 1, s.musicOn, s.musicOff);
    audio()->setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    showSwitch(s.effectsButton, effect == 1, s.effectsOn, s.effectsOff);
    audio()->setEffectsVolume(effect == 1 ? 1.0f : 0.0f);
}

void switchMusic(const SoundSwitches& s) {
    // Only 1 counts as on, so any other value becomes 1 here and the next switch makes it 0.
    music = music == 1 ? 0 : 1;
    audio()->setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    showSwitch(s.musicButton, music == 1, s.musicOn, s.musicOff);
}

void switchEffects(const SoundSwitches& s) {
    effect = effect == 1 ? 0 : 1;
    audio()->setEffectsVolume(effect == 1 ? 1.0f : 0.0f);
    showSwitch(s.effectsButton, effect == 1, s.effectsOn, s.effectsOff);
}

int randomBelow(int n) {
    // Guards the modulo: n = 0 would divide by zero, and a negative n would turn into a huge
    // unsigned number. Otherwise the result lies in 0 to n - 1; a raw value of 7 with n = 3 gives
    // 1.
    if (n <= 0) return 0;
    return static_cast<int>(engine::random32() % static_cast<uint32_t>(n));
}

const char* randomOf(std::initializer_list<const char*> choices) {
    // With an empty list randomBelow returns 0, and index 0 would read past the end.
    if (choices.size() == 0) return "";
    return choices.begin()[randomBelow(static_cast<int>(choices.size()))];
}

engine::SkeletonNode* makeSkeleton(const std::string& name, const std::string& animation, float timeScale) {
    engine::SkeletonNode* node = engine::SkeletonNode::create(name + ".json", name + ".atlas", 1);
    node->setAnimation(0, animation, true);
    node->setToSetupPose();
    node->setTimeScale(timeScale);
    return node;
}

void playOnceThen(engine::SkeletonNode* node, const std::string& once, const std::string& loop) {
    node->setToSetupPose();
    // makeSkeleton leaves an endless loop on track 0. Clearing it first lets `once` start straight
    // away instead of queueing behind that loop; `loop` then follows because it is queued on the
    // same track.
    node->clearTrack(0);
    node->addAnimation(0, once, false);
    node->addAnimation(0, loop, true);
}

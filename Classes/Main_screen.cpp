/*
 * Builds the home scene, animates it and turns taps into sounds, switches and the move to the
 * level screen. The order in init matters: the language is read first because the title picture
 * depends on it, and the content exists before the switches and the bear's timer use its nodes.
 * Nearly all nodes hang in one container, so a single move of it pans the view. Touches are off at
 * the start and are tested in the container's space. The bear and title flags act as gates: a tap
 * closes one and a one-shot timer opens it again.
 */
#include "Classes/Main_screen.h"

#include <string>

#include "Classes/LevelScreen.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {
constexpr int kSoundTag = 100;
constexpr int kMicTag = 101;
constexpr int kDefaultLanguage = 10;
constexpr float kMusicDelay = 0.5f;
constexpr float kPanDelay = 3.0f;
constexpr float kTitleVoiceDelay = 3.5f;
// Counted from the start of the voice, not its end: 3.5 + 2.5 opens the title gate 6.0 s into the
// scene. A tap on the title closes it for the shorter 2.2 s.
constexpr float kTitleGateAfterVoice = 2.5f;
constexpr float kTitleGateAfterTap = 2.2f;
constexpr float kBearGateAfterTap = 0.92f;
// The mic and music buttons set off at 4.5 s and land at 5.5 s, so touches, on from 4.8 s, can
// already find them in flight.
constexpr float kButtonsArrive = 4.5f;
constexpr float kTouchesOn = 4.8f;
constexpr float kExpressionInterval = 4.0f;
constexpr float kTransitionSeconds = 1.5f;
constexpr float kSkeletonTimeScale = 0.8f;

constexpr const char* kMusicFile = "main_screen_BG_music.mp3";
constexpr const char* kTitleVoice = "tumbleroo.mp3";
constexpr const char* kSoundOn = "Main_screen_SOund-on.png";
constexpr const char* kSoundOff = "Main_screen_SOund_off.png";
constexpr const char* kMicOn = "Main_screen_Mic.png";
constexpr const char* kMicOff = "Main_screen_Mic-off.png";

// Rotate-to each angle in turn, `seconds` each, forever.
Action* swingForever(std::initializer_list<float> angles, float seconds, float delay = 0) {
    std::vector<FiniteTimeAction*> steps;
    // The delay belongs to the repeated sequence, so it is a pause in every round, not one wait at
    // the start. The mic's four angles at 0.5 s with a 0.5 s delay give a round of 2.5 s.
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    for (float a : angles) steps.push_back(RotateTo::create(seconds, a));
    return RepeatForever::create(Sequence::create(steps));
}

// Two spawns of 0.4 s: down to 0.8 with a turn to `angle`, back to full size turning to `endAngle`.
Action* spinPulse(float angle, float endAngle = 0) {
    const float s = SCALE_AVG;
    return Sequence::create(Spawn::create(ScaleTo::create(0.4f, 0.8f * s), RotateTo::create(0.4f, angle)),
                            Spawn::create(ScaleTo::create(0.4f, s), RotateTo::create(0.4f, endAngle)));
}
}  // namespace

bool Main_screen::init() {
    if (!Layer::init()) return false;

    readLanguage();
    demoClass::My_LanguageCodeIs(10);

    bearTapAllowed_ = true;
    setKeypadEnabled(true);
    setTouchEnabled(false);

    demoClass::ZUKPromotion_ShowHomeScreenPopup(true);
    demoClass::ZUKPromotion_ShowMoreButton();

    buildContent();

    scheduleOnce(&Main_screen::setDelayMusic, kMusicDelay);
    // Closed until play_title has spoken, so that a tap cannot start the voice a second time over
    // the opening one.
    titleTapAllowed_ = false;
    scheduleOnce(&Main_screen::play_title, kTitleVoiceDelay);

    // The wide layout moves the whole layer right. The apple and the tree subtract the same
    // I5_Width from their x, which cancels this shift and keeps them near the left edge.
    if (isIphone5) setPositionX(getPositionX() + I5_Width);

    // Must follow buildContent: soundSwitches copies the pointers sound_ and mic_, which are null
    // before it.
    showSoundSwitches(soundSwitches());

    schedule(&Main_screen::bear_expression, kExpressionInterval);
    scheduleOnce(&Main_screen::touchEnable, kTouchesOn);

    startVerticalFit();
    return true;
}

void Main_screen::readLanguage() {
    UserDefault* settings = UserDefault::getInstance();
    // The flag decides alone: while it is false a stored MyMultiLanguageID is not even read, and
    // the default language is used.
    if (settings->getBoolForKey("IsLocalAppLanguage")) {
        LanguageID = settings->getIntegerForKey("MyMultiLanguageID");
        log("LanguageID IsLocalAppLanguage true %d", LanguageID);
    } else {
        LanguageID = kDefaultLanguage;
        log("LanguageID IsLocalAppLanguage false %d", LanguageID);
    }
}

void Main_screen::buildContent() {
    container_ = Layer::create();
    addChild(container_, 1);
    buildGround();
    buildSky();
    // The view pans from the ground up to the sky and stays there.
    container_->runAction(
        Sequence::create(DelayTime::create(kPanDelay), MoveTo::create(2.0f, Vec2(0, -766 * POSY))));
}

void Main_screen::buildGround() {
    const float s = SCALE_AVG;

    background_ = Sprite::create(byFrame("Main_screen_Ipad.png", "Main_screen_Iphone.png"));
    background_->setPosition(design(512, 766));
    if (isIphone5)
        background_->setScale(1);
    else
        background_->setScale(POSX, POSY);
    container_->addChild(background_, 0);

    books_ = Sprite::create("Main_screen_Books.png");
    books_->setPosition(design(463, 256));
    books_->setScale(s);
    container_->addChild(books_, 1);

    character_ = makeSkeleton("Charector", "Idel_Jump_EB", kSkeletonTimeScale);
    character_->setPosition(design(440, -10));
    character_->setScale(s);
    container_->addChild(character_, 3);

    baby_ = makeSkeleton("Baby", "idle_EB", kSkeletonTimeScale);
    baby_->setPosition(design(620, 100));
    baby_->setScale(s);
    container_->addChild(baby_, 3);

    dog_ = makeSkeleton("dog", "idle", kSkeletonTimeScale);
    dog_->setPosition(design(150, 230));
    // The negative x scale mirrors the dog; the bear in buildSky is turned round in the same way.
    dog_->setScale(-0.4f * POSX, 0.4f * POSY);
    container_->addChild(dog_, 3);

    apple_ = Sprite::create("Main_screen_Apple.png");
    // Anchored at its top left corner, the apple swings from that point instead of turning about
    // its middle.
    apple_->setAnchorPoint(Vec2(0, 1));
    apple_->setPosition(110 * POSX - I5_Width, 680 * POSY);
    apple_->setScale(s);
    container_->addChild(apple_, 1);
    apple_->runAction(swingForever({-3, 0, 3, 0}, 0.5f));

    tree_ = Sprite::create("Mani_screen_Tree.png");
    const Vec2 treeAt(-40 * POSX - I5_Width, 830 * POSY);
    tree_->setPosition(treeAt);
    tree_->setScale(0.7f * s);
    container_->addChild(tree_, 1);
    // A sway of 4 design units, from x -40 to -44 and back. One round takes 0.5 + 0.4 + 0.4 = 1.3
    // s and ends exactly at treeAt, so the rounds do not drift.
    tree_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.4f, Vec2(-44 * POSX - I5_Width, treeAt.y)),
                         MoveTo::create(0.4f, treeAt))));

    ParticleSystem* leaves = ParticleSystem::create("Tree_Touch.plist");
    leaves->setPosition(design(50, 200));
    // As a child of the tree the leaves sway with it, and their position is in the tree's space,
    // not the container's.
    tree_->addChild(leaves, 2000);
}

void Main_screen::buildSky() {
    const float s = SCALE_AVG;

    mic_ = Sprite::create(kMicOn);
    mic_->setTag(kMicTag);
    mic_->setPosition(design(1270, 1154));
    mic_->setScale(s);
    container_->addChild(mic_, 2);
    mic_->runAction(Sequence::create(DelayTime::create(kButtonsArrive),
                                     EaseBounceInOut::create(MoveTo::create(1.0f, design(870, 1154)))));
    // Runs beside the move above without a clash, since one action changes only the rotation and
    // the other only the position.
    mic_->runAction(swingForever({-10, 0, 10, 0}, 0.5f, 0.5f));

    play_ = Sprite::create("Main_screen_Play.png");
    play_->setPosition(design(650, -1000));
    play_->setScale(s);
    container_->addChild(play_, 1);
    // The button waits far below the view. In the first round it rises to its place between 3.5 s
    // and 4 s; in later rounds it is already there, and the same MoveTo takes back the (1, 1) that
    // each JumpBy adds, so the hops never carry it away.
    play_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3.0f), JumpBy::create(0.5f, Vec2(1, 1), 8, 2),
                         EaseElasticInOut::create(MoveTo::create(0.5f, design(650, 1000))))));

    sound_ = Sprite::create(kSoundOn);
    sound_->setTag(kSoundTag);
    sound_->setPosition(design(1220, 1024));
    sound_->setScale(s);
    container_->addChild(sound_, 1);
    sound_->runAction(Sequence::create(DelayTime::create(kButtonsArrive),
                                       EaseBounceInOut::create(MoveTo::create(1.0f, design(820, 1024)))));
    sound_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.2f * s), ScaleTo::create(0.5f, s))));

    // A stored language without a title of its own shows the default one.
    std::string titleFile = "title" + std::to_string(LanguageID) + ".png";
    // For example, a stored 7 without title7.png shows title10.png. LanguageID itself stays 7, so
    // other readers still see the stored choice.
    if (LanguageID != kDefaultLanguage && !FileUtils::instance().isFileExist(titleFile)) {
        log("Main_screen: no %s, showing the title of language %d", titleFile.c_str(), kDefaultLanguage);
        titleFile = "title" + std::to_string(kDefaultLanguage) + ".png";
    }
    title_ = Sprite::create(titleFile);
    title_->setAnchorPoint(Vec2(0.5f, 1));
    title_->setPosition(design(638, 1680));
    title_->setScale(POSX, POSY);
    container_->addChild(title_, 1);
    // The title comes down from 5 s to 6 s and is at rest just when its tap gate first opens.
    // After the pan its top edge at 1580 lies at 1580 - 766 = 814 design units in the layer.
    title_->runAction(Sequence::create(DelayTime::create(5.0f), MoveTo::create(1.0f, design(638, 1580))));
    title_->runAction(swingForever({-3, 0, 3, 0}, 0.7f));

    bear_ = makeSkeleton("bear_main", "normal", kSkeletonTimeScale);
    bear_->setPosition(design(180, 1000));
    bear_->setScale(-POSX, POSY);
    container_->addChild(bear_, 3);

    playParticles_ = ParticleSystem::create("toolComplete.plist");
    playParticles_->setScale(s);
    container_->addChild(playParticles_, 5);
    // Created stopped, so nothing is emitted until pressPlay moves the system to the button and
    // restarts it.
    playParticles_->stopSystem();

    bird_ = Sprite::create("bird_ani_1.png");
    bird_->setPosition(design(1200, 500));
    bird_->setScale(0.7f * s);
    container_->addChild(bird_, 4);
    Animation* flap =
        Animation::createWithFiles({"bird_ani_2.png", "bird_ani_3.png", "bird_ani_4.png"}, 0.2f);
    bird_->runAction(RepeatForever::create(Animate::create(flap)));
    // The flight is a single crossing from right to left that leaves the bird outside at x -200;
    // only the flapping repeats.
    bird_->runAction(MoveTo::create(8.0f, design(-200, 1000)));
}

SoundSwitches Main_screen::soundSwitches() const {
    // One description of both buttons, shared by init and the two toggles, so the pictures for on
    // and off are paired in one place.
    return SoundSwitches{sound_, kSoundOn, kSoundOff, mic_, kMicOn, kMicOff};
}

void Main_screen::setDelayMusic(float) {
    audio()->playBackgroundMusic(kMusicFile, true);
}

void Main_screen::play_title(float) {
    audio()->playEffect(kTitleVoice);
    scheduleOnce(&Main_screen::title_sound_call, kTitleGateAfterVoice);
}

void Main_screen::title_sound_call(float) {
    titleTapAllowed_ = true;
}

void Main_screen::bear_sound_call(float) {
    bearTapAllowed_ = true;
}

void Main_screen::touchEnable(float) {
    setTouchEnabled(true);
}

void Main_screen::bear_expression(float) {
    int r = 0;
    // Draws again until the value differs from the last one, so no result comes twice in a row.
    // After a 2 only 1 or 3 can follow; the initial 0 equals no draw, so the first call accepts
    // whatever comes.
    do {
        r = randomBelow(3) + 1;
    } while (r == lastExpression_);
    // Stored before the early return below, so that a 3 counts as well and two rests cannot follow
    // each other.
    lastExpression_ = r;
    log("rnd=%d", r);

    const char* expression = r == 1 ? "animation _1" : r == 2 ? "animation_2" : nullptr;
    if (!expression) return;  // 3: the bear keeps what it is doing
    playOnceThen(bear_, expression, "normal");
}

bool Main_screen::updateTouchPoints(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return false;
    touchPoint_ = *point;
    // Dereferenced without a test because the call for the layer has just found a touch in the
    // same list. Both points therefore belong to the same finger.
    containerTouchPoint_ = *firstTouchIn(container_, touches);
    return true;
}

void Main_screen::touchesBegan(const std::vector<Touch*>& touches) {
    if (!updateTouchPoints(touches)) return;
    // The nodes are children of the container, which the pan has moved down by 766 design units.
    // Testing the layer's point against them would miss by that distance.
    const Vec2 p = containerTouchPoint_;

    // The bear does not end the handling: a tap on bear and title plays both.
    if (hitTest(bear_, p) && bearTapAllowed_) {
        audio()->playEffect("character tap.mp3");
        bearTapAllowed_ = false;
        scheduleOnce(&Main_screen::bear_sound_call, kBearGateAfterTap);
    }
    // The gate is part of the condition, so a tap on the title while it is closed does not return
    // here but goes on to the button tests.
    if (hitTest(title_, p) && titleTapAllowed_) {
        audio()->playEffect(kTitleVoice);
        titleTapAllowed_ = false;
        scheduleOnce(&Main_screen::title_sound_call, kTitleGateAfterTap);
        return;
    }
    if (hitTest(sound_, p)) {
        toggleMusic();
        return;
    }
    if (hitTest(mic_, p)) {
        toggleEffects();
        return;
    }
    if (hitTest(play_, p)) pressPlay();
}

void Main_screen::toggleMusic() {
    // Turns to 30 degrees while shrinking and then back to 0, in 0.8 s altogether.
    sound_->runAction(spinPulse(30));
    audio()->playEffect("Other button.mp3");
    switchMusic(soundSwitches());
}

void Main_screen::toggleEffects() {
    // The click sounds before the volume changes: switching off still clicks.
    audio()->playEffect("Other button.mp3");
    switchEffects(soundSwitches());
}

void Main_screen::pressPlay() {
    audio()->playEffect("particle 1.mp3");
    play_->runAction(spinPulse(360, 360));
    // Button and particles share the container as parent, so the position can be copied without
    // conversion.
    playParticles_->setPosition(play_->getPosition());
    playParticles_->resetSystem();
    replaceScene(LevelScreen::scene(), kTransitionSeconds);
    // The scene goes on living during the 1.5 s transition; with touches off, a second tap cannot
    // ask for another scene change.
    setTouchEnabled(false);
}

void Main_screen::touchesMoved(const std::vector<Touch*>& touches) {
    // Only keeps the stored points current; a finger that slides onto a button does not press it.
    updateTouchPoints(touches);
}

void Main_screen::touchesEnded(const std::vector<Touch*>& touches) {
    if (!updateTouchPoints(touches)) return;
    log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint_.x, touchPoint_.y);
}

void Main_screen::keyBackClicked() {
    Layer::keyBackClicked();
    demoClass::HostActivityGetInstance();
    audio()->stopAllEffects();
}

REGISTER_SCENE(Main_screen)

// The scene half of the candy activity: layout, the drifting candies, what the mouth does to them,
// the panel, completion and the voices.
#include "Classes/Phase3_candies.h"

#include <string>

#include "Classes/GameApp.h"
#include "Classes/Phase3_candies_rules.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/director/Touch.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr int kActivity = 3;
constexpr float kDriftSpeed = 950;  // a drift step lasts distance * 20 / 950 seconds
constexpr float kWideButtonScale = 0.85f;
constexpr Vec2 kPipeMouth{940, 565};   // where a collected candy comes out (design)
constexpr Vec2 kPanelEntry{940, 680};  // where it joins the row of silhouettes (design)
constexpr float kSuckedScale = 0.95f;
constexpr float kReplaySeconds = 4;

Vec2 silhouettePoint(int i) {
    // Slots are 100 design units apart: slot 1 is at x 150 and slot 9, the last one a game can
    // need, at x 950.
    return design(150.0f + 100.0f * static_cast<float>(i - 1), 680);
}

// Stretched to the layout factors (a background, a frame, a plate).
Sprite* addStretched(Node* parent, const std::string& picture, Vec2 at, int z) {
    Sprite* sprite = addSprite(parent, picture, at, z);
    sprite->setScale(POSX, POSY);
    return sprite;
}
}  // namespace

bool Phase3_candies::init() {
    if (!Layer::init()) return false;

    voiceGate_ = true;
    runningView = kActivity;
    stepNo = 1;
    scheduleOpeningVoice(this, &Phase3_candies::start_vocal);

    // The tube is simulated in metres of the full design space, so the layout is the full one too.
    GameApp::leaveSmallFrameMode();
    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    panelIndex_ = 1;
    collected_ = 0;
    visibleTargets_ = 0;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    buildBackdrop();
    // Both draws must come before the builders below: the panel makes required_ silhouettes of
    // targetKind_, and the candies are tagged against it. The sum runs from 4 to 9, and 9 is
    // kMaxRequired, the last index of silhouettes_.
    required_ = randomBelow(6) + 4;
    targetKind_ = static_cast<int>(random32() & 3) + 1;
    buildCounterAndPanel();
    buildCandies();
    buildTube();
    buildHintAndBorder();

    scheduleUpdate();
    risingHeight_ = 500;
    startVerticalFit();
    schedule(&Phase3_candies::SetPositionOfChain, 0.1f, 15);
    return true;
}

void Phase3_candies::buildBackdrop() {
    const Vec2 centre = design(512, 384);
    addStretched(this, "phase3_bg.png", centre, 0);
    addStretched(this, "phase3_popup_bg.png", design(512, 392), 0);
    addParticles(this, "StarBgParticle.plist", centre, 0);
    addParticles(this, "BgPArticle.plist", centre, 0);
    addStretched(this, "popup1.png", design(512, 384), 18);
    close_ = addStretched(this, "p2_close-button.png", design(982, 723), 60);
    addStretched(this, "phase3_pipe2.png", design(940, 566), 25);
    addStretched(this, "phase3_panel.png", design(510, 650), 20);
    // This replaces only the x factor that addStretched has just set, so it has to follow that
    // call; the height keeps POSY.
    if (isIphone5) close_->setScaleX(kWideButtonScale * POSX);
}

void Phase3_candies::buildCounterAndPanel() {
    plate_ = addStretched(this, "phase3_button.png", design(95, 125), 25);
    if (isIphone5) plate_->setScaleX(kWideButtonScale * POSX);
    counter_ = LabelBMFont::create(std::to_string(collected_), "fontwhite.fnt");
    const Size plate = plate_->getContentSize();
    // The label is a child of the plate, so this point is in the plate's own unscaled units, and
    // the label is stretched along with the plate.
    counter_->setPosition(Vec2(plate.width / 2.13f, plate.height / 2.1f));
    plate_->addChild(counter_, 0);

    for (int i = 1; i <= required_; ++i) {
        Sprite* silhouette = addSprite(this, candies::silhouettePicture(targetKind_), silhouettePoint(i), 15);
        silhouette->setScale(0);
        // The silhouettes pop up from left to right: the first starts to grow after 0.05 s, the
        // ninth after 0.85 s.
        silhouette->runAction(Sequence::create(DelayTime::create(0.05f + 0.1f * static_cast<float>(i - 1)),
                                               ScaleTo::create(0.05f, SCALE_AVG)));
        silhouettes_[i] = silhouette;
    }
}

void Phase3_candies::buildCandies() {
    for (int j = 1; j <= kCandies; ++j) {
        // Every third candy is of the asked kind whatever the draw gives the others, so at least
        // 16 of the 50 are (3, 6, ... 48). A game needs 9 at most, so the asked kind cannot run
        // out.
        const int kind = j % 3 == 0 ? targetKind_ : static_cast<int>(random32() & 3) + 1;
        Sprite* candy = Sprite::create(candies::candyPicture(kind));
        candy->setTag(kind == targetKind_ ? kind : 0);
        candy->setScale(0);
        const float x = random01() * 1024;
        // A candy may start as high as y 1024, above the 700 that limits the drift targets; its
        // first drift step brings it down into their range.
        const float y = 150 + random01() * (1024 - 150);
        candy->setPosition(design(x, y));
        addChild(candy, 8);
        candies_[j] = candy;
        // Hidden candies drift too, so one that is shown later turns up at a random place and
        // already moving.
        MoveToRandomPos(candy);
    }
    for (int j = 1; j <= kFirstShown; ++j) {
        candies_[j]->setScale(SCALE_AVG);
        // The count starts at 5 or more, since candies 3, 6, 9, 12 and 15 are of the asked kind.
        // takeCandy lowers it and uses it to decide when a hidden candy must appear.
        if (candies_[j]->getTag() == targetKind_) ++visibleTargets_;
    }
}

void Phase3_candies::buildHintAndBorder() {
    hand_ = addStretched(this, "Indication_Hand.png", design(385, 440), 50);
    hand_->setRotation(35);
    hand_->setFlipX(true);
    hand_->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 0), FadeTo::create(1, 255))));
    addStretched(this, "UpperBorder.png", design(512, 384), 50);
}

void Phase3_candies::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    physics_.drawDebug(renderer, nodeToWorld);
}

// --- touches -----------------------------------------------------------------------------------

void Phase3_candies::touchesBegan(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    grabNozzle(*p);
    if (hitTest(close_, *p)) {
        // Undoes the leaveSmallFrameMode call of init before the scene is left.
        GameApp::enterSmallFrameMode();
        closeToSelection(close_, 0);
    }
}

void Phase3_candies::touchesMoved(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p || !physics_.dragJoint()) return;
    dragNozzle(*p);
    // After completion the nozzle can still be dragged, but it no longer meets any candies.
    if (completed_) return;
    mouthMeetsCandies(markerInLayer(mouth_), markerInLayer(inner_));
}

void Phase3_candies::touchesEnded(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p || !physics_.dragJoint()) return;
    releaseNozzle(*p);
}

void Phase3_candies::touchesCancelled(const std::vector<Touch*>& touches) {
    touchesEnded(touches);
}

// --- the mouth and the candies -----------------------------------------------------------------

void Phase3_candies::mouthMeetsCandies(Vec2 p1, Vec2 p2) {
    for (int j = 1; j <= kCandies; ++j) {
        Sprite* candy = candies_[j];
        // Checked before each candy, not once per call, because takeCandy raises collected_ inside
        // this loop and one move can meet several candies. Otherwise the count could pass the
        // number of silhouettes.
        if (collected_ >= required_) return;
        // The exact comparison works because visible candies are given SCALE_AVG itself and
        // drifting never changes the scale. A hidden candy (0) or one being sucked in (0.95 of it)
        // fails the test, so no candy is counted twice.
        if (candy->getScale() != SCALE_AVG || !candy->boundingBox().containsPoint(p1)) continue;
        if (candy->getTag() == targetKind_)
            takeCandy(candy, p1, p2);
        else if (candy->getOpacity() == 255)
            rejectCandy(candy);
    }
}

void Phase3_candies::takeCandy(Sprite* candy, Vec2 p1, Vec2 p2) {
    // Raised before the voice is chosen, because Play_Vocal_Sound passes collected_ on and the
    // first candy has a rule of its own.
    ++collected_;
    --visibleTargets_;
    Play_Vocal_Sound(true);
    counter_->setString(std::to_string(collected_));

    // The endless drift has to stop first, or it would go on moving the candy against the two
    // moves into the nozzle.
    candy->stopAllActions();
    // After 0.3 s the candy has scale 0, just like one that was never shown. The opacity is then
    // the only difference, and it keeps showOneHiddenTarget from bringing a collected candy back.
    candy->setOpacity(kTaken);
    candy->setScale(kSuckedScale * SCALE_AVG);
    candy->runAction(
        Sequence::create(MoveTo::create(0.1f, p1), MoveTo::create(0.1f, p2), ScaleTo::create(0.1f, 0)));

    nozzle_->runAction(pressPulse(1.2f, 0.1f));
    audio()->playEffect("vacuum suck.mp3");
    runBulge();

    // At least one candy of the asked kind must be on screen. When the last visible one is taken,
    // a hidden one replaces it and the count goes straight back to 1.
    if (visibleTargets_ == 0) {
        visibleTargets_ = 1;
        showOneHiddenTarget();
    }
}

void Phase3_candies::runBulge() {
    // The bulge runs from the highest link index down to 0: link 28 starts after 0.05 s, link 0
    // after 1.45 s. Each collected candy starts its own run, so quick catches send several bulges
    // up the tube, and panelIndex_ lags behind collected_ until they arrive.
    for (int i = 1; i <= kLinks; ++i) {
        Sprite* link = links_[kLinks - i];
        auto* bulge =
            Sequence::create(DelayTime::create(0.05f * static_cast<float>(i)), pressPulse(1.4f, 0.1f));
        if (i < kLinks)
            link->runAction(bulge);
        else  // the pipe's end: the candy goes on to the panel
            link->runAction(
                Sequence::create(bulge, CallFunc::create([this] { Candy_Generate_For_Pannel(); })));
    }
}

void Phase3_candies::showOneHiddenTarget() {
    for (int j = 1; j <= kCandies; ++j) {
        Sprite* candy = candies_[j];
        // Full opacity tells a candy not shown yet from one already sucked in. The scale is set at
        // once, without an action, so the candy can be collected from the next touch move on.
        if (candy->getOpacity() == 255 && candy->getScale() == 0 && candy->getTag() == targetKind_) {
            candy->setScale(SCALE_AVG);
            return;
        }
    }
}

void Phase3_candies::rejectCandy(Sprite* candy) {
    // Stops the drift so that the shake is the only movement; the sequence below starts it again.
    candy->stopAllActions();
    Play_Vocal_Sound(false);
    candy->setOpacity(kTaken);
    const auto shake = [](float seconds, float dx) { return MoveBy::create(seconds, Vec2(dx, 0)); };
    // The shifts add up to 0 (5 - 10 + 5 + 5 - 10 + 5), so the candy ends where it was hit after
    // 0.4 s. It then drifts on while this sequence waits another second before restoring the
    // opacity. A wrong candy thus stays quiet for about 1.4 s, even with the mouth still over it.
    candy->runAction(Sequence::create(
        shake(0.05f, 5), shake(0.1f, -10), shake(0.05f, 5), shake(0.05f, 5), shake(0.1f, -10),
        shake(0.05f, 5), CallFuncN::create([this](Node* node) { MoveToRandomPos(node); }),
        DelayTime::create(1), CallFuncN::create([](Node* node) { node->setOpacity(255); })));
}

void Phase3_candies::MoveToRandomPos(Node* candy) {
    const Vec2 target = design(random01() * 1000, 150 + random01() * (700 - 150));
    // The time grows with the distance, so all steps have the same speed: 475 units take 10 s, 95
    // units take 2 s.
    const float seconds = candy->getPosition().distance(target) * 20 / kDriftSpeed;
    candy->runAction(
        Sequence::create(Spawn::create(MoveTo::create(seconds, target), RotateBy::create(seconds, 360)),
                         CallFuncN::create([this](Node* node) { MoveToRandomPos(node); })));
}

// --- the panel and completion ------------------------------------------------------------------

void Phase3_candies::Candy_Generate_For_Pannel() {
    Sprite* candy =
        addSprite(this, candies::candyPicture(targetKind_), design(kPipeMouth.x, kPipeMouth.y), 21);
    candy->setScale(0.3f * SCALE_AVG);
    // The slot is fixed when the candy leaves the pipe, not when it lands 1.5 s later; by then
    // panelIndex_ may have moved on for other candies.
    const Vec2 slot = silhouettePoint(panelIndex_);
    candy->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.3f, SCALE_AVG), RotateBy::create(0.3f, 360),
                      MoveTo::create(0.3f, design(kPanelEntry.x, kPanelEntry.y))),
        MoveTo::create(1, slot), ScaleTo::create(0.1f, 1.1f * SCALE_AVG), ScaleTo::create(0.1f, SCALE_AVG),
        CallFuncN::create([this](Node* node) { CandyParticleSet(node); }),
        CallFunc::create([this] { Check_For_View_Completed(); })));
    panelCandies_.push_back(candy);

    // One invitation to go on; a second pulse on top of a running one would make the button jitter.
    if (panel_ && panel_->getNextButton()->numberOfRunningActions() == 0) inviteToNextActivity(panel_);
    ++panelIndex_;
}

void Phase3_candies::CandyParticleSet(Node* node) {
    ParticleSystem* sparkle = addParticles(this, "Candy_Collect_Particle.plist", node->getPosition(), 50);
    sparkle->setScale(SCALE_AVG);
    sparkle->setAutoRemoveOnFinish(true);
    audio()->playEffect("Sparkle.mp3");
    const candies::SparkleColours colours = candies::sparkleColours(targetKind_);
    // Set after the particle file is loaded, so that the kind's colours replace the file's own.
    sparkle->setStartColor(colours.start);
    sparkle->setEndColor(colours.end);
}

void Phase3_candies::Check_For_View_Completed() {
    // Each landing candy calls this, but panelIndex_ - 1 counts the candies sent, not landed. With
    // 4 required it is 4 as soon as the fourth leaves the pipe, so an earlier candy still in
    // flight can trigger the completion. completed_ keeps the later landings from cheering again.
    if (panelIndex_ - 1 != required_ || completed_) return;
    completed_ = true;
    addParticles(this, "PhaseCompleteParticle.plist", Vec2(0, 0), 500);
    // Silences the effects still playing; it has to come before the two sounds below, or it would
    // cut them off too.
    audio()->stopAllEffects();
    audio()->playEffect("Sparkle.mp3");
    audio()->playEffect(candies::completionLine(static_cast<int>(random32() & 3) + 1));
    scheduleOnce(&Phase3_candies::ReplayPhase, kReplaySeconds);
}

void Phase3_candies::ReplayPhase(float) {
    restart(kReplaySeconds);
}

// --- voices ------------------------------------------------------------------------------------

void Phase3_candies::start_vocal(float) {
    audio()->playEffect(candies::openingLine((random32() & 1) != 0));
}

void Phase3_candies::Play_Vocal_Sound(bool right) {
    // A line asked for while the gate is shut is dropped, not queued, so quick catches do not pile
    // up voices. The gate opens again after the time given for the chosen line.
    if (!voiceGate_) return;
    if (voiceSound_) audio()->stopEffect(voiceSound_);
    const candies::VoiceLine line = candies::voiceLine(right, randomBelow(5), collected_);
    voiceSound_ = playGated(voiceGate_, line.file);
    scheduleOnce(&Phase3_candies::Set_Sound_Pool_Available, line.gateSeconds);
}

void Phase3_candies::Set_Sound_Pool_Available(float) {
    voiceGate_ = true;
}

// --- state ---------------------------------------------------------------------------------------

Sprite* Phase3_candies::getCandy(int j) const {
    return j >= 1 && j <= kCandies ? candies_[j] : nullptr;
}

Sprite* Phase3_candies::getSilhouette(int i) const {
    // The limit is this game's required_, not the array size, because the entries above it stay
    // null.
    return i >= 1 && i <= required_ ? silhouettes_[i] : nullptr;
}

Sprite* Phase3_candies::getLink(int k) const {
    return k >= 0 && k < kLinks ? links_[k] : nullptr;
}

REGISTER_SCENE(Phase3_candies)

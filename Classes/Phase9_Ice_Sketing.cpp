// The ice-skating activity: layout, countdown, the run frame by frame, flags, falls and the rail.
#include "Classes/Phase9_Ice_Sketing.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {
constexpr int kActivity = 9;

// By GrowLevel: the closing flag (counted from 1) and the number on the first flag.
struct Level {
    int closingFlag;
    int firstNumber;
};
// Numbers run on from level to level: the flags up to the closing one read 1 to 5, 6 to 10, 11 to
// 20, then 1 to 20. closingFlag must stay between 1 and kFlags, because reachFlag reads
// touched_[closingFlag_ - 1].
constexpr Level kLevels[] = {{5, 1}, {5, 6}, {10, 11}, {20, 1}};
// Last index of kLevels. A level added to the table needs this raised too, or the clamps in init
// and Reset_Phase keep it out of reach.
constexpr int kLastLevel = 3;

constexpr int kFrontZ = 10000;   // the close button (the settings panel's z-order too)
constexpr int kLowerLaneZ = 20;  // flags of the lower lane stand in front of the board
constexpr int kSnowfallZ = 900;
constexpr int kFrameZ = 1000;
constexpr int kHandZ = 800;

// The trees along the slope: tree 0, then each one down and to the left of the one before.
constexpr float kFirstTreeX = 872, kFirstTreeY = 603, kTreeStepX = 384, kTreeStepY = 123;
// Flag 0 starts at design x 872 - 4 * 384 = -664, off the left edge, and the next ones follow 768
// units apart. The last flag uses tree 42, which must stay below kTrees.
constexpr int kFirstFlagTree = 4;  // flag k stands below tree 4 + 2k
constexpr float kUpperLaneDrop = 80, kLowerLaneDrop = 400;

// The run: the scenery's step per frame, where a flag leaves the screen, the wind-back of a fall.
constexpr float kStepX = 6.24f, kStepY = 2;
constexpr float kHiddenFromX = 1100;
constexpr float kFallWait = 1.5f, kDragFallWait = 2.0f, kWindBackSeconds = 1, kResumeWait = 0.3f;
constexpr float kStandUpSeconds = 1.2f;

// The rail: the board slides on x + y = 830 between heights 180 and 360 (design units).
constexpr float kRailX = 555, kRailY = 275, kRailTop = 360, kRailBottom = 180;

constexpr float kContactScale = 0.3f;
// The glide adds to y and a wind-back takes off just 200 design units, so a parked flag stays far
// above the contact circle.
const Vec2 kParkedFlag{-1000000, 10000000};  // where flags after the closing flag go (not scaled)

// The countdown's numbers and colours, from 3 down.
struct CountStep {
    const char* text;
    Color3B colour;
};
constexpr CountStep kCountSteps[] = {{"3", {255, 0, 0}}, {"2", {255, 255, 0}}, {"1", {0, 255, 0}}};

// One frame's glide in layer units. 6.24 by 2 has nearly the slope of the tree spacing, 384 by 123
// (both about 3.12 to 1), so a tree passes almost where the one before it stood. Changing one pair
// alone makes later flags drift away from the rail.
Vec2 step() {
    return Vec2(kStepX * POSX, kStepY * POSY);
}

// The countdown label's pulse: to 1.5 in 0.1 s, back to 1 in 0.9 s.
Action* countPulse() {
    return Sequence::create(ScaleTo::create(0.1f, 1.5f), ScaleTo::create(0.9f, 1.0f));
}

// Bounding boxes are in the parent's coordinates, so the test holds just for nodes with the same
// parent; rings, hit boxes and the circle are all children of the layer.
bool meets(const Node* a, const Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}
}  // namespace

bool Phase9_Ice_Sketing::init() {
    if (!Layer::init()) return false;
    audio()->playEffect("LET'S HELP THE DOGGY .mp3");

    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    // GrowLevel is a global that other code can set, so it is clamped before it indexes the table.
    const Level& level = kLevels[std::clamp(GrowLevel, 0, kLastLevel)];
    closingFlag_ = level.closingFlag;
    firstNumber_ = level.firstNumber;
    countdown_ = 4;
    characterMove_ = false;
    setKeypadEnabled(true);
    setTouchEnabled(false);
    // Falls between the third and fourth countdown calls; the fourth turns touches off again for
    // the ride to the rail.
    scheduleOnce(&Phase9_Ice_Sketing::TouchOn, 3.2f);

    // Order matters: buildFlags reads the trees' positions and firstNumber_, so the level and the
    // backdrop must be ready before it.
    buildBackdrop();
    buildFlags();
    buildRider();

    // A repeat of 3 gives four calls, the first after one second: 3, 2, 1 and the start of the
    // run.
    schedule(&Phase9_Ice_Sketing::CounterManage, 1.0f, 3, 1.0f);
    runHintHand();
    startVerticalFit();
    return true;
}

void Phase9_Ice_Sketing::buildBackdrop() {
    background_ = addSprite(this, "p9_ipad_night_bg.png", design(512, 384), 0);
    background_->setScale(POSX, POSY);
    // This moves the whole layer, so layer points and world points differ; touchesBegan goes
    // through world space for that reason.
    if (isIphone5) setPositionX(getPositionX() + static_cast<float>(I5_Width));

    sky_ = addSprite(this, "p9_sky.png", design(481, 628), 0);
    sky_->setScale(1.2f * POSX, 1.3f * POSY);

    close_ = addSprite(this, "p2_close-button.png", design(byFrame(982.0f, 1032.0f), 723), kFrontZ);
    close_->setScale(byFrame(1.0f, 0.92f) * POSX, POSY);

    backgroundSnow_ = addParticles(this, "Bg_Snow.plist", design(616, 811), 0);
    backgroundSnow_->setScale(SCALE_AVG);

    for (int i = 0; i < kTrees; ++i) {
        Sprite* tree = addSprite(this, "p9_tree.png",
                                 design(kFirstTreeX - kTreeStepX * i, kFirstTreeY - kTreeStepY * i), 0);
        tree->setAnchorPoint(Vec2(0.56f, 0.13f));
        tree->setScale(POSX, POSY);
        trees_[i] = tree;
    }

    snowGround_ = addSprite(this, "p9_snow.png", design(442, 246), 0);
    snowGround_->setScale(byFrame(1.0f, 1.15f) * POSX, POSY);

    stone_ = addSprite(this, "p9_stone.png", design(1348, 694), 0);
    stone_->setScale(POSX, POSY);
    // The slide takes one second, the same as the delay before the first countdown call, so the 3
    // pulses on a stone at rest.
    stone_->runAction(MoveTo::create(1.0f, design(724, 494)));
    countdownLabel_ = LabelBMFont::create(kCountSteps[0].text, "fontwhite.fnt");
    countdownLabel_->setColor(kCountSteps[0].colour);
    const Size stoneSize = stone_->getContentSize();
    // In the stone's own units: as its child, the label takes on the stone's scale and must not be
    // multiplied by POSX and POSY again.
    countdownLabel_->setPosition(Vec2(stoneSize.width / 2.3f, stoneSize.height / 2.1f));
    // Hidden until the first pulse, which leaves it at scale 1.
    countdownLabel_->setScale(0);
    stone_->addChild(countdownLabel_);
}

void Phase9_Ice_Sketing::buildFlags() {
    for (int k = 0; k < kFlags; ++k) {
        // Flag 0 is in the upper lane, flag 1 in the lower, and so on in turn.
        const bool lower = k % 2 == 1;
        Sprite* ring = Sprite::create("flag_round.png");
        ring->setScale(SCALE_AVG);
        addChild(ring, 0);

        Sprite* flag = Sprite::create("p9_flag.png");
        flag->setScale(POSX, POSY);
        flag->setAnchorPoint(Vec2(0.02f, 0));
        flag->setPosition(trees_[kFirstFlagTree + 2 * k]->getPosition() -
                          Vec2(0, (lower ? kLowerLaneDrop : kUpperLaneDrop) * POSY));
        addChild(flag, lower ? kLowerLaneZ : 0);
        ring->setAnchorPoint(lower ? Vec2(0.45f, 0.35f) : Vec2(0.45f, 0.55f));

        LabelBMFont* label = LabelBMFont::create(std::to_string(firstNumber_ + k), "fontwhite.fnt", 50);
        label->setScale(0.6f);
        label->setPosition(Vec2(50, 180));
        flag->addChild(label);

        Sprite* hitBox = addSprite(this, "xyz.png", flag->getPosition(), 0);
        // Hidden from view, but its bounding box still counts in meets().
        hitBox->setVisible(false);
        ring->setPosition(flag->getPosition());

        rings_[k] = ring;
        flags_[k] = flag;
        labels_[k] = label;
        hitBoxes_[k] = hitBox;
    }
}

void Phase9_Ice_Sketing::buildRider() {
    const Vec2 gateAt(-119.4f * POSX - static_cast<float>(I5_Width), 170 * POSY);
    // The two gate halves share one position, with the board added between them at the same
    // z-order, so that the board passes through the gate rather than in front of it.
    gate_ = addSprite(this, "p9_gate.png", gateAt, 0);
    gate_->setScale(POSX, POSY);

    snowPuff_ = addSprite(this, "snow_animation.png", design(555, 275), 0);
    snowPuff_->setScale(POSX, POSY);
    snowPuff_->setOpacity(0);

    startMat_ = addSprite(this, "start_round.png", design(867, 375), 0);
    startMat_->setScale(POSX, POSY);

    board_ = addSprite(this, "p9_sketboard.png", design(1491, 575), 0);
    board_->setScale(POSX, POSY);
    board_->runAction(MoveTo::create(1.0f, design(867, 375)));

    gateTop_ = addSprite(this, "p9_gate_Upper.png", gateAt, 0);
    gateTop_->setScale(POSX, POSY);

    dog_ = makeSkeleton("side", "animation");
    const Size boardSize = board_->getContentSize();
    dog_->setPosition(Vec2(0.5f * boardSize.width, 0.25f * boardSize.height));
    dog_->setScale(0.4f);
    // As the board's child the dog rides along with it, so moving the board is enough.
    board_->addChild(dog_);

    circle_ = addSprite(this, "Flag_Circle.png", design(555, 352), 0);
    circle_->setColor(Color3B{0, 0, 0});
    circle_->setVisible(false);
    circle_->setScale(kContactScale * SCALE_AVG);

    snowfall_ = addParticles(this, "SnowFall_Particle.plist", design(512, 790), kSnowfallZ);

    frame_ =
        addSprite(this, byFrame("p9_i-pad_frame.png", "p9_i-phone_frame.png"), design(512, 384), kFrameZ);
    if (!isIphone5) frame_->setScale(POSX, POSY);
}

void Phase9_Ice_Sketing::runHintHand() {
    hand_ = addSprite(this, "Indication_Hand.png", design(910, 390), kHandZ);
    hand_->setScale(POSX, POSY);
    hand_->setVisible(false);
    // The moves add up to zero (200 - 400 + 200), so the hand ends where it began, about 3.5 s
    // after the start.
    hand_->runAction(Sequence::create(
        DelayTime::create(1.5f), Show::create(), MoveBy::create(0.5f, design(0, 200)),
        MoveBy::create(1.0f, design(0, -400)), MoveBy::create(0.5f, design(0, 200)), Hide::create()));
}

// --- countdown and run ----------------------------------------------------------------------------

void Phase9_Ice_Sketing::CounterManage(float) {
    // Traced: the first call turns 4 into 3, shows kCountSteps[0] and leaves 2; the next two show
    // 2 and 1 and leave 0, so the fourth call skips the block below and starts the run.
    if (countdown_ == 4) countdown_ = 3;
    if (countdown_ >= 1 && countdown_ <= 3) {
        // 3 (with the countdown sound), 2, 1: the number pulses in its colour.
        const CountStep& shown = kCountSteps[3 - countdown_];
        countdownLabel_->runAction(countPulse());
        if (countdown_ == 3) audio()->playEffect("Countdown.mp3");
        countdownLabel_->setColor(shown.colour);
        countdownLabel_->setString(shown.text);
        --countdown_;
        return;
    }
    // Go: the board and the contact circle ride to the top of the rail and the run starts; touches
    // wait until they are there.
    const auto toRail = [] {
        // Called once for the board and once for the circle, since an action can drive just one
        // node. The end point, (470, 360), is the rail's upper end.
        return Sequence::create(MoveTo::create(0.5f, design(544, 331)),
                                MoveTo::create(0.5f, design(470, 360)));
    };
    board_->runAction(toRail());
    // Must come before the two lines below: it turns touches on and stops the circle's actions,
    // which would undo the lock and cancel the circle's ride.
    ResumeUpdate();
    setTouchEnabled(false);
    circle_->runAction(Sequence::create(toRail(), CallFunc::create([this] { TouchOn(); })));
}

void Phase9_Ice_Sketing::ResumeUpdate(float) {
    if (panel_) panel_->ShowSettingPanel();
    scheduleUpdate();
    // Ends a drag that was still held at the start or at a fall; the child has to touch the board
    // again.
    dragging_ = false;
    setTouchEnabled(true);

    dog_->clearTrack(0);
    dog_->setToSetupPose();
    dog_->setAnimation(0, "animation", true);

    circle_->stopAllActions();
    // A fall shrinks the circle to 0; without this the resumed run would have no proper contact
    // area. The circle is a separate node, so it must also be put back on the board.
    circle_->setScale(kContactScale * SCALE_AVG);
    circle_->setPosition(board_->getPosition());

    // The looped sound plays until it is stopped by its id, so the old loop ends before the new id
    // overwrites it.
    audio()->stopEffect(skiingSound_);
    skiingSound_ = audio()->playEffect("Skiing.mp3", true);
}

void Phase9_Ice_Sketing::TouchOn(float) {
    setTouchEnabled(true);
    if (panel_) panel_->ShowSettingPanel();
}

void Phase9_Ice_Sketing::Reset_Character(float) {
    dog_->clearTrack(0);
    dog_->setToSetupPose();
}

void Phase9_Ice_Sketing::set_isCharacterMove(float) {
    characterMove_ = true;
}

void Phase9_Ice_Sketing::Reset_Phase(float) {
    // Raised before the check below, so a finished level counts even if the child is already
    // leaving. From level 3, 4 is clamped back to 3.
    GrowLevel = std::clamp(GrowLevel + 1, 0, kLastLevel);
    // The settings panel's buttons and back key leave through a fade while this scene still runs;
    // a child who left during the ride out is not brought back by the next level.
    if (sceneChangeUnderWay() || Director::getInstance()->getNextScene()) return;
    audio()->stopAllEffects();
    restart(0);
}

void Phase9_Ice_Sketing::update(float) {
    const Vec2 v = step();
    // Until the closing flag is reached the start scenery glides away; after that the gate glides
    // in, and once characterMove_ is set the board rides down to meet it.
    if (!completed_) {
        stone_->setPosition(stone_->getPosition() + v);
        startMat_->setPosition(startMat_->getPosition() + v);
    } else {
        gate_->setPosition(gate_->getPosition() + v);
        gateTop_->setPosition(gateTop_->getPosition() + v);
        if (characterMove_) board_->setPosition(board_->getPosition() - v);
    }
    for (int i = 0; i < kTrees; ++i) {
        trees_[i]->setPosition(trees_[i]->getPosition() + v);
        // One loop serves both arrays: all 100 trees move, while indices from 20 up have no flag.
        if (i >= kFlags) continue;
        flags_[i]->setPosition(flags_[i]->getPosition() + v);
        // Hit box and ring are copied from the flag each frame, so moving or parking the flag
        // takes them along.
        hitBoxes_[i]->setPosition(flags_[i]->getPosition());
        rings_[i]->setPosition(flags_[i]->getPosition());
        // Nothing sets these scales back, so a flag that has passed stays hidden even when a
        // wind-back returns it to the screen.
        if (rings_[i]->getPositionX() > kHiddenFromX * POSX) {
            flags_[i]->setScale(0);
            rings_[i]->setScale(0);
        }
        // The ring comes first: reachFlag parks the hit box, so a flag ridden through its ring
        // cannot also cause a fall in this frame.
        if (meets(rings_[i], circle_)) reachFlag(i);
        // The loop goes on after a fall, so the remaining trees and flags still take this step and
        // the spacing holds.
        if (meets(hitBoxes_[i], circle_)) fallDuringRun();
    }
}

// --- flags ----------------------------------------------------------------------------------------

void Phase9_Ice_Sketing::reachFlag(int k) {
    // The hit box is out of this frame's test; from the next frame on it is the point of the foot.
    hitBoxes_[k]->setScale(0);
    hitBoxes_[k]->setPosition(kParkedFlag);
    flags_[k]->setTexture("green_flag.png");
    // update calls this in every frame in which ring and circle overlap; the flag in touched_
    // keeps the sounds and the wiggle to the first one.
    if (!touched_[k]) {
        touched_[k] = true;
        audio()->playEffect("flag touch.mp3");
        auto* wiggle = Sequence::create(RotateBy::create(0.1f, -10), RotateBy::create(0.2f, 20),
                                        RotateBy::create(0.1f, -10));
        flags_[k]->runAction(Repeat::create(wiggle, 2));
        // Read back from the label: in level 1, flag 2 shows 6 + 2 = 8 and plays
        // Number_Vocal8.mp3.
        const int number = std::atoi(labels_[k]->getString().c_str());
        audio()->playEffect("Number_Vocal" + std::to_string(number) + ".mp3");
    }
    // Just the closing flag decides; flags missed before it do not hold up the end of the level.
    if (!touched_[closingFlag_ - 1]) return;
    // The closing flag is reached: the flags after it leave the run for good.
    for (int j = closingFlag_; j < kFlags; ++j) {
        flags_[j]->setPosition(kParkedFlag);
        rings_[j]->setPosition(kParkedFlag);
    }
    if (!completed_) completeLevel();
}

void Phase9_Ice_Sketing::completeLevel() {
    completed_ = true;
    audio()->playEffect("cheer bell.mp3");
    addParticles(this, "PhaseCompleteParticle.plist", design(512, 384), 0);
    audio()->playEffect("particle 1.mp3");
    setTouchEnabled(false);
    // The board reaches the middle of the rail at 0.5 s, starts riding out at 1.5 s and the next
    // level loads at 6.5 s. The ride waits for this MoveTo to end, as both set the board's
    // position.
    board_->runAction(Sequence::create(MoveTo::create(0.5f, design(555, 275)), DelayTime::create(1.0f),
                                       CallFunc::create([this] { set_isCharacterMove(); }),
                                       DelayTime::create(5.0f), CallFunc::create([this] { Reset_Phase(); })));
}

// --- falls ----------------------------------------------------------------------------------------

void Phase9_Ice_Sketing::fallDuringRun() {
    // Stops update as well, so the scenery stands still until ResumeUpdate schedules it again. The
    // actions started below keep running.
    unscheduleAllSelectors();
    audio()->stopEffect(skiingSound_);
    audio()->playEffect("falling.mp3");

    snowPuff_->stopAllActions();
    snowPuff_->setOpacity(255);
    snowPuff_->setPosition(board_->getPosition() - Vec2(100 * POSX, 0));
    snowPuff_->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(0.5f)));

    circle_->setScale(0);
    setTouchEnabled(false);
    if (panel_) panel_->ShowSettingPanel();

    dog_->clearTrack(0);
    dog_->setToSetupPose();
    dog_->setAnimation(0, "1", false);
    // The dog stands again at 1.2 s, before the track starts to move back at 1.5 s; the run
    // resumes at 1.5 + 1 + 0.3 = 2.8 s.
    runAction(Sequence::create(DelayTime::create(kStandUpSeconds),
                               CallFunc::create([this] { Reset_Character(); })));
    windBack(kFallWait);
}

void Phase9_Ice_Sketing::fallWhileDragging() {
    circle_->setScale(0);
    unscheduleAllSelectors();
    setTouchEnabled(false);
    // touchesMoved hid the panel, and with touches now off touchesEnded may not come to show it
    // again.
    if (panel_) panel_->ShowSettingPanel();

    dog_->clearTrack(0);
    dog_->setToSetupPose();
    dog_->setAnimation(0, "1", false);
    dog_->addAnimation(0, "animation", false);
    runAction(Sequence::create(DelayTime::create(kStandUpSeconds),
                               CallFunc::create([this] { Reset_Character(); })));
    windBack(kDragFallWait);
}

void Phase9_Ice_Sketing::windBack(float wait) {
    // 624 by 200 design units, less than the 768 between two flags: a flag hit at x = 500 goes
    // back to -124 and returns after 100 frames.
    const Vec2 back(-kStepX * kWindBackFrames * POSX, -kStepY * kWindBackFrames * POSY);
    const auto move = [&] {
        return Sequence::create(DelayTime::create(wait), MoveBy::create(kWindBackSeconds, back));
    };
    for (int i = 0; i < kTrees - 1; ++i) trees_[i]->runAction(move());
    // All nodes move for the same time, so when the last tree is done the rest are back too and a
    // single call resumes the run.
    trees_[kTrees - 1]->runAction(Sequence::create(move(), DelayTime::create(kResumeWait),
                                                   CallFunc::create([this] { ResumeUpdate(); })));
    for (int k = 0; k < kFlags; ++k) {
        flags_[k]->runAction(move());
        rings_[k]->runAction(move());
        // With update stopped nothing copies the flag's position, so rings and hit boxes need
        // their own moves.
        hitBoxes_[k]->runAction(move());
    }
}

// --- touches --------------------------------------------------------------------------------------

void Phase9_Ice_Sketing::putBoardOnRail(float y) {
    // x falls by as much as y rises. With POSX and POSY at 1, y = 300 gives x = 530; y = 400 is
    // clamped to (470, 360) and y = 100 to (650, 180).
    Vec2 at(kRailX * POSX - (y - kRailY * POSY), y);
    if (at.y > kRailTop * POSY)
        at = Vec2(kRailX * POSX - (kRailTop - kRailY) * POSY, kRailTop * POSY);
    else if (at.y < kRailBottom * POSY)
        at = Vec2(kRailX * POSX + (kRailY - kRailBottom) * POSY, kRailBottom * POSY);
    board_->setPosition(at);
}

void Phase9_Ice_Sketing::touchesBegan(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    const Vec2 onBoard = board_->convertToNodeSpace(convertToWorldSpace(*p));
    // The board's box is in layer coordinates but the dog's is in the board's, hence the two forms
    // of the same point.
    if (board_->boundingBox().containsPoint(*p) || dog_->boundingBox().containsPoint(onBoard)) {
        dragging_ = true;
        // Keeps the board from jumping to the finger; touchesMoved uses just the y part, as the
        // rail gives x.
        dragOffset_ = board_->getPosition() - *p;
    } else if (hitTest(close_, *p)) {
        GrowLevel = 0;
        closeToSelection(close_, 0);
    }
}

void Phase9_Ice_Sketing::touchesMoved(const std::vector<Touch*>& touches) {
    if (!dragging_) return;
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    if (panel_) panel_->HideSettingPanel();
    putBoardOnRail(p->y + dragOffset_.y);
    circle_->setPosition(board_->getPosition());
    // Tested here as well because a drag moves the circle between two updates. Rings are left to
    // update.
    for (Sprite* hitBox : hitBoxes_) {
        if (meets(hitBox, circle_)) {
            fallWhileDragging();
            // One fall per move: a second call would start another set of wind-back actions on the
            // same nodes.
            return;
        }
    }
}

void Phase9_Ice_Sketing::touchesEnded(const std::vector<Touch*>&) {
    if (!dragging_) return;
    if (panel_) panel_->ShowSettingPanel();
    dragging_ = false;
}

void Phase9_Ice_Sketing::keyBackClicked() {
    audio()->stopAllEffects();
}

REGISTER_SCENE(Phase9_Ice_Sketing)

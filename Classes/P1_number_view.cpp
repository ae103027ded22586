// The scene half of the number tracing: layout, buttons, and the flow from digit to digit.
#include "Classes/P1_number_view.h"

#include <algorithm>
#include <string>

#include "Classes/P1_number_paint.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StampBatch.h"

using namespace engine;

namespace {
constexpr int kActivity = 1;
// digit_ exceeds this for a moment: the next button raises it to 10, and p1_hide_seq wraps it to 0
// a tenth of a second later.
constexpr int kLastDigit = 9;
constexpr int kParticleZ = 1000000;

struct Cloud {
    float x, y;
    float passSeconds;
    float returnSeconds;  // the jump back to the left edge
};
// The first pass starts at the cloud's own x, later ones at -350, in the same time. The first
// cloud covers 1000 units in 27 s and then 1499, so it moves faster from the second pass on.
constexpr Cloud kClouds[3] = {{149, 710, 27, 0.0001f}, {937, 486, 20, 0.01f}, {106, 232, 30, 0.001f}};
constexpr float kCloudRightX = 1149;
constexpr float kCloudLeftX = -350;

// Grows to 1.3 and back: the next and reset buttons when a digit is done.
Action* praisePulse() {
    return pressPulse(1.3f, 0.2f);
}

void addCompletionParticles(Node* layer, const char* plist) {
    addParticles(layer, plist, design(512, 384), kParticleZ);
}
}  // namespace

bool P1_number_view::init() {
    if (!Layer::init()) return false;

    // These are globals and outlive the scene, so values left by an earlier visit have to be
    // cleared here.
    check_point = 0;
    white_dot = 0;
    dragSound_ = false;
    celebrated_ = 0;

    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    setKeypadEnabled(true);
    setTouchEnabled(true);

    scheduleOpeningVoice(this, &P1_number_view::start_vocal);

    shiftForWideFrame(this);
    buildBackdrop();
    buildClouds();
    buildButtons();

    guide_ = Sprite::create("p1_yellow_button.png");
    guide_->setOpacity(208);
    guide_->setScale(isIphone5 ? 1.3f * SCALE_AVG : SCALE_AVG);
    addChild(guide_, 6);

    number_ = addSprite(this, ("p1_img_num_" + std::to_string(digit_) + ".png").c_str(), design(512, 384), 5);
    number_->setScale(0.7f * POSX, 0.7f * POSY);
    number_->setVisible(false);

    // Every dot of the trace, under the dotted digit.
    paint_ = StampBatch::create(P1_number_paint::kDotPicture, 0);
    paint_->setStampScale(P1_number_paint::kDotScale * SCALE_AVG);
    paint_->setOpacity(P1_number_paint::kDotOpacity);
    paint_->setColor(Color3B{255, 255, 255});
    addChild(paint_, P1_number_paint::kDotZOrder);
    // With 200000 slots, slot 0 being unused, each list holds 199999 dots, which makes 599997
    // stamps for the three.
    setPaintCapacity(kPaintSlots);

    startVerticalFit();
    // The order counts: this fills the checkpoint table and its count, from which
    // p1_create_next_no places the markers and the guide 0.1 s later.
    scheduleOnce(&P1_number_view::p1_set_hide_img_var, 0.0f);
    scheduleOnce(&P1_number_view::p1_create_next_no, 0.1f);
    return true;
}

void P1_number_view::buildBackdrop() {
    background_ = addSprite(this, byFrame("p1_main_bg.png", "mini-game-1-i-phone.png"), design(512, 384), 0);
    board_ = addSprite(this, "popup_bg1.png", design(514, byFrame(385.0f, 389.0f)), 2);
    overlay_ = addSprite(this, byFrame("p5_i-pad.png", "p1_i-phone.png"), design(512, 384), 5);
    if (isIphone5) {
        board_->setScale(1.15f * POSX, 1.1f * POSY);
    } else {
        background_->setScale(1.019691f * POSX, 1.015233f * POSY);
        board_->setScale(POSX, POSY);
        overlay_->setScale(POSX, POSY);
    }
}

void P1_number_view::buildClouds() {
    for (int i = 0; i < 3; ++i) {
        const Cloud& c = kClouds[i];
        Sprite* cloud = addSprite(this, "P1_cloud.png", design(c.x, c.y), 3);
        cloud->setScale(POSX, POSY);
        cloud->setOpacity(200);
        // The cloud is hidden for the way back, so its jump from the right edge to the left is not
        // seen.
        cloud->runAction(RepeatForever::create(
            Sequence::create(Show::create(), MoveTo::create(c.passSeconds, design(kCloudRightX, c.y)),
                             Hide::create(), MoveTo::create(c.returnSeconds, design(kCloudLeftX, c.y)))));
        clouds_[i] = cloud;
    }
    ParticleSystem* snow = ParticleSystem::create("Bg_Snow.plist");
    snow->setPosition(design(512, 384));
    snow->setScale(SCALE_AVG);
    addChild(snow, 3);
}

void P1_number_view::buildButtons() {
    const float x = isIphone5 ? 986 : 946;
    next_ = addSprite(this, "next.png", design(x, 165), 10);
    reset_ = addSprite(this, "reset.png", design(x, 265), 10);
    close_ = addSprite(this, "p2_close-button.png", design(isIphone5 ? 1032 : 982, 723), 15);
    for (Sprite* button : {next_, reset_, close_}) {
        button->setScale(POSX, POSY);
        if (isIphone5) button->setScaleX(0.92f * POSX);
    }
}

// --- call-backs --------------------------------------------------------------------------------

void P1_number_view::start_vocal(float) {
    audio()->playEffect("TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3");
}

void P1_number_view::APPRECIATION(float) {
    // Guards the short time in which digit_ is 10, for which the row 0 to 9 has no voice.
    if (digit_ < 0 || digit_ > kLastDigit) return;
    audio()->playEffect("p1_" + std::to_string(digit_) + ".mp3");
}

void P1_number_view::p1_start_touch(float) {
    setTouchEnabled(true);
}

void P1_number_view::p1_done_no(float) {
    scheduleOnce(&P1_number_view::APPRECIATION, 0.0f);
    next_->runAction(praisePulse());
    reset_->runAction(praisePulse());

    // celebrated_ allows one celebration per round. The first finished 9 takes this branch; a 9
    // traced again after a reset finds celebrated_ at 9 and gets the ordinary praise. Wrapping to
    // 0 clears it for the next round.
    if (digit_ == kLastDigit && celebrated_ != kLastDigit) {
        // The whole row is written: invite the child on to the next activity.
        inviteToNextActivity(panel_);
        celebrated_ = kLastDigit;
        audio()->playEffect("Sparkle.mp3");
        next_->setVisible(true);
        reset_->setVisible(true);
        if (panel_) panel_->ShowSettingPanel();
        addCompletionParticles(this, "no_done.plist");
        addCompletionParticles(this, "PhaseCompleteParticle.plist");
    } else {
        next_->runAction(invitePulse());
        next_->setVisible(true);
        reset_->setVisible(true);
        if (panel_) panel_->ShowSettingPanel();
        audio()->playEffect("Sparkle.mp3");
        addCompletionParticles(this, "no_done.plist");
    }
    scheduleOnce(&P1_number_view::p1_original_no, 1.0f);
}

void P1_number_view::p1_original_no(float) {
    removePaintDots();
    parkTrace();

    // Zero opacity before the node is shown, otherwise the solid digit would flash at full
    // strength before FadeIn begins.
    number_->setOpacity(0);
    number_->setVisible(true);
    number_->setTexture(
        TextureCache::getInstance().addImage("p1_img_num_" + std::to_string(digit_) + ".png"));
    // The spawn lasts as long as its longer part: the size reaches 0.8 after 0.2 s and holds until
    // the fade ends at 0.5 s, then settles at 0.7 by 0.7 s.
    number_->runAction(
        Sequence::create(Spawn::create(FadeIn::create(0.5f), ScaleTo::create(0.2f, 0.8f * SCALE_AVG)),
                         ScaleTo::create(0.2f, 0.7f * SCALE_AVG)));
    // Needed from the second digit on, because p1_hide_seq has parked the picture away from the
    // centre.
    number_->setPosition(design(512, 384));
}

void P1_number_view::p1_hide_seq(float) {
    // Has to run before p1_set_hide_img_var, which looks up the checkpoints of digit_.
    if (digit_ == kLastDigit + 1) {
        celebrated_ = 0;
        digit_ = 0;
    }
    if (dragSound_) audio()->stopAllEffects();
    cnt = 0;
    white_dot = 0;
    check_point = 0;
    parkTrace();
    park(number_);
}

void P1_number_view::parkTrace() {
    // count_ must still be that of the digit being cleared. Going from 3 with 71 checkpoints to 4
    // with 58, a count loaded too early would leave markers 58 to 70 on the screen.
    for (int i = 0; i < count_ && i < kMarkerSlots; ++i)
        if (markers_[i]) park(markers_[i]);
    // dotted_ is null until the first digit is set up, while the guide is made in init and needs
    // no test.
    if (dotted_) park(dotted_);
    park(guide_);
}

void P1_number_view::removePaintDots() {
    // Every dot sits at an index up to white_dot: the range is the whole trace.
    paint_->clear();
}

// --- touches -----------------------------------------------------------------------------------

void P1_number_view::touchesBegan(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;

    if (hitTest(number_, touchPoint_)) {
        // Half a second without touches keeps quick taps from starting the digit's voice over and
        // over.
        setTouchEnabled(false);
        scheduleOnce(&P1_number_view::APPRECIATION, 0.0f);
        scheduleOnce(&P1_number_view::p1_start_touch, 0.5f);
    }
    if (hitTest(close_, touchPoint_)) closeToSelection(close_);

    // Next and reset are hidden only while a stroke is traced; a second finger still finds them
    // there, so they are tested by their boxes alone.
    if (hitTest(guide_, touchPoint_)) {
        boll_touch = true;
    } else if (next_->boundingBox().containsPoint(touchPoint_)) {
        runNextSequence();
    } else if (reset_->boundingBox().containsPoint(touchPoint_)) {
        runResetSequence();
    }
}

void P1_number_view::touchesEnded(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;
    log("p1_number_9[%d]=ccp(POSX*%2.0f,POSY*%2.0f);", cnt, touchPoint_.x, touchPoint_.y);
    cnt += 1;

    // Lifting the finger ends the stroke but keeps check_point and the paint, so the child can
    // take hold of the guide again and go on.
    boll_touch = false;
    next_->setVisible(true);
    reset_->setVisible(true);
    if (panel_) panel_->ShowSettingPanel();
    // Effects are stopped only if the drag sound is on; otherwise a voice that is playing may
    // finish.
    if (dragSound_) {
        clearDragSound();
        audio()->stopAllEffects();
    }
}

void P1_number_view::runNextSequence() {
    audio()->stopAllEffects();
    check_point = 0;
    if (panel_) panel_->getNextButton()->stopAllActions();
    clearDragSound();
    next_->runAction(pressPulseXY());
    // Off until the last timer below. A second tap in between would raise digit_ again, and from 9
    // it would reach 11, which the wrap test for exactly 10 does not catch.
    setTouchEnabled(false);
    audio()->playEffect("Other button.mp3");
    // Before digit_ changes, since it parks the arrows of the current digit.
    p1_hide_arrow_indication();
    removePaintDots();
    digit_ += 1;

    // Four steps, 0.1 s apart, each relying on the one before: clear with the old count, load the
    // new table, build the digit, then accept touches.
    scheduleOnce(&P1_number_view::p1_hide_seq, 0.1f);
    scheduleOnce(&P1_number_view::p1_set_hide_img_var, 0.2f);
    scheduleOnce(&P1_number_view::p1_create_next_no, 0.3f);
    scheduleOnce(&P1_number_view::p1_start_touch, 0.4f);
}

void P1_number_view::runResetSequence() {
    audio()->stopAllEffects();
    clearDragSound();
    reset_->runAction(pressPulseXY());
    setTouchEnabled(false);
    audio()->playEffect("Other button.mp3");
    removePaintDots();

    // The digit stays the same, so its table is still valid and the loading step is left out;
    // touches return after 0.3 s instead of 0.4 s. check_point goes back to 0 in p1_hide_seq.
    scheduleOnce(&P1_number_view::p1_hide_arrow_indication, 0.0f);
    scheduleOnce(&P1_number_view::p1_hide_seq, 0.1f);
    scheduleOnce(&P1_number_view::p1_create_next_no, 0.2f);
    scheduleOnce(&P1_number_view::p1_start_touch, 0.3f);
}

REGISTER_SCENE(P1_number_view)

// The scene half of feed-the-whale: the sea, the sky, the boat with its slingshot and basket, the
// whale and the hens; the pellet flow, feeding, winning and the next game.
#include "Classes/P5_water_view.h"

#include <string>

#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/SoundAction.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
namespace tables = P5_water_view_tables;

namespace {
constexpr int kActivity = 5;
// Far above the other z-orders in this scene, the highest of which is the close button's 100, so
// the celebration covers everything.
constexpr int kParticleZ = 1000000;
constexpr float kSkeletonTimeScale = 0.8f;
constexpr float kFrameSeconds = 0.2f;  // the water's picture frames
constexpr const char* kFont = "BEBAS_0";
constexpr Color3B kBlack{0, 0, 0};

// Pellet n's z-order in the basket (behind the band).
int basketZ(int n) {
    // Pellet 0 gets -24, pellet 3 gets -27, so an earlier pellet draws in front of the later ones.
    // -24 is also the depth the sling gives a pellet while it is pulled down.
    return -24 - n;
}

Vec2 point(tables::Point p) {
    return Vec2(p.x, p.y);
}

// The sea's and the ripple's picture frames, kFrameSeconds each.
const std::vector<std::string> kSeaFrames = {"p5_water_bg_1.png", "p5_water_bg_2.png", "p5_water_bg_3.png",
                                             "p5_water_bg_4.png", "p5_water_bg_5.png"};
const std::vector<std::string> kRippleFrames = {"p5_water_1.png", "p5_water_2.png", "p5_water_3.png",
                                                "p5_water_4.png", "p5_water_5.png"};
Animate* frames(const std::vector<std::string>& files) {
    // Five pictures at kFrameSeconds each make a one-second loop. The ripple's one-second scalings
    // in buildCharacters rely on that length to stay in step with the frames.
    return Animate::create(Animation::createWithFiles(files, kFrameSeconds));
}

// Clouds drift right across the sky and start again from the left.
struct Cloud {
    float x, y;
    float scale;
    int z;
    // Time for one run to kCloudRightX, whatever the starting point. The first cloud covers 277
    // units (872 to 1149) in its first 27 s, then 1499 units (-350 to 1149) in each later 27 s.
    float passSeconds;
};
constexpr Cloud kClouds[3] = {{872, 607, 1.5f, 0, 27}, {590, 521, 1, 12, 20}, {216, 647, 2, 12, 30}};
constexpr float kCloudRightX = 1149, kCloudLeftX = -350;

// A finished burst takes itself out of the scene.
ParticleSystem* burst(ParticleSystem* particles) {
    // Grouped particles keep their place relative to the emitter's parent, so the spout moves
    // along with the whale it is attached to.
    particles->setPositionType(ParticleSystem::PositionType::Grouped);
    particles->setAutoRemoveOnFinish(true);
    return particles;
}
}  // namespace

Vec2 P5_water_view::henSeat(int k) {
    // An index outside the seats is clamped to the nearest one: -1 gives seat 0, and kHens gives
    // the last seat. The table is therefore never read out of bounds.
    const tables::Point seat = tables::kHenSeat[k < 0 ? 0 : k >= kHens ? kHens - 1 : k];
    return design(seat.x, seat.y);
}

Vec2 P5_water_view::henWaitingPoint(int k) {
    // henSeat has already been through design(), so the waiting height must be scaled by POSY
    // before it is added.
    return henSeat(k) + Vec2(0, tables::kHenWait * POSY);
}

P5_water_view::~P5_water_view() {
    // p5_img is a global that outlives the scene. It is cleared only while it still points at this
    // scene's water, so a pointer set since then by another scene survives.
    if (p5_img == water_) p5_img = nullptr;
}

bool P5_water_view::init() {
    if (!Layer::init()) return false;

    stepNo = 1;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    scheduleOpeningVoice(this, &P5_water_view::start_vocal);

    // The handle of the looping sound is kept because onExit needs it to stop the loop.
    seaSound_ = audio()->playEffect("sea ambiance.mp3", true);
    index_ = 0;
    fed_ = 0;
    up_ = tables::kUpStart;
    down_ = 1;
    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    // All nodes are built before the call-backs below are scheduled: p5_create_food hangs pellets
    // on band_, p5_rand_popup_print_no writes into thought_, and the spout is a child of whale_.
    buildSea();
    buildSky();
    buildBoat();
    buildCharacters();

    scheduleOnce(&P5_water_view::p5_create_food, 0.0f);
    scheduleOnce(&P5_water_view::p5_rand_popup_print_no, 1.0f);
    scheduleOnce(&P5_water_view::p5_fish_nose_particle, 5.0f);
    // The hint repeats every 10 s until a touch lands. touchesBegan stops it and touchesEnded
    // starts it again, so it appears only after a pause in play.
    schedule(&P5_water_view::p5_show_indication, 10.0f);
    startVerticalFit();
    return true;
}

void P5_water_view::onExit() {
    // The sea's loop belongs to this scene.
    audio()->stopEffect(seaSound_);
    SceneFrame::onExit();
}

void P5_water_view::buildSea() {
    Sprite* background = addSprite(this, "bg.png", design(512, 384), 0);
    background->setScale(POSX, POSY);
    Sprite* frame = addSprite(this, "p5_i-pad.png", design(515, 385), 36);
    frame->setScale(1.01f * POSX, POSY);

    water_ = addSprite(this, kSeaFrames.front(), design(528, 244), 0);
    water_->setScale(1.01f * POSX, POSY);
    water_->runAction(RepeatForever::create(frames(kSeaFrames)));
    p5_img = water_;

    hand_ = addSprite(this, "p5_Indication_Hand.png", design(869, 263), 36);
    // The hand stays invisible at scale 0 between hints; runHint shows it and hides it again.
    hand_->setScale(0);
    runHint();
}

void P5_water_view::buildSky() {
    for (int i = 0; i < 3; ++i) {
        const Cloud& c = kClouds[i];
        Sprite* cloud = addSprite(this, "cloud.png", design(c.x, c.y), c.z);
        cloud->setScale(c.scale * POSX, c.scale * POSY);
        cloud->runAction(
            RepeatForever::create(Sequence::create(MoveTo::create(c.passSeconds, design(kCloudRightX, c.y)),
                                                   Place::create(design(kCloudLeftX, c.y)))));
        clouds_[i] = cloud;
    }

    // Anchored at its lower left corner, the cloud grows from that corner when it pops up. It
    // waits 2 s, and the number is added after 1 s, so the number is already inside when the cloud
    // appears.
    thought_ = addSprite(this, "thought-cloud.png", design(475, 493), 15);
    thought_->setAnchorPoint(Vec2(0, 0));
    thought_->setRotation(20);
    thought_->setScale(0);
    thought_->runAction(Sequence::create(DelayTime::create(2),
                                         SoundAction::create("thinking pop up.mp3", 0.39f),
                                         ScaleTo::create(0.3f, SCALE_AVG)));

    ParticleSystem* snow = ParticleSystem::create("Bg_Snow.plist");
    snow->setPosition(design(616, 811));
    snow->setScale(SCALE_AVG);
    addChild(snow, 3);

    close_ = addSprite(this, "p2_close-button.png", design(982, 723), 100);
    close_->setScale(POSX, POSY);
}

void P5_water_view::buildBoat() {
    boat_ = addSprite(this, "p5_boat_back.png", design(769.621f, 150.289f), 25);
    boat_->setScale(POSX, POSY);
    addSprite(boat_, "wood.png", Vec2(289.115f, 93.494f), 1);
    addSprite(boat_, "wood.png", Vec2(466.807f, 176.342f), 1);
    addSprite(boat_, "basket_1.png", Vec2(185.353f, 57.583f), 1);
    addSprite(boat_, "rubber_part3.png", Vec2(300.140f, 170.343f), 1);
    addSprite(boat_, "rubber_part3.png", Vec2(476.859f, 256.190f), 1);
    // The ties and the pellets are children of the band, which is a child of the boat. Their
    // points are band pixels, and they rock with the boat without any code of their own.
    band_ = addSprite(boat_, tables::kDownFrames[0], Vec2(384.407f, 197.310f), 1);
    addSprite(boat_, "basket_2.png", Vec2(183.246f, 1.649f), 1);
    addSprite(boat_, "p5_boat_front.png", Vec2(327.366f, 18.570f), 2);
    rings_[0] = addSprite(boat_, "p5_boat_ring-1.png", Vec2(334.471f, 9.566f), 2);
    rings_[0]->setAnchorPoint(Vec2(0.7f, 1));
    rings_[1] = addSprite(boat_, "p5_boat_ring.png", Vec2(84.957f, 33.561f), 2);
    rings_[1]->setAnchorPoint(Vec2(0.5f, 1));
    for (Sprite* ring : rings_)
        ring->runAction(
            RepeatForever::create(Sequence::create(RotateTo::create(1.5f, 2), RotateTo::create(1.5f, -4))));
    for (const tables::Point tie : tables::kBandTies) addSprite(band_, "rubber_part3.png", point(tie), 1);

    // Each half of the rocking lasts 2 s, the longer of its two actions: the move ends after 1.5 s
    // and the boat then only turns for the last half second.
    boat_->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(RotateTo::create(2, 1), MoveTo::create(1.5f, design(767, 160))),
                         Spawn::create(RotateTo::create(2, -1), MoveTo::create(1.5f, design(771, 163))))));
}

void P5_water_view::buildCharacters() {
    whale_ = makeSkeleton("fish_big", "idle", kSkeletonTimeScale);
    whale_->setPosition(design(282, 249));
    whale_->setScale(0.95f * SCALE_AVG);
    addChild(whale_, 13);

    ripple_ = addSprite(this, kRippleFrames.front(), design(263, 260), 18);
    ripple_->setScale(POSX, POSY);
    ripple_->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(frames(kRippleFrames), ScaleTo::create(1, POSX, POSY)),
                         Spawn::create(frames(kRippleFrames), ScaleTo::create(1, POSX, 0.5f * POSY)))));

    for (int k = 0; k < kHens; ++k) {
        SkeletonNode* hen = makeSkeleton("front_hen", "idle", kSkeletonTimeScale);
        // Hens start out above their seats. p5_set_eat_animation brings them down one at a time,
        // and p5_fly_bird_aftr_complete sends them back to this same point.
        hen->setPosition(henWaitingPoint(k));
        hen->setScale(0.17f * POSX, 0.17f * POSY);
        addChild(hen, 15);
        LabelTTF* label = LabelTTF::create(std::to_string(k + 1), kFont, 150);
        label->setFontFillColor(kBlack);
        // In the hen's own units, so the hen's scale applies: 200 becomes 0.17 * 200 = 34 design
        // units above its origin.
        label->setPosition(Vec2(0, 200));
        hen->addChild(label, 5);
        hens_[k] = hen;
        henLabels_[k] = label;
    }
}

// --- the pellets ---------------------------------------------------------------------------------

void P5_water_view::p5_create_food(float) {
    // Clears what is left of the old basket first, so that no sprite stays on the band after its
    // slot is overwritten. fed_ is left alone: a target larger than one basket is reached over
    // several.
    removePellets();
    index_ = 0;
    for (int n = 0; n < kPellets; ++n) {
        Sprite* pellet = addSprite(band_, "p5_food.png", point(tables::kBasket[n]), basketZ(n));
        pellets_[n] = pellet;
    }
    scheduleOnce(&P5_water_view::p5_set_food_on_rubber, 1.0f);
}

void P5_water_view::p5_set_food_on_rubber(float) {
    audio()->playEffect("Green food move to sling shot.mp3");
    // Ready is set as the jump begins. Grabbing does not test this state; touchesBegan looks at
    // index_, throwing_ and the pellet's position instead.
    state_ = kReady;
    if (Sprite* pellet = getCurrentPellet())
        pellet->runAction(JumpTo::create(0.5f, point(tables::kOnBand), 50, 1));
}

void P5_water_view::removePellets() {
    // Taken by reference so that the slot itself becomes null. getPellet then returns null for it,
    // which the callers test before using the pellet.
    for (Sprite*& pellet : pellets_) {
        if (pellet) pellet->removeFromParent();
        pellet = nullptr;
    }
}

void P5_water_view::setPelletZ(int z) {
    // The stepper calls this on each pull, to bring the pellet in front of the band going up and
    // behind it going down. With no pellet in play it does nothing.
    if (Sprite* pellet = getCurrentPellet()) band_->reorderChild(pellet, z);
}

// --- the target ----------------------------------------------------------------------------------

void P5_water_view::p5_rand_popup_print_no(float) {
    target_ = randomBelow(10) + 1;
    number_ = LabelTTF::create(std::to_string(target_), kFont, 130);
    number_->setFontFillColor(kBlack);
    // Cancels the 20 degree turn of the thought cloud, the label's parent, so the number stands
    // upright.
    number_->setRotation(-20);
    number_->setPosition(Vec2(160, 150));
    thought_->addChild(number_, 5);
}

// --- hints and ambience --------------------------------------------------------------------------

void P5_water_view::runHint() {
    // One showing takes about 3 s: 2 s of waiting, a 1 s drag down and to the right, then back to
    // scale 0. That is over well before the next one 10 s later.
    hand_->runAction(Sequence::create(DelayTime::create(2), ScaleTo::create(0.01f, SCALE_AVG),
                                      MoveTo::create(1, design(938, 170)), ScaleTo::create(0.01f, 0)));
}

void P5_water_view::p5_show_indication(float) {
    // The previous showing left the hand at the end of its drag, so it must go back to the start
    // first.
    hand_->setPosition(design(869, 263));
    runHint();
}

void P5_water_view::p5_fish_nose_particle(float) {
    audio()->playEffect("whale nose sound.mp3");
    ParticleSystem* spout = burst(ParticleSystem::create("Fish_Nose_Water_Particle.plist"));
    spout->setName("Fish_Nose_Water_Particle.plist");
    spout->setPosition(Vec2(56, 285));
    whale_->addChild(spout, 30);
}

void P5_water_view::start_vocal(float) {
    audio()->playEffect("FEED GER FOOD AS PER THE NUMBER SHOWN .mp3");
}

void P5_water_view::p5_start_touch(float) {
    setTouchEnabled(true);
}

// --- touches -------------------------------------------------------------------------------------

void P5_water_view::touchesBegan(const std::vector<Touch*>& touches) {
    // The same touch in two coordinate systems: scene points for the close button, band pixels for
    // the pellet and the stepper.
    const auto p = firstTouchIn(this, touches);
    const auto onBand = firstTouchIn(band_, touches);
    if (!p || !onBand) return;
    unschedule(&P5_water_view::p5_show_indication);

    // After the last pellet of a basket index_ equals kPellets until the refill, so the bound is
    // tested first. throwing_ keeps a pellet in flight from being grabbed again.
    if (index_ < kPellets && !throwing_ && hitTest(getCurrentPellet(), *onBand)) {
        unschedule(&P5_water_view::p5_fish_nose_particle);
        audio()->playEffect("Tap button.mp3");
        // The starting point for the stepper, which compares each movement's height with dify to
        // tell up from down.
        difx = static_cast<int>(onBand->x);
        dify = static_cast<int>(onBand->y);
        state_ = kGrabbed;
    }
    if (hitTest(close_, *p)) closeToSelection(close_);
}

// --- consequences of a throw ---------------------------------------------------------------------

void P5_water_view::p5_set_eat_animation(float) {
    // letGo calls this at the moment of release, before p5_set_zorder_food raises fed_. So fed_ is
    // still the index of the next hen, and fed_ + 1 is the count to speak.
    const int hen = fed_;
    whale_->clearTrack(0);
    whale_->setToSetupPose();
    whale_->setTimeScale(kSkeletonTimeScale);
    whale_->setAnimation(0, "eat", false);

    // The pellet has vanished after 0.1 + 0.5 + 0.01 = 0.61 s, ahead of p5_set_zorder_food at 0.9
    // s, which moves index_ on to the next pellet.
    if (Sprite* pellet = getCurrentPellet())
        pellet->runAction(Sequence::create(
            DelayTime::create(0.1f),
            JumpTo::create(0.5f, point(tables::kIntoTheWhale.to), tables::kIntoTheWhale.height, 1),
            ScaleTo::create(0.01f, 0), SoundAction::create("whale eating.mp3", 1.07f)));

    SkeletonNode* bird = getHen(hen);
    if (!bird) return;
    bird->runAction(Sequence::create(DelayTime::create(0.6f), MoveTo::create(1, henSeat(hen))));
    bird->runAction(Sequence::create(DelayTime::create(1), SoundAction::create("birds sound.mp3", 1.07f)));
    // The count that reaches the target is spoken at once; the others wait 1.6 s, until the hen
    // has landed (0.6 s delay plus 1 s flight). With target 3, "p1_1" and "p1_2" are delayed and
    // "p1_3" is immediate.
    if (target_ == fed_ + 1) {
        audio()->playEffect("p1_" + std::to_string(target_) + ".mp3");
    } else {
        bird->runAction(Sequence::create(
            DelayTime::create(1.6f), SoundAction::create("p1_" + std::to_string(fed_ + 1) + ".mp3", 1.1f)));
    }
}

void P5_water_view::p5_set_zorder_food(float) {
    whale_->setTimeScale(kSkeletonTimeScale);
    throwing_ = false;
    // Has to be read before index_ goes up in the branches below.
    const bool lastOfBasket = index_ == kPellets - 1;
    // The direction is copied, then lock_ is cleared, so the next pull starts free to go either
    // way.
    const Lock thrown = lock_;
    lock_ = Lock::None;

    if (thrown == Lock::Up) {
        // The table holds entries for frames 14 to 17, hence the clamp: up_ = 15 reads entry 1,
        // and anything above 17 reads the last.
        const int u = up_ < 14 ? 14 : up_ > 17 ? 17 : up_;
        if (Sprite* pellet = getCurrentPellet())
            pellet->runAction(Spawn::create(ScaleTo::create(0.1f, 0),
                                            MoveTo::create(0.1f, point(tables::kUpVanish[u - 14]))));
        if (lastOfBasket) {
            removePellets();
            scheduleOnce(&P5_water_view::p5_create_food, 0.0f);
        }
        // After the last pellet this makes index_ equal to kPellets, which means no pellet in
        // play, until p5_create_food sets it back to 0.
        ++index_;
        up_ = tables::kUpStart;
        scheduleOnce(&P5_water_view::p5_set_food_on_rubber, 0.1f);
    } else if (thrown == Lock::Down && down_ < tables::kFullPull) {
        if (lastOfBasket) {
            removePellets();
            scheduleOnce(&P5_water_view::p5_create_food, 0.0f);
        }
        // Splash points are listed from pull 1, so down_ = 4 takes entry 3.
        const int d = down_ < 1 ? 1 : down_;
        const tables::Point splash = tables::kSplash[d - 1];
        audio()->playEffect("food in water splash.mp3");
        burst(addParticles(this, "Water_Item_Drop_Particle.plist", design(splash.x, splash.y), 3));
        ++index_;
        whale_->addAnimation(0, "idle", true);
        state_ = kReady;
        scheduleOnce(&P5_water_view::p5_set_food_on_rubber, 0.1f);
    } else if (thrown == Lock::Down) {
        if (Sprite* pellet = getCurrentPellet()) pellet->setOpacity(0);
        if (lastOfBasket) {
            removePellets();
            scheduleOnce(&P5_water_view::p5_create_food, 0.0f);
        }
        ++fed_;
        ++index_;
        whale_->addAnimation(0, "idle", true);
        scheduleOnce(&P5_water_view::p5_set_food_on_rubber, 0.1f);
        // Tested after the next pellet and any refill have been scheduled, because win() cancels
        // them all; p5_Play_Again deals a new basket instead.
        if (fed_ == target_) win();
    }
    down_ = 1;
}

void P5_water_view::win() {
    // Touches stay off until p5_Play_Again. The p5_start_touch of this throw ran 0.2 s after the
    // release, so it cannot switch them back on during the celebration.
    setTouchEnabled(false);
    whale_->addAnimation(0, "idle", true);
    audio()->playEffect("particle 2.mp3");
    addParticles(this, "no_done.plist", design(670.723f, 577.581f), kParticleZ);
    // Every call-back stops: the pending pellet, the hint, the spout and the per-frame fit.
    unscheduleAllSelectors();
    // These two must be scheduled after the wipe above, or it would cancel them too.
    scheduleOnce(&P5_water_view::p5_APPRECIATION, 0.0f);
    // This falls about 2.5 s after the release (0.9 + 1.62), when the last hen, which needs 1.6 s,
    // is already on its seat.
    scheduleOnce(&P5_water_view::p5_fly_bird_aftr_complete, 1.62f);
}

// --- the win and the next game -------------------------------------------------------------------

void P5_water_view::p5_APPRECIATION(float) {
    audio()->playEffect(
        randomOf({"GOOD JOB .mp3", "HURRY UP .mp3", "KEEP GOING .mp3", "LOOK SHE IS SO HAPPY .mp3",
                  "VERY GOOD.mp3", "VERY NICE .mp3", "YES YOU DID IT .mp3"}));
}

void P5_water_view::p5_fly_bird_aftr_complete(float) {
    playOnceThen(whale_, "happy", "idle");
    audio()->playEffect("particle 2.mp3");
    addParticles(this, "PhaseCompleteParticle.plist", design(512, 384), kParticleZ);
    inviteToNextActivity(panel_);

    // Only the hens that came down leave, so fed_ must keep its value until p5_Play_Again resets
    // it.
    for (int k = 0; k < fed_ && k < kHens; ++k) {
        SkeletonNode* hen = hens_[k];
        hen->clearTrack(0);
        hen->setToSetupPose();
        hen->setTimeScale(kSkeletonTimeScale);
        hen->setAnimation(0, "fly", true);
        // Whole seconds chosen for each hen separately, so they do not all take off together. The
        // same delay is used for the flight and its sound.
        const float d = static_cast<float>(randomBelow(3) + 1);
        hen->runAction(Sequence::create(DelayTime::create(d), MoveTo::create(1, henWaitingPoint(k))));
        hen->runAction(
            Sequence::create(DelayTime::create(d), SoundAction::create("Birds flying sound.mp3", 2)));
    }
    for (Sprite* pellet : pellets_)
        if (pellet) park(pellet);
    removePellets();
    scheduleOnce(&P5_water_view::p5_Play_Again, 3.3f);
}

void P5_water_view::p5_Play_Again(float) {
    setTouchEnabled(true);
    if (number_) park(number_);
    index_ = 0;
    down_ = 1;
    fed_ = 0;
    up_ = tables::kUpStart;
    // The cloud is at scale 0 from 0.3 s to 1.3 s. The new number is drawn at 0.5 s, so the change
    // happens out of sight.
    thought_->runAction(
        Sequence::create(ScaleTo::create(0.3f, 0), DelayTime::create(1), ScaleTo::create(0.3f, SCALE_AVG)));
    scheduleOnce(&P5_water_view::p5_create_food, 0.0f);
    scheduleOnce(&P5_water_view::p5_fish_nose_particle, 5.0f);
    scheduleOnce(&P5_water_view::p5_rand_popup_print_no, 0.5f);
}

REGISTER_SCENE(P5_water_view)

// The food activity: the layout of one turn, the drags of foods and bread, the animal's moods and
// its meal.
#include "Classes/P7_food_view.h"

#include <string>

#include "Classes/P7_food_view_tables.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
namespace tables = P7_food_tables;

namespace {
constexpr int kActivity = 7;
// These numbers follow the rows of kAnimalTable, because animalOf reads row `animal` - 1. If the
// table is reordered, these must change with it.
constexpr int kFox = 1, kZebra = 2, kBear = 3;
constexpr int kBaseVariant = 2;  // the bread shows slot_variant + 2 shadows

// Both the end of the slide-in and the place returnBread puts the bread back to. The negated x
// also gives its start off the left edge.
constexpr Vec2 kBreadPoint{494, 190};
constexpr Vec2 kPlatePoint{497, 180};
// Foods are tested against a fixed marker here, not against the bread itself, so dragging the
// bread does not move the place where foods land.
constexpr Vec2 kDropZonePoint{497, 215};
constexpr float kDropZoneScale = 0.6f;
// Bread, plate and animal share this delay and duration, so all three arrive together 1.5 s after
// the start.
constexpr float kSlideDelay = 1.0f, kSlideSeconds = 0.5f;
constexpr float kFoodRaise = 80, kBreadRaise = 50;
constexpr Vec2 kHandFrom{632, 142}, kHandTo{781, 364};
constexpr Vec2 kPlateGone{1500, 189};
constexpr Vec2 kAnimalGone{739, -700};
constexpr float kExpressionInterval = 5.0f;
// Must stay longer than kSlideDelay + kSlideSeconds (1.5 s), or a drag could begin while the
// bread's MoveTo is still running.
constexpr float kTouchesOnAfter = 2.0f;
// Must outlast the exits that eat starts: the plate is gone after 4.0 + 0.5 = 4.5 s, the zebra
// after 3.5 + 0.7 = 4.2 s.
constexpr float kRedirectAfter = 5.0f;
constexpr int kParticleZ = 1000000;

Vec2 at(tables::Point p) {
    return design(p.x, p.y);
}
Vec2 at(Vec2 p) {
    return design(p.x, p.y);
}

// Reads the global on every call, so the answer changes as soon as redirect advances `animal`.
const tables::Animal& current() {
    return tables::animalOf(animal);
}

// The picture of food k in one of its four forms.
std::string panelFood(int food) {
    return "p7_food_item" + std::to_string(food) + ".png";
}
std::string dragFood(int food) {
    return "p7_use_item" + std::to_string(food) + ".png";
}
std::string shadowOf(int food) {
    return "p7_shadow" + std::to_string(food) + ".png";
}
std::string smallFood(int food) {
    return "p7_small_food" + std::to_string(food) + ".png";
}

// The boxes are compared without converting between parents, so both nodes need the same parent;
// the callers pass children of the layer. Visibility plays no part, which is why dropFood checks
// isVisible itself.
bool meets(const Node* a, const Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}
}  // namespace

P7_food_view::~P7_food_view() {
    // particle1 is shared between turns. The next turn's init may already have pointed it at its
    // own burst, and clearing it without this test would lose that one.
    if (particle1 == noDone_) particle1 = nullptr;
}

bool P7_food_view::init() {
    if (!Layer::init()) return false;

    scheduleOpeningVoice(this, &P7_food_view::start_vocal);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    praise_ok_ = wrong_ok_ = refusal_ok_ = true;
    bread_full_ = false;
    placed_count_ = 0;

    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    // The order matters: buildSlots and buildMarkersAndParticles attach children to bread_, and
    // the burst created further down takes its position from mouthPoint_.
    buildBackdrop();
    buildBreadAndPlate();
    buildFoods();
    buildSlots();
    buildMarkersAndParticles();
    buildAnimal();
    buildButtons();
    shiftForWideFrame(this);

    // Touches stay off during the slide-in, so that no finger moves the bread while its MoveTo
    // also sets the position.
    setTouchEnabled(false);
    scheduleOnce(&P7_food_view::touch_Enable, kTouchesOnAfter);

    noDone_ = addParticles(this, "no_done.plist", mouthPoint_->getPosition(), kParticleZ);
    noDone_->stopSystem();
    // eat fires the burst through this shared pointer; until then the system stays stopped.
    particle1 = noDone_;

    hand_ = addSprite(this, "p5_Indication_Hand.png", at(kHandFrom), 50);
    hand_->setVisible(false);
    // The loop runs from the start of the turn although the hand is hidden; showFull just makes it
    // visible. A round takes 0.3 + 1.0 + 0.3 = 1.6 s, and Place moves the hand back while it is
    // faded out.
    hand_->runAction(
        RepeatForever::create(Sequence::create(FadeIn::create(0.3f), MoveTo::create(1.0f, at(kHandTo)),
                                               FadeOut::create(0.3f), Place::create(at(kHandFrom)))));

    startVerticalFit();
    return true;
}

void P7_food_view::buildBackdrop() {
    background_ =
        addSprite(this, byFrame("p7_backgroung.png", "mini-game-7_i-phone.png"), design(512, 384), 0);
    frame_ =
        addSprite(this, byFrame("popup1.png", "p7_frame_i-phone.png"), design(512, 384), byFrame(30, 12));
    if (!isIphone5) {
        background_->setScale(1.000346f * POSX, 1.010742f * POSY);
        frame_->setScale(POSX, POSY);
    }
    // The animal is added at z 3, between this cloth at 2 and the table at 4, so the table covers
    // the part of the animal it overlaps.
    Sprite* cloth = addSprite(this, "p7_popup-bg.png", design(500, 217), 2);
    cloth->setScale(byFrame(1.0f, 1.15f) * POSX, POSY);
    Sprite* table = addSprite(this, "p7_panel.png", isIphone5 ? Vec2(258, 34) : design(547, 90), 4);
    table->setScale(byFrame(1.2f, 1.4f) * POSX, POSY);
}

void P7_food_view::buildBreadAndPlate() {
    plate_ = addSprite(this, "plate 1.png", design(-kPlatePoint.x, kPlatePoint.y), 9);
    plate_->setScale(POSX, POSY);
    plate_->runAction(
        Sequence::create(DelayTime::create(kSlideDelay), MoveTo::create(kSlideSeconds, at(kPlatePoint))));
    bread_ = addSprite(this, "bread-1.png", design(-kBreadPoint.x, kBreadPoint.y), 9);
    bread_->setScale(1.0f);
    bread_->runAction(
        Sequence::create(DelayTime::create(kSlideDelay), MoveTo::create(kSlideSeconds, at(kBreadPoint))));
}

// Makes two sprites for each food at the same place: the panel picture and a hidden copy that
// follows the finger. Both arrays are indexed by food number, not by row: the zebra's top row
// holds food 6, stored at index 5. An animal's panelFoods must therefore list 1 to 6 once each, or
// some entries stay null.
void P7_food_view::buildFoods() {
    addSprite(this, "p7_food_panel.png", design(80 - I5_Width, 389), 5)->setScale(POSX, POSY);
    const tables::Animal& a = current();
    for (int row = 0; row < kFoods; ++row) {
        const int food = a.panelFoods[row];
        if (!valid(food)) continue;
        const Vec2 p = design(tables::kPanelX - I5_Width, tables::kPanelRowY[row]);
        foods_[food - 1] = addSprite(this, panelFood(food), p, 6);
        Sprite* copy = addSprite(this, dragFood(food), p, 12);
        copy->setVisible(false);
        copy->setTag(food);
        dragCopies_[food - 1] = copy;
    }
}

// Draws a food for all six slots, makes the draws distinct, then hides the slots this turn does
// not use. The hidden ones keep their food numbers, so a food whose slot is hidden counts as a
// wrong answer.
void P7_food_view::buildSlots() {
    for (int s = 1; s <= kFoods; ++s) slot_food_[s - 1] = randomBelow(kFoods) + 1;
    random_array_check();

    for (int s = 1; s <= kFoods; ++s) {
        const int food = slot_food_[s - 1];
        // Slot points are pixels of the bread picture and skip design(), since the sprites are
        // children of the bread and move and scale with it.
        const Vec2 p(tables::kSlots[s - 1].x, tables::kSlots[s - 1].y);
        Sprite* shadow = addSprite(bread_, shadowOf(food), p, 12);
        Sprite* small = addSprite(bread_, smallFood(food), p, 12);
        for (Sprite* sprite : {shadow, small}) {
            // dropFood compares this tag with the dragged food to find the matching shadow.
            sprite->setTag(food);
            sprite->setName(std::to_string(food));
        }
        small->setVisible(false);
        shadows_[s - 1] = shadow;
        smallFoods_[s - 1] = small;
    }

    // The mask gives 0 to 3, so the variant is 1 to 4 and the bread shows 3 to 6 shadows. With
    // variant 1, slots 4, 5 and 6 are hidden below.
    slot_variant_ = static_cast<int>(random32() & 3) + 1;
    for (int s = getShownSlots() + 1; s <= kFoods; ++s) shadows_[s - 1]->setVisible(false);
}

// The new number may repeat another slot's, so random_array_check starts over after calling this.
// An index outside 1 to 6 is ignored.
void P7_food_view::random_array_set(int index) {
    if (valid(index)) slot_food_[index - 1] = randomBelow(kFoods) + 1;
}

// Six slots share six numbers, so a pass without repeats means a full permutation. The number of
// passes depends on the draws. Example: 3 3 1 5 2 6 redraws slot 2 until it gets 4.
void P7_food_view::random_array_check() {
    for (bool repeated = true; repeated;) {
        repeated = false;
        for (int i = 1; i <= kFoods && !repeated; ++i) {
            for (int j = i + 1; j <= kFoods && !repeated; ++j) {
                // Of an equal pair the later slot is redrawn, so slot 1 keeps its first draw.
                if (slot_food_[j - 1] != slot_food_[i - 1]) continue;
                random_array_set(j);
                repeated = true;  // and the whole check again
            }
        }
    }
}

void P7_food_view::buildMarkersAndParticles() {
    // A child of the bread, so dropFood can give it a shadow's position unchanged.
    toolParticles_ = addParticles(bread_, "Tool_Completion_Particle.plist", Vec2(), 15);
    completeParticles_ = addParticles(this, "PhaseCompleteParticle.plist", design(512, 384), 50);
    completeParticles_->setScale(1.0f);
    eatingParticles_ = addParticles(this, "eating_particale.plist", design(512, 384), 20);
    for (ParticleSystem* p : {toolParticles_, completeParticles_, eatingParticles_}) p->stopSystem();

    // Lies at z -11, behind the backdrop at 0, and serves just as a box for dropFood to test.
    dropZone_ = addSprite(this, "bread-1.png", at(kDropZonePoint), -11);
    dropZone_->setScale(kDropZoneScale);
    const tables::Animal& a = current();
    mouthPoint_ = addSprite(this, "fullBlocker_new.png", at(a.mouth), -12);
    mouthPoint_->setScale(tables::kMouthPointScale);
    mouthZone_ = addSprite(this, "fullBlocker_new.png", at(a.mouthZone), -12);
    // The marker picture is 3 pixels wide, so scale 60 makes a target 180 across, against 30 for
    // the mouth point. This zone decides whether the bread is at the mouth; the mouth point places
    // the eaten bread and the particles.
    mouthZone_->setScale(tables::kMouthZoneScale, tables::kMouthZoneScale);
}

void P7_food_view::buildAnimal() {
    const tables::Animal& a = current();
    animal_ = makeSkeleton(a.skeleton, a.baseLoop, 0.8f);
    animal_->setScale(a.scale);
    animal_->setPosition(at(a.start));
    animal_->setDebugBones(false);
    if (animal == kBear) animal_->addAnimation(0, tables::kBearGreeting, false);
    addChild(animal_, 3);
    animal_->runAction(
        Sequence::create(DelayTime::create(kSlideDelay), MoveTo::create(kSlideSeconds, at(a.rest))));
    // One timer per animal; eat unschedules all three without asking which one runs. The default
    // case takes the fox, as animalOf does for numbers outside 1 to 3.
    switch (animal) {
        case kZebra:
            schedule(&P7_food_view::randomExpressionzibra, kExpressionInterval);
            break;
        case kBear:
            schedule(&P7_food_view::randomExpressionbear, kExpressionInterval);
            break;
        default:
            schedule(&P7_food_view::randomExpression, kExpressionInterval);
            break;
    }
}

void P7_food_view::buildButtons() {
    close_ = MenuItemImage::create("p2_close-button.png", "p2_close-button.png",
                                   [this](Node* button) { menu_Action(button); });
    close_->setTag(kCloseTag);
    close_->setScale(1.0f);
    Menu* menu = Menu::create(close_);
    menu->setPosition(design(982, 723));
    addChild(menu, 50);
}

// --- call-backs ----------------------------------------------------------------------------------

void P7_food_view::start_vocal(float) {
    audio()->playEffect("PLACE THE FOOD ITEM AS PER THE SHADOW .mp3");
}

void P7_food_view::touch_Enable(float) {
    setTouchEnabled(true);
}

// A call while praise_ok_ is false is dropped, not queued; correct_sound_call opens the gate again
// after 1 s.
void P7_food_view::correct_appri(float) {
    if (!praise_ok_) return;
    playGated(praise_ok_, randomOf({"WOW .mp3", "VERY GOOD .mp3", "HMM LOVELY.mp3", "MIND BLOWING .mp3",
                                    "YOU ARE SO CLEVER.mp3", "SO IMPRESSIVE .mp3"}));
    scheduleOnce(&P7_food_view::correct_sound_call, 1.0f);
}

// Has its own flag, so a recent praise line does not hold back a try-again line, nor the other way
// round.
void P7_food_view::wrong_appri(float) {
    if (!wrong_ok_) return;
    playGated(wrong_ok_, randomOf({"A AW.mp3", "AW I FEAR IT'S WRONG .mp3", "LOOK AT THE SHAPE PROPERLY .mp3",
                                   "NO THAT'S WRONG .mp3", "TRY AGAIN MY DEAR .mp3"}));
    scheduleOnce(&P7_food_view::wrong_sound_call, 1.5f);
}

void P7_food_view::correct_sound_call(float) {
    praise_ok_ = true;
}

void P7_food_view::wrong_sound_call(float) {
    wrong_ok_ = true;
}

// Ends the 2 s pause that touchesMoved sets after a refusal.
void P7_food_view::manage_anim_call(float) {
    refusal_ok_ = true;
}

void P7_food_view::randomExpression(float) {
    playExpression(kFox);
}

void P7_food_view::randomExpressionzibra(float) {
    playExpression(kZebra);
}

void P7_food_view::randomExpressionbear(float) {
    playExpression(kBear);
}

// Expressions 1 to 5 play once and go back to the base loop; 6 and 7 leave the animal as it is.
void P7_food_view::playExpression(int which) {
    int rnd = randomBelow(7) + 1;
    // One redraw makes a repeat rarer without ruling it out. Draws 6 and 7 are remembered too, so
    // a quiet turn is also less likely to follow itself.
    if (rnd == last_expression_) rnd = randomBelow(7) + 1;
    log("rnd=%d", rnd);
    last_expression_ = rnd;
    if (rnd > tables::kExpressions) return;
    const tables::Animal& a = tables::animalOf(which);
    playOnceThen(animal_, a.expressions[rnd - 1], a.baseLoop);
}

void P7_food_view::playRefusal() {
    const tables::Animal& a = current();
    // Goes back to refusalLoop, which can differ from baseLoop: the bear's are "idle" and
    // "normal".
    playOnceThen(animal_, a.refusal, a.refusalLoop);
}

void P7_food_view::redirect(float) {
    // Steps 1 to 2, 2 to 3 and 3 back to 1. It must come before restart, because the new scene
    // reads `animal` while it builds itself.
    animal = animal % tables::kAnimals + 1;
    restart(0);
}

void P7_food_view::menu_Action(Node* button) {
    log("%d", button->getTag());
    if (button->getTag() == kCloseTag) closeToSelection(button);
}

void P7_food_view::keyBackClicked() {
    audio()->stopAllEffects();
}

// --- touches -------------------------------------------------------------------------------------

float P7_food_view::breadScaleAt(float y) {
    if (y > 388) return 0.3f;
    // Shrinks the bread as it rises towards the animal: at y 300 the factor is 1 - 100 * 0.003 =
    // 0.7. Just under 388 it is about 0.44, and higher up it is fixed at 0.3.
    if (y > 200 && y < 388) return 1 - (y - 200) * 0.003f;
    return 1.0f;
}

void P7_food_view::touchesBegan(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;

    for (int k = 1; k <= kFoods; ++k) {
        if (!hitTest(foods_[k - 1], touchPoint_)) continue;
        // A second finger takes over: the food the first one carried goes back to the panel.
        if (selected_food_ > 0 && selected_food_ != k) returnFood(selected_food_);
        // Selecting does not show the drag copy yet; the first move does. A plain tap thus leaves
        // the copy hidden, and dropFood just returns the food.
        selected_food_ = k;
        audio()->playEffect("Tap button.mp3");
    }
    // The eaten test is needed because the bear's turn leaves touches on during the meal.
    if (!isBreadEaten() && hitTest(bread_, touchPoint_)) {
        audio()->playEffect("Tap button.mp3");
        dragging_bread_ = true;
    }
}

void P7_food_view::touchesMoved(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;

    if (valid(selected_food_)) {
        if (panel_) panel_->HideSettingPanel();
        foods_[selected_food_ - 1]->setVisible(false);
        Sprite* copy = dragCopies_[selected_food_ - 1];
        copy->setVisible(true);
        copy->setPosition(touchPoint_ + Vec2(0, kFoodRaise * POSY));
    }
    if (dragging_bread_) {
        hand_->setVisible(false);
        if (panel_) panel_->HideSettingPanel();
        bread_->setPosition(touchPoint_ + Vec2(0, kBreadRaise * POSY));
        // Dividing by POSY turns the layer position back into design units, which the limits in
        // breadScaleAt are written in.
        const float y = bread_->getPositionY() / POSY;
        if (y > 388) log("Move Above");
        breadScale_ = breadScaleAt(y);
        bread_->setScale(breadScale_);
    }
    // Runs on every move, so without refusal_ok_ the refusal would restart all the time while an
    // unfinished bread is held at the mouth.
    if (refusal_ok_ && !bread_full_ && meets(bread_, mouthZone_)) {
        playRefusal();
        if (animal == kFox) log("na na na");
        refusal_ok_ = false;
        scheduleOnce(&P7_food_view::manage_anim_call, 2.0f);
    }
}

void P7_food_view::touchesEnded(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;

    if (panel_) panel_->ShowSettingPanel();
    if (dragging_bread_) {
        dragging_bread_ = false;
        // Tested before returnBread, which moves the bread away from the mouth.
        const bool atMouth = meets(bread_, mouthZone_);
        // Equality means every shown shadow is filled. eat then raises the count past this value,
        // so the same bread cannot be eaten twice.
        if (atMouth && placed_count_ == getShownSlots()) {
            eat();
        } else {
            returnBread();
            if (atMouth && animal == kFox && slot_variant_ == 1) playRefusal();
        }
    } else if (!isBreadEaten()) {
        // An eaten bread stays eaten: the bear keeps its touches while it eats.
        returnBread();
    }
    if (valid(selected_food_)) dropFood();
}

// Resets the position at once, without an action, and keeps breadScale_ equal to the sprite's real
// scale.
void P7_food_view::returnBread() {
    bread_->setPosition(at(kBreadPoint));
    breadScale_ = 1.0f;
    bread_->setScale(1.0f);
}

void P7_food_view::returnFood(int k) {
    if (!valid(k)) return;
    dragCopies_[k - 1]->setVisible(false);
    foods_[k - 1]->setVisible(true);
}

void P7_food_view::dropFood() {
    const int food = selected_food_;
    Sprite* copy = dragCopies_[food - 1];
    log("used_food[select]->getTag()%d", copy->getTag());
    for (int s = 1; s <= kFoods; ++s) log("shadow_food%d->getTag()%d", s, shadows_[s - 1]->getTag());
    // Cleared before the outcomes split, so every way out of this method ends the drag.
    selected_food_ = 0;

    // Only a copy the child has moved (and so sees) can land on the bread.
    if (!copy->isVisible() || !meets(copy, dropZone_)) {
        returnFood(food);
        return;
    }
    log("same tag");
    log("same tag......%d", food);
    for (int s = 1; s <= kFoods; ++s) {
        Sprite* shadow = shadows_[s - 1];
        // A hidden shadow is either already filled or not used this turn, and neither may take a
        // food.
        if (shadow->getTag() != food || !shadow->isVisible()) continue;
        audio()->playEffect("food put in shadow.mp3");
        smallFoods_[s - 1]->setVisible(true);
        shadow->setVisible(false);
        toolParticles_->setPosition(shadow->getPosition());
        toolParticles_->resetSystem();
        audio()->playEffect("particle 1.mp3");
        scheduleOnce(&P7_food_view::correct_appri, 0.0f);
        // The panel food comes back after a right drop too. Dropping it on the bread again finds
        // its shadow hidden and ends in wrong_appri.
        returnFood(food);
        placed_count_ += 1;
        log("count%d", placed_count_);
        // The count rises by one per filled shadow, so this is met once in a turn, at the last
        // one.
        if (placed_count_ == getShownSlots()) showFull();
        return;
    }
    scheduleOnce(&P7_food_view::wrong_appri, 0.0f);
    returnFood(food);
}

// After 1 s the bread tilts to -5 and 5 degrees and ends at 0, so it is straight again for the
// drag. bread_full_ stops the refusals in touchesMoved, and the hand stays until the bread is
// first moved.
void P7_food_view::showFull() {
    bread_->runAction(Sequence::create(DelayTime::create(1.0f), RotateTo::create(0.1f, -5),
                                       RotateTo::create(0.1f, 0), RotateTo::create(0.1f, 5),
                                       RotateTo::create(0.1f, 0)));
    hand_->setVisible(true);
    bread_full_ = true;
}

void P7_food_view::eat() {
    const tables::Animal& a = current();
    // An expression timer firing now would replace the eating animation.
    unschedule(&P7_food_view::randomExpression);
    unschedule(&P7_food_view::randomExpressionzibra);
    unschedule(&P7_food_view::randomExpressionbear);

    eatingParticles_->setPosition(mouthPoint_->getPosition());
    eatingParticles_->resetSystem();
    audio()->playEffect("eating.mp3");

    animal_->setToSetupPose();
    // Emptying the track lets the eating start at once instead of queuing behind the current loop;
    // the happy animation and the base loop then follow in order.
    animal_->clearTrack(0);
    animal_->addAnimation(0, a.eating, false);
    animal_->addAnimation(0, tables::kHappy, false);
    animal_->addAnimation(0, a.baseLoop, true);

    if (animal != kBear) setTouchEnabled(false);

    bread_->setPosition(mouthPoint_->getPosition());
    bread_->runAction(Sequence::create(DelayTime::create(0), ScaleTo::create(0.5f, 0)));
    plate_->runAction(Sequence::create(DelayTime::create(4.0f), MoveTo::create(0.5f, at(kPlateGone))));

    // Variant 3 means five shadows. It shortens the fox's exit from 0.7 s to 0.2 s, while the
    // zebra takes 0.7 s in every variant.
    const bool quick = slot_variant_ == 3;
    auto leave = [&](float seconds) {
        animal_->runAction(
            Sequence::create(DelayTime::create(a.leaveDelay), MoveTo::create(seconds, at(kAnimalGone))));
    };
    if (quick && animal == kFox) {
        leave(0.2f);
    } else if (quick && animal == kBear) {
        leave(0.2f);
        leave(0.7f);
    } else {
        leave(0.7f);
    }

    scheduleOnce(&P7_food_view::redirect, kRedirectAfter);
    inviteToNextActivity(panel_);
    completeParticles_->resetSystem();
    audio()->playEffect("particle 2.mp3");
    if (particle1) particle1->resetSystem();
    // One above the shown count marks the bread as eaten: with 3 shadows the count becomes 4.
    // isBreadEaten then keeps touchesBegan from picking the bread up and touchesEnded from putting
    // it back on the plate.
    placed_count_ = getShownSlots() + 1;
}

REGISTER_SCENE(P7_food_view)

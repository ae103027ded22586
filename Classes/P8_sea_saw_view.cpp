/*
 * Runs one turn of the balancing game. init() draws a target number of 1 to 8, drops the character
 * carrying it on the plank, and raises four candidates into the row: the target itself, two
 * numbers made from it and an odd one out. A touch lifts a candidate, its release goes through
 * endDrag(), and seat() or backToRow() updates seats_ and plank_total, which are compared with the
 * target. When they match, a completion routine sets done, levels the plank and sends the row
 * away. Seats and picked hold candidate indices from 1, with 0 for none, not the numbers shown.
 */
#include "Classes/P8_sea_saw_view.h"

#include <cstdio>
#include <string>

#include "Classes/P8_sea_saw_layout.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/SkeletonSprite.h"
#include "Classes/SoundAction.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Touch.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
namespace layout = P8_sea_saw_layout;

namespace {
constexpr int kActivity = 8;

// z-orders in the layer
constexpr int kBackgroundZ = 0;
constexpr int kPopupZ = 1;
constexpr int kSceneryZ = 2;
constexpr int kFrameZ = 3;
constexpr int kRowZ = 4;
constexpr int kLeafZ = 5;
// The plank lies between the two halves of the seesaw: 8 behind it, 10 in front.
constexpr int kSeesawBackZ = 8;
constexpr int kPlankZ = 9;
constexpr int kSeesawFrontZ = 10;
constexpr int kSnowZ = 10;
constexpr int kLeafBurstZ = 10;
constexpr int kCloseZ = 15;
constexpr int kLiftedZ = 15;
constexpr int kDraggedZ = 50;
constexpr int kCompleteZ = 50;
constexpr int kNextMenuZ = 110;
// Below kBackgroundZ, so the background covers it.
constexpr int kDropZoneZ = -10;
// z-orders on the plank when seat 2 takes the heavier character: the lighter one is in front
constexpr int kHeavierSeatZ = 10;
// Only the order of the two matters; they are set together in seat().
constexpr int kLighterSeatZ = 15;

// Marks the one turn the plank may be making, so that settledPlankRotation() can find it and stop
// it.
constexpr int kPlankTurnTag = 8001;
// Candidates are built this far below their slots and rise by it; leaveTheRow() takes them down by
// the same amount.
constexpr float kRiseBy = 300;
// In plank space, far above the resting heights of 100 to 128 in the layout data.
constexpr float kBoardDropFromY = 1294;
constexpr float kVoiceSeconds = 1.3f;
constexpr float kTouchesOnAfter = 3.5f;
constexpr float kTurnSeconds = 0.5f;
// The same for any excess: 1 too many and 7 too many both turn the plank to -5.
constexpr float kOverRotation = -5;
// Degrees the plank tips back for each unit of plank_total when one of two seated characters is
// lifted.
constexpr float kLiftTurnPerNumber = 1.2f;
// Cancels kPlankBalanced for a child of the plank: 8.5 - 8.5 = 0. Change the two together.
constexpr float kStandUpright = -8.5f;

struct Cloud {
    // Before the first pass only; it is not repeated between passes.
    float delay;
    // Time of one crossing.
    float seconds;
};
constexpr Cloud kClouds[3] = {{0, 20}, {3, 18}, {6, 22}};
constexpr Vec2 kCloudStart(-606, 674);
constexpr Vec2 kCloudEnd(1400, 650);
constexpr unsigned kCloudPasses = 999999;

// playTryAgain() and playPraise() name the elements one by one, so a clip added to either array is
// not heard until it is added to the call as well.
const char* const kTryAgain[] = {"NO THAT'S WRONG .mp3", "A AW.mp3", "TRY AGAIN .mp3"};
const char* const kPraise[] = {"SO CLEVER .mp3", "VERY GOOD .mp3", "YOU DID IT .mp3", "SUPERB .mp3"};

// A number outside 1 to 8 gives the empty element 0, whose file names are null, so check the
// number before building a skeleton from it.
const layout::Character& character(int number) {
    return layout::kCharacter[number >= 1 && number <= layout::kCharacters ? number : 0];
}

// Text beyond 63 characters is cut off.
std::string formatted(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Stays in the plank's own units. These points must not go through design(), as the plank node
// already carries the POSX and POSY scale.
Vec2 plankPoint(layout::Point p) {
    return Vec2(p.x, p.y);
}

void playTryAgain() {
    audio()->playEffect(randomOf({kTryAgain[0], kTryAgain[1], kTryAgain[2]}));
    audio()->playEffect("seesaw.mp3");
}

void playPraise() {
    audio()->playEffect(randomOf({kPraise[0], kPraise[1], kPraise[2], kPraise[3]}));
}

// Out of sight below the row, after a second.
Action* leaveTheRow() {
    return Sequence::create(DelayTime::create(1.0f), MoveBy::create(0.5f, design(1, -kRiseBy)));
}

// The balanced seesaw wobbles and settles.
ActionInterval* wobble() {
    // To 10, back to 0, to 10 again and down to 8.5, two seconds in all. The last step has to end
    // at kPlankBalanced, because callers hand turnPlank() that angle as the end of the turn.
    return Sequence::create(RotateTo::create(kTurnSeconds, 10), RotateBy::create(kTurnSeconds, -10),
                            RotateBy::create(kTurnSeconds, 10),
                            RotateTo::create(kTurnSeconds, layout::kPlankBalanced));
}
}  // namespace

// Slots count from 1; anything outside 1 to 4 gives the zero point.
Vec2 P8_sea_saw_view::rowSlotPoint(int slot) {
    if (slot < 1 || slot > 4) return Vec2();
    return design(layout::kRowSlots[slot - 1].x, layout::kRowSlots[slot - 1].y);
}

// Any value other than 2 means seat 1.
Vec2 P8_sea_saw_view::seatPoint(int seat) {
    return plankPoint(layout::kSeats[seat == 2 ? 1 : 0]);
}

// --- building the turn ---------------------------------------------------------------------------

bool P8_sea_saw_view::init() {
    // The layer is not given the window's size: the vertical fit of this activity counts on 0 x 0.
    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    plank_total = 0;
    voice_ok = true;
    // False means the introduction is still to be played; it is set to true below, and touches
    // then come on at once.
    if (isFirst) {
        setTouchEnabled(true);
    } else {
        isFirst = true;
        if (randomBelow(2) == 0) {
            runAction(Sequence::create(
                SoundAction::create("LET'S LEARN ABOUT NUMBERS IN A DIFFERENT WAY.mp3", 3.4f),
                SoundAction::create("YOU NEED TO BALANCE THE SEE SAW.mp3", 2.58f)));
            // The sum of the two clips: 3.4 + 2.58.
            scheduleOnce(&P8_sea_saw_view::playVoice, 5.98f);
        } else {
            runAction(Sequence::create(
                SoundAction::create("LOOK AT THE NUMBER AND TRY AND BALANCE IT .mp3", 3.26f)));
            scheduleOnce(&P8_sea_saw_view::playVoice, 3.26f);
        }
        // With the longer introduction touches are on at 3.5 s, before its 5.98 s are over.
        scheduleOnce(&P8_sea_saw_view::EnableTouch, kTouchesOnAfter);
    }
    setKeypadEnabled(true);

    buildScenery();
    buildClouds();
    buildTreesAndLeaves();

    // The low three bits give 0 to 7, so the target is 1 to 8. The order from here matters: the
    // board character and drawNumbers() read the target, and buildCandidates() reads the numbers
    // drawn.
    target_number = static_cast<int>(random32() & 7) + 1;
    buildBoardCharacter();
    drawNumbers();
    buildNextButton();
    buildCandidates();

    // Started after the nodes are built, since the board's call-back uses board_ without a test.
    schedule(&P8_sea_saw_view::char_board_animation, 3.0f);
    schedule(&P8_sea_saw_view::char_1_animation, 3.5f);
    schedule(&P8_sea_saw_view::char_2_animation, 2.0f);
    schedule(&P8_sea_saw_view::char_3_animation, 2.5f);
    schedule(&P8_sea_saw_view::char_4_animation, 3.0f);
    startVerticalFit();
    return true;
}

void P8_sea_saw_view::buildScenery() {
    addSprite(this, "p8_bg_ipad.png", design(512, 384), kBackgroundZ)->setScale(POSX, POSY);
    addSprite(this, "p8_popup_bg.png", design(512, 384), kPopupZ);
    addSprite(this, "p8_panel_button.png", design(layout::kRowPanelAt.x, layout::kRowPanelAt.y), kSceneryZ);
    addSprite(this, "popup1.png", design(512, 384), kFrameZ);

    addSprite(this, "p8_sea_saw2.png", design(layout::kSeesawBackAt.x, layout::kSeesawBackAt.y),
              kSeesawBackZ);
    plank_ = addSprite(this, "p8_sea_saw_pad.png", design(layout::kPlankAt.x, layout::kPlankAt.y), kPlankZ);
    plank_->setScale(POSX, POSY);
    addSprite(this, "p8_sea_saw1.png", design(layout::kSeesawFrontAt.x, layout::kSeesawFrontAt.y),
              kSeesawFrontZ);

    // A child of the layer, like a dragged character, so endDrag() can compare the two bounding
    // boxes directly.
    dropZone_ =
        addSprite(this, "phase8_dumy.png", design(layout::kDropZoneAt.x, layout::kDropZoneAt.y), kDropZoneZ);
    dropZone_->setScale(layout::kDropZoneScale);
    dropZone_->setOpacity(0);  // behind the background, never seen: only its box is used

    close_ = addSprite(this, "p2_close-button.png", Vec2(982 * POSX + I5_Width, 720 * POSY), kCloseZ);
    close_->setScale(POSX, POSY);

    sun_ = makeSkeleton("Sun", "idle", 0.8f);
    sun_->setSlotsToSetupPose();
    sun_->setDebugBones(false);
    sun_->setScale(0.7f);
    sun_->setPosition(design(620, 630));
    addChild(sun_, kSceneryZ);
}

// Each cloud crosses from left to right, hides, jumps back in no time and shows again. As the
// crossings take 20, 18 and 22 seconds, the gaps between the clouds keep changing.
void P8_sea_saw_view::buildClouds() {
    for (const Cloud& c : kClouds) {
        Sprite* cloud = addSprite(this, "p8_cloud.png", design(kCloudStart.x, kCloudStart.y), kSceneryZ);
        cloud->runAction(Sequence::create(
            DelayTime::create(c.delay),
            Repeat::create(
                Sequence::create(Show::create(), MoveTo::create(c.seconds, design(kCloudEnd.x, kCloudEnd.y)),
                                 Hide::create(), MoveTo::create(0, design(kCloudStart.x, kCloudStart.y))),
                kCloudPasses)));
    }
}

void P8_sea_saw_view::buildTreesAndLeaves() {
    const Vec2 leafAt[2] = {design(825, 676), design(748, 675)};
    for (int i = 0; i < 2; ++i) {
        leaves_[i] = addSprite(this, "p8_leaf_4.png", leafAt[i], kLeafZ);
        // Sets the point the leaf turns about, so the half turn given to the second leaf below
        // also moves its picture around that point.
        leaves_[i]->setAnchorPoint(Vec2(0.4f, 0.75f));
    }
    leaves_[1]->setRotation(180);

    const Vec2 treeAt[2] = {design(86, 408), design(193, 415)};
    const float swingSeconds[2] = {6, 8};
    const char* const trees[2] = {"p8_tree_1.png", "p8_tree_2.png"};
    for (int i = 0; i < 2; ++i) {
        Sprite* tree = addSprite(this, trees[i], treeAt[i], kSceneryZ);
        // Anchored at the middle of the foot, so the tree sways about its base and the trunk stays
        // planted.
        tree->setAnchorPoint(Vec2(0.5f, 0));
        tree->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(swingSeconds[i], 3), RotateTo::create(swingSeconds[i], -3))));
    }
    addSprite(this, "tree_trunk_2.png", design(850, 531), kSceneryZ);

    ParticleSystem* snow = addParticles(this, "Bg_Snow.plist", design(616, 811), kSnowZ);
    snow->setScale(1.0f);
}

// The caller gives the new node its parent, scale and place; number must be 1 to 8.
SkeletonNode* P8_sea_saw_view::makeCharacter(int number) const {
    return SkeletonNode::create(character(number).skeleton, character(number).atlas, 1);
}

// The character is a child of the plank, so its position is in plank space and it tilts along with
// the plank.
void P8_sea_saw_view::buildBoardCharacter() {
    const layout::Character& c = character(target_number);
    board_ = makeCharacter(target_number);
    board_->setSlotsToSetupPose();
    board_->setTimeScale(0.8f);
    board_->setDebugBones(false);
    board_->setPosition(c.boardRest.x, kBoardDropFromY);
    plank_->addChild(board_, 0);
    addNumberTag(board_, target_number, Place::Board);
    board_->setScale(c.boardScale.x, c.boardScale.y);

    // The fall takes 0.7 s. A boardRotation other than 0 (-10 for characters 6 and 8) is applied
    // in one step on landing.
    const Vec2 rest = plankPoint(c.boardRest);
    if (c.boardRotation != 0)
        board_->runAction(Sequence::create(Show::create(), MoveTo::create(0.7f, rest),
                                           RotateTo::create(0, c.boardRotation)));
    else
        board_->runAction(Sequence::create(Show::create(), MoveTo::create(0.7f, rest)));
    // The delay equals the fall, so the plank tips as the character lands. If another turn starts
    // earlier, the plank jumps to kPlankTipped first.
    turnPlank(Sequence::create(DelayTime::create(0.7f), RotateTo::create(0.7f, layout::kPlankTipped)),
              layout::kPlankTipped);
}

void P8_sea_saw_view::drawNumbers() {
    // For a target of 6 this draws 1 to 5; with 2 drawn, the rest is 4, and 2 + 4 balances the
    // plank. With 3 drawn, both numbers are 3. A target of 1 has no smaller number to draw, so
    // another one is taken and the rest is the difference: 5 gives 4. The turn can still be won
    // then, as candidate 1 carries the target itself.
    sub_number = target_number > 1 ? randomBelow(target_number - 1) + 1 : randumanima();
    log("Val of Sub%d", sub_number);
    rest_number = target_number > sub_number ? target_number - sub_number : sub_number - target_number;
    // Drawn last, so that it differs from the other three. It therefore cannot complete a pair:
    // with a target of 6 and a 2, only 4 would fit, and 4 is excluded.
    extra_number = randumanima();
    candidates_[1].number = target_number;
    candidates_[2].number = sub_number;
    candidates_[3].number = rest_number;
    candidates_[4].number = extra_number;
}

int P8_sea_saw_view::randumanima() {
    int value = 0;
    // Draws again until the value is none of the three. They rule out at most three of the eight
    // values, so the loop ends.
    do {
        value = static_cast<int>(random32() & 7) + 1;
    } while (value == target_number || value == sub_number || value == rest_number);
    return value;
}

void P8_sea_saw_view::set_Randum_Position() {
    // Each call serves the next candidate in order, so buildCandidates() calls it once per
    // candidate, before reading that candidate's slot. With all of them served it does nothing, as
    // the loop below would find no free slot.
    if (given_slots >= kCandidates) return;
    int slot = 0;
    bool taken = true;
    while (taken) {
        slot = static_cast<int>(random32() & 3) + 1;
        taken = false;
        // With slots 3 and 1 given out, a draw of 3 is repeated, while a draw of 4 puts candidate
        // 3 in slot 4.
        for (int i = 1; i <= given_slots; ++i) taken = taken || candidates_[i].slot == slot;
    }
    candidates_[++given_slots].slot = slot;
    log("random uniq     %d", slot);
}

void P8_sea_saw_view::buildNextButton() {
    next_ = MenuItemImage::create("phase8_Next.png", "phase8_Next.png", [this](Node*) { move_to_next(); });
    next_->setScale(1.0f);
    next_->setPosition(design(420, -80));
    addChild(Menu::create(next_), kNextMenuZ);
}

void P8_sea_saw_view::buildCandidates() {
    for (int i = 1; i <= kCandidates; ++i) {
        set_Randum_Position();
        Candidate& c = candidates_[i];
        SkeletonNode* node = makeCharacter(c.number);
        node->setTimeScale(0.8f);
        node->setDebugBones(false);
        node->setTag(c.number);
        // A child of the layer needs the screen scale itself; on the plank the bare seatScale is
        // enough.
        node->setScale(layout::rowScale(c.number) * SCALE_AVG);
        node->setPosition(rowSlotPoint(c.slot) - design(0, kRiseBy));
        // Candidates rise one after another, starting 0.2, 0.3, 0.4 and 0.5 s from now. The move
        // is relative, so it must start from exactly kRiseBy below the slot.
        node->runAction(
            Sequence::create(DelayTime::create(0.1f + 0.1f * i), MoveBy::create(0.5f, design(1, kRiseBy))));
        addChild(node, kRowZ);
        addNumberTag(node, c.number, Place::Row);
        c.node = node;
    }
}

// --- number tags ---------------------------------------------------------------------------------

SkeletonSprite* P8_sea_saw_view::addNumberTag(SkeletonNode* character, int number, Place place) {
    // The tag follows the bone "Body" and the label rides on it, so the number moves with the
    // animation. The label must stay the tag's first child, where numberLabel() looks for it.
    SkeletonSprite* tag = SkeletonSprite::create("Icon-72.png", character);
    if (!tag) return nullptr;
    // The parameter hides the function of the same name, hence the leading colons.
    const layout::Point offset = ::character(number).numberOffset;
    tag->AttachBone("Body", offset.x, offset.y);
    tag->setOpacity(0);  // only the label is seen

    LabelTTF* label = LabelTTF::create(formatted("%d", number), "font.fnt", 2);
    const bool board = place == Place::Board;
    label->setFontSize(board ? layout::kBoardLabelFontSize : layout::kLabelFontSize);
    label->setColor(Color3B::WHITE);
    if (board) label->setFontFillColor(Color3B::WHITE);
    label->enableStroke(Color3B::BLACK, 3);
    // The common turn; adjustLabel() then changes it for number 3.
    label->setRotation(layout::kLabelRotation);
    tag->addChild(label);
    adjustLabel(label, number, place);
    return tag;
}

// Changes only what differs at the new place and leaves the rest of the label as it was. A label
// made for the row thus goes through Row, PickedUp and BackInRow in turn, each building on the one
// before. A null label is accepted, so numberLabel() can be passed straight in.
void P8_sea_saw_view::adjustLabel(LabelTTF* label, int number, Place place) {
    if (!label) return;
    switch (place) {
        case Place::Row:
            if (number == 2) label->setScale(layout::kLabelLargeScale);
            if (number == 3) {
                label->setScale(layout::kLabelLargeScale);
                label->setRotation(layout::kLabel3Rotation);
            }
            break;
        case Place::Board:
            if (number == 3) {
                label->setScale(layout::kLabelLargeScale);
                label->setRotation(layout::kLabel3Rotation);
            }
            // Overwrites the x scale alone. Number 3 is not mirrored on the board, so its larger
            // scale survives.
            if (character(number).boardScale.x < 0) label->setScaleX(-1);  // 1, 2, 6 and 7 are mirrored
            break;
        case Place::PickedUp:
            // 3 and 8 are the characters whose seatScale is mirrored. Mirroring the label too
            // cancels that, and the number reads the right way round.
            if (number == 3) label->setScale(-layout::kLabelLargeScale, layout::kLabelLargeScale);
            if (number == 8) label->setScale(-1, 1);
            break;
        case Place::Seat:
            if (number == 2) label->setScale(layout::kLabelLargeScale);
            if (number == 3) {
                label->setScale(-layout::kLabelLargeScale, layout::kLabelLargeScale);
                label->setRotation(layout::kLabel3Rotation);
            }
            if (number == 8) label->setScale(-1, 1);
            break;
        case Place::BackInRow:
            // The row scale is not mirrored, so the minus given on picking up has to go. The
            // rotation of number 3 is left alone.
            if (number == 3 || number == 8) label->setScale(1.0f);
            break;
    }
}

SkeletonSprite* P8_sea_saw_view::numberTag(const SkeletonNode* character) {
    if (!character) return nullptr;
    for (Node* child : character->getChildren())
        if (auto* tag = dynamic_cast<SkeletonSprite*>(child)) return tag;
    return nullptr;
}

// Null when the character, its tag or the label is missing.
LabelTTF* P8_sea_saw_view::numberLabel(const SkeletonNode* character) {
    const SkeletonSprite* tag = numberTag(character);
    if (!tag || tag->getChildren().empty()) return nullptr;
    return dynamic_cast<LabelTTF*>(tag->getChildren().front());
}

// --- call-backs ----------------------------------------------------------------------------------

void P8_sea_saw_view::EnableTouch(float) {
    setTouchEnabled(true);
}

void P8_sea_saw_view::playVoice(float) {
    voice_ok = true;
}

void P8_sea_saw_view::char_board_animation(float) {
    int next = 0;
    // Does not play the same animation twice running. One of five is ruled out at most, so the
    // loop ends. The + 1 skips element 0.
    do {
        next = randomBelow(5) + 1;
    } while (next == last_board_animation);
    log("rnd=%d", next);
    last_board_animation = next;
    board_->clearTrack(0);
    board_->setAnimation(0, character(target_number).animations[next], false);
}

// Looks the node up by candidate each time, because seat() replaces it. Unlike the board
// character, a candidate may repeat an animation.
void P8_sea_saw_view::idleAnimation(int candidate) {
    const Candidate& c = candidates_[candidate];
    if (!c.node) return;
    c.node->clearTrack(0);
    c.node->setAnimation(0, character(c.number).animations[randomBelow(5) + 1], false);
}

void P8_sea_saw_view::char_1_animation(float) {
    idleAnimation(1);
}
void P8_sea_saw_view::char_2_animation(float) {
    idleAnimation(2);
}
void P8_sea_saw_view::char_3_animation(float) {
    idleAnimation(3);
}
void P8_sea_saw_view::char_4_animation(float) {
    idleAnimation(4);
}

void P8_sea_saw_view::move_to_next() {
    audio()->playEffect("Other button.mp3");
    restart(0);
}

void P8_sea_saw_view::keyBackClicked() {
    // The key only silences the effects; it does not leave the scene.
    audio()->stopAllEffects();
}

void P8_sea_saw_view::speakNumber(int number) {
    // A number asked for while another is being spoken is dropped, not queued. The sequence below
    // opens the gate again after the clip's 1.3 seconds.
    if (!voice_ok) return;
    voice_ok = false;
    runAction(Sequence::create(DelayTime::create(0),
                               SoundAction::create(formatted("p2_voice%d.mp3", number), kVoiceSeconds),
                               CallFunc::create([this] { playVoice(); })));
}

// --- the turn's state ----------------------------------------------------------------------------

int P8_sea_saw_view::getCandidateNumber(int candidate) const {
    return candidate >= 1 && candidate <= kCandidates ? candidates_[candidate].number : 0;
}

int P8_sea_saw_view::getCandidateSlot(int candidate) const {
    return candidate >= 1 && candidate <= kCandidates ? candidates_[candidate].slot : 0;
}

SkeletonNode* P8_sea_saw_view::getCandidateNode(int candidate) const {
    return candidate >= 1 && candidate <= kCandidates ? candidates_[candidate].node : nullptr;
}

int P8_sea_saw_view::getSeat(int seat) const {
    // Gives the candidate's index, not its number; 0 is an empty seat, or a seat that does not
    // exist.
    return seat == 1 || seat == 2 ? seats_[seat - 1] : 0;
}

// Tests for a child of the layer, so it is also true of a character being dragged, even one just
// lifted from the plank. The index is not checked.
bool P8_sea_saw_view::inRow(int candidate) const {
    const SkeletonNode* node = candidates_[candidate].node;
    return node && node->getParent() == this;
}

bool P8_sea_saw_view::isSeated(int candidate) const {
    // An empty seat holds 0, so without the first test candidate 0 would count as seated. A
    // character lifted from the plank still counts until backToRow() clears its seat.
    return candidate != 0 && (seats_[0] == candidate || seats_[1] == candidate);
}

void P8_sea_saw_view::showControls() {
    next_->setVisible(true);
    if (panel_) panel_->ShowSettingPanel();
}

void P8_sea_saw_view::hideControls() {
    next_->setVisible(false);
    if (panel_) panel_->HideSettingPanel();
}

// Ends a running turn at once at its final angle. Turns computed from the present angle then start
// from where the last one was heading: interrupted halfway from 25 to 23, the plank counts as 23,
// not 24.
float P8_sea_saw_view::settledPlankRotation() {
    if (Action* running = plank_->getActionByTag(kPlankTurnTag)) {
        plank_->stopAction(running);
        plank_->setRotation(plankHeading_);
    }
    return plank_->getRotation();
}

// The rotation given must be the angle at which the turn ends, as a later call may jump straight
// to it. The old turn is stopped first, so two turns do not pull at the plank together.
void P8_sea_saw_view::turnPlank(ActionInterval* turn, float rotation) {
    settledPlankRotation();
    turn->setTag(kPlankTurnTag);
    plank_->runAction(turn);
    plankHeading_ = rotation;
}

// --- touches -------------------------------------------------------------------------------------

void P8_sea_saw_view::touchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    const Touch* touch = touches.front();
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // The board character and the seated ones are children of the plank, so they are tested in its
    // space; the rest are tested in the layer's.
    const Vec2 onPlank = plank_->convertToNodeSpace(touch->getLocation());
    // A second finger while one drags may tap, but not pick up another character.
    const bool dragging = picked != 0;
    // Left alone during a drag, as touchesMoved() and endDrag() still need to know where the
    // dragged character came from.
    if (!dragging) {
        lifted_from_plank = false;
        lifted_from_row = false;
    }

    if (hitTest(close_, p)) {
        closeToSelection(close_, 0);
        return;
    }
    if (hitTest(board_, onPlank)) {
        speakNumber(target_number);
    } else if (hitTest(leaves_[0], p) || hitTest(leaves_[1], p)) {
        Sprite* leaf = hitTest(leaves_[0], p) ? leaves_[0] : leaves_[1];
        addParticles(this, "driveminigameleaf.plist", leaf->getPosition(), kLeafBurstZ)
            ->setAutoRemoveOnFinish(true);
    }
    // After completion nothing can be picked up; touchesEnded() then answers taps on the seated
    // characters.
    if (dragging || done) return;

    for (int i = 1; i <= kCandidates; ++i) {
        if (isSeated(i) && hitTest(candidates_[i].node, onPlank)) {
            // From here only this finger moves or drops the character.
            dragFinger_ = touch->getId();
            liftFromPlank(i);
            return;
        }
    }
    for (int i = 1; i <= kCandidates; ++i) {
        if (inRow(i) && hitTest(candidates_[i].node, p)) {
            dragFinger_ = touch->getId();
            pickFromRow(i);
            return;
        }
    }
}

void P8_sea_saw_view::liftFromPlank(int candidate) {
    // The seat and plank_total are left as they are until backToRow(), so the total used below
    // still includes the lifted character.
    hideControls();
    picked = candidate;
    lifted_from_plank = true;

    SkeletonNode* node = candidates_[candidate].node;
    // Read while the node is still on the plank; afterwards its position would mean a point in the
    // layer.
    const Vec2 onScreen = plank_->convertToWorldSpace(node->getPosition());
    // Keeps the node alive between its two parents, since removal could release the last
    // reference. Passing false to the removal keeps its actions.
    node->retain();
    node->removeFromParentAndCleanup(false);
    addChild(node, kLiftedZ);
    node->release();
    node->setPosition(convertToNodeSpace(onScreen));
    // The plank's scale no longer applies, so it is multiplied in here and the character keeps its
    // size.
    const layout::Point s = character(candidates_[candidate].number).seatScale;
    node->setScale(s.x * POSX, s.y * POSY);

    const int other = seats_[0] == candidate ? seats_[1] : seats_[0];
    if (other != 0) {
        // The remaining character slides to seat 1, as backToRow() will record it there.
        if (seats_[0] == candidate) candidates_[other].node->setPosition(seatPoint(1));
        // With 2 and 3 seated and the plank at 18, it turns back by 1.2 * 5 to 24.
        const float to = settledPlankRotation() + kLiftTurnPerNumber * plank_total;
        turnPlank(RotateTo::create(kTurnSeconds, to), to);
    } else {
        turnPlank(RotateTo::create(kTurnSeconds, layout::kPlankTipped), layout::kPlankTipped);
    }
}

void P8_sea_saw_view::pickFromRow(int candidate) {
    hideControls();
    lifted_from_row = true;
    log("val of%d", candidate);
    const int number = candidates_[candidate].number;
    speakNumber(number);
    picked = candidate;
    SkeletonNode* node = candidates_[candidate].node;
    const layout::Point s = character(number).seatScale;
    // Takes its seat size at once; the node stays a child of the layer throughout the drag.
    node->setScale(s.x * POSX, s.y * POSY);
    adjustLabel(numberLabel(node), number, Place::PickedUp);
}

void P8_sea_saw_view::touchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front() || picked == 0) return;
    if (!lifted_from_plank && !lifted_from_row) return;
    const Touch* touch = touches.front();
    if (touch->getId() != dragFinger_) return;
    SkeletonNode* node = candidates_[picked].node;
    if (node->getZOrder() != kDraggedZ) reorderChild(node, kDraggedZ);
    node->setPosition(convertToNodeSpace(touch->getLocation()));
}

void P8_sea_saw_view::touchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    const Touch* touch = touches.front();
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    log("ccp(POSX*%2.0f,POSY*%2.0f)", p.x, p.y);

    if (done) {
        // The seated characters still say their numbers; the one seated last answers first.
        const Vec2 onPlank = plank_->convertToNodeSpace(touch->getLocation());
        // A turn won by lifting leaves one seat empty, so second may be 0, which isSeated() turns
        // down.
        const int first = last_seated, second = seats_[0] == last_seated ? seats_[1] : seats_[0];
        for (int candidate : {first, second}) {
            if (isSeated(candidate) && hitTest(candidates_[candidate].node, onPlank)) {
                speakNumber(candidates_[candidate].number);
                break;
            }
        }
        return;
    }
    if (picked == 0 || touch->getId() != dragFinger_) return;
    endDrag(true);
}

void P8_sea_saw_view::touchesCancelled(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front() || done || picked == 0) return;
    // A cancelled touch puts the character back in the row, even over the drop zone.
    if (touches.front()->getId() != dragFinger_) return;
    endDrag(false);
}

void P8_sea_saw_view::endDrag(bool mayBeSeated) {
    const int candidate = picked;
    const SkeletonNode* node = candidates_[candidate].node;
    const bool seatFree = seats_[0] == 0 || seats_[1] == 0;
    // A character lifted from the plank goes back to the row wherever it is dropped. One from the
    // row is seated only while the total is short: with a target of 5, a plank holding 2 takes
    // another, but one holding 7 does not until something is lifted off.
    const bool accepted = mayBeSeated && node->boundingBox().intersectsRect(dropZone_->boundingBox()) &&
                          plank_total < target_number && !lifted_from_plank && seatFree;
    if (accepted)
        seat(candidate);
    else
        backToRow(candidate);
    picked = 0;
}

void P8_sea_saw_view::seat(int candidate) {
    showControls();
    audio()->playEffect("Tap button.mp3");

    Candidate& c = candidates_[candidate];
    const layout::Character& data = character(c.number);
    // The row's node is given up and a new one is built for the plank, so a pointer to the old
    // node must not be kept across this call.
    c.node->removeFromParentAndCleanup(true);
    c.node = nullptr;
    audio()->playEffect("Character put on seesaw.mp3");

    SkeletonNode* node = makeCharacter(c.number);
    c.node = node;
    if (data.seatSound) audio()->playEffect(data.seatSound);
    node->setTag(c.number);
    node->setScale(data.seatScale.x, data.seatScale.y);
    plank_->addChild(node, 0);
    addNumberTag(node, c.number, Place::Seat);

    // endDrag() has made sure that one of the two is free.
    const int seatNumber = seats_[0] == 0 ? 1 : 2;
    node->setPosition(seatPoint(seatNumber));
    // With 2 on seat 1 and 4 arriving on seat 2, the 4 gets z 10 and the 2 gets 15, so the smaller
    // number stands in front.
    if (seatNumber == 2 && c.number > candidates_[seats_[0]].number) {
        plank_->reorderChild(node, kHeavierSeatZ);
        plank_->reorderChild(candidates_[seats_[0]].node, kLighterSeatZ);
    }
    seats_[seatNumber - 1] = candidate;
    last_seated = candidate;
    // Must be up to date before verdict(), which compares it with the target.
    plank_total += c.number;
    verdict();
}

void P8_sea_saw_view::verdict() {
    if (plank_total > target_number) {
        playTryAgain();
        turnPlank(RotateTo::create(kTurnSeconds, kOverRotation), kOverRotation);
        log("total1- %d", plank_total);
    } else if (plank_total < target_number) {
        playTryAgain();
        // The whole total is taken off each time, not just the newcomer. From 25, seating a 2
        // gives 23, and adding a 3 gives 23 - 5 = 18. The angle is settled first so that an
        // unfinished turn does not distort the sum.
        const float to = settledPlankRotation() - plank_total;
        turnPlank(RotateTo::create(kTurnSeconds, to), to);
        log("total %d", plank_total);
    } else {
        completeBySeating(last_seated);
    }
}

void P8_sea_saw_view::backToRow(int candidate) {
    showControls();
    // Serves both a refused character from the row and one taken off the plank; only the latter
    // changes the seats and the total.
    Candidate& c = candidates_[candidate];
    c.node->setPosition(rowSlotPoint(c.slot));
    c.node->setScale(layout::rowScale(c.number) * SCALE_AVG);
    adjustLabel(numberLabel(c.node), c.number, Place::BackInRow);

    if (lifted_from_plank && isSeated(candidate)) {
        plank_total -= c.number;
        const int other = seats_[0] == candidate ? seats_[1] : seats_[0];
        // Closes the gap, so a lone character is always in seat 1, where seat() expects it.
        seats_ = {other, 0};
        if (last_seated == candidate) last_seated = other;
        // Taking off a surplus can win the turn: with a target of 3 and both 2 and 3 seated, the
        // total is 5, and lifting the 2 leaves 3.
        if (plank_total == target_number) completeByLifting(candidate, other);
    }
    log("Total_Wait%d", plank_total);
}

void P8_sea_saw_view::completeBySeating(int seated) {
    playPraise();
    // Set before the animations start, so no further character can be picked up while they run.
    done = true;
    audio()->playEffect("seesaw.mp3");
    turnPlank(wobble(), layout::kPlankBalanced);
    // Turned against the plank's final 8.5 degrees, so the character ends up standing straight.
    board_->runAction(RotateTo::create(kTurnSeconds, kStandUpright));
    candidates_[seated].node->runAction(RotateTo::create(kTurnSeconds, kStandUpright));
    for (int i = 1; i <= kCandidates; ++i)
        if (inRow(i)) candidates_[i].node->runAction(leaveTheRow());
    log("Currune partical%d", candidates_[seated].number);
    celebrate();
}

void P8_sea_saw_view::completeByLifting(int returned, int stillSeated) {
    playPraise();
    // The returned character is already back in its slot and a child of the layer, so the loop
    // below sends it away with the rest of the row.
    done = true;
    audio()->playEffect("seesaw.mp3");
    turnPlank(wobble(), layout::kPlankBalanced);
    board_->runAction(RotateTo::create(0.3f, kStandUpright));
    // The returned character's label keeps its row form: the row never shows a number upside down.
    candidates_[returned].node->runAction(RotateTo::create(0.36f, kStandUpright));
    if (stillSeated != 0) candidates_[stillSeated].node->runAction(RotateTo::create(0.3f, kStandUpright));
    for (int i = 1; i <= kCandidates; ++i)
        if (inRow(i)) candidates_[i].node->runAction(leaveTheRow());
    celebrate();
}

void P8_sea_saw_view::celebrate() {
    ParticleSystem* particles = ParticleSystem::create("PhaseCompleteParticle.plist");
    particles->setName("PhaseCompleteParticle.plist");
    particles->setScale(1.0f);
    // Above the characters and the seesaw, but below the Next button's menu at 110.
    addChild(particles, kCompleteZ);
}

REGISTER_SCENE(P8_sea_saw_view)

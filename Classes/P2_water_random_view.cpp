/*
 * Runs the number-spotting game from one repeating timer and the touch handler. On each tick
 * getRandom picks a character and, through getDigit, a number; the character then rises, and
 * noShow writes the number to its label and its tag. A tap compares that tag with target_ and
 * leads to foundCharacter or wrongCharacter. foundList_ and foundCount_ steer the later picks and,
 * at seven, completeGame. voiceBusy_ and a non-zero tryAgainHandle_ act as gates that keep voice
 * reactions from piling up, and playVoice opens both.
 */
#include "Classes/P2_water_random_view.h"

#include <string>

#include "Classes/P2_water_random_view_points.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/SoundAction.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
namespace points = P2_water_random_view_points;

namespace {
constexpr int kActivity = 2;

// z-orders in the layer. The characters lowest on the screen (2, 4 and 7) and their parts are drawn
// over the others; a found character flies up at kFlightZ, over the parts behind it.
constexpr int kDigZ[points::kCharacters] = {5, 5, 5, 42, 5, 5, 42};
constexpr int kCharacterZ[points::kCharacters] = {5, 45, 5, 45, 5, 5, 45};
// Each part lies over its own character, 15 over 5 or 50 over 45, and so covers whatever of the
// character is behind it.
constexpr int kPartZ[points::kCharacters] = {15, 50, 15, 50, 15, 15, 50};
// Over the parts at 15 but under those at 50, so a flying character still passes behind the parts
// of 2, 4 and 7.
constexpr int kFlightZ = 20;
constexpr int kStarfishZ = 120;
constexpr int kCloseZ = 100;
constexpr int kParticleZ = 10000;

constexpr int kNumbers = 10;
const char* const kLabelFont = "font.fnt";  // a TrueType label: the default font
constexpr float kLabelSize = 50;
constexpr float kLabelStroke = 1.5f;
constexpr float kFullHeight = 0.85f;  // of POSY: a character lower than this is still flattened

// Appearances.
constexpr float kFirstAppearance = 5.0f;
// Shorter than one appearance, which takes 0.25 + 1.2 + 0.25 + 0.2 + 0.4 = 2.3 s, so several
// characters are up at once: a fourth can start at 2.1 s, before the first has finished.
constexpr float kAppearanceInterval = 0.7f;
constexpr float kLastCharacterInterval = 3.3f;
constexpr float kLastCharacterDelay = 1.0f;
constexpr float kRiseSeconds = 0.25f;
constexpr float kShownSeconds = 1.2f;
constexpr float kFlatSeconds = 0.2f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kCharacterSoundSeconds = 2.6f;
constexpr float kExpressionInterval = 3.5f;
const char* const kExpressions[] = {"down", "left", "right", "up"};
const char* const kCharacterSounds[points::kCharacters] = {
    "Character 1.mp3", "Character 2.mp3", "Character 3.mp3", "Character 4.mp3",
    "Character 5.mp3", "Character 6.mp3", "Character 7.mp3"};
const char* const kPartPictures[points::kCharacters] = {"p2_part1.png", "p2_part2.png", "p2_part3.png",
                                                        "p2_part4.png", "p2_part5.png", "p2_part6.png",
                                                        "p2_part7.png"};
// Skeleton files by skeleton number 1 to 3.
const char* const kSkeletons[] = {"", "character1", "character2", "character3"};
// The praise lines by sound selector 1 to 4.
const char* const kPraise[] = {"", "Correct Number tap 1.mp3", "Correct Number tap 2.mp3",
                               "Correct Number tap 3.mp3", "Correct Number tap 4.mp3"};

// A found character's flight.
constexpr float kHopHeight = 100;
constexpr float kHopSeconds = 0.05f;
constexpr float kHopPause = 0.3f;
constexpr float kFlightTop = 2000;
constexpr float kFlightSeconds = 1.3f;

// Voices.
constexpr float kTargetVoiceSeconds = 1.3f;
constexpr float kStarfishPulse = 1.5f;
constexpr float kStarfishPulseSeconds = 0.6f;
constexpr float kTryAgainSeconds = 1.43f;
constexpr float kLookProperlySeconds = 1.98f;
// How long a number voice lasts: the try-again line after a wrong tap waits for it.
constexpr float kNumberSaidSeconds = 0.7f;

// Used twice at the end of a game: as the wait before PhaseComplet and as the time handed to
// restart.
constexpr float kNextGameSeconds = 1.5f;
const Color3B kFadeRed{255, 0, 0};

std::string numberVoice(int n) {
    return "p2_voice" + std::to_string(n) + ".mp3";
}

Vec2 designPoint(points::Point p) {
    return design(p.x, p.y);
}
}  // namespace

bool P2_water_random_view::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    // The starfish's voice and the try-again line stay shut until the first appearance: by then a
    // fresh visit's opening voice has had its time.
    voiceBusy_ = true;
    // Any non-zero value would do: touchesBegan only compares the handle with 0, and playVoice
    // resets it.
    tryAgainHandle_ = 1;
    scheduleOpeningVoice(this, &P2_water_random_view::start_vocal);
    scheduleOnce(&P2_water_random_view::playVoice, kFirstAppearance);

    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    shiftForWideFrame(this);
    buildBackdrop();
    buildCharacters();

    target_ = randomBelow(kNumbers);
    starLabel_ = LabelTTF::create(std::to_string(target_), kLabelFont, kLabelSize);
    starLabel_->setPosition(Vec2(70, 70));
    // As a child of the starfish the label grows and shrinks with its pulse; buildCharacters must
    // have created the starfish by now.
    starfish_->addChild(starLabel_, 1);

    close_ = addSprite(this, "p2_close-button.png", design(byFrame(983.0f, 1032.0f), byFrame(724.0f, 723.0f)),
                       kCloseZ);
    close_->setScale(byFrame(1.0f, 0.92f) * POSX, POSY);

    // This first pick does not rise by itself. It gives randomExpression a character to animate at
    // 3.5 s, before the first appearance at 5 s, and that appearance then goes to a different
    // character.
    current_ = getRandom();
    nextNumber_ = getDigit();
    foundCount_ = 0;

    schedule(&P2_water_random_view::Randum_showObject, kAppearanceInterval, kRepeatForever, kFirstAppearance);
    schedule(&P2_water_random_view::randomExpression, kExpressionInterval);

    startVerticalFit();
    return true;
}

void P2_water_random_view::buildBackdrop() {
    background_ = addSprite(this, byFrame("bg1.png", "mini-game-2_i-phone.png"), design(512, 384), 0);
    board_ = addSprite(this, byFrame("p2_popup-bg.png", "i-phone.png"), design(512, 392), 0);
    frontBoard_ = addSprite(this, byFrame("popup1.png", "p1_i-phone.png"),
                            byFrame(design(512, 384), design(515, 385)), byFrame(60, 15));
    if (!isIphone5)
        for (Sprite* picture : {background_, board_, frontBoard_}) picture->setScale(POSX, POSY);
}

void P2_water_random_view::buildCharacters() {
    for (int i = 0; i < kCharacters; ++i) {
        digs_[i] = addSprite(this, "p2_dig.png", designPoint(points::kDig[i]), kDigZ[i]);
        digs_[i]->setScale(POSX, POSY);
    }
    // makeCharacter takes numbers from 1 and must be called in ascending order, since the skeleton
    // it picks depends on how many calls came before.
    for (int i = 1; i <= kCharacters; ++i)
        addChild(characters_[i - 1] = makeCharacter(i), kCharacterZ[i - 1]);
    for (int i = 0; i < kCharacters; ++i) {
        parts_[i] = addSprite(this, kPartPictures[i], designPoint(points::kPart[i]), kPartZ[i]);
        parts_[i]->setScale(POSX, POSY);
    }
    // Part 7 has its own height; this has to follow the loop, which gives every part the common
    // scale.
    parts_[6]->setScaleY(points::kPart7ScaleY * POSY);
    starfish_ = addSprite(this, "p2_star-fish.png", design(512, 674), kStarfishZ);
    starfish_->setScale(POSX, POSY);
}

SkeletonNode* P2_water_random_view::makeCharacter(int i) {
    // Three skeletons among seven characters: 2, 2, 1, 3, 3, 1, 1.
    const int counter = skeletonCounter_++;
    // Counted from 0: calls 0 and 1 take file 2, call 2 takes file 1, calls 3 and 4 take file 3,
    // and calls 5 and 6 take file 1 again.
    const int file = counter <= 1 ? 2 : counter == 3 || counter == 4 ? 3 : 1;
    SkeletonNode* character = makeSkeleton(kSkeletons[file], "idle");
    character->setTag(i);
    character->setPosition(designPoint(points::kHome[i - 1]));
    character->setScale(POSX, POSY);

    // Until its first appearance the label shows the tag, so that a character found at its home
    // point before it ever came up flies off with the number it was found by.
    LabelTTF* label = LabelTTF::create(std::to_string(i), kLabelFont, kLabelSize);
    label->setPosition(Vec2(points::kLabel.x, points::kLabel.y));
    label->setFontFillColor(Color3B{255, 255, 255});
    label->enableStroke(Color3B{0, 0, 0}, kLabelStroke);
    character->addChild(label);
    labels_[i - 1] = label;
    return character;
}

// --- call-backs --------------------------------------------------------------------------------

void P2_water_random_view::start_vocal(float) {
    audio()->playEffect("TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3");
}

int P2_water_random_view::getDigit() {
    int digit = 0;
    do {
        // For the first two finds and until the third, any of 0 to 9 may come. After that a target
        // of 3 narrows the draw to 0 to 5 and a target of 8 to 4 to 9, so the target turns up more
        // often. Each range has at least six values, so the loop can always find one that differs
        // from the held number.
        if (foundCount_ <= 2)
            digit = randomBelow(kNumbers);
        else if (target_ <= 4)
            digit = randomBelow(6);
        else
            digit = randomBelow(6) + 4;
    } while (digit == nextNumber_);
    nextNumber_ = digit;
    return digit;
}

int P2_water_random_view::getRandom() {
    for (;;) {
        // A number is drawn on every attempt, even when the candidate is then rejected. Two
        // appearances in a row can therefore carry the same number: 3 is held, 5 is drawn with a
        // rejected candidate, then 3 is drawn again.
        getDigit();
        // With six found, the one left may well be current_, which the test at the end of the loop
        // would refuse for ever. This branch returns it whether or not it was the last one shown.
        if (foundCount_ > kCharacters - 2) {
            int last = current_;
            for (int i = 1; i <= kCharacters; ++i)
                if (characters_[i - 1]->getTag() != kFound) last = i;
            lastCharacter_ = true;
            return last;
        }
        // A coin toss picks the group 1 to 4 or 5 to 7, then a member of it: 1 to 4 come up with a
        // chance of 1/8 each, 5 to 7 with 1/6 each.
        const int candidate = randomBelow(2) == 1 ? randomBelow(4) + 1 : randomBelow(3) + 5;
        bool found = false;
        for (int i : foundList_) found = found || i == candidate;
        // At least two characters are still in play here, so one of them differs from current_ and
        // the loop ends.
        if (!found && candidate != current_) return candidate;
    }
}

void P2_water_random_view::Randum_showObject(float) {
    current_ = getRandom();
    if (lastCharacter_) {
        // One character left: it is tried every kLastCharacterDelay seconds.
        lastCharacter_ = false;
        // getRandom sets the flag again on every call with one character left, so each timer is
        // replaced after its first firing. The delay of 1.0 s thus sets the pace and the interval
        // of 3.3 s is not reached. An appearance lasts 2.3 s, so the tries at 1 and 2 s are
        // skipped below and the one at 3 s shows the character again.
        unschedule(&P2_water_random_view::Randum_showObject);
        schedule(&P2_water_random_view::Randum_showObject, kLastCharacterInterval, kRepeatForever,
                 kLastCharacterDelay);
    }
    const int i = current_;
    // A character still in its appearance is left alone; this tick then shows nobody.
    if (!valid(i) || open_[i - 1]) return;

    SkeletonNode* character = characters_[i - 1];
    character->stopAllActions();
    open_[i - 1] = 1;
    const Vec2 home = designPoint(points::kHome[i - 1]);
    // The character rises, waits, sinks home, is flattened to no height and grows back. It can't
    // be found while flat, nor during the first 0.34 s of the 0.4 s growth, when it is still below
    // 0.85 of full height.
    character->runAction(Sequence::create(
        CallFunc::create([this] { noShow(); }), ScaleTo::create(0, SCALE_AVG),
        EaseBackInOut::create(MoveTo::create(kRiseSeconds, home + Vec2(0, points::kRise * POSY))),
        DelayTime::create(kShownSeconds), MoveTo::create(kRiseSeconds, home), ScaleTo::create(0, POSX, 0),
        DelayTime::create(kFlatSeconds), ScaleTo::create(kGrowSeconds, POSX, POSY),
        CallFunc::create([this, i] { setcharisopen(i); })));
    // Run on the layer rather than on the character, so that stopping the character's actions when
    // it is found does not end this one.
    runAction(SoundAction::create(kCharacterSounds[i - 1], kCharacterSoundSeconds));
}

void P2_water_random_view::noShow() {
    if (!valid(current_)) return;
    // Label and tag change together: the child reads the label, while touchesBegan judges by the
    // tag.
    labels_[current_ - 1]->setString(std::to_string(nextNumber_));
    characters_[current_ - 1]->setTag(nextNumber_);
}

// The number is passed in because current_ has usually moved on to another character by the time
// an appearance ends.
void P2_water_random_view::setcharisopen(int i) {
    if (valid(i)) open_[i - 1] = 0;
}

void P2_water_random_view::randomExpression(float) {
    int expression = 0;
    do expression = randomBelow(4) + 1;
    while (expression == lastExpression_);
    // The initial 0 matches none of the values 1 to 4, so the first expression is free; after that
    // the same one never comes twice running.
    lastExpression_ = expression;
    if (valid(current_)) playOnceThen(characters_[current_ - 1], kExpressions[expression - 1], "idle");
}

void P2_water_random_view::randumsound() {
    switch (soundSelector_) {
        case 1:
            audio()->stopEffect(tryAgainHandle_);
            audio()->playEffect(kPraise[1]);
            break;
        case 2:
        case 3:
        case 4:
            audio()->playEffect(kPraise[soundSelector_]);
            break;
        case 5:
            // The handle now belongs to this line and stays non-zero until playVoice, timed to the
            // length of the line, lets wrong taps be answered again.
            tryAgainHandle_ = audio()->playEffect("TRY AGAIN .mp3");
            scheduleOnce(&P2_water_random_view::playVoice, kTryAgainSeconds);
            break;
        case 6:
            tryAgainHandle_ = audio()->playEffect("LOOK PROPERLY MY DEAR .mp3");
            scheduleOnce(&P2_water_random_view::playVoice, kLookProperlySeconds);
            break;
        default:
            break;
    }
}

void P2_water_random_view::playVoice(float) {
    // Both gates open together, whichever reaction asked for it.
    voiceBusy_ = false;
    tryAgainHandle_ = 0;
}

void P2_water_random_view::PhaseComplet(float) {
    foundCount_ = 0;
    restart(kNextGameSeconds, kFadeRed);
}

// --- touches -----------------------------------------------------------------------------------

void P2_water_random_view::touchesBegan(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;

    if (hitTest(close_, touchPoint_)) closeToSelection(close_);
    if (!voiceBusy_ && hitTest(starfish_, touchPoint_)) sayTarget();

    // The loop does not stop at the first hit, so overlapping characters under one touch each
    // react.
    for (int i = 1; i <= kCharacters; ++i) {
        SkeletonNode* character = characters_[i - 1];
        if (!hitTest(character, touchPoint_)) continue;
        const int tag = character->getTag();
        // A find is accepted even while a try-again line is running; only the reaction to a wrong
        // number waits for the handle to be 0.
        if (tag == target_ && character->getScaleY() > kFullHeight * POSY)
            foundCharacter(i);
        else if (tag != kFound && tryAgainHandle_ == 0)
            wrongCharacter(i);
    }
}

void P2_water_random_view::touchesMoved(const std::vector<Touch*>& touches) {
    if (const auto point = firstTouchIn(this, touches)) touchPoint_ = *point;
}

void P2_water_random_view::touchesEnded(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;
    log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint_.x, touchPoint_.y);
}

void P2_water_random_view::sayTarget() {
    voiceBusy_ = true;
    // The pulse takes 0.6 + 0.6 = 1.2 s, less than the 1.3 s given to the voice, so the starfish
    // is back to its size before playVoice lets it be tapped again.
    starfish_->runAction(
        Sequence::create(ScaleTo::create(kStarfishPulseSeconds, kStarfishPulse * POSX, kStarfishPulse * POSY),
                         ScaleTo::create(kStarfishPulseSeconds, POSX, POSY)));
    runAction(Sequence::create(DelayTime::create(0),
                               SoundAction::create(numberVoice(target_), kTargetVoiceSeconds),
                               CallFunc::create([this] { playVoice(); })));
}

void P2_water_random_view::wrongCharacter(int i) {
    // The number it carries, then a try-again line once the number has been said; the line's
    // handle keeps the reaction shut until playVoice.
    tryAgainHandle_ = audio()->playEffect(numberVoice(characters_[i - 1]->getTag()));
    runAction(Sequence::create(DelayTime::create(kNumberSaidSeconds), CallFunc::create([this] {
                                   // Chosen right before use, because foundCharacter writes the
                                   // same selector and a find may fall within the 0.7 s wait. The
                                   // draw gives 5 or 6, so the gate normally reopens 0.7 + 1.43 =
                                   // 2.13 s or 0.7 + 1.98 = 2.68 s after the tap.
                                   soundSelector_ = randomBelow(2) + 5;
                                   randumsound();
                               })));
}

void P2_water_random_view::foundCharacter(int i) {
    SkeletonNode* character = characters_[i - 1];
    soundSelector_ = randomBelow(4) + 1;
    randumsound();

    reorderChild(character, kFlightZ);
    // Has to come before the tag becomes kFound, or the name built would be p2_voice-1.mp3.
    audio()->playEffect(numberVoice(character->getTag()));
    character->setTag(kFound);
    character->setToSetupPose();
    character->clearTrack(0);
    character->addAnimation(0, "Up_Eb_Fast", true);

    // Drops what is left of the appearance, which would otherwise pull the character back home
    // during its flight. setcharisopen is dropped with it, so open_ can stay 1; that has no
    // effect, as a found character is not picked again.
    character->stopAllActions();
    const Vec2 at = character->getPosition();
    character->runAction(
        Sequence::create(EaseBackOut::create(MoveBy::create(kHopSeconds, Vec2(0, kHopHeight * POSY))),
                         DelayTime::create(kHopPause),
                         MoveTo::create(kFlightSeconds, Vec2(at.x, kFlightTop * POSY)), Show::create()));
    addParticles(this, "bubble1.plist", at + Vec2(0, kHopHeight * POSY), kParticleZ);

    // List and count must grow together: getRandom skips the characters in the list and relies on
    // the count to know when one is left.
    foundList_.push_back(i);
    foundCount_ += 1;
    if (foundCount_ == kCharacters) completeGame();
}

void P2_water_random_view::completeGame() {
    // The timer has to stop before foundCount_ returns to 0. With all seven in foundList_ and a
    // count of 0, getRandom would reject every candidate and never return.
    unschedule(&P2_water_random_view::Randum_showObject);
    setTouchEnabled(false);
    audio()->playEffect("Sparkle.mp3");
    addParticles(this, "PhaseCompleteParticle.plist", design(1, 1), kParticleZ);
    foundCount_ = 0;
    scheduleOnce(&P2_water_random_view::PhaseComplet, kNextGameSeconds);
    inviteToNextActivity(panel_);
}

REGISTER_SCENE(P2_water_random_view)

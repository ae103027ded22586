// The paint-by-number scene: layout, the pencils, painting the current picture by the numbers its
// parts keep, completion and the two buttons. The pictures themselves are Phase6_PaintView_pictures.
#include "Classes/Phase6_PaintView.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/Phase6_PaintView_pictures.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/SoundAction.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;
namespace pics = Phase6_PaintView_pictures;

namespace {
// Builds the scene for the picture image_no selects, then turns taps into painted parts. A tap on
// a pencil sets selected_no; paint() compares that with the tag on each part's number holder,
// colours the matches and raises painted_count, and touchesBegan() calls complete() once the
// picture's needed count is reached. The pencil, voice, praise and next-button flags start true;
// the first three are cleared on use and set again by scheduled call-backs, while the next button
// stays locked until the scene is replaced. init() must settle picture_ before buildPicture(),
// which fills the part and copy lists the touch code reads.
constexpr int kActivity = 6;
constexpr int kWideInset = 44;
constexpr int kPencilZ = 50;
constexpr int kButtonZ = 50;
constexpr int kParticleZ = 50;
constexpr int kPencilLabelZ = 2;
constexpr float kPencilX = 98, kPencilChosenX = 128;
constexpr float kPencilTopY = 640, kPencilStep = 60;
constexpr float kWidePencilX = 20, kWidePencilTopY = 580, kWidePencilLift = 25;
constexpr float kPraiseDelay = 1.5f;
constexpr float kPencilTouchLock = 0.3f;
constexpr float kPencilSoundLock = 0.4f;

// The number labels of the pictures: picture_animal .. picture_animal5, element 0 unused.
const int* labelNumbers(int picture) {
    switch (picture) {
        case 1:
            return picture_animal;
        case 2:
            return picture_animal2;
        case 3:
            return picture_animal3;
        case 4:
            return picture_animal4;
        case 5:
            return picture_animal5;
        default:
            return nullptr;
    }
}

MenuItemImage* addButton(Node* layer, const char* picture, int tag, Vec2 at, MenuItem::Callback onPress) {
    MenuItemImage* button = MenuItemImage::create(picture, picture, std::move(onPress));
    button->setTag(tag);
    button->setScale(1.0f);
    Menu* menu = Menu::create(button);
    menu->setPosition(at);
    layer->addChild(menu, kButtonZ);
    return button;
}
}  // namespace

bool Phase6_PaintView::init() {
    if (!Layer::init()) return false;

    scheduleOpeningVoice(this, &Phase6_PaintView::start_vocal);

    next_ok = true;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    pencil_touch_ok = pencil_sound_ok = praise_ok = true;
    for (int k = 1; k <= kPencils; ++k) {
        const pics::Rgb8 c = pics::pencilColor(k);
        pencil_colors[k] = Color3B{c.r, c.g, c.b};
    }
    painted_count.fill(0);

    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    buildBackdrop();
    buildButtons();
    buildPencils();

    if (image_no == kPictures + 1) image_no = 1;
    if (!pics::picture(image_no)) image_no = 1;  // only this scene sets it; never out of range
    // The layer keeps its own copy because menu_Action() raises image_no while this scene is still
    // alive; painting and counting must stay with the picture on show.
    picture_ = image_no;

    if (isIphone5) {
        I5_Width = kWideInset;
        // The layer itself moves right, so children meant to stay near the screen's left edge take
        // I5_Width off their x again, as choosePencil() does.
        setPositionX(getPositionX() + I5_Width);
    }
    buildPicture();

    particles_ = addParticles(this, "PhaseCompleteParticle.plist", Vec2(), kParticleZ);
    // Added now but silent; complete() starts it with resetSystem().
    particles_->stopSystem();

    startVerticalFit();
    return true;
}

void Phase6_PaintView::buildBackdrop() {
    background_ = addSprite(this, byFrame("Phase6_bg.png", "Phase6_iphone_BG.png"), design(512, 384), 0);
    frame_ = addSprite(this, byFrame("popup1.png", "Phase_6_i-phone.png"), design(512, 384), 10);
    paper_ =
        addSprite(this, byFrame("phase6_popup_bg.png", "Phase_6_popup_bg-i-phone.png"), design(512, 392), 0);
    tray_ = addSprite(this, "panel.png", design(70, 385), 0);
    tray_->setScale(POSX, POSY);
    if (isIphone5) {
        tray_->setPosition(design(5, 385));
    } else {
        for (Sprite* s : {background_, frame_, paper_}) s->setScale(POSX, POSY);
    }
}

void Phase6_PaintView::buildButtons() {
    auto onPress = [this](Node* button) { menu_Action(button); };
    close_ =
        addButton(this, "p2_close-button.png", kCloseTag, Vec2(982 * POSX + I5_Width, 723 * POSY), onPress);
    next_ = addButton(this, "next.png", kNextTag, Vec2(950 * POSX + I5_Width, 95 * POSY), onPress);
}

void Phase6_PaintView::buildPencils() {
    for (int pencil = 1; pencil <= kPencils; ++pencil) {
        // Pencil 1 is at the top, y 640, and pencil 10 ends at 640 - 9 * 60 = 100.
        const float step = kPencilStep * static_cast<float>(pencil - 1);
        Sprite* sprite = addSprite(this, "phase6_pencle" + std::to_string(pencil) + ".png",
                                   design(kPencilX, kPencilTopY - step), kPencilZ);
        sprite->setScale(1.0f);
        sprite->setTag(pencil);
        LabelBMFont* label = LabelBMFont::create(std::to_string(pencil), "fontwhite.fnt");
        const Size size = sprite->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        label->setScale(0.5f);
        // The label has to stay the pencil's first child, because choosePencil() reads the
        // pencil's number from there.
        sprite->addChild(label, kPencilLabelZ);
        if (isIphone5) {
            // The lift is added after design(), so it is 25 pixels and is not scaled with the
            // layout.
            sprite->setPosition(design(kWidePencilX, kWidePencilTopY - step) + Vec2(0, kWidePencilLift));
            label->setScale(0.88f);
        }
        pencils_[static_cast<size_t>(pencil)] = sprite;
    }
}

void Phase6_PaintView::buildPicture() {
    const pics::Picture& pic = *pics::picture(picture_);
    // One slot more than there are parts, so the part numbers 1 to N index the lists directly and
    // slot 0 stays null.
    parts_.assign(static_cast<size_t>(pic.partCount) + 1, nullptr);
    copies_.assign(static_cast<size_t>(pic.partCount) + 1, nullptr);

    for (int i = 1; i <= pic.partCount; ++i) {
        Sprite* part = Sprite::create(pics::partFileName(pic, i));
        part->setScale(POSX, POSY);
        addChild(part, 10);
        parts_[static_cast<size_t>(i)] = part;
    }
    for (int i = 1; i <= pic.partCount; ++i) {
        const pics::Part& data = *pics::part(pic, i);
        Sprite* part = parts_[static_cast<size_t>(i)];
        const pics::Point at = pics::partPoint(data);
        part->setPosition(data.parked ? kParked : design(at.x, at.y));
        // A scale in the data replaces the POSX, POSY stretch with one uniform scale; 0 means keep
        // the stretch.
        if (data.scale > 0) part->setScale(data.scale);
        if (data.z != 10) reorderChild(part, data.z);
        if (data.mirrored) part->setFlipX(true);
        // Parts without a number get no tag here. Where the copies keep the numbers, the tag goes
        // on the copy below instead.
        if (data.needs > 0 && !pic.tagOnCopy) part->setTag(data.needs);
    }
    // Copies are invisible and serve only as touch boxes. They carry their own scale, so the area
    // that answers a tap can differ from the picture that is seen.
    if (pic.target == pics::TapTarget::Copy) {
        for (int i = 1; i <= pic.partCount; ++i) {
            const pics::Part& data = *pics::part(pic, i);
            Sprite* copy = Sprite::create(pics::partFileName(pic, i));
            copy->setVisible(false);
            float scale = isIphone5 ? pic.copyScaleWide : pic.copyScale;
            // Part 1 may have a scale of its own, which then wins over both the normal and the
            // wide one.
            if (i == 1 && pic.firstCopyScale > 0) scale = pic.firstCopyScale;
            copy->setScale(scale);
            if (!data.parked) copy->setPosition(parts_[static_cast<size_t>(i)]->getPosition());
            if (data.needs > 0 && pic.tagOnCopy) copy->setTag(data.needs);
            addChild(copy, 10);
            copies_[static_cast<size_t>(i)] = copy;
        }
    }

    const int* numbers = labelNumbers(picture_);
    const Size firstSize = parts_[1]->getContentSize();
    for (int k = 1; k <= pic.labelCount; ++k) {
        // labelParts counts from 0 but numbers from 1, so k = 1 pairs labelParts[0] with
        // numbers[1].
        const int i = pic.labelParts[k - 1];
        const pics::Part* data = pics::part(pic, i);
        // A part number outside the table drops its label and the rest are still built.
        if (!data) continue;
        Sprite* part = parts_[static_cast<size_t>(i)];
        const Size size = part->getContentSize();
        pics::Point at{0, 0};
        switch (data->label) {
            case pics::LabelAt::Local:
                at = data->labelPoint;
                break;
            case pics::LabelAt::Centre:
                at = {size.width / 2, size.height / 2};
                break;
            case pics::LabelAt::HalfAndQuarter:
                // Half of this part's width, but a quarter of the height of part 1, so a change to
                // part 1's picture moves this label too.
                at = {size.width / 2, firstSize.height / 4};
                break;
            case pics::LabelAt::Design:
                // The label is a child of the part, so a design point must first be turned into
                // the part's own coordinates.
                at = pics::designToPart(*data, data->labelPoint, size.width, size.height);
                break;
            case pics::LabelAt::None:
                continue;
        }
        LabelTTF* label = LabelTTF::create(std::to_string(numbers[k]), "font.fnt", pic.fontSize);
        label->setFontFillColor(Color3B{255, 255, 255});
        label->enableStroke(Color3B{0, 0, 0}, 1.0f);
        label->setPosition(at.x, at.y);
        label->setScale(data->labelScale);
        part->addChild(label, data->labelZ);
    }
}

Sprite* Phase6_PaintView::getPart(int i) const {
    return i >= 1 && i < static_cast<int>(parts_.size()) ? parts_[static_cast<size_t>(i)] : nullptr;
}

// Null both for a number out of range and in pictures that have no copies, so paint() can use it
// to choose its touch box.
Sprite* Phase6_PaintView::getHitCopy(int i) const {
    return i >= 1 && i < static_cast<int>(copies_.size()) ? copies_[static_cast<size_t>(i)] : nullptr;
}

Node* Phase6_PaintView::getNumberHolder(int i) const {
    const pics::Picture* pic = pics::picture(picture_);
    if (pic && pic->tagOnCopy) return getHitCopy(i);
    return getPart(i);
}

void Phase6_PaintView::start_vocal(float) {
    if (image_no == 1) audio()->playEffect("FILL THE COLORS AS PER THE NUMBER INDICATED.mp3");
}

void Phase6_PaintView::touchesBegan(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    touchPoint_ = *p;
    // Any tap starts the 0.3 s lock, even one that misses the pencils; painting goes on during the
    // lock. The loop does not stop at a hit, so where pencils overlap the higher number wins.
    if (pencil_touch_ok) {
        for (int k = 1; k <= kPencils; ++k)
            if (hitTest(pencils_[k], *p)) choosePencil(k);
        pencil_touch_ok = false;
        scheduleOnce(&Phase6_PaintView::pencile_touch_call, kPencilTouchLock);
    }
    // True only in the picture that stops at its first match. There the eighth painting tap
    // returns here, and the next tap that paints nothing completes the picture.
    if (paint(*p)) return;
    const pics::Picture& pic = *pics::picture(picture_);
    // At least, not exactly: a tap may paint more than one part, and in picture 1 the painting tap
    // never reaches this test, so an exact count could be passed by and never met.
    if (painted_count[static_cast<size_t>(picture_ - 1)] >= pic.needed) complete();
}

void Phase6_PaintView::choosePencil(int k) {
    Sprite* pencil = pencils_[k];
    audio()->playEffect("color tap.mp3");
    pencil->runAction(Sequence::create(ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 1.0f)));
    // Quick changes of pencil within 0.4 s still select, but without speaking the number.
    if (pencil_sound_ok) {
        char voice[16];
        std::snprintf(voice, sizeof voice, "%d.mp3", k);
        pencil->runAction(SoundAction::create(voice, 1.0f));
        pencil_sound_ok = false;
        scheduleOnce(&Phase6_PaintView::pencil_sound_call, kPencilSoundLock);
    }
    const auto* label = dynamic_cast<const LabelBMFont*>(
        pencil->getChildren().empty() ? nullptr : pencil->getChildren().front());
    // The printed number decides, so what the child reads is what paint() compares; k is used only
    // if the first child is not a label.
    selected_no = label ? std::atoi(label->getString().c_str()) : k;
    log("tag=%d", selected_no);
    pencil->setTag(selected_no);
    // Every pencil goes back before the chosen one moves out 30 design points, so just one stands
    // out.
    for (int j = 1; j <= kPencils; ++j) pencils_[j]->setPositionX(kPencilX * POSX - I5_Width);
    pencil->setPositionX(kPencilChosenX * POSX - I5_Width);
}

// Colours the parts whose touch box holds the point and whose number is selected_no. Before a
// pencil is chosen selected_no is 0, which no numbered part carries.
bool Phase6_PaintView::paint(Vec2 point) {
    const pics::Picture& pic = *pics::picture(picture_);
    const int n = pic.partCount;
    for (int step = 0; step < n; ++step) {
        // With 22 parts a downward search visits 22, 21 and so on to 1, meeting later parts before
        // the ones they were added after; the upward search runs 1 to 22.
        const int i = pic.searchDown ? n - step : step + 1;
        Sprite* part = parts_[static_cast<size_t>(i)];
        Node* target = copies_[static_cast<size_t>(i)] ? copies_[static_cast<size_t>(i)] : part;
        Node* holder = getNumberHolder(i);
        if (pic.searchDown && holder->getTag() == kPainted) continue;
        // The copies are invisible, so the box is asked directly; nothing parked is hit.
        if (isParked(target) || !target->boundingBox().containsPoint(point)) continue;
        // A part with another number does not end the search, so a tap can reach a matching part
        // whose box lies under or inside it.
        if (holder->getTag() != selected_no) continue;
        part->setColor(pencil_colors[static_cast<size_t>(selected_no)]);
        // Takes the number label off the part. The hit copy is a child of the layer, so it stays
        // and its tag can still be set.
        part->removeAllChildren();
        audio()->playEffect("Color fill tap.mp3");
        // Only parts with an even number ask for praise, and it comes 1.5 s later.
        if (i % 2 == 0) scheduleOnce(&Phase6_PaintView::correct_appri_sound, kPraiseDelay);
        // 500 lies outside the pencil numbers 1 to 10, so a painted part matches no pencil and is
        // not counted twice.
        holder->setTag(kPainted);
        ++painted_count[static_cast<size_t>(picture_ - 1)];
        if (pic.stopAtFirst) return true;
    }
    return false;
}

void Phase6_PaintView::complete() {
    const pics::Picture& pic = *pics::picture(picture_);
    particles_->resetSystem();
    // Praise still waiting from the last paint would otherwise talk over the completion line.
    unschedule(&Phase6_PaintView::correct_appri_sound);
    audio()->playEffect(pic.completionLine);
    audio()->playEffect("particle 2.mp3");
    if (picture_ < kPictures) {
        next_->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
    }
    // Further touches could call complete() again, since the count stays at or above what is
    // needed.
    setTouchEnabled(false);
    if (picture_ == kPictures) inviteToNextActivity(panel_);
}

void Phase6_PaintView::correct_appri_sound(float) {
    if (!praise_ok) return;
    switch (random32() & 3) {  // the low two bits
        case 0:
            audio()->playEffect("WOW.mp3");
            break;
        case 1:
            audio()->playEffect("THAT'S SO PERFECT .mp3");
            break;
        case 2:
            audio()->playEffect("GOOD 1 .mp3");
            break;
        default:
            audio()->playEffect("WOW IT LOOKS BEAUTIFUL .mp3");
            break;
    }
    praise_ok = false;
    scheduleOnce(&Phase6_PaintView::correct_sound_call, kPraiseDelay);
}

void Phase6_PaintView::correct_sound_call(float) {
    praise_ok = true;
}

void Phase6_PaintView::pencil_sound_call(float) {
    pencil_sound_ok = true;
}

void Phase6_PaintView::pencile_touch_call(float) {
    pencil_touch_ok = true;
}

void Phase6_PaintView::menu_Action(Node* button) {
    const int tag = button->getTag();
    log("%d", tag);
    if (tag == kNextTag) {
        // Two quick presses would raise image_no twice and skip a picture. From picture 5 it
        // becomes 6, which the new scene's init() turns back into 1.
        if (!next_ok) return;
        if (image_no == kPictures + 1) image_no = 1;
        ++image_no;
        audio()->playEffect("Other button.mp3");
        next_ok = false;
        setTouchEnabled(false);
        replaceScene(Phase6_PaintView::scene(), 0);
    } else if (tag == kCloseTag) {
        closeToSelection(close_);
    }
}

void Phase6_PaintView::keyBackClicked() {
    audio()->stopAllEffects();
}

void Phase6_PaintView::touchesMoved(const std::vector<Touch*>& touches) {
    if (const auto p = firstTouchIn(this, touches)) touchPoint_ = *p;
}

void Phase6_PaintView::touchesEnded(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    touchPoint_ = *p;
    log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint_.x, touchPoint_.y);
}

REGISTER_SCENE(Phase6_PaintView)

/*
 * Runs the activity selection: it creates all the pages up front, shows one by its scale and
 * replaces the scene when the player picks a page or goes back. Level_count holds the number of
 * the page shown; init does not reset it, so the scene opens on whatever page it names. The arrows
 * change it through menu_Action, while taps on the back button and the page go through
 * touchesBegan. backAllowed_ and pickAllowed_ let each of those two taps start its scene change
 * only once, and the back key stays off until FullAddDElay runs.
 */
#include "Classes/LevelScreen.h"

#include <string>

#include "Classes/ActivityTable.h"
#include "Classes/GameApp.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr float kAdDelay = 1.5f;
constexpr float kTransitionSeconds = 1.5f;
constexpr int kArrangeBlocks = 4;
constexpr const char* kHomeScene = "Main_screen";
}  // namespace

bool LevelScreen::init() {
    if (!Layer::init()) return false;

    // Off for the first 1.5 seconds; FullAddDElay switches it on.
    setKeypadEnabled(false);
    stepNo = 1;
    animal = 1;
    isFirst = false;
    backAllowed_ = true;
    pickAllowed_ = true;

    scheduleOnce(&LevelScreen::FullAddDElay, kAdDelay);
    buildLayout();
    settouch();
    // buildLayout puts the back button I5_Width further left. With an inset of 44 this shift
    // cancels that out, so the button keeps its distance from the edge while the rest moves
    // towards the middle.
    if (isIphone5) setPositionX(getPositionX() + 44);

    startVerticalFit();
    return true;
}

void LevelScreen::buildLayout() {
    const float s = SCALE_AVG;

    background_ = Sprite::create(byFrame("p8_bg_ipad.png", "mini-game8_i-phone.png"));
    background_->setPosition(design(512, 384));
    if (isIphone5)
        background_->setScale(1);
    else
        background_->setScale(POSX, POSY);
    addChild(background_, 0);

    back_ = Sprite::create("Level_screen_Back.png");
    back_->setPosition(53 * POSX - I5_Width, 711 * POSY);
    back_->setScale(s);
    addChild(back_, 0);

    auto onArrow = [this](Node* item) { menu_Action(item); };
    previous_ = MenuItemImage::create("Level_Screen_Previous.png", "Level_Screen_Previous.png", onArrow);
    previous_->setTag(kPreviousTag);
    previous_->setScale(s);
    // The opacity is also the lock: showPreviousPage and showNextPage ignore an arrow that is not
    // at kArrowActive.
    if (Level_count == kFirstActivity) previous_->setOpacity(kArrowDimmed);

    next_ = MenuItemImage::create("Level_Screen_Next.png", "Level_Screen_Next.png", onArrow);
    next_->setTag(kNextTag);
    next_->setScale(s);
    if (Level_count == kLastActivity) next_->setOpacity(kArrowDimmed);

    arrows_ = Menu::create(previous_, next_);
    arrows_->alignItemsHorizontallyWithPadding(750 * POSX);
    arrows_->setPosition(design(509, 405));
    addChild(arrows_, 100);

    container_ = Layer::create();
    container_->setPosition(0, 0);
    addChild(container_, 10);

    // The pages share one position, and all but the current one have scale 0. Paging therefore
    // changes two scales and loads nothing. Index 0 of pages_ stays null so that the index equals
    // the activity number.
    for (int n = kFirstActivity; n <= kLastActivity; ++n) {
        Sprite* page = Sprite::create("Level" + std::to_string(n) + ".png");
        page->setPosition(design(513, 384));
        page->setScale(n == Level_count ? s : 0.0f);
        container_->addChild(page, 20);
        pages_[n] = page;
    }
}

Sprite* LevelScreen::getPage(int n) const {
    return n >= kFirstActivity && n <= kLastActivity ? pages_[n] : nullptr;
}

void LevelScreen::settouch() {
    setTouchEnabled(true);
}

void LevelScreen::FullAddDElay(float) {
    setKeypadEnabled(true);
    demoClass::ShowFullScreenAd();
    demoClass::ZUKPromotion_ShowMoreButton();
}

void LevelScreen::menu_Action(Node* item) {
    const int tag = item->getTag();
    log("%d", tag);
    if (tag == kNextTag) showNextPage();
    if (tag == kPreviousTag) showPreviousPage();
}

void LevelScreen::showNextPage() {
    // Both the opacity and the number are checked, so paging stops at the last activity. From page
    // 8, page 8 shrinks to 0, page 9 appears, Level_count becomes 9 and the arrow dims; the next
    // tap ends here.
    if (next_->getOpacity() != kArrowActive || Level_count >= kLastActivity) return;
    audio()->playEffect("Other button.mp3");
    next_->runAction(pressPulse());
    // After a step forward there is always an earlier page, so the other arrow is unlocked, even
    // if it was dimmed on page 1.
    previous_->setOpacity(kArrowActive);
    // Both lookups need the old Level_count, so the number changes after them.
    if (Sprite* shown = getPage(Level_count)) shown->setScale(0);
    if (Sprite* coming = getPage(Level_count + 1)) coming->setScale(SCALE_AVG);
    Level_count += 1;
    if (Level_count == kLastActivity) next_->setOpacity(kArrowDimmed);
}

void LevelScreen::showPreviousPage() {
    // Mirrors showNextPage: from page 2 it shows page 1, sets Level_count to 1 and dims this
    // arrow.
    if (previous_->getOpacity() != kArrowActive || Level_count <= kFirstActivity) return;
    audio()->playEffect("Other button.mp3");
    previous_->runAction(pressPulse());
    next_->setOpacity(kArrowActive);
    if (Sprite* shown = getPage(Level_count)) shown->setScale(0);
    if (Sprite* coming = getPage(Level_count - 1)) coming->setScale(SCALE_AVG);
    Level_count -= 1;
    if (Level_count == kFirstActivity) previous_->setOpacity(kArrowDimmed);
}

void LevelScreen::touchesBegan(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;

    // The back button does not end the handling: a tap on it and on the page runs both.
    if (hitTest(back_, touchPoint_) && backAllowed_) pressBack();
    if (!pickAllowed_) return;
    // Looked up again in container_ coordinates, because the pages are children of container_
    // while the back button is a child of the scene.
    const int n = pageAt(*firstTouchIn(container_, touches));
    if (n != 0) pick(n);
}

int LevelScreen::pageAt(Vec2 containerPoint) const {
    // A hidden page is a zero box at the centre, which hitTest never picks: a tap there belongs to
    // the page shown.
    for (int n = kFirstActivity; n <= kLastActivity; ++n)
        if (hitTest(pages_[n], containerPoint)) return n;
    return 0;
}

void LevelScreen::pressBack() {
    // Stops a second tap from starting another scene change while the transition runs. init sets
    // it to true again for a new scene.
    backAllowed_ = false;
    audio()->playEffect("Other button.mp3");
    back_->runAction(pressPulse(isIphone || isIphone5 ? 1.5f : 1.1f, 0.1f));
    replaceSceneByName(kHomeScene, kTransitionSeconds);
}

void LevelScreen::pick(int activity) {
    const ActivityInfo* info = activityInfo(activity);
    // An activity that is not in this build leaves the selection as it is.
    if (!info || !SceneRegistry::find(info->sceneClass)) {
        log("%s is not available", info ? info->sceneClass : "activity");
        return;
    }
    Sprite* page = pages_[activity];
    // Keeps the back key from starting a competing scene change during the transition.
    setKeypadEnabled(false);

    // The position is in container_ coordinates but the particles are added to the scene. The two
    // agree because container_ sits at (0, 0).
    addParticles(this, "toolComplete.plist", page->getPosition(), 20);
    audio()->playEffect("particle 1.mp3");
    page->runAction(pressPulse(0.8f, 0.2f));

    float seconds = kTransitionSeconds;
    if (activity == kArrangeBlocks) {
        // Activity 4 always runs in the full design space; on phone frames it leaves the small
        // frame at once.
        GameApp::leaveSmallFrameMode();
        if (isIphone || isIphone5) seconds = 0;
    }
    replaceSceneByName(info->sceneClass, seconds);

    // Set only once the pick has gone through; further taps on the page are then ignored by
    // touchesBegan.
    pickAllowed_ = false;
    // A pick 1 second after arrival would otherwise still get the full-screen advertisement at 1.5
    // seconds, and FullAddDElay would switch the back key on again.
    unschedule(&LevelScreen::FullAddDElay);
    demoClass::ZUKPromotion_HideMoreButton();
}

void LevelScreen::touchesMoved(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    log("ccp(POSX*%3f,POSY*%3f);", p->x, p->y);
}

void LevelScreen::touchesEnded(const std::vector<Touch*>& touches) {
    const auto p = firstTouchIn(this, touches);
    if (!p) return;
    // Logs the point in the form of a layout expression, rounded to whole units: (100.4, 199.6)
    // prints ccp(POSX*100,POSY*200).
    log("ccp(POSX*%2.0f,POSY*%2.0f)", p->x, p->y);
}

void LevelScreen::keyBackClicked() {
    // The keypad is on from FullAddDElay until a pick, so this key leads home only in that span.
    // Unlike pressBack, it plays no sound and stops the effects still playing.
    demoClass::ZUKPromotion_ShowHomeScreenPopup(false);
    audio()->stopAllEffects();
    replaceSceneByName(kHomeScene, kTransitionSeconds);
    audio()->stopAllEffects();
}

REGISTER_SCENE(LevelScreen)

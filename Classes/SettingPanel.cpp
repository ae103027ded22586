/*
 * Builds the three-button menu laid over an activity and turns its presses into scene changes.
 * embedSettingPanel creates the panel, records it in the activity's global slot and places it from
 * the activity table; a press then reaches ActionOnSettingPanel, which picks the route by the
 * button's tag. Button opacity doubles as state, deciding whether a neighbour button still
 * responds. The routes out of the panel cancel the pending back-key timer, and the destructor
 * empties the slot.
 */
#include "Classes/SettingPanel.h"

#include "Classes/ActivityTable.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/LevelScreen.h"
#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr float kBackKeyDelay = 2.0f;
constexpr float kTransitionSeconds = 1.5f;
constexpr float kBackKeyTransitionSeconds = 1.0f;
constexpr int kLeftAtOnce = 100;  // runningView after the menu button left at once
constexpr float kWideScaleX = 0.85f;

MenuItemImage* item(const char* picture, int tag, Vec2 position, MenuItem::Callback callback) {
    MenuItemImage* button = MenuItemImage::create(picture, picture, std::move(callback));
    button->setTag(tag);
    button->setScale(SCALE_AVG);
    button->setPosition(position);
    return button;
}

// Height of the share picture, which sets the previous button below the menu button where the
// activity table says so.
float sharePictureHeight() {
    // The sprite is made only to be measured; it is never added to a parent.
    return Sprite::create("Setting_share.png")->getContentSize().height;
}
}  // namespace

SettingPanel* SettingPanel::create(int activity) {
    return engine::createNode<SettingPanel>(activity);
}

bool SettingPanel::init() {
    // Checking the table row first is what lets buildItems and the analytics call below
    // dereference activityInfo(activity_) without testing it again.
    if (!activityInfo(activity_) || !Layer::init()) return false;

    demoClass::ZUKPromotion_ShowHomeScreenPopup(false);
    // The back key stays off for the first 2 seconds. goToSelection, goToNeighbour and
    // keyBackClicked unschedule this timer, so the key cannot come on during the change they
    // start.
    scheduleOnce(&SettingPanel::keyBackOn, kBackKeyDelay);
    setTouchEnabled(true);

    buildItems();
    nextButton_->stopAllActions();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics(activityInfo(activity_)->screenName);
    return true;
}

void SettingPanel::buildItems() {
    const ActivityInfo& info = *activityInfo(activity_);
    auto onPress = [this](Node* pressed) { ActionOnSettingPanel(pressed); };

    // embedSettingPanel clears ishorzontal before creating the panel, so embedded panels get 199;
    // the flag is read only here, while the buttons are built.
    const float menuX = ishorzontal ? 70 : 199;
    menuButton_ = item("Setting_menu.png", kMenuTag, Vec2(menuX * POSX, 711 * POSY), onPress);

    Vec2 previousAt(300 * POSX, 711 * POSY);
    // With POSY 1 and a picture 80 high, the button lands at 711 - 80 - 10 = 621.
    if (info.previousUnderMenu) previousAt = Vec2(199 * POSX, 711 * POSY - sharePictureHeight() - 10 * POSY);
    previousButton_ = item("Level_Screen_Previous.png", kPreviousTag, previousAt, onPress);
    // More than a look: goToNeighbour reads this opacity and ignores a dimmed button, so the first
    // activity has no way back and the last no way on.
    if (activity_ == kFirstActivity) previousButton_->setOpacity(kDimmed);

    const float nextX = isIphone5 ? 1275 : info.nextX;
    nextButton_ = item("Level_Screen_Next.png", kNextTag, Vec2(nextX * POSX, 623 * POSY), onPress);
    if (activity_ == kLastActivity) nextButton_->setOpacity(kDimmed);

    menu_ = Menu::create(menuButton_, previousButton_, nextButton_);
    menu_->setPosition(0, 0);
    addChild(menu_, 0);
}

void SettingPanel::keyBackOn(float) {
    setKeypadEnabled(true);
}

void SettingPanel::ShowSettingPanel() {
    for (MenuItemImage* button : {menuButton_, previousButton_, nextButton_}) button->setVisible(true);
}

void SettingPanel::HideSettingPanel() {
    for (MenuItemImage* button : {menuButton_, previousButton_, nextButton_}) button->setVisible(false);
}

void SettingPanel::ActionOnSettingPanel(Node* pressed) {
    switch (pressed->getTag()) {
        case kMenuTag:
            goToSelection();
            break;
        case kPreviousTag:
            goToNeighbour(previousButton_, -1);
            break;
        case kNextTag:
            goToNeighbour(nextButton_, +1);
            break;
        default:
            break;
    }
}

void SettingPanel::goToSelection() {
    unschedule(&SettingPanel::keyBackOn);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("Other button.mp3");
    // The row is looked up by runningView, not by this panel's activity_. A value without a row
    // takes the timed transition below.
    const ActivityInfo* marked = activityInfo(runningView);
    if (marked && marked->menuLeavesAtOnce) {
        // Activity 4 leaves its physics frame at once (and so does any activity reached from it).
        runningView = kLeftAtOnce;
        replaceScene(LevelScreen::scene(), 0);
    } else {
        replaceScene(LevelScreen::scene(), kTransitionSeconds);
    }
}

void SettingPanel::goToNeighbour(MenuItemImage* button, int step) {
    const uint8_t state = button->getOpacity();
    // kPressed is set further down once a press is accepted, so a second tap during the transition
    // does nothing. Nothing in this class sets the opacity back.
    if (state == kDimmed || state == kPressed) return;
    const int neighbour = activity_ + step;
    const ActivityInfo* target = activityInfo(neighbour);
    // An activity that is not in this build is not opened; the panel stays as it is.
    if (target && !SceneRegistry::find(target->sceneClass)) {
        log("%s is not available", target->sceneClass);
        return;
    }

    // The outgoing activity keeps running during the transition, so its timers are removed to stop
    // a late voice or scene change. For a SceneFrame layer this ends the per-frame ScaleMyView
    // too.
    if (Node* activity = getParent()) activity->unscheduleAllSelectors();
    unschedule(&SettingPanel::keyBackOn);
    // Ends the endless invitation pulse that inviteToNextActivity may have started on this button.
    if (button == nextButton_) nextButton_->stopAllActions();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("Other button.mp3");
    button->setOpacity(kPressed);

    // Both globals must be set before replaceSceneByName, because it builds the next scene at once
    // and scheduleOpeningVoice reads isFirst during that build; left true, the opening voice would
    // be skipped. Going on from activity 4 sets Level_count to 5.
    Level_count = neighbour;
    isFirst = false;
    if (target) replaceSceneByName(target->sceneClass, kTransitionSeconds);
}

void SettingPanel::keyBackClicked() {
    unschedule(&SettingPanel::keyBackOn);
    // With the keypad off, a second press of the back key during the 1-second transition is not
    // delivered here.
    setKeypadEnabled(false);
    AudioEngine::getInstance()->stopAllEffects();
    replaceScene(LevelScreen::scene(), kBackKeyTransitionSeconds);
}

void SettingPanel::touchesBegan(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
}

void SettingPanel::touchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
}

void SettingPanel::touchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
}

SettingPanel** settingPanelSlot(int activity) {
    // The index is the activity number less kFirstActivity, so the entries must stay in activity
    // order, with one for each number up to kLastActivity.
    static SettingPanel** const slots[] = {&setting_p1, &setting_p2, &setting_p3, &setting_p4, &setting_p5,
                                           &setting_p6, &Setting_p7, &setting_p8, &setting_p9};
    if (activity < kFirstActivity || activity > kLastActivity) return nullptr;
    return slots[activity - kFirstActivity];
}

SettingPanel::~SettingPanel() {
    for (int activity = kFirstActivity; activity <= kLastActivity; ++activity) {
        SettingPanel** slot = settingPanelSlot(activity);
        // Only a slot still pointing at this panel is cleared. When an activity restarts, the new
        // panel takes the slot while the old one is still alive, and the old one's destructor must
        // not wipe it.
        if (*slot == this) *slot = nullptr;
    }
}

SettingPanel* embedSettingPanel(int activity, Node* activityLayer) {
    const ActivityInfo* info = activityInfo(activity);
    if (!info || !activityLayer) {
        log("embedSettingPanel: no activity %d", activity);
        return nullptr;
    }
    // Has to come before create(), whose init() reads the flag to place the menu button.
    ishorzontal = false;
    SettingPanel* panel = SettingPanel::create(activity);
    if (!panel) return nullptr;
    *settingPanelSlot(activity) = panel;

    // With POSX 1, panelX 30 and an inset of 20 give x = 10. On wide frames a nonzero wideX
    // replaces that result entirely, inset included, and the panel is squeezed to 0.85 of its
    // width; a wideX of 0 means the row has no wide position.
    float x = info->panelX * POSX - (info->panelUsesInset ? I5_Width : 0);
    if (isIphone5 && info->wideX != 0) {
        x = info->wideX * POSX;
        panel->setScaleX(kWideScaleX);
    }
    panel->setPositionX(x);
    // This makes the activity layer the panel's parent, which goToNeighbour relies on to reach the
    // activity's timers.
    activityLayer->addChild(panel, info->panelZOrder);

    // Scale 0 hides the button; disabled, it also never claims a touch.
    if (activity == kFirstActivity) {
        panel->getPreviousButton()->setScale(0);
        panel->getPreviousButton()->setEnabled(false);
    }
    if (activity == kLastActivity) {
        panel->getNextButton()->setScale(0);
        panel->getNextButton()->setEnabled(false);
    }
    return panel;
}

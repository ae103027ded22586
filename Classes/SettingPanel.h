// The panel inside every activity: back to the selection (menu), previous and next activity. It also
// takes the back key inside activities and sends the analytics hit for the activity.
//
// An activity embeds it with one call, after which the activity's global (setting_p1 .. setting_p9,
// Setting_p7) points at it:
//     embedSettingPanel(5, this);
// The panel knows its activity from that number alone: its screen name, its dimmed buttons, its
// per-activity layout and the neighbours it opens all come from the activity table.
#pragma once

#include <cstdint>

#include "Classes/SceneFrame.h"

namespace engine {
class Menu;
class MenuItemImage;
class Touch;
}  // namespace engine

class SettingPanel : public SceneFrame<SettingPanel> {
public:
    static constexpr int kMenuTag = 1001;
    static constexpr int kPreviousTag = 1005;
    static constexpr int kNextTag = 1006;
    // Opacity is the state of previous and next.
    static constexpr uint8_t kActive = 255;
    static constexpr uint8_t kPressed = 254;  // the scene change is under way
    static constexpr uint8_t kDimmed = 150;   // no activity in that direction

    // A new panel (autoreleased) for activity 1 to 9, or null for any other number.
    static SettingPanel* create(int activity);
    explicit SettingPanel(int activity) : activity_(activity) {}
    // Clears the activity's global (setting_pN) when it still points at this panel.
    ~SettingPanel() override;
    bool init() override;

    // The activity (1 to 9) the panel belongs to.
    int getActivity() const { return activity_; }

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // The items' shared call-back; the item's tag says which.
    void ActionOnSettingPanel(engine::Node* item);
    // Back key on (2.0 s after the panel is created).
    void keyBackOn(float dt);
    // Shows / hides the three items.
    void ShowSettingPanel();
    void HideSettingPanel();

    // The items (weak); activities hide one or animate next when they are complete.
    engine::MenuItemImage* getMenuButton() const { return menuButton_; }
    engine::MenuItemImage* getPreviousButton() const { return previousButton_; }
    engine::MenuItemImage* getNextButton() const { return nextButton_; }
    engine::Menu* getMenu() const { return menu_; }

private:
    void buildItems();
    void goToSelection();
    void goToNeighbour(engine::MenuItemImage* button, int step);

    int activity_ = 0;
    engine::Menu* menu_ = nullptr;
    engine::MenuItemImage* menuButton_ = nullptr;
    engine::MenuItemImage* previousButton_ = nullptr;
    engine::MenuItemImage* nextButton_ = nullptr;
    engine::Vec2 touchPoint_;
};

// Creates the settings panel of activity `activity` (1 to 9) inside its layer: clears ishorzontal,
// stores the panel in the activity's global, places it, adds it at the activity's z-order, and hides
// previous in activity 1 and next in activity 9. Returns the panel (owned by the layer), or null
// for a number that is no activity.
SettingPanel* embedSettingPanel(int activity, engine::Node* activityLayer);

// The global that holds activity n's panel (setting_p1 .. setting_p9, Setting_p7), or null.
SettingPanel** settingPanelSlot(int activity);

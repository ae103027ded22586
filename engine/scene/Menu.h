// A full-window node holding menu items; it takes the touches that begin on one of them.
//
// The menu places its bottom-left corner at its position (the window centre by default, so an
// item at (0, 0) sits in the middle of the window). While it is in the running scene it is a
// targeted touch delegate: a touch that begins on an enabled, visible item, with the menu and every
// ancestor visible, is claimed (layers never see it). The item under the finger shows its
// selected picture; the item activates when the touch ends on it; a release elsewhere does nothing.
// Items are tried in the order they were added.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// Menus are asked before other targeted delegates with a larger number.
inline constexpr int kMenuTouchPriority = -128;

class Menu : public Node, public TargetedTouchDelegate {
public:
    // An empty menu, or one holding items (retained as children). Autoreleased.
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    ~Menu() override;
    bool init() override;

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lines the items up left to right, centred on the menu's origin, padding design units apart.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    // Lines them up top to bottom, centred on the origin.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

private:
    MenuItem* itemForTouch(Touch* touch) const;
    bool shownOnScreen() const;
    void select(MenuItem* item);

    bool enabled_ = true;
    bool registered_ = false;
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
};

}  // namespace engine

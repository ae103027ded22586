// The activity selection: one activity picture (page) at a time, arrows to leaf through the nine,
// a back button to the home scene. Tapping the page opens that activity.
#pragma once

#include <array>

#include "Classes/SceneFrame.h"

namespace engine {
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace engine

class LevelScreen : public SceneFrame<LevelScreen> {
public:
    static constexpr int kNextTag = 101;
    static constexpr int kPreviousTag = 102;
    static constexpr uint8_t kArrowActive = 255;
    static constexpr uint8_t kArrowDimmed = 100;

    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // The arrows' shared call-back; the item's tag says which.
    void menu_Action(engine::Node* item);
    // 1.5 s after arrival: back key on, the host's full-screen advertisement and more-apps button.
    void FullAddDElay(float dt);
    // Touches on.
    void settouch();

    // Weak pointers to the scene's nodes.
    engine::Sprite* getBackButton() const { return back_; }
    engine::MenuItemImage* getNextArrow() const { return next_; }
    engine::MenuItemImage* getPreviousArrow() const { return previous_; }
    // Page of activity n (1 to 9), or null.
    engine::Sprite* getPage(int n) const;

private:
    void buildLayout();
    void showNextPage();
    void showPreviousPage();
    void pressBack();
    void pick(int activity);
    // The page under a point of the container, 0 when none; hidden pages are never picked.
    int pageAt(engine::Vec2 containerPoint) const;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* back_ = nullptr;
    engine::MenuItemImage* previous_ = nullptr;
    engine::MenuItemImage* next_ = nullptr;
    engine::Menu* arrows_ = nullptr;
    engine::Layer* container_ = nullptr;
    std::array<engine::Sprite*, 10> pages_{};  // [1] to [9]
    engine::Vec2 touchPoint_;
    bool backAllowed_ = false;
    bool pickAllowed_ = false;
};

// Buttons of a Menu: MenuItem (enabled, selected, call-back) and MenuItemImage (two pictures).
//
// An item's anchor is its centre. The call-back receives the item itself; game code switches on
// its tag. Opacity and colour of an item reach its pictures.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* item)>;

    MenuItem();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the call-back when the item is enabled.
    virtual void activate();
    // The finger went down on (selected) or left (unselected) the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its own space: (0, 0) to its content size.
    Rect rect() const { return Rect(Vec2(), contentSize_); }

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
public:
    // Normal and selected picture files (an empty selected name shows the normal one). Autoreleased.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {});
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, Callback callback);

    void selected() override;
    void unselected() override;
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

private:
    void showState();

    Sprite* normal_ = nullptr;  // children, owned through the hierarchy
    Sprite* selectedImage_ = nullptr;
};

}  // namespace engine

#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem::MenuItem() {
    anchor_ = Vec2(0.5f, 0.5f);
    // The item's opacity and colour reach its pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item (a scene change); keep it alive until the call returns.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithFiles(normalFile, selectedFile, std::move(callback))) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  Callback callback) {
    if (!init()) return false;
    callback_ = std::move(callback);
    normal_ = Sprite::create(normalFile);
    normal_->setAnchorPoint(Vec2(0, 0));
    addChild(normal_);
    if (!selectedFile.empty() && selectedFile != normalFile) {
        selectedImage_ = Sprite::create(selectedFile);
        selectedImage_->setAnchorPoint(Vec2(0, 0));
        addChild(selectedImage_);
    }
    setContentSize(normal_->getContentSize());
    showState();
    return true;
}

void MenuItemImage::showState() {
    bool showSelected = selected_ && selectedImage_;
    normal_->setVisible(!showSelected);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showState();
}

}  // namespace engine

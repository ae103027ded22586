#include "engine/scene/Menu.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = createNode<Menu>();
    if (!menu) return nullptr;
    for (MenuItem* item : items) {
        ENGINE_ASSERT(item, "Menu: null item");
        if (item) menu->addChild(item);
    }
    return menu;
}

Menu::~Menu() {
    if (registered_) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool Menu::init() {
    Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children_) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children_) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, this, kMenuTouchPriority);
    registered_ = true;
}

void Menu::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    registered_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracking_ = false;
    Node::onExit();
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 location = touch->getLocation();
    for (Node* child : children_) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->nodeToWorldTransform().determinant() == 0) continue;  // collapsed: covers nothing
        if (item->rect().containsPoint(item->convertToNodeSpace(location))) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isRunning() || !shownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    select(item);
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (tracking_) select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    select(itemForTouch(touch));
    // The item's call-back may replace the scene and let go of this menu.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch* touch) {
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

}  // namespace engine

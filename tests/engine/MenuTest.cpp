// Menus of image items: which touches they take, when items activate, what layers still see.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A layer that counts the touches it is given.
class CountingLayer : public Layer {
public:
    int began = 0, ended = 0;
    void touchesBegan(const std::vector<Touch*>& t) override { began += int(t.size()); }
    void touchesEnded(const std::vector<Touch*>& t) override { ended += int(t.size()); }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->purge();
        // Frame and design 1024 x 768: window pixel (x, y) is design (x, 768 - y).
        d->getView()->setFrameSize(Size(1024, 768));
        d->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        placeholder_ = TextureCache::getInstance().placeholder();  // 64 x 64
        scene_ = Scene::create();
        layer_ = createNode<CountingLayer>();
        layer_->setTouchEnabled(true);
        scene_->addChild(layer_);
        d->runWithScene(scene_);
    }
    void TearDown() override {
        Director::getInstance()->purge();
        TextureCache::getInstance().purge();
        AutoreleasePool::instance().drain();
    }
    // An item of the 64 x 64 placeholder with the given tag; presses are counted by tag.
    MenuItemImage* item(int tag) {
        MenuItemImage* i = MenuItemImage::create("normal.png", "selected.png",
                                                 [this](Node* n) { activated_.push_back(n->getTag()); });
        i->setTag(tag);
        return i;
    }
    // A menu at the origin holding one item centred on design point at.
    Menu* menuWith(MenuItem* i, Vec2 at, Node* parent = nullptr) {
        Menu* m = Menu::create(i);
        m->setPosition(0, 0);
        i->setPosition(at);
        (parent ? parent : layer_)->addChild(m);
        return m;
    }
    void tap(Vec2 design, Vec2 release) {
        Director* d = Director::getInstance();
        d->handleTouchesBegin({{1, design.x, 768 - design.y}});
        d->mainLoop(1.0f / 60);
        d->handleTouchesEnd({{1, release.x, 768 - release.y}});
        d->mainLoop(1.0f / 60);
    }
    void tap(Vec2 design) { tap(design, design); }

    Texture2D* placeholder_ = nullptr;
    Scene* scene_ = nullptr;
    CountingLayer* layer_ = nullptr;
    std::vector<int> activated_;
};

}  // namespace

TEST_F(MenuTest, DefaultsToTheWindowCentreAndAlignsItemsHorizontally) {
    Menu* m = Menu::create(item(1), item(2));
    EXPECT_EQ(m->getPosition(), Vec2(512, 384));
    EXPECT_EQ(m->getContentSize(), Size(1024, 768));
    m->alignItemsHorizontallyWithPadding(100);
    // Two 64-wide items, 100 apart, centred on the menu's origin.
    EXPECT_EQ(m->getChildren()[0]->getPosition(), Vec2(-82, 0));
    EXPECT_EQ(m->getChildren()[1]->getPosition(), Vec2(82, 0));
    EXPECT_EQ(m->getChildren()[0]->getContentSize(), Size(64, 64));

    // An item's opacity reaches its pictures and reads back as set.
    auto* first = static_cast<MenuItemImage*>(m->getChildren()[0]);
    first->setOpacity(100);
    EXPECT_EQ(first->getOpacity(), 100);
    EXPECT_EQ(first->getNormalImage()->getDisplayedOpacity(), 100);
    EXPECT_EQ(first->getSelectedImage()->getDisplayedOpacity(), 100);
}

TEST_F(MenuTest, PressAndReleaseOnAnItemActivatesItOnceAndSwallowsTheTouch) {
    MenuItemImage* i = item(101);
    menuWith(i, Vec2(200, 200));
    Director* d = Director::getInstance();
    d->mainLoop(1.0f / 60);
    d->handleTouchesBegin({{1, 210, 768 - 190}});
    EXPECT_TRUE(i->isSelected());
    EXPECT_TRUE(i->getSelectedImage()->isVisible());
    EXPECT_FALSE(i->getNormalImage()->isVisible());
    EXPECT_TRUE(activated_.empty());  // not before the release
    d->handleTouchesEnd({{1, 220, 768 - 180}});
    EXPECT_EQ(activated_, std::vector<int>{101});
    EXPECT_FALSE(i->isSelected());
    EXPECT_TRUE(i->getNormalImage()->isVisible());
    // The layer under the item heard nothing of it.
    EXPECT_EQ(layer_->began, 0);
    EXPECT_EQ(layer_->ended, 0);

    // Edges belong to the item (200 +- 32).
    tap(Vec2(232, 168));
    EXPECT_EQ(activated_.size(), 2u);
    // A touch beside the item goes to the layer.
    tap(Vec2(300, 300));
    EXPECT_EQ(activated_.size(), 2u);
    EXPECT_EQ(layer_->began, 1);
    EXPECT_EQ(layer_->ended, 1);
}

TEST_F(MenuTest, ReleaseOutsideTheItemDoesNothing) {
    MenuItemImage* i = item(7);
    menuWith(i, Vec2(200, 200));
    Director* d = Director::getInstance();
    d->mainLoop(1.0f / 60);
    tap(Vec2(200, 200), Vec2(400, 400));
    EXPECT_TRUE(activated_.empty());
    EXPECT_FALSE(i->isSelected());
    EXPECT_EQ(layer_->ended, 0);  // the claimed touch still ends with the menu

    // Sliding off deselects, sliding back on reselects and activates.
    d->handleTouchesBegin({{1, 200, 568}});
    d->handleTouchesMove({{1, 400, 368}});
    EXPECT_FALSE(i->isSelected());
    d->handleTouchesMove({{1, 205, 563}});
    EXPECT_TRUE(i->isSelected());
    d->handleTouchesEnd({{1, 205, 563}});
    EXPECT_EQ(activated_, std::vector<int>{7});
}

TEST_F(MenuTest, HiddenOrDisabledItemsAndHiddenAncestorsTakeNothing) {
    struct Case {
        const char* what;
        void (*spoil)(Node* holder, Menu* menu, MenuItem* item);
        Vec2 tapAt = Vec2(200, 200);
    } cases[] = {
        {"invisible item", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }},
        {"disabled item", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }},
        {"hidden menu", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }},
        {"hidden ancestor", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }},
        {"disabled menu", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"item scaled to nothing and parked away",
         [](Node*, Menu*, MenuItem* i) {
             i->setScale(0);
             i->setPosition(10000, 10000);
         }},
        // A collapsed item has no inverse transform; it must not take touches near the origin.
        {"item scaled to nothing in place", [](Node*, Menu*, MenuItem* i) { i->setScale(0); }, Vec2(20, 20)},
    };
    for (const auto& c : cases) {
        layer_->removeAllChildren();
        layer_->began = 0;
        activated_.clear();
        Node* holder = Node::create();
        layer_->addChild(holder);
        MenuItemImage* i = item(5);
        Menu* m = menuWith(i, Vec2(200, 200), holder);
        c.spoil(holder, m, i);
        Director::getInstance()->mainLoop(1.0f / 60);
        tap(c.tapAt);
        EXPECT_TRUE(activated_.empty()) << c.what;
        EXPECT_EQ(layer_->began, 1) << c.what << ": the layer gets the touch instead";
    }
}

TEST_F(MenuTest, FirstItemInOrderTakesAnOverlappingTouchAndAMenuLeavingTheSceneLetsGo) {
    MenuItemImage* first = item(1001);
    MenuItemImage* second = item(1002);
    Menu* m = Menu::create(first, second);
    m->setPosition(0, 0);
    first->setPosition(200, 200);
    second->setPosition(220, 200);
    layer_->addChild(m);
    Director::getInstance()->mainLoop(1.0f / 60);
    tap(Vec2(210, 200));
    EXPECT_EQ(activated_, std::vector<int>{1001});

    m->removeFromParent();
    tap(Vec2(210, 200));
    EXPECT_EQ(activated_.size(), 1u);
    EXPECT_EQ(layer_->began, 1);
}

TEST_F(MenuTest, ACallbackThatReplacesTheSceneIsSafe) {
    MenuItemImage* i = MenuItemImage::create("n.png", "s.png", [this](Node* n) {
        activated_.push_back(n->getTag());
        scene_->removeAllChildren();  // frees the menu and the item while the touch ends
    });
    i->setTag(3);
    menuWith(i, Vec2(200, 200));
    Director::getInstance()->mainLoop(1.0f / 60);
    tap(Vec2(200, 200));
    EXPECT_EQ(activated_, std::vector<int>{3});
}

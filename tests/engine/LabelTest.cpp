// Labels drawn through the director: the TrueType stroke and a bitmap-font label on screen.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessRender.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::HeadlessRender;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->purge();
        d->getView()->setDesignResolutionSize(200, 100, ResolutionPolicy::ExactFit);
        headless_ = std::make_unique<HeadlessRender>(200, 100);
        d->setClearColor(Color4B(0, 0, 255, 255));
        scene_ = Scene::create();
        d->runWithScene(scene_);
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({testsupport::fixturesDir() + "/bmfont"});
        FileUtils::instance().resetMissing();
    }
    void TearDown() override {
        headless_.reset();
        Director* d = Director::getInstance();
        d->purge();
        d->setClearColor(Color4B(0, 0, 0, 255));
        d->getView()->setFrameSize(Size(1024, 768));
        d->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        FileUtils::instance().setSearchPaths(saved_);
        BMFontCache::getInstance().purge();
        TextureCache::getInstance().purge();
        AutoreleasePool::instance().drain();
    }
    // Pixels of the frame in colour c.
    int count(Color4B c) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) n += headless_->pixel(x, y) == c;
        return n;
    }

    std::unique_ptr<HeadlessRender> headless_;
    Scene* scene_ = nullptr;
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(LabelTest, TrueTypeLabelWithStrokeDrawsOutlinePixelsOfTheStrokeColour) {
    LabelTTF* label = LabelTTF::create("0", "font.fnt", 2);  // as the game does: tiny, then resized
    label->setFontSize(60);
    label->setColor(Color3B::WHITE);
    label->setFontFillColor(Color3B::WHITE);
    label->enableStroke(Color3B{255, 0, 0}, 3);
    label->setPosition(100, 50);
    scene_->addChild(label);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_GT(count(Color4B(255, 0, 0, 255)), 40);
    EXPECT_GT(count(Color4B(255, 255, 255, 255)), 40);
    // The centre of a "0" is its hole: background.
    EXPECT_EQ(headless_->pixelAt(Vec2(100, 50)), Color4B(0, 0, 255, 255));

    Size before = label->getContentSize();
    label->setString("00");
    EXPECT_GT(label->getContentSize().width, before.width * 1.5f);
    EXPECT_EQ(label->getString(), "00");
    label->disableStroke();
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(count(Color4B(255, 0, 0, 255)), 0);
}

TEST_F(LabelTest, BitmapFontLabelDrawsItsGlyphsInTheLabelColour) {
    LabelBMFont* label = LabelBMFont::create("AV", "fixture.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    label->setColor(Color3B{255, 0, 0});
    scene_->addChild(label);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(headless_->renderer().drawCallsThisFrame(), 1);
    // A covers label x 1..11, y 4..16.
    EXPECT_EQ(headless_->pixelAt(Vec2(10 + 5, 10 + 10)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(headless_->pixelAt(Vec2(10 + 5, 10 + 18)), Color4B(0, 0, 255, 255));
    EXPECT_EQ(count(Color4B(255, 0, 0, 255)), 10 * 12 + 10 * 12 - 2 * 12);  // A and V overlap by 2 columns

    label->setString("1");
    EXPECT_EQ(label->getString(), "1");
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
}

TEST_F(LabelTest, MissingBitmapFontDrawsNothingAndIsReportedOnce) {
    LogCapture log;
    LabelBMFont* a = LabelBMFont::create("12", "nowhere.fnt");
    LabelBMFont* b = LabelBMFont::create("34", "nowhere.fnt");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(b->getString(), "34");
    EXPECT_EQ(log.count("nowhere.fnt"), 1);
    scene_->addChild(a);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(headless_->renderer().drawCallsThisFrame(), 0);
}

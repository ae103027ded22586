// Labels drawn through the director: the TrueType stroke and a bitmap-font label on screen; TrueType
// labels drawn from the shared label pages, their room reused and given back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFont.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessRender.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::HeadlessRender;

namespace {

// Each test draws into a 200 x 100 headless target through the director's main loop and reads the
// pixels back, over a blue background that none of the labels use. The first tests look at what
// labels show: stroke, fill, glyph boxes, a font that cannot be found. The later ones look at
// where label pictures live: frames in pages shared through the label atlas, each in a room that
// is taken, redrawn and given back. The director, caches and atlas are singletons that outlive a
// test, so TearDown restores what SetUp changed, and the atlas tests compare slot and page counts
// with values read at their start.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is purged before anything else because an earlier test may have left a
        // scene running in it.
        Director* d = Director::getInstance();
        d->purge();
        d->getView()->setDesignResolutionSize(200, 100, ResolutionPolicy::ExactFit);
        // The target has the size of the design resolution, so one design unit is one pixel and
        // glyph areas can be counted exactly.
        headless_ = std::make_unique<HeadlessRender>(200, 100);
        d->setClearColor(Color4B(0, 0, 255, 255));
        scene_ = Scene::create();
        d->runWithScene(scene_);
        // The paths are saved before they are replaced, since TearDown puts them back for whatever
        // test runs next.
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({testsupport::fixturesDir() + "/bmfont"});
        FileUtils::instance().resetMissing();
    }
    void TearDown() override {
        headless_.reset();
        Director* d = Director::getInstance();
        d->purge();
        // Clear colour and view belong to the director, not to the fixture; without these lines
        // the blue background and the 200 x 100 design size would carry over into other tests.
        d->setClearColor(Color4B(0, 0, 0, 255));
        d->getView()->setFrameSize(Size(1024, 768));
        d->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        FileUtils::instance().setSearchPaths(saved_);
        BMFontCache::getInstance().purge();
        TextureCache::getInstance().purge();
        // Draining comes last, so that whatever the steps above left in the pool is released
        // before the next test begins.
        AutoreleasePool::instance().drain();
    }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60); }
    // The frame's pixels, row by row.
    std::vector<Color4B> pixels() {
        // Pixel (x, y) ends up at index y * 200 + x, so two frames can be compared index by index.
        std::vector<Color4B> all;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) all.push_back(headless_->pixel(x, y));
        return all;
    }
    // Pixels of the frame in colour c.
    int count(Color4B c) {
        // The match is exact in all four channels: a pixel blended at a glyph's edge is not
        // counted. Each true comparison adds 1.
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
    // Both bounds are low because only pixels of the pure colour count, not the blended ones along
    // the edges.
    EXPECT_GT(count(Color4B(255, 0, 0, 255)), 40);
    EXPECT_GT(count(Color4B(255, 255, 255, 255)), 40);
    // The centre of a "0" is its hole: background.
    EXPECT_EQ(headless_->pixelAt(Vec2(100, 50)), Color4B(0, 0, 255, 255));

    Size before = label->getContentSize();
    label->setString("00");
    // One more digit must widen the label by over half. The bound is 1.5 and not 2 because margins
    // around the text need not double with it.
    EXPECT_GT(label->getContentSize().width, before.width * 1.5f);
    EXPECT_EQ(label->getString(), "00");
    // The fill is white and the background blue, so pure red can only come from the stroke; one
    // leftover pixel would fail the count below.
    label->disableStroke();
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(count(Color4B(255, 0, 0, 255)), 0);
}

TEST_F(LabelTest, BitmapFontLabelDrawsItsGlyphsInTheLabelColour) {
    LabelBMFont* label = LabelBMFont::create("AV", "fixture.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    // With the anchor at the corner, label coordinates become design coordinates by adding 10,
    // which is what the pixel checks below do.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    label->setColor(Color3B{255, 0, 0});
    scene_->addChild(label);
    Director::getInstance()->mainLoop(1.0f / 60);
    // Both glyphs go out in a single draw call.
    EXPECT_EQ(headless_->renderer().drawCallsThisFrame(), 1);
    // A covers label x 1..11, y 4..16.
    EXPECT_EQ(headless_->pixelAt(Vec2(10 + 5, 10 + 10)), Color4B(255, 0, 0, 255));
    // y = 18 lies inside the label's 20-unit height but above the glyph's top at 16, so the
    // background must show through.
    EXPECT_EQ(headless_->pixelAt(Vec2(10 + 5, 10 + 18)), Color4B(0, 0, 255, 255));
    // Counting pixels sees the overlap once, so it is subtracted: 120 + 120 - 24 = 216.
    EXPECT_EQ(count(Color4B(255, 0, 0, 255)), 10 * 12 + 10 * 12 - 2 * 12);  // A and V overlap by 2 columns

    label->setString("1");
    EXPECT_EQ(label->getString(), "1");
    // The size follows the new string: one glyph of 10 where "AV" took 20.
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
}

TEST_F(LabelTest, MissingBitmapFontDrawsNothingAndIsReportedOnce) {
    LogCapture log;
    // A font that cannot be found still yields a label. It keeps its string but has no size, so
    // callers get an object they can add to a scene.
    LabelBMFont* a = LabelBMFont::create("12", "nowhere.fnt");
    LabelBMFont* b = LabelBMFont::create("34", "nowhere.fnt");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(b->getString(), "34");
    // Two labels ask for the same font, yet its name appears in the log once.
    EXPECT_EQ(log.count("nowhere.fnt"), 1);
    scene_->addChild(a);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(headless_->renderer().drawCallsThisFrame(), 0);
}

namespace {

// A label as the game makes them: stroked, on a font name that falls back to the default font.
LabelTTF* strokedLabel(const std::string& text, float size, Color3B fill = Color3B{255, 255, 0}) {
    LabelTTF* label = LabelTTF::create(text, "font.fnt", size);
    // The default yellow fill and the purple stroke are both far from pure red and bright green,
    // the colours the tests below use as signals.
    label->setFontFillColor(fill);
    label->enableStroke(Color3B{120, 0, 200}, 2);
    return label;
}

// The room of a label's frame in its page, gaps included.
SDL_Rect roomOf(const Texture2D* frame) {
    const Rect r = frame->frameInPage();
    const int gap = LabelAtlas::kGap;
    // The frame grows by the gap on all four sides: with a gap of 1, a 20 x 10 frame at (5, 5) has
    // the room (4, 4, 22, 12).
    return SDL_Rect{int(r.origin.x) - gap, int(r.origin.y) - gap, int(r.size.width) + 2 * gap,
                    int(r.size.height) + 2 * gap};
}

// Counts the texels whose alpha is not zero, so even a faint one counts. It expects four bytes a
// pixel with alpha last and a room that lies inside the page. Rows are found through the pitch,
// since a surface's rows may be longer than its width.
int opaqueTexels(const SDL_Surface* page, const SDL_Rect& room) {
    int n = 0;
    for (int y = room.y; y < room.y + room.h; ++y)
        for (int x = room.x; x < room.x + room.w; ++x)
            n += static_cast<const uint8_t*>(
                     page->pixels)[size_t(y) * size_t(page->pitch) + size_t(x) * 4 + 3] != 0;
    return n;
}

}  // namespace

TEST_F(LabelTest, LabelsSideBySideShareAPageAndOneDrawCallAndAPictureTooBigHasItsOwnTexture) {
    LabelTTF* a = strokedLabel("12", 30);
    LabelTTF* b = strokedLabel("345", 30);
    a->setPosition(50, 50);
    b->setPosition(150, 50);
    scene_->addChild(a);
    scene_->addChild(b);
    ASSERT_TRUE(a->getTexture()->isFrame());
    ASSERT_TRUE(b->getTexture()->isFrame());
    // A frame's drawTexture is the page it lies in. Equal pages are what lets the two labels go
    // out in one draw call.
    EXPECT_EQ(a->getTexture()->drawTexture(), b->getTexture()->drawTexture());
    frame();
    EXPECT_EQ(headless_->renderer().drawCallsThisFrame(), 1);
    // No pure red yet, so the red counted after the colour change must come from the redrawn
    // label.
    EXPECT_EQ(count(Color4B(255, 0, 0, 255)), 0);
    // Drawn again in its room of the page, which has been drawn already: the change shows.
    const Rect room = a->getTexture()->frameInPage();
    a->setFontFillColor(Color3B{255, 0, 0});
    // A new fill colour leaves the picture's size alone, so the label is redrawn in the same place
    // and does not move to another room.
    EXPECT_EQ(a->getTexture()->frameInPage(), room);
    frame();
    EXPECT_GT(count(Color4B(255, 0, 0, 255)), 40);

    LabelTTF* big = LabelTTF::create("0000000", "font.fnt", 200);
    ASSERT_GT(big->getContentSize().width, float(LabelAtlas::kMaxWidth));
    EXPECT_FALSE(big->getTexture()->isFrame());
    big->setScale(0.1f);
    big->setPosition(100, 20);
    scene_->addChild(big);
    frame();
    // One call for the page that a and b share, one for the big label's own texture.
    EXPECT_EQ(headless_->renderer().drawCallsThisFrame(), 2);
    // Back to a size the pages take.
    big->setFontSize(20);
    EXPECT_TRUE(big->getTexture()->isFrame());
}

TEST_F(LabelTest, LabelFromTheSharedPageDrawsTheSamePixelsAsAPictureOfItsOwn) {
    // Neighbours in the page, bright green, so that reading past the label's frame would show.
    RefPtr<LabelTTF> before = strokedLabel("8888", 38, Color3B{0, 255, 0});
    // Created between the two green labels. All three are held by RefPtr because they are no
    // scene's children now, and the label is later added and removed many times.
    RefPtr<LabelTTF> label = strokedLabel("47", 38);
    RefPtr<LabelTTF> after = strokedLabel("8888", 38, Color3B{0, 255, 0});
    ASSERT_EQ(label->getTexture()->drawTexture(), before->getTexture()->drawTexture());
    ASSERT_EQ(label->getTexture()->drawTexture(), after->getTexture()->drawTexture());
    // These are the settings strokedLabel gives its label, at size 38. Any difference here would
    // show as differing pixels that have nothing to do with the atlas.
    TextStyle style;
    style.fontName = "font.fnt";
    style.fontSize = 38;
    style.fill = Color3B{255, 255, 0};
    style.stroke = true;
    style.strokeColor = Color3B{120, 0, 200};
    style.strokeWidth = 2;
    RefPtr<Sprite> own = Sprite::createWithTexture(Texture2D::createWithSurface(renderText("47", style)));
    ASSERT_FALSE(own->getTexture()->isFrame());
    // Both nodes are placed by their anchor, so unequal sizes would shift one against the other.
    ASSERT_EQ(own->getContentSize(), label->getContentSize());

    // The same with a picture opaque to its edges between opaque neighbours (text has clear
    // margins of its own), placed straight into the atlas.
    auto picture = [](int w, int h, bool pattern) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // In the pattern, red runs from 200 to 255, green grows by 2 a column and blue by
                // 4 a row, so a shift of a single texel changes the colours. At (10, 4) red is 200
                // + 82 % 56 = 226. Neighbours are plain green, opaque up to their edges.
                p[0] = pattern ? uint8_t(200 + (x * 7 + y * 3) % 56) : 0,
                p[1] = pattern ? uint8_t(x * 2) : 255;
                p[2] = pattern ? uint8_t(y * 4) : 0, p[3] = 255;
            }
        return s;
    };
    RefPtr<LabelAtlas::Slot> slots[3];
    RefPtr<Texture2D> frames[3];
    SDL_Surface* block = picture(45, 30, true);
    for (int i = 0; i < 3; ++i) {
        SDL_Surface* s = i == 1 ? block : picture(36, 30, false);
        frames[i] = LabelAtlas::instance().place(s, slots[i]);
        ASSERT_NE(frames[i], nullptr);
        // The neighbours' surfaces are done with once placed. The patterned one is kept, as the
        // sprite with its own texture is made from it below.
        if (i != 1) SDL_FreeSurface(s);
    }
    RefPtr<Sprite> fromPage = Sprite::createWithTexture(frames[1].get());
    RefPtr<Sprite> ofItsOwn = Sprite::createWithTexture(Texture2D::createWithSurface(block));

    struct Case {
        const char* name;
        Vec2 at;
        float scale, rotation;
        Color3B tint;
        uint8_t opacity;
    };
    // At whole pixels each texel lands on one pixel. Scaling, turning and the fractional position
    // sample between texels, which is where the edge of a frame could pick up its neighbour.
    const Case cases[] = {
        {"unturned, whole pixels", Vec2(100, 50), 1, 0, Color3B::WHITE, 255},
        {"tinted, half opacity", Vec2(80, 40), 1, 0, Color3B{255, 128, 0}, 128},
        {"scaled up", Vec2(100, 50), 1.7f, 0, Color3B::WHITE, 255},
        {"scaled down", Vec2(100.5f, 50.25f), 0.6f, 0, Color3B::WHITE, 255},
        {"turned", Vec2(100, 50), 1.2f, 33, Color3B::WHITE, 255},
    };
    const std::pair<Node*, Node*> pairs[] = {{label.get(), own.get()}, {fromPage.get(), ofItsOwn.get()}};
    for (const Case& c : cases) {
        for (const auto& [shared, alone] : pairs) {
            std::vector<Color4B> shown[2];
            Node* nodes[2] = {shared, alone};
            // The two nodes take turns in the scene with the same settings, each alone in its
            // frame. Index 0 is the one drawn from the shared page.
            for (int i = 0; i < 2; ++i) {
                Node* node = nodes[i];
                node->setPosition(c.at);
                node->setScale(c.scale);
                node->setRotation(c.rotation);
                node->setColor(c.tint);
                node->setOpacity(c.opacity);
                scene_->addChild(node);
                frame();
                shown[i] = pixels();
                scene_->removeChild(node);
            }
            const char* subject = shared == label.get() ? "label" : "opaque picture";
            // count reads the latest frame, the one of the node with its own texture; the
            // comparison below then ties the other frame to it.
            EXPECT_GT(200 * 100 - count(Color4B(0, 0, 255, 255)), 100) << c.name;  // something was drawn
            int differ = 0;
            for (size_t p = 0; p < shown[0].size(); ++p) differ += !(shown[0][p] == shown[1][p]);
            EXPECT_EQ(differ, 0) << c.name << ", " << subject;
            // Yellow and the pattern both have red at least as strong as green, even when blended
            // with the blue background, so high green with low red can only be a neighbour.
            for (const Color4B& p : shown[0])
                ASSERT_FALSE(p.g > 200 && p.r < 100) << c.name << ", " << subject << ": a neighbour shows";
        }
    }
}

TEST_F(LabelTest, ALabelRedrawsInItsOwnRoomAndRoomGivenBackIsCleared) {
    LabelAtlas& atlas = LabelAtlas::instance();
    // Other labels may hold slots already, so later counts are relative to this one.
    const int slots = atlas.slotCount();
    RefPtr<LabelTTF> label = strokedLabel("000", 40);
    const Rect first = label->getTexture()->frameInPage();
    // The page's surface lets the test look at texels directly, without drawing a frame.
    SDL_Surface* page = label->getTexture()->drawTexture()->surface();
    ASSERT_NE(page, nullptr);

    label->setString("1");  // smaller: drawn where it was, and nothing of "000" is left around it
    EXPECT_EQ(label->getTexture()->frameInPage().origin, first.origin);
    EXPECT_LT(label->getContentSize().width, first.size.width);
    const SDL_Rect room = roomOf(label->getTexture());
    // The strip begins at the right edge of the new room and covers what the wider text used to
    // fill: with an old frame of 60 and a new room of 24 it is 60 - 24 + 4 = 40 texels wide.
    EXPECT_EQ(
        opaqueTexels(page, SDL_Rect{room.x + room.w, room.y, int(first.size.width) - room.w + 4, room.h}), 0);

    label->setString("00000000");  // larger: another room; the first goes once its frames have
    const SDL_Rect bigger = roomOf(label->getTexture());
    EXPECT_NE(label->getTexture()->frameInPage().origin, first.origin);
    // Frames of the old room may still wait in the pool, and the room is only given back when they
    // are gone.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(atlas.slotCount(), slots + 1);
    EXPECT_GT(opaqueTexels(page, bigger), 0);
    EXPECT_EQ(opaqueTexels(page, SDL_Rect{int(first.origin.x), int(first.origin.y), int(first.size.width),
                                          int(first.size.height)}),
              0);
    // A texture of the label kept elsewhere keeps its room.
    RefPtr<Texture2D> kept = label->getTexture();
    // The pool is empty by now, so this drops the last reference to the label; its slot stays
    // because the kept texture still uses it.
    label = nullptr;
    EXPECT_EQ(atlas.slotCount(), slots + 1);
    EXPECT_GT(opaqueTexels(page, roomOf(kept.get())), 0);
    kept = nullptr;
    // The slot goes with its last texture at once; no drain is needed here.
    EXPECT_EQ(atlas.slotCount(), slots);
    EXPECT_EQ(opaqueTexels(page, bigger), 0);
}

TEST_F(LabelTest, ATextChangingAllTheTimeKeepsThePagesBoundedAndEmptyPagesGo) {
    LabelAtlas& atlas = LabelAtlas::instance();
    // Pages left empty by earlier tests are dropped first, so that the page count read next can be
    // reached again at the end.
    TextureCache::getInstance().removeUnusedTextures();
    const int pages = atlas.pageCount(), slots = atlas.slotCount();
    RefPtr<LabelTTF> label = strokedLabel("0", 24);
    uint32_t seed = 7;
    int most = 0;
    for (int i = 0; i < 3000; ++i) {
        // A fixed seed gives the same lengths on every run. They come from the upper bits, since
        // the low bits of such a generator repeat quickly. The first step gives 52332 after the
        // shift, and 1 + 52332 % 30 makes 13 characters.
        seed = seed * 1103515245u + 12345u;
        label->setString(std::string(1 + (seed >> 16) % 30, char('0' + i % 10)));
        // Half of the changes come many in a frame, half one a frame.
        if (i >= 1500) AutoreleasePool::instance().drain();
        most = std::max(most, atlas.pageCount());
    }
    EXPECT_LE(most, pages + 1);
    // After 3000 changes the label still holds a single slot.
    EXPECT_EQ(atlas.slotCount(), slots + 1);

    // Many labels at once take more pages; once they go, their pages go after a scene change.
    std::vector<RefPtr<LabelTTF>> many;
    for (int i = 0; i < 80; ++i) many.emplace_back(strokedLabel(std::to_string(1000 + i), 90));
    EXPECT_GT(atlas.pageCount(), pages + 1);
    most = atlas.pageCount();
    // Half of the labels go and as many of the same length and font size come, so the newcomers
    // fit into the freed rooms.
    many.erase(many.begin(), many.begin() + 40);
    AutoreleasePool::instance().drain();
    for (int i = 0; i < 40; ++i) many.emplace_back(strokedLabel(std::to_string(2000 + i), 90));
    EXPECT_EQ(atlas.pageCount(), most);  // the room of those that went is taken again
    many.clear();
    label = nullptr;
    // Clearing the vector drops only its own references; those still in the pool keep labels and
    // slots alive until this drain.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(atlas.slotCount(), slots);
    TextureCache::getInstance().removeUnusedTextures();
    // The slots were free before, but it is the clean-up call above that brings the page count
    // back.
    EXPECT_EQ(atlas.pageCount(), pages);
}

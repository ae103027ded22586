// Picture loading through the texture cache: search-path order, missing and broken files, atlas
// frames and the override rule, pictures dropped once drawn and freed after a scene change.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRender.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on with
// the failure recorded.
void writePng(const std::string& path, int w, int h, Color4B colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// An atlas page of w x h pixels coloured by colour(x, y), as the pack stores it.
void writePage(const std::string& path, int w, int h, const std::function<Color4B(int, int)>& colour) {
    // The packed data is bare RGBA bytes, row by row from the top, with no header. Width and
    // height have to come from the page line of the atlas table, which must agree with what is
    // written here.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = colour(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    // Compression needs room for the worst case first; the string is then cut to the size really
    // used, so no padding reaches the file.
    std::string packed(ZSTD_compressBound(rgba.size()), '\0');
    packed.resize(ZSTD_compress(packed.data(), packed.size(), rgba.data(), rgba.size(), 1));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // when the function returns.
    std::ofstream(path, std::ios::binary) << packed;
}

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255);

// Works on surfaces of 4 bytes a pixel, since it indexes the rows as 32-bit values. SDL_GetRGBA
// sorts the channels out by the surface's own format.
Color4B pictureAt(const SDL_Surface* s, int x, int y) {
    Color4B c;
    SDL_GetRGBA(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c.r, &c.g, &c.b,
                &c.a);
    return c;
}

// Reads the texture's own pixels, so the texture needs a surface: a page whose pixels went to a
// renderer returns null there.
Color4B firstPixel(Texture2D* t) {
    Color4B c;
    SDL_Surface* s = t->surface();
    SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[0], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// "a.png" on the shell's page and a copy on activity 5's, "b.png" on activity 5's only.
constexpr const char* kTwoGroups =
    "page 8 4 atlas-shell-0.rgba.zst\n0 0 4 4 a.png\n"
    "page 8 4 atlas-activity5-0.rgba.zst\n4 0 4 4 a.png\n0 0 4 4 b.png\n";

// Fixture giving each test two folders in the search paths, override before pack, and an empty
// cache. The cache and the file lookup are shared by the whole process, so both are reset before
// and after the test.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::instance().searchPaths();
        dir_ = testsupport::scratchDir("texture-cache");
        FileUtils::instance().setSearchPaths({dir_ + "/override", dir_ + "/pack"});
        FileUtils::instance().resetMissing();
        // Tests reuse names such as a.png, and a picture cached by an earlier test would be served
        // in place of the new file.
        TextureCache::getInstance().purge();
    }
    void TearDown() override {
        TextureCache::getInstance().setPictureGroup("");
        TextureCache::getInstance().purge();
        FileUtils::instance().setSearchPaths(saved_);
        FileUtils::instance().resetMissing();
        // Comes after the purge, when the cache has let go of its textures and the pool may hold
        // the last reference to some of them.
        AutoreleasePool::instance().drain();
    }
    // A pack with an 8 x 4 page: "a.png" its red left half, "b.png" its blue right half; a.png and
    // b.png are in the pack as files too, green, as a stale copy would be.
    void writeAtlasPack() {
        // Columns 0 to 3 are red and 4 to 7 blue, matching the two frames listed in the table
        // below.
        writePage(dir_ + "/pack/atlas-test-0.rgba.zst", 8, 4,
                  [](int x, int) { return x < 4 ? kRed : kBlue; });
        std::ofstream(dir_ + "/pack/picture-atlas.txt")
            << "# a test pack\npage 8 4 atlas-test-0.rgba.zst\n0 0 4 4 a.png\n4 0 4 4 b.png\n";
        // The loose files are green, a colour the page does not have, so a test can tell from one
        // pixel whether a picture came from the page or from a file.
        writePng(dir_ + "/pack/a.png", 4, 4, kGreen);
        writePng(dir_ + "/pack/b.png", 4, 4, kGreen);
        FileUtils::instance().setSearchPaths({dir_ + "/override", dir_ + "/pack"});
    }
    // Draws the sprites a and b side by side at one texel a pixel on a 16 x 8 frame and returns the
    // colours under their centres and the draw calls.
    struct Drawn {
        Color4B a, b;
        int calls = 0;
    };
    // Expects a 16 x 8 renderer, made by the caller, who thereby decides whether the pages were
    // asked for before or after it existed. The scene is entered and drawn in a single turn of the
    // main loop, so the pages have to be ready within that frame.
    Drawn drawBoth(testsupport::HeadlessRender& headless) {
        View* view = Director::getInstance()->getView();
        view->setDesignResolutionSize(16, 8, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        for (const char* name : {"a.png", "b.png"}) {
            Sprite* s = Sprite::create(name);
            s->setAnchorPoint(Vec2(0, 0));
            // With the anchor at the bottom left, a covers x 2 to 6 and b x 10 to 14, both y 2 to
            // 6. The pixels read below at (4, 4) and (12, 4) are inside them.
            s->setPosition(name[0] == 'a' ? 2 : 10, 2);
            scene->addChild(s);
        }
        Director* director = Director::getInstance();
        director->replaceScene(scene);
        director->mainLoop(1 / 60.0f);
        // The colours and the call count are collected before the purge takes the scene away.
        Drawn drawn{headless.pixel(4, 4), headless.pixel(12, 4), headless.renderer().drawCallsThisFrame()};
        director->purge();
        view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        return drawn;
    }
    std::vector<std::string> saved_;
    std::string dir_;
};

}  // namespace

TEST_F(TextureCacheTest, LoadsOnceAndSharesByName) {
    // Unequal sides, so that a swap of width and height would be noticed.
    writePng(dir_ + "/pack/a.png", 7, 5, Color4B(10, 20, 30, 255));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage("a.png");
    EXPECT_FALSE(cache.isPlaceholder(first));
    EXPECT_EQ(first->pixelsWide(), 7);
    EXPECT_EQ(first->getContentSize(), Size(7, 5));
    EXPECT_EQ(cache.addImage("a.png"), first);
    EXPECT_EQ(cache.textureForKey("a.png"), first);
    // textureForKey looks a name up without loading it, so a name that was never added gives null
    // and not the placeholder.
    EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
}

// Two names are used so that both ways are seen: a.png is in both folders and comes from the
// first, b.png is missing from the override folder and falls through to the pack.
TEST_F(TextureCacheTest, OverrideFolderFirstInTheSearchPathsWins) {
    writePng(dir_ + "/pack/a.png", 4, 4, Color4B(0, 0, 255, 255));
    writePng(dir_ + "/pack/b.png", 4, 4, Color4B(0, 0, 255, 255));
    writePng(dir_ + "/override/a.png", 4, 4, Color4B(255, 0, 0, 255));
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(firstPixel(cache.addImage("a.png")), Color4B(255, 0, 0, 255));
    EXPECT_EQ(firstPixel(cache.addImage("b.png")), Color4B(0, 0, 255, 255));
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesThePlaceholderWithOneLogLineAndOneReport) {
    std::filesystem::create_directories(dir_ + "/pack");
    {
        // The inner block closes the file, so the text is on disk before the cache tries to load
        // it.
        std::ofstream broken(dir_ + "/pack/broken.png");
        broken << "this is not a picture";
    }
    std::vector<std::string> reported;
    int listener =
        FileUtils::instance().addMissingListener([&](const std::string& n) { reported.push_back(n); });
    LogCapture log;
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* missing = cache.addImage("nowhere.png");
    Texture2D* again = cache.addImage("nowhere.png");
    Texture2D* broken = cache.addImage("broken.png");
    // The listener captures a local vector by reference and FileUtils outlives the test, so it has
    // to be removed before the test returns.
    FileUtils::instance().removeMissingListener(listener);

    EXPECT_TRUE(cache.isPlaceholder(missing));
    EXPECT_EQ(again, missing);
    EXPECT_EQ(broken, missing);  // one shared placeholder
    EXPECT_EQ(firstPixel(missing), Color4B(255, 0, 255, 255));
    // The name was asked for twice but logged once: the second request is answered without another
    // complaint.
    EXPECT_EQ(log.count("nowhere.png"), 1);
    EXPECT_EQ(log.count("broken.png"), 1);
    // The broken file does exist, so it is logged but not reported to the listeners, which hear of
    // names that no search path has.
    EXPECT_EQ(reported, std::vector<std::string>{"nowhere.png"});
}

TEST_F(TextureCacheTest, AtlasFramesServeTheirNamesFromOnePageAndDrawInOneCall) {
    writeAtlasPack();
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* a = cache.addImage("a.png");
    Texture2D* b = cache.addImage("b.png");
    EXPECT_TRUE(a->isFrame());
    EXPECT_EQ(a->getContentSize(), Size(4, 4));  // known before any pixel is decoded
    // Each frame is a texture of its own, but both draw from the same page, and that is what lets
    // the renderer batch them.
    EXPECT_EQ(a->drawTexture(), b->drawTexture());
    EXPECT_EQ(cache.pageCount(), 1);
    // A green b.png lies in the pack as a loose file as well; the atlas frame is preferred to it.
    EXPECT_TRUE(cache.servesFromAtlas("b.png"));

    // The page was asked for with no software renderer about: decoded into pixels of its own,
    // which go once the drawable copy is made.
    Texture2D* page = a->drawTexture();
    // The decode may still be running when addImage returns, so the test waits before it looks at
    // the surface.
    page->waitUntilDecoded();
    EXPECT_NE(page->surface(), nullptr);
    // Created after the page was decoded, unlike in the next test. That order is what gives the
    // page a surface of its own first.
    testsupport::HeadlessRender headless(16, 8);
    const Drawn drawn = drawBoth(headless);
    EXPECT_EQ(drawn.a, kRed);
    EXPECT_EQ(drawn.b, kBlue);
    EXPECT_EQ(drawn.calls, 1);
    EXPECT_EQ(page->surface(), nullptr);

    // Code that needs the pixels reads the frame afresh.
    engine::Picture pixels = loadPicture("b.png");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 4);
    // Blue shows that the pixels came from the page and not from the green file, although the
    // page's own surface is already gone by now.
    EXPECT_EQ(pictureAt(pixels.get(), 0, 0), kBlue);
    EXPECT_EQ(pictureAt(pixels.get(), 3, 3), kBlue);
}

TEST_F(TextureCacheTest, PagesAskedForBesideASoftwareRendererAreDecodedIntoItsTextures) {
    writeAtlasPack();
    // The renderer must exist before the picture is asked for; that is what sends the decoded
    // pixels straight to its texture.
    testsupport::HeadlessRender headless(16, 8);
    Texture2D* page = TextureCache::getInstance().addImage("a.png")->drawTexture();
    page->waitUntilDecoded();
    EXPECT_EQ(page->surface(), nullptr);  // never a copy of its own
    const Drawn drawn = drawBoth(headless);
    EXPECT_EQ(drawn.a, kRed);
    EXPECT_EQ(drawn.b, kBlue);
    // Another renderer reads the page's file again.
    testsupport::HeadlessRender next(16, 8);
    // The page kept no pixels in memory, so a renderer that has no copy can only be served by
    // decoding the file again.
    const Drawn again = drawBoth(next);
    EXPECT_EQ(again.a, kRed);
    EXPECT_EQ(again.b, kBlue);
}

// Two pages are requested together, and prepareForDrawing, called by hand here in place of a
// frame, may start just one decode each time. This spreads the work of a new screen over several
// frames.
TEST_F(TextureCacheTest, PagesBesideASoftwareRendererStartTheirDecodeOneAFrame) {
    writePage(dir_ + "/pack/p0.rgba.zst", 4, 4, [](int, int) { return kRed; });
    writePage(dir_ + "/pack/p1.rgba.zst", 4, 4, [](int, int) { return kBlue; });
    std::ofstream(dir_ + "/pack/picture-atlas.txt")
        << "page 4 4 p0.rgba.zst\n0 0 4 4 a.png\npage 4 4 p1.rgba.zst\n0 0 4 4 b.png\n";
    testsupport::HeadlessRender headless(16, 8);
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* a = cache.addImage("a.png")->drawTexture();
    Texture2D* b = cache.addImage("b.png")->drawTexture();
    EXPECT_TRUE(a->awaitsDecode());
    EXPECT_TRUE(b->awaitsDecode());
    EXPECT_FALSE(a->isReady());
    cache.prepareForDrawing(headless.renderer());
    // Exactly one of the two has started. The comparison leaves open which, since the order is not
    // part of the rule.
    EXPECT_NE(a->awaitsDecode(), b->awaitsDecode());
    cache.prepareForDrawing(headless.renderer());
    EXPECT_FALSE(a->awaitsDecode());
    EXPECT_FALSE(b->awaitsDecode());
}

TEST_F(TextureCacheTest, TheFrameASceneChangeTakesEffectInStartsNoPage) {
    writePage(dir_ + "/pack/p0.rgba.zst", 4, 4, [](int, int) { return kRed; });
    std::ofstream(dir_ + "/pack/picture-atlas.txt") << "page 4 4 p0.rgba.zst\n0 0 4 4 a.png\n";
    testsupport::HeadlessRender headless(16, 8);
    Director* director = Director::getInstance();
    // Puts a scene in place first, so that the later replacement is a real change from one running
    // scene to another.
    director->replaceScene(Scene::create());
    director->mainLoop(1 / 60.0f);
    // A scene that will show a.png later (say, after a transition) is built; the frame that
    // enters it has done enough, the next one starts the page.
    Scene* next = Scene::create();
    Sprite* later = Sprite::create("a.png");
    // Hidden, so the sprite is not drawn. A visible one would need its page at once and hide the
    // difference between the two frames.
    later->setVisible(false);
    next->addChild(later);
    Texture2D* page = later->getTexture()->drawTexture();
    director->replaceScene(next);
    director->mainLoop(1 / 60.0f);
    // The page is still waiting after the frame that entered the scene, and the following turn of
    // the loop starts it.
    EXPECT_TRUE(page->awaitsDecode());
    director->mainLoop(1 / 60.0f);
    EXPECT_FALSE(page->awaitsDecode());
    director->purge();
}

TEST_F(TextureCacheTest, AnOverrideFileWinsOverTheAtlasFrame) {
    writeAtlasPack();
    writePng(dir_ + "/override/a.png", 4, 4, kGreen);
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_FALSE(cache.servesFromAtlas("a.png"));
    Texture2D* a = cache.addImage("a.png");
    EXPECT_FALSE(a->isFrame());
    EXPECT_EQ(firstPixel(a), kGreen);
    // The override counts for its own name only: b.png still comes from the page that a.png is
    // listed on too.
    EXPECT_TRUE(cache.addImage("b.png")->isFrame());
    // loadPicture, which reads pixels without the cache's texture, has to follow the same override
    // rule as addImage.
    engine::Picture pixels = loadPicture("a.png");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pictureAt(pixels.get(), 1, 1), kGreen);
}

TEST_F(TextureCacheTest, ADamagedPageDrawsMagentaWithOneLogLine) {
    writeAtlasPack();
    // Replaces the page after the pack was written. The table is still good, so both names resolve
    // to frames and the damage is met only when the page is decoded.
    std::ofstream(dir_ + "/pack/atlas-test-0.rgba.zst", std::ios::binary) << "not a page";
    LogCapture log;
    testsupport::HeadlessRender headless(16, 8);
    const Drawn drawn = drawBoth(headless);
    EXPECT_EQ(drawn.a, Color4B(255, 0, 255, 255));
    EXPECT_EQ(drawn.b, Color4B(255, 0, 255, 255));
    // Two sprites draw from the damaged page, yet the failure is logged once for the page and not
    // once for each frame.
    EXPECT_EQ(log.count("atlas-test-0.rgba.zst"), 1);
}

// Covers the three fates of a picture at a scene change: a frame nobody holds, a loose file nobody
// holds, and a frame held from outside, which keeps its page alive as well.
TEST_F(TextureCacheTest, AfterASceneChangeUnusedPicturesAndTheirPagesAreFreed) {
    writeAtlasPack();
    writePng(dir_ + "/pack/c.png", 2, 2, kGreen);
    TextureCache& cache = TextureCache::getInstance();
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    // The first scene alone holds the sprites for a.png and c.png, so both pictures fall out of
    // use when it is replaced.
    first->addChild(Sprite::create("a.png"));
    first->addChild(Sprite::create("c.png"));
    director->replaceScene(first);
    director->mainLoop(1 / 60.0f);
    RefPtr<Texture2D> kept = cache.addImage("b.png");  // held by someone else: its page stays

    director->replaceScene(Scene::create());
    director->mainLoop(1 / 60.0f);
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("c.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("b.png"), kept.get());
    // The page is shared, so it stays while b.png is held, even though the entry for a.png is
    // gone.
    EXPECT_EQ(cache.pageCount(), 1);
    // Dropping the reference frees nothing by itself here; the next scene change does the
    // clearing, and then the page goes too.
    kept.reset();
    director->replaceScene(Scene::create());
    director->mainLoop(1 / 60.0f);
    EXPECT_EQ(cache.cachedCount(), 0);
    EXPECT_EQ(cache.pageCount(), 0);
    director->purge();
}

// Needs no fixture, as parse works on text alone. Each case counts the frames that survive and the
// problems noted, which shows that one bad line does not stop the lines after it.
TEST(AtlasTable, ReadsPagesAndFramesAndSkipsWhatIsWrong) {
    // Some of the limits: a frame at x 6 and 4 wide ends at 10, outside a page of 8, while one of
    // 8 x 4 fills the page and is accepted. A page line that fails leaves the frame after it
    // without a page, which is a problem of its own. The height 4294967300 is 2 to the power 32
    // plus 4 and would pass as 4 if it wrapped to 32 bits.
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> names;  // frames that read
        int problems;
    } cases[] = {
        {"pages, frames, comments, spaces in names, CRLF",
         "# x\npage 8 4 p0.zst\n0 0 4 4 a.png\r\n4 0 4 4 p1_arrow (2).png\npage 2 2 p1.zst\n0 0 2 2 c.png\n",
         {"a.png", "p1_arrow (2).png", "c.png"},
         0},
        {"a frame before any page", "0 0 1 1 a.png\npage 2 2 p.zst\n0 0 1 1 b.png\n", {"b.png"}, 1},
        {"a frame leaving its page",
         "page 8 4 p.zst\n6 0 4 4 a.png\n0 2 4 4 b.png\n0 0 8 4 c.png\n",
         {"c.png"},
         2},
        {"numbers that do not read",
         "page 8 4 p.zst\n0 -1 4 4 a.png\nx 0 4 4 b.png\n0 0 4\n0 0 0 4 d.png\n",
         {},
         4},
        {"pages without size or file", "page 8 p.zst\npage 0 4 p.zst\npage 8 4\n0 0 1 1 a.png\n", {}, 4},
        {"a name given twice", "page 8 4 p.zst\n0 0 4 4 a.png\n4 0 4 4 a.png\n", {"a.png"}, 1},
        {"a name twice in one group's pages",
         "page 8 4 atlas-home-0.zst\n0 0 4 4 a.png\npage 8 4 atlas-home-1.zst\n0 0 4 4 a.png\n",
         {"a.png"},
         1},
        {"a name in the pages of two groups", kTwoGroups, {"a.png", "b.png"}, 0},
        {"huge numbers", "page 99999999999 4 p.zst\npage 8 4 p.zst\n0 0 4 4294967300 a.png\n", {}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const AtlasTable table = AtlasTable::parse(c.text, &problems);
        EXPECT_EQ(int(problems.size()), c.problems) << c.what;
        // Names are counted, not lines: the table with two groups has three frame lines but two
        // names, because the second a.png is a copy for its group.
        EXPECT_EQ(table.frameCount(), c.names.size()) << c.what;
        for (const std::string& name : c.names)
            EXPECT_NE(table.find(name), nullptr) << c.what << ": " << name;
    }
    const AtlasTable table = AtlasTable::parse(cases[0].text);
    ASSERT_NE(table.find("c.png"), nullptr);
    // Pages are numbered from 0 in the order of their lines, and a frame belongs to the last page
    // line above it.
    EXPECT_EQ(table.find("c.png")->page, 1);
    EXPECT_EQ(table.find("p1_arrow (2).png")->rect, Rect(4, 0, 4, 4));
    EXPECT_EQ(table.pages()[1].file, "p1.zst");

    // The first frame of a name is its frame; another group's is that group's copy.
    const AtlasTable groups = AtlasTable::parse(kTwoGroups);
    // The group is taken from the file name, the part between "atlas-" and the page number.
    EXPECT_EQ(groups.pages()[1].group, "activity5");
    EXPECT_EQ(groups.find("a.png")->page, 0);
    EXPECT_EQ(groups.find("a.png", "activity5")->page, 1);
    EXPECT_EQ(groups.find("a.png", "activity5")->rect, Rect(4, 0, 4, 4));
    // A group without a copy of its own gets the name's first frame, so asking with a group never
    // hides a picture that another group has.
    EXPECT_EQ(groups.find("a.png", "home")->page, 0);
    EXPECT_EQ(groups.find("b.png", "shell")->page, 1);
    EXPECT_EQ(groups.find("c.png", "activity5"), nullptr);
}

// Choosing a group changes which frame a shared name gives, so that a screen can draw shared
// pictures from the same page as its own art and save draw calls.
TEST_F(TextureCacheTest, WhileAGroupIsChosenItsCopiesOfSharedPicturesAreServed) {
    // kit.png is the shell's (red) and has a copy (blue) on the game's page, beside its own art.
    writePage(dir_ + "/pack/atlas-shell-0.rgba.zst", 4, 4, [](int, int) { return kRed; });
    writePage(dir_ + "/pack/atlas-game-0.rgba.zst", 8, 4, [](int x, int) { return x < 4 ? kGreen : kBlue; });
    std::ofstream(dir_ + "/pack/picture-atlas.txt")
        << "page 4 4 atlas-shell-0.rgba.zst\n0 0 4 4 kit.png\n"
           "page 8 4 atlas-game-0.rgba.zst\n0 0 4 4 own.png\n4 0 4 4 kit.png\n";
    FileUtils::instance().setSearchPaths({dir_ + "/override", dir_ + "/pack"});
    TextureCache& cache = TextureCache::getInstance();

    cache.setPictureGroup("game");
    Texture2D* copy = cache.addImage("kit.png");
    // The copy and the group's own picture come from one page.
    EXPECT_EQ(copy->drawTexture(), cache.addImage("own.png")->drawTexture());
    EXPECT_EQ(copy->frameInPage(), Rect(4, 0, 4, 4));
    EXPECT_EQ(cache.addImage("kit.png"), copy);
    cache.setPictureGroup("");
    Texture2D* shared = cache.addImage("kit.png");
    EXPECT_NE(shared->drawTexture(), copy->drawTexture());
    EXPECT_EQ(shared->frameInPage(), Rect(0, 0, 4, 4));
    // Once no group is chosen, a lookup by name finds the shared picture, although the group's
    // copy was cached first.
    EXPECT_EQ(cache.textureForKey("kit.png"), shared);

    Picture pixels = loadPicture("kit.png");  // the picture's own frame
    ASSERT_NE(pixels, nullptr);
    // Red is the shell's frame, the first one listed for the name.
    EXPECT_EQ(pictureAt(pixels.get(), 1, 1), kRed);

    // Forgetting a name forgets its copies; an override file serves every group.
    cache.removeTextureForKey("kit.png");
    EXPECT_EQ(cache.textureForKey("kit.png"), nullptr);
    writePng(dir_ + "/override/kit.png", 4, 4, kGreen);
    cache.setPictureGroup("game");
    Texture2D* overridden = cache.addImage("kit.png");
    EXPECT_FALSE(overridden->isFrame());
    cache.setPictureGroup("");
    // The same pointer with and without the group, so the override is loaded once and not once for
    // each group.
    EXPECT_EQ(cache.addImage("kit.png"), overridden);
}

TEST_F(TextureCacheTest, AGroupsPagesAreAskedForAheadAndAKeptGroupOutlivesSceneChanges) {
    for (const char* page : {"atlas-home-0", "atlas-homework-0", "atlas-selection-0", "atlas-selection-1"})
        writePage(dir_ + "/pack/" + page + ".rgba.zst", 4, 4, [](int, int) { return kRed; });
    std::ofstream(dir_ + "/pack/picture-atlas.txt")
        << "page 4 4 atlas-home-0.rgba.zst\n0 0 4 4 home.png\n"
           "page 4 4 atlas-homework-0.rgba.zst\n0 0 4 4 homework.png\n"
           "page 4 4 atlas-selection-0.rgba.zst\n0 0 4 4 s0.png\n"
           "page 4 4 atlas-selection-1.rgba.zst\n0 0 4 4 s1.png\n";
    TextureCache& cache = TextureCache::getInstance();

    // Asked for before any picture of the group. The frames added afterwards must use these very
    // pages and not load second ones.
    std::vector<RefPtr<Texture2D>> selection = cache.groupPages("selection");
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(cache.addImage("s0.png")->drawTexture(), selection[0].get());
    EXPECT_EQ(cache.addImage("s1.png")->drawTexture(), selection[1].get());
    EXPECT_TRUE(cache.groupPages("nothing").empty());

    cache.keepGroup("home");
    cache.keepGroup("home");          // a second launch asks again
    // Two pages of selection and one of home. The name homework begins with home, so groups have
    // to be compared whole and not by their beginning.
    EXPECT_EQ(cache.pageCount(), 3);  // "homework" is another group
    // The test's own references and those waiting in the pool have to go first, or
    // removeUnusedTextures would find the selection pages still in use.
    selection.clear();
    AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    // The page of home stays although no picture and no scene uses it, because keepGroup holds it.
    EXPECT_EQ(cache.pageCount(), 1);
    // A table read again (the search paths changed) keeps the group's pages of the new table.
    FileUtils::instance().setSearchPaths({dir_ + "/pack"});
    // The search paths have changed, so this frame comes from the table as it was read again, and
    // the page it gives is the one that must now be kept.
    Texture2D* home = cache.addImage("home.png")->drawTexture();
    AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.pageCount(), 1);
    // The same page as before the clearing, so it was really kept and not dropped and loaded
    // again.
    EXPECT_EQ(cache.addImage("home.png")->drawTexture(), home);
    cache.purge();
    // A purge lets go of kept groups too.
    EXPECT_EQ(cache.pageCount(), 0);
}

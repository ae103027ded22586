// Picture loading through the texture cache: search-path order, missing and broken files.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

void writePng(const std::string& path, int w, int h, Color4B colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

Color4B firstPixel(Texture2D* t) {
    Color4B c;
    SDL_Surface* s = t->surface();
    SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[0], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::instance().searchPaths();
        dir_ = testsupport::scratchDir("texture-cache");
        FileUtils::instance().setSearchPaths({dir_ + "/override", dir_ + "/pack"});
        FileUtils::instance().resetMissing();
        TextureCache::getInstance().purge();
    }
    void TearDown() override {
        TextureCache::getInstance().purge();
        FileUtils::instance().setSearchPaths(saved_);
        FileUtils::instance().resetMissing();
        AutoreleasePool::instance().drain();
    }
    std::vector<std::string> saved_;
    std::string dir_;
};

}  // namespace

TEST_F(TextureCacheTest, LoadsOnceAndSharesByName) {
    writePng(dir_ + "/pack/a.png", 7, 5, Color4B(10, 20, 30, 255));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage("a.png");
    EXPECT_FALSE(cache.isPlaceholder(first));
    EXPECT_EQ(first->pixelsWide(), 7);
    EXPECT_EQ(first->getContentSize(), Size(7, 5));
    EXPECT_EQ(cache.addImage("a.png"), first);
    EXPECT_EQ(cache.textureForKey("a.png"), first);
    EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
}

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
    FileUtils::instance().removeMissingListener(listener);

    EXPECT_TRUE(cache.isPlaceholder(missing));
    EXPECT_EQ(again, missing);
    EXPECT_EQ(broken, missing);  // one shared placeholder
    EXPECT_EQ(firstPixel(missing), Color4B(255, 0, 255, 255));
    EXPECT_EQ(log.count("nowhere.png"), 1);
    EXPECT_EQ(log.count("broken.png"), 1);
    EXPECT_EQ(reported, std::vector<std::string>{"nowhere.png"});
}

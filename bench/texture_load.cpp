// PNG pictures through the texture cache: the first load (find, read, decode) and a cached load.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Writes a size x size picture with some structure (so it does not compress to nothing).
std::string writePicture(int size) {
    // The initialiser of a static local runs once, so later calls add neither the directory nor
    // the search path again.
    static std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "tumbleroo-bench-textures";
        std::filesystem::create_directories(d);
        FileUtils::instance().addSearchPathFront(d.string());
        return d.string();
    }();
    // The name depends on the size alone: calls with the same size rewrite one file and share one
    // cache key.
    std::string name = "pic" + std::to_string(size) + ".png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows are stepped by pitch, not size * 4, because a surface may pad its rows.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Pixel (5, 3) gets 6, 18, 0 and 247. Alpha stays within 192..255.
            p[0] = uint8_t(x ^ y);
            p[1] = uint8_t(x * 3 + y);
            p[2] = uint8_t((x * y) >> 4);
            p[3] = uint8_t(255 - ((x + y) & 63));
        }
    IMG_SavePNG(s, (dir + "/" + name).c_str());
    SDL_FreeSurface(s);
    return name;
}

void BM_FirstLoad(benchmark::State& state) {
    setLogToStderr(false);
    std::string name = writePicture(int(state.range(0)));
    TextureCache& cache = TextureCache::getInstance();
    for (auto _ : state) {
        // Dropping the key first makes addImage load the file again; without it only the first
        // iteration would measure a load.
        cache.removeTextureForKey(name);
        benchmark::DoNotOptimize(cache.addImage(name));
        AutoreleasePool::instance().drain();
    }
    if (cache.isPlaceholder(cache.addImage(name))) state.SkipWithError("picture did not load");
    // Counts decoded pixels at 4 bytes each, not the PNG's file size: a 64 x 64 picture is 16384
    // bytes per iteration.
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(0) * 4);
}

void BM_CachedLoad(benchmark::State& state) {
    std::string name = writePicture(int(state.range(0)));
    TextureCache& cache = TextureCache::getInstance();
    // Fills the cache before timing, so the loop measures lookups only.
    cache.addImage(name);
    for (auto _ : state) benchmark::DoNotOptimize(cache.addImage(name));
}

}  // namespace

BENCHMARK(BM_FirstLoad)->Arg(64)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CachedLoad)->Arg(512);

BENCHMARK_MAIN();

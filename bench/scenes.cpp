// Every registered scene, built and run as the game runs it: one benchmark per scene class of the
// scene registry, so a scene that registers itself is measured with no work here. How to run it and
// what the columns mean: bench/README.md.
//
// Each run starts cold: the last scene is replaced by an empty one and the pictures nobody uses any
// more are dropped, so the new scene decodes its own. The scene is then built (for an activity as
// the selection opens it: Level_count set, the opening voice due) and handed to the director, and it
// runs kFrames frames of 1/60 s of virtual time on a renderer that counts what it is given and
// draws no pixels (the game's own work: update plus building the draw batches), then kDrawnFrames
// more drawn into pixels by the headless software renderer at 1024 x 768.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "Classes/ActivityTable.h"
#include "Classes/AppGlobals.h"
#include "Classes/SceneRegistry.h"
#include "GameBench.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "jni/GameHost.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kFrames = 600;      // 10 s of play: opening voices, first actions, a splash's hand-over
constexpr int kDrawnFrames = 10;  // then drawn into pixels

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The software renderer every scene is drawn by (one for the program, made on first use and dropped
// before the program ends).
std::unique_ptr<SdlRenderer> g_pixels;

SdlRenderer* pixels() {
    if (!g_pixels) g_pixels = std::make_unique<SdlRenderer>(kWidth, kHeight);
    return g_pixels->isValid() ? g_pixels.get() : nullptr;
}

// An empty scene in place of the last one, and the pictures it alone used dropped.
void coldStart() {
    Director::getInstance()->replaceScene(Scene::create());
    gamebench::frames(2);
    TextureCache::getInstance().removeUnusedTextures();
}

void BM_Scene(benchmark::State& state, const std::string& name) {
    gamebench::launchOnce(kWidth, kHeight);
    Director* director = Director::getInstance();
    NullRenderer counting;
    director->setRenderer(&counting);
    coldStart();
    seedRandom(1);
    if (const int activity = activityNumber(name)) {
        Level_count = activity;
        isFirst = false;  // the selection's own start: the opening voice is due
    }

    // The scene's first frame: built, entered, updated and drawn once.
    const Clock::time_point built = Clock::now();
    Scene* scene = SceneRegistry::create(name);
    if (!scene) {
        state.SkipWithError(("the scene " + name + " could not be created").c_str());
        director->setRenderer(nullptr);
        return;
    }
    director->replaceScene(scene);
    tumbleroo::renderFrame(gamebench::kFrame);
    const double createMs = msSince(built);

    double slowestMs = createMs;
    long long steadyAllocations = 0;
    int frame = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const long long before = benchalloc::count();
        tumbleroo::renderFrame(gamebench::kFrame);
        if (frame >= kFrames / 2) steadyAllocations += benchalloc::count() - before;
        slowestMs = std::max(slowestMs, msSince(start));
        ++frame;
    }
    const int steadyFrames = std::max(1, frame - kFrames / 2);

    // Drawn frames: the renderer's own count of draw calls, and the time with pixels.
    int drawCalls = 0;
    double drawMs = 0;
    if (SdlRenderer* renderer = pixels()) {
        director->setRenderer(renderer);
        tumbleroo::renderFrame(gamebench::kFrame);  // the pictures uploaded to it
        for (int i = 0; i < kDrawnFrames; ++i) {
            const Clock::time_point start = Clock::now();
            tumbleroo::renderFrame(gamebench::kFrame);
            drawMs += msSince(start);
            drawCalls = std::max(drawCalls, renderer->drawCallsThisFrame());
        }
        drawMs /= kDrawnFrames;
    } else {
        state.SkipWithError("no software renderer");
    }
    director->setRenderer(nullptr);

    state.counters["create_ms"] = createMs;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["allocs"] = double(steadyAllocations) / steadyFrames;
    state.counters["draw_calls"] = drawCalls;
    state.counters["draw_ms"] = drawMs;
}

}  // namespace

int main(int argc, char** argv) {
    // The counters as table columns unless asked otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string tabular = "--benchmark_counters_tabular=true";
    const bool chosen = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::string(a).rfind("--benchmark_counters_tabular", 0) == 0;
    });
    if (!chosen) args.insert(args.begin() + 1, tabular.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    for (const std::string& name : SceneRegistry::names())
        benchmark::RegisterBenchmark(("Scene/" + name).c_str(), BM_Scene, name)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pixels.reset();
    return 0;
}

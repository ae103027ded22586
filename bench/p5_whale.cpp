// Frames of the feed-the-whale scene: eleven skeletons (the whale and ten hens), the rocking boat and
// its rings, the drifting clouds, the animated sea and ripple, the snow, and the water particles.
//
//   Frame/Null/AllHens   all ten hens flapping at their seats, a splash in the sea and the whale
//                        spouting every 2 s: every skeleton and particle system on screen.
//   Frame/Software/AllHens  the same frame on the headless software renderer at 1024 x 768.
//
// A frame is the update (actions, schedules, skeletons, particles) plus building the draw batches
// (the null renderer counts them and draws no pixels). Runs headless (GameBench.h). The scene as it
// opens, the hens waiting above the sky, is measured with every other scene by bench_scenes.
#include <benchmark/benchmark.h>

#include "Classes/P5_water_view.h"
#include "GameBench.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
using gamebench::frames;
using gamebench::kFrame;

P5_water_view* openWaiting() {
    gamebench::launchOnce(kWidth, kHeight);
    Director::getInstance()->setRenderer(nullptr);
    auto* view = static_cast<P5_water_view*>(gamebench::openActivity(5));
    frames(3 * 60);  // the number shows, the first pellet is on the band
    return view;
}

// Every hen at its seat flying, the whale's spout and a pellet splashing into the sea.
P5_water_view* openAllHens() {
    P5_water_view* view = openWaiting();
    if (!view) return nullptr;
    for (int k = 0; k < P5_water_view::kHens; ++k) {
        SkeletonNode* hen = view->getHen(k);
        hen->setPosition(P5_water_view::henSeat(k));
        hen->setAnimation(0, "fly", true);
    }
    // A weak pull: four finger movements down from the pellet, then the splash after 0.5 s.
    const Vec2 at = view->getBand()->convertToWorldSpace(view->getCurrentPellet()->getPosition());
    gamebench::touch(&tumbleroo::touchBegan, at);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
        gamebench::touch(&tumbleroo::touchMoved, at + Vec2(4.0f * i, -5.0f * i));
        frames(1);
    }
    gamebench::touch(&tumbleroo::touchEnded, at + Vec2(16, -20));
    view->p5_fish_nose_particle();
    frames(40);  // the splash bursts; the spout is at its height
    return view;
}

// Runs the frames; with `spouts` the whale spouts again every 2 s, so the particles stay on screen.
void run(benchmark::State& state, P5_water_view* view, Renderer* renderer, const NullRenderer* counts,
         bool spouts = false) {
    if (!view) {
        state.SkipWithError("the scene did not open");
        return;
    }
    Director::getInstance()->setRenderer(renderer);
    frames(2);
    int frame = 0;
    for (auto _ : state) {
        if (spouts && ++frame % 120 == 0) {
            state.PauseTiming();
            view->p5_fish_nose_particle();
            state.ResumeTiming();
        }
        tumbleroo::renderFrame(kFrame);
    }
    if (counts) state.counters["quads_per_frame"] = counts->frameCounts().quads;
    Director::getInstance()->setRenderer(nullptr);
}

void BM_FrameAllHens(benchmark::State& state) {
    P5_water_view* view = openAllHens();
    NullRenderer renderer;
    run(state, view, &renderer, &renderer, true);
}
BENCHMARK(BM_FrameAllHens)->Name("Frame/Null/AllHens")->Unit(benchmark::kMicrosecond);

void BM_FrameAllHensSoftware(benchmark::State& state) {
    P5_water_view* view = openAllHens();
    SdlRenderer renderer(kWidth, kHeight);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    run(state, view, &renderer, nullptr, true);
}
BENCHMARK(BM_FrameAllHensSoftware)->Name("Frame/Software/AllHens")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

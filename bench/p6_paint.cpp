// Frames of the paint-by-number scene, on each of its five pictures (the giraffe is the largest: 35
// parts, 35 hidden copies and 32 number labels). The game is launched through the host entry points
// and the scene opened as the selection opens it, with image_no choosing the picture.
//
//   Frame/Null/N      a frame of picture N (2 to 5) with nothing touched: update plus the draw steps,
//                     no pixels. Picture 1, the one the activity opens on, is measured with every
//                     other scene by bench_scenes.
//   Tap/Null/N        a frame with a tap on the middle of picture N, pencil 8 chosen (no part needs
//                     it): the pencil lock, the hit test over every part (or copy) and the frame.
//   Frame/Software/2  the giraffe's frame on the headless software renderer at 1024 x 768.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include "Classes/AppGlobals.h"
#include "Classes/Phase6_PaintView.h"
#include "GameBench.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The benchmark's picture (its argument) opened and settled: the opening voice has played, the
// pencil locks are open. Null, and the benchmark skipped, when the scene could not be made.
Phase6_PaintView* openPicture(benchmark::State& state) {
    gamebench::launchOnce(kWidth, kHeight);
    Director::getInstance()->setRenderer(nullptr);
    image_no = static_cast<int>(state.range(0));
    auto* view = dynamic_cast<Phase6_PaintView*>(gamebench::openActivity(6));
    if (!view) state.SkipWithError("no paint-by-number scene");
    gamebench::frames(90);
    return view;
}

void report(benchmark::State& state, const Phase6_PaintView* view, const NullRenderer* counts) {
    state.counters["parts"] = view->getPartCount();
    if (counts) {
        state.counters["quads_per_frame"] = counts->frameCounts().quads;
        state.counters["draw_calls"] = counts->drawCallsThisFrame();
    }
}

void BM_FrameNull(benchmark::State& state) {
    Phase6_PaintView* view = openPicture(state);
    if (!view) return;
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    gamebench::frames(2);
    for (auto _ : state) tumbleroo::renderFrame(gamebench::kFrame);
    report(state, view, &renderer);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameNull)->Name("Frame/Null")->DenseRange(2, 5)->Unit(benchmark::kMicrosecond);

// A tap with pencil 8, which no part of any picture needs, on the middle of the picture: nothing is
// painted, so every iteration runs the whole hit test.
void BM_TapNull(benchmark::State& state) {
    Phase6_PaintView* view = openPicture(state);
    if (!view) return;
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    const Vec2 pencil = view->getPencil(8)->getPosition();
    gamebench::touch(&tumbleroo::touchBegan, pencil);
    gamebench::touch(&tumbleroo::touchEnded, pencil);
    gamebench::frames(30);
    const Vec2 middle(560, 400);
    for (auto _ : state) {
        gamebench::touch(&tumbleroo::touchBegan, middle);
        gamebench::touch(&tumbleroo::touchEnded, middle);
        tumbleroo::renderFrame(gamebench::kFrame);
    }
    report(state, view, &renderer);
    if (view->getPaintedCount(static_cast<int>(state.range(0))) != 0)
        state.SkipWithError("the tap painted a part");
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_TapNull)->Name("Tap/Null")->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_FrameSoftware(benchmark::State& state) {
    Phase6_PaintView* view = openPicture(state);
    if (!view) return;
    SdlRenderer renderer(kWidth, kHeight);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Director::getInstance()->setRenderer(&renderer);
    gamebench::frames(2);
    for (auto _ : state) tumbleroo::renderFrame(gamebench::kFrame);
    report(state, view, nullptr);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameSoftware)->Name("Frame/Software")->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

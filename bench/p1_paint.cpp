// Frames of the number-tracing scene with 1,000, 10,000 and 100,000 on-path movements painted
// (three paint dots each, all stamps of the one paint node). The dots are painted the way a child paints
// them: the game is launched through the host entry points, the tracing scene is opened, the guide is touched
// and the finger is moved inside the current checkpoint's zone, many movements per checkpoint, along digit 0.
//
//   Frame/Null/N      a frame with the finger still: update plus the draw steps, no pixels.
//   Frame/Software/N  the same frame on the headless software renderer at 1024 x 768.
//   Tracing/Null/N    a frame after one more movement on the path (three new dots every frame);
//                     100 frames per run.
//   Reveal/N          the reveal after a digit: every dot is cleared in one call-back.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Classes/AppGlobals.h"
#include "Classes/P1_number_view.h"
#include "GameBench.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kTracingFrames = 100;
using gamebench::frames;
using gamebench::kFrame;

// The finger on the tracing scene, at points of its layer.
class Finger {
public:
    explicit Finger(P1_number_view* view) : view_(view) {}

    void down(Vec2 p) { gamebench::touch(&tumbleroo::touchBegan, view_->convertToWorldSpace(p)); }
    void move(Vec2 p) { gamebench::touch(&tumbleroo::touchMoved, view_->convertToWorldSpace(p)); }

    // One movement that paints without leaving the current checkpoint: a point of the current
    // marker outside the next one (the zones overlap), or the checkpoint itself when there is none.
    void paintInPlace() {
        const Rect here = view_->getMarker(check_point)->boundingBox();
        const Sprite* nextMarker = view_->getMarker(check_point + 1);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const Vec2 p(here.getMinX() + random01() * here.size.width,
                         here.getMinY() + random01() * here.size.height);
            if (here.containsPoint(p) && !(nextMarker && nextMarker->boundingBox().containsPoint(p))) {
                move(p);
                return;
            }
        }
        move(view_->getCheckpoint(check_point));
    }

private:
    P1_number_view* view_;
};

// The tracing scene with `dots` movements painted along digit 0, the finger still down.
struct Painted {
    P1_number_view* view = nullptr;
    std::unique_ptr<Finger> finger;
};

Painted paint(int dots) {
    gamebench::launchOnce(kWidth, kHeight);
    Director::getInstance()->setRenderer(nullptr);
    Painted out;
    out.view = static_cast<P1_number_view*>(gamebench::openActivity(1));
    frames(14);  // the digit is set up after 0.1 s
    out.finger = std::make_unique<Finger>(out.view);
    seedRandom(11);

    // Stop two checkpoints short of the end: the last one would complete the digit.
    const int lastCheckpoint = out.view->getCheckpointCount() - 3;
    out.finger->down(out.view->getGuide()->getPosition());
    while (white_dot < dots && boll_touch) {
        const int stepsLeft = lastCheckpoint - check_point + 1;
        const int quota = (dots - white_dot + stepsLeft - 1) / stepsLeft;
        const int from = check_point;
        for (int i = 0; i < quota && white_dot < dots; ++i) out.finger->paintInPlace();
        // On to the next checkpoint: its point lies in both zones, so the move paints and advances.
        if (white_dot < dots && check_point == from && check_point < lastCheckpoint)
            out.finger->move(out.view->getCheckpoint(check_point + 1));
    }
    frames(3);  // the autorelease pool drained
    return out;
}

bool ready(benchmark::State& state, const Painted& p, int dots) {
    if (!p.view || white_dot != dots || !boll_touch) {
        state.SkipWithError(
            ("painted " + std::to_string(white_dot) + " dots, not " + std::to_string(dots)).c_str());
        return false;
    }
    return true;
}

// The scene is painted once per dot count and kept while the finger-still benchmarks run.
Painted& stillScene(int dots) {
    static Painted cached;
    static int cachedDots = -1;
    Scene* running = Director::getInstance()->getRunningScene();
    const bool shown = cached.view && running && !running->getChildren().empty() &&
                       running->getChildren().front() == cached.view;
    if (cachedDots != dots || !shown || white_dot != dots) {
        cached = paint(dots);
        cachedDots = dots;
    }
    return cached;
}

void report(benchmark::State& state, int dots, const NullRenderer* counts) {
    state.counters["dots"] = dots;
    state.counters["stamps"] = 3.0 * dots;
    // Sprites' quads and the paint's stamps (two triangles each).
    if (counts)
        state.counters["quads_per_frame"] =
            counts->frameCounts().quads + counts->frameCounts().triangleIndices / 6;
}

void BM_FrameNull(benchmark::State& state) {
    const int dots = static_cast<int>(state.range(0));
    Painted& p = stillScene(dots);
    if (!ready(state, p, dots)) return;
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    frames(2);
    for (auto _ : state) tumbleroo::renderFrame(kFrame);
    report(state, dots, &renderer);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameNull)
    ->Name("Frame/Null")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_FrameSoftware(benchmark::State& state) {
    const int dots = static_cast<int>(state.range(0));
    Painted& p = stillScene(dots);
    if (!ready(state, p, dots)) return;
    SdlRenderer renderer(kWidth, kHeight);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Director::getInstance()->setRenderer(&renderer);
    frames(2);
    for (auto _ : state) tumbleroo::renderFrame(kFrame);
    report(state, dots, nullptr);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameSoftware)
    ->Name("Frame/Software")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Each iteration paints once more and runs the frame; the dot count grows by one per frame.
void BM_TracingNull(benchmark::State& state) {
    const int dots = static_cast<int>(state.range(0));
    Painted p = paint(dots);
    if (!ready(state, p, dots)) return;
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    frames(2);
    for (auto _ : state) {
        p.finger->paintInPlace();
        tumbleroo::renderFrame(kFrame);
    }
    report(state, dots, &renderer);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_TracingNull)
    ->Name("Tracing/Null")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kTracingFrames)
    ->Unit(benchmark::kMillisecond);

// The reveal after a digit is done: every paint dot is cleared in one call-back.
void BM_RevealClearsDots(benchmark::State& state) {
    const int dots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Painted p = paint(dots);
        if (!ready(state, p, dots)) return;
        state.ResumeTiming();
        p.view->p1_original_no();
    }
    state.counters["dots"] = dots;
}
BENCHMARK(BM_RevealClearsDots)
    ->Name("Reveal")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

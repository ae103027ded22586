// Frames of the arrange-blocks scene with all five blocks in play: each round lifts the five bodies
// into a staggered column over the floor, lets them fall and stack (the solver busiest while they
// land on each other), and runs 120 frames until they rest. The placed rule, the lift and the
// out-of-area check run every frame with the world's step.
//
//   Frame/Null      update plus the draw steps on the null renderer, no pixels (the figure the frame
//                   budget is about); the counter per_frame is one frame.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include "Classes/ArrangeBlocks.h"
#include "GameBench.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kRoundFrames = 120;

// The activity with every block carried into the play area and let go (each gets its body); null
// when it did not open.
ArrangeBlocks* blocksInPlay() {
    gamebench::launchOnce(kWidth, kHeight);
    Director::getInstance()->setRenderer(nullptr);
    seedRandom(4);
    auto* view = static_cast<ArrangeBlocks*>(gamebench::openActivity(4));
    if (!view) return nullptr;
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
        gamebench::touch(&tumbleroo::touchBegan, view->getBlock(k)->getPosition());
        gamebench::frames(1);
        gamebench::touch(&tumbleroo::touchMoved, Vec2(545, 250 + 100.0f * k));
        gamebench::frames(20);
        gamebench::touch(&tumbleroo::touchEnded, Vec2(545, 250 + 100.0f * k));
        gamebench::frames(1);
    }
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k)
        if (!view->getBody(k)) return nullptr;
    return view;
}

// The five bodies in a staggered column, at rest, ready to fall.
void lift(ArrangeBlocks* view) {
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
        b2Body* body = view->getBody(k);
        body->SetTransform(b2Vec2((545 + (k % 2 ? 30 : -30)) / PTM_RATIO, (200 + 125.0f * k) / PTM_RATIO), 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        body->SetAwake(true);
    }
}

void rounds(benchmark::State& state, ArrangeBlocks* view) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lift(view);
        state.ResumeTiming();
        for (int i = 0; i < kRoundFrames; ++i) tumbleroo::renderFrame(gamebench::kFrame);
        frames += kRoundFrames;
    }
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    int placed = 0;
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) placed += view->isPlaced(k);
    state.counters["placed_after_round"] = placed;
}

void BM_FrameNull(benchmark::State& state) {
    ArrangeBlocks* view = blocksInPlay();
    if (!view) {
        state.SkipWithError("the blocks did not come into play");
        return;
    }
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    rounds(state, view);
    state.counters["quads_per_frame"] = renderer.frameCounts().quads;
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameNull)->Name("Frame/Null")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

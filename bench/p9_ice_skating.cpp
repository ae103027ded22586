// Frames of the ice-skating scene while the run goes on: 100 trees and 20 flags (rings, labels, hit
// boxes) gliding every frame, the falling snow in front and behind, the dog's skeleton; a child
// steering the board into the lane of each next flag between frames, the way a child plays it.
//
//   Frame/Ride    a frame of the longest level (20 flags) after the countdown: update plus the draw
//                 steps on the null renderer, no pixels; 2000 frames of the ride.
//   Frame/Finish  a frame after the closing flag: the celebration's particles as a third system,
//                 the gate gliding up, the board riding out; 300 frames.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include "Classes/AppGlobals.h"
#include "Classes/Phase9_Ice_Sketing.h"
#include "GameBench.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

using gamebench::frames;
using gamebench::kFrame;

constexpr int kRideFrames = 2000;
constexpr int kFinishFrames = 300;
const Vec2 kRailTop{470, 360}, kRailBottom{650, 180};

// Between frames: the board into the lane of the first flag not reached yet (upper lane for even
// flags, lower for odd ones) with one quick flick of the finger.
void steer(Phase9_Ice_Sketing* view) {
    int next = 0;
    while (next < Phase9_Ice_Sketing::kFlags && view->isReached(next)) ++next;
    const Vec2 target = next % 2 == 0 ? kRailTop : kRailBottom;
    const Vec2 board = view->getBoard()->getPosition();
    if (!view->isTouchEnabled() || board.distance(target) < 1) return;
    gamebench::touch(&tumbleroo::touchBegan, view->convertToWorldSpace(board));
    gamebench::touch(&tumbleroo::touchMoved, view->convertToWorldSpace(target));
    gamebench::touch(&tumbleroo::touchEnded, view->convertToWorldSpace(target));
}

// The activity at `level` (GrowLevel), opened as the selection opens it, past its countdown.
Phase9_Ice_Sketing* openRunning(int level) {
    gamebench::launchOnce();
    Director::getInstance()->setRenderer(nullptr);
    GrowLevel = level;
    auto* view = static_cast<Phase9_Ice_Sketing*>(gamebench::openActivity(9));
    frames(310);
    return view;
}

void report(benchmark::State& state, const NullRenderer& renderer, const Phase9_Ice_Sketing* view) {
    int reached = 0;
    for (int k = 0; k < Phase9_Ice_Sketing::kFlags; ++k) reached += view->isReached(k) ? 1 : 0;
    state.counters["trees"] = Phase9_Ice_Sketing::kTrees;
    state.counters["flags_reached"] = reached;
    state.counters["quads_per_frame"] = renderer.frameCounts().quads;
}

void BM_FrameRide(benchmark::State& state) {
    Phase9_Ice_Sketing* view = openRunning(3);
    if (!view) {
        state.SkipWithError("no ice-skating scene");
        return;
    }
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state) {
        steer(view);
        tumbleroo::renderFrame(kFrame);
    }
    if (view->isCompleted() || !view->isReached(0)) state.SkipWithError("the ride did not go as steered");
    report(state, renderer, view);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameRide)->Name("Frame/Ride")->Iterations(kRideFrames)->Unit(benchmark::kMillisecond);

void BM_FrameFinish(benchmark::State& state) {
    Phase9_Ice_Sketing* view = openRunning(0);
    for (int f = 0; view && f < 60 * 30 && !view->isCompleted(); ++f) {
        steer(view);
        tumbleroo::renderFrame(kFrame);
    }
    if (!view || !view->isCompleted()) {
        state.SkipWithError("the level was not completed");
        return;
    }
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state) tumbleroo::renderFrame(kFrame);
    report(state, renderer, view);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameFinish)->Name("Frame/Finish")->Iterations(kFinishFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

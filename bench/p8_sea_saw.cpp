// Frames of the seesaw scene: the park with its clouds, snow and swaying trees, the sun, the board
// character on the plank and the four characters of the row, each with its number tag riding on its
// bone, all of them playing their idle animations. The game is launched through the host entry
// points and the scene opened as the selection opens it.
//
//   Frame/Null/Dragged  a frame of the turn while a finger drags a row character across the screen,
//                       one move per frame: update plus the draw steps (the batches), no pixels.
//
// The turn without a finger, drawn and not, is measured with every other scene by bench_scenes.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include <cmath>

#include "Classes/AppGlobals.h"
#include "Classes/P8_sea_saw_view.h"
#include "GameBench.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
using gamebench::frames;
using gamebench::kFrame;

// A turn after its arrival: the row risen, the plank tipped, touches on (isFirst already set).
P8_sea_saw_view* openTurn() {
    gamebench::launchOnce(kWidth, kHeight);
    seedRandom(8);
    isFirst = true;
    auto* view = static_cast<P8_sea_saw_view*>(gamebench::openActivity(8));
    frames(120);
    return view;
}

bool ready(benchmark::State& state, const P8_sea_saw_view* view) {
    if (!view || !view->getSun() || !view->getBoardCharacter() ||
        !P8_sea_saw_view::numberTag(view->getBoardCharacter())) {
        state.SkipWithError("the seesaw scene did not open");
        return false;
    }
    return true;
}

void report(benchmark::State& state, const NullRenderer& counts) {
    state.counters["characters"] = 5;
    state.counters["quads_per_frame"] = counts.frameCounts().quads;
}

void BM_FrameNullDragged(benchmark::State& state) {
    P8_sea_saw_view* view = openTurn();
    if (!ready(state, view)) return;
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    const SkeletonNode* c = view->getCandidateNode(1);
    const Rect box = c->boundingBox();
    gamebench::touch(&tumbleroo::touchBegan, view->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
    frames(2);
    int i = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++ % 240) / 240;
        gamebench::touch(&tumbleroo::touchMoved, Vec2(200 + 600 * t, 300 + 200 * std::sin(t * 6.28f)));
        tumbleroo::renderFrame(kFrame);
    }
    gamebench::touch(&tumbleroo::touchEnded, Vec2(512, 120));
    frames(2);
    report(state, renderer);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameNullDragged)->Name("Frame/Null/Dragged")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

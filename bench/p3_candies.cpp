// Frames of the candy activity: the tube of 30 bodies on their joints stepped at 10 + 10 iterations
// and synced onto its sprites, 50 candies drifting (15 shown), the two background particle systems,
// the settings panel, and the physics debug view the layer draws every frame under its background.
// The game is launched through the host entry points and the activity opened as the selection opens
// it (GameBench.h).
//
//   Frame/Null/dragging   a frame while a finger holds the nozzle and circles with it every frame:
//                         update plus the draw steps (every quad and debug primitive handed to a
//                         renderer that draws no pixels); the drag, the nozzle turned toward the
//                         finger, the mouth tested against every candy, and the candies it meets
//                         taken up the tube to the panel (a new game is opened, untimed, whenever
//                         the panel is full).
//   Frame/Software/dragging  the same frames drawn into pixels on the headless software renderer
//                         at 1024 x 768; the debug view under the background is most of that cost.
//
// The scene at rest, as it opens, is measured with every other scene by bench_scenes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Classes/Phase3_candies.h"
#include "GameBench.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

using gamebench::frames;
using gamebench::kFrame;

// The activity opened and settled (the rest point climbs for 1.6 s), the finger on the middle of
// the nozzle.
Phase3_candies* openCandies() {
    gamebench::launchOnce();
    seedRandom(5);
    auto* game = static_cast<Phase3_candies*>(gamebench::openActivity(3));
    frames(120);
    if (game) {
        const Sprite* nozzle = game->getNozzle();
        const Rect box = nozzle->boundingBox();
        gamebench::touch(&tumbleroo::touchBegan,
                         game->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
        frames(2);
    }
    return game;
}

// A small circle around where the finger took the nozzle.
Vec2 fingerAt(Vec2 centre, int i) {
    const float a = static_cast<float>(i) * 0.08f;
    return centre + Vec2(40 * std::cos(a), 30 * std::sin(a));
}

// A settled game on `renderer`, the finger on the nozzle, or null.
Phase3_candies* start(Renderer* renderer) {
    Director::getInstance()->setRenderer(nullptr);
    Phase3_candies* game = openCandies();
    if (!game || !game->physics().dragJoint()) return nullptr;
    Director::getInstance()->setRenderer(renderer);
    frames(2);
    return game;
}

void runFrames(benchmark::State& state, Renderer* renderer) {
    Phase3_candies* game = start(renderer);
    if (!game) {
        state.SkipWithError("the nozzle was not held");
        return;
    }
    Vec2 centre = game->convertToWorldSpace(game->getNozzle()->getPosition());
    int i = 0, games = 1;
    for (auto _ : state) {
        gamebench::touch(&tumbleroo::touchMoved, fingerAt(centre, i++));
        tumbleroo::renderFrame(kFrame);
        if (game->isCompleted()) {
            state.PauseTiming();
            gamebench::touch(&tumbleroo::touchEnded, fingerAt(centre, i));
            game = start(renderer);
            if (!game) {
                state.SkipWithError("the nozzle was not held");
                return;
            }
            centre = game->convertToWorldSpace(game->getNozzle()->getPosition());
            ++games;
            state.ResumeTiming();
        }
    }
    state.counters["games"] = games;
    state.counters["bodies"] = game->physics().world()->GetBodyCount();
    state.counters["collected"] = game->getCollectedCount();
    if (auto* counts = dynamic_cast<NullRenderer*>(renderer)) {
        state.counters["quads"] = counts->frameCounts().quads;
        state.counters["debug_polys"] = counts->frameCounts().solidPolys + counts->frameCounts().polys;
    }
    gamebench::touch(&tumbleroo::touchEnded, fingerAt(centre, i));
    Director::getInstance()->setRenderer(nullptr);
}

void BM_FrameNull(benchmark::State& state) {
    NullRenderer renderer;
    runFrames(state, &renderer);
}
BENCHMARK(BM_FrameNull)->Name("Frame/Null/dragging")->Unit(benchmark::kMicrosecond);

void BM_FrameSoftware(benchmark::State& state) {
    SdlRenderer renderer(1024, 768);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    runFrames(state, &renderer);
}
BENCHMARK(BM_FrameSoftware)->Name("Frame/Software/dragging")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

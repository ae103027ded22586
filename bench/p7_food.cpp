// Frames of the food activity at its busiest: the animal's skeleton playing, and its four particle
// systems (the food burst on the bread, the crumbs, the celebration and the mouth's burst) all
// emitting at once, kept endless so every frame carries a full load of particles.
//
//   Frame/Null      update plus the draw steps, no pixels (the figure the frame budget is about).
//   Frame/Software  the same frame on the headless software renderer at 1024 x 768.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include "Classes/AppGlobals.h"
#include "Classes/P7_food_view.h"
#include "GameBench.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The fox's turn with its four particle systems emitting for ever; null when it did not open.
P7_food_view* busyTurn() {
    gamebench::launchOnce(kWidth, kHeight);
    Director::getInstance()->setRenderer(nullptr);
    seedRandom(7);
    animal = 1;
    auto* view = static_cast<P7_food_view*>(gamebench::openActivity(7));
    if (!view) return nullptr;
    gamebench::frames(150);  // the animal and the bread have arrived
    for (ParticleSystem* p :
         {view->getToolParticles(), view->getEatingParticles(), view->getCompleteParticles(), particle1}) {
        if (!p) return nullptr;
        p->setDuration(-1);
        p->resetSystem();
    }
    gamebench::frames(180);  // every system full
    return view;
}

int particlesOf(P7_food_view* view) {
    int n = 0;
    for (ParticleSystem* p :
         {view->getToolParticles(), view->getEatingParticles(), view->getCompleteParticles(), particle1})
        n += p->getParticleCount();
    return n;
}

void BM_FrameNull(benchmark::State& state) {
    P7_food_view* view = busyTurn();
    if (!view) {
        state.SkipWithError("the food activity did not open");
        return;
    }
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    gamebench::frames(2);
    for (auto _ : state) tumbleroo::renderFrame(gamebench::kFrame);
    state.counters["particles"] = particlesOf(view);
    state.counters["quads_per_frame"] = renderer.frameCounts().quads;
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameNull)->Name("Frame/Null")->Unit(benchmark::kMillisecond);

void BM_FrameSoftware(benchmark::State& state) {
    P7_food_view* view = busyTurn();
    if (!view) {
        state.SkipWithError("the food activity did not open");
        return;
    }
    SdlRenderer renderer(kWidth, kHeight);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Director::getInstance()->setRenderer(&renderer);
    gamebench::frames(2);
    for (auto _ : state) tumbleroo::renderFrame(gamebench::kFrame);
    state.counters["particles"] = particlesOf(view);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_FrameSoftware)->Name("Frame/Software")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

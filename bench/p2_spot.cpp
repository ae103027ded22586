// Frames of the spot-the-numbers celebration: update plus the draw steps (no pixels) and the same on
// the headless software renderer at 1024 x 768. The game is launched through the host entry points,
// the activity opened as the selection opens it, and played by a finger that taps the creatures that
// come up showing the target, as a child does.
//
//   Celebration/Null   right after the seventh find: seven skeletons flying off (the "Up_Eb_Fast"
//                      loop), the last stream of bubbles and the celebration sparkles; 80 frames,
//                      inside the 1.5 s before the next game.
//   Celebration/Software  the same frames drawn.
//
// The scene as it opens, creatures idling and coming up, is measured with every other scene by
// bench_scenes.
//
// Runs headless (GameBench.h): SDL's dummy drivers, a scratch settings folder, the build tree's asset
// pack (TUMBLEROO_ASSETS overrides it).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "Classes/P2_water_random_view.h"
#include "GameBench.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "jni/GameHost.h"

using namespace engine;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kCelebrationFrames = 80;
using gamebench::frames;
using gamebench::kFrame;

P2_water_random_view* openSpot() {
    gamebench::launchOnce(kWidth, kHeight);
    Director::getInstance()->setRenderer(nullptr);
    seedRandom(4);
    return static_cast<P2_water_random_view*>(gamebench::openActivity(2));
}

// Taps, on its number, every creature that is up and shows the target, until the scene has found
// `count` (at most `seconds` of play). Whether it got there.
bool findUntil(P2_water_random_view* view, int count, float seconds = 600) {
    std::array<float, P2_water_random_view::kCharacters> home{};
    for (int i = 1; i <= P2_water_random_view::kCharacters; ++i)
        home[i - 1] = view->getCharacter(i)->getPositionY();
    for (int f = 0; f < seconds * 60; ++f) {
        if (static_cast<int>(view->getFoundList().size()) >= count) return true;
        for (int i = 1; i <= P2_water_random_view::kCharacters; ++i) {
            SkeletonNode* c = view->getCharacter(i);
            const bool up = c->getPositionY() - home[i - 1] > 70 && c->getPositionY() - home[i - 1] < 90;
            if (up && c->getTag() == view->getTarget()) {
                const Vec2 at = c->convertToWorldSpace(view->getLabel(i)->getPosition());
                gamebench::touch(&tumbleroo::touchBegan, at);
                gamebench::touch(&tumbleroo::touchEnded, at);
                break;
            }
        }
        tumbleroo::renderFrame(kFrame);
    }
    return static_cast<int>(view->getFoundList().size()) >= count;
}

struct CountingRenderer : NullRenderer {
    bool isValid() const { return true; }
};

template <class MakeRenderer>
void celebration(benchmark::State& state, MakeRenderer make) {
    P2_water_random_view* view = openSpot();
    if (!view || !findUntil(view, P2_water_random_view::kCharacters)) {
        state.SkipWithError("the seven creatures were not found");
        return;
    }
    auto renderer = make();
    if (!renderer->isValid()) {
        state.SkipWithError("no renderer");
        return;
    }
    Director::getInstance()->setRenderer(renderer.get());
    for (auto _ : state) tumbleroo::renderFrame(kFrame);
    Director::getInstance()->setRenderer(nullptr);
    int particles = 0;
    for (Node* child : view->getChildren())
        if (auto* system = dynamic_cast<ParticleSystem*>(child)) particles += system->getParticleCount();
    state.counters["particles"] = particles;
    if constexpr (std::is_same_v<decltype(make()), std::unique_ptr<CountingRenderer>>)
        state.counters["quads_per_frame"] = renderer->frameCounts().quads;
}

void BM_CelebrationNull(benchmark::State& state) {
    celebration(state, [] { return std::make_unique<CountingRenderer>(); });
}
BENCHMARK(BM_CelebrationNull)
    ->Name("Celebration/Null")
    ->Iterations(kCelebrationFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_CelebrationSoftware(benchmark::State& state) {
    celebration(state, [] { return std::make_unique<SdlRenderer>(kWidth, kHeight); });
}
BENCHMARK(BM_CelebrationSoftware)
    ->Name("Celebration/Software")
    ->Iterations(kCelebrationFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

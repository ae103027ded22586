// One action-manager frame with 10,000 running actions on 10,000 nodes, and the number of heap
// allocations such a steady-state frame makes (counted through the global operator new).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCount.h"
#include "engine/action/Actions.h"

namespace {

using namespace engine;

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60;

// The looping kinds of motion the game's screens run: pulses, drifts, swings and hops.
Action* loopFor(int i, int* ticks) {
    // Spreads the kinds evenly by index: 10,000 nodes give 2,500 of each.
    switch (i % 4) {
        case 0:
            return RepeatForever::create(Sequence::create(
                DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f)));
        case 1:
            // One loop takes about 2.7 s: the slow move across, then a hidden jump back in 0.0001
            // s. The callback gives the loop an instant step with a visible effect, the tick
            // count.
            return RepeatForever::create(Sequence::create(
                Show::create(), MoveTo::create(2.7f, Vec2(1149, 600)), Hide::create(),
                MoveTo::create(0.0001f, Vec2(-350, 600)), CallFunc::create([ticks] { ++*ticks; })));
        case 2:
            return RepeatForever::create(EaseSineInOut::create(
                Sequence::create(RotateTo::create(0.6f, 3), RotateTo::create(0.6f, -3))));
        default:
            // A loop lasts 1.7 s (0.3 + 0.5 + 0.5 + 0.2 + 0.2).
            return RepeatForever::create(
                Sequence::create(DelayTime::create(0.3f), JumpBy::create(0.5f, Vec2(1, 1), 8, 2),
                                 EaseElasticInOut::create(MoveBy::create(0.5f, Vec2(0, 10))),
                                 FadeOut::create(0.2f), FadeIn::create(0.2f)));
    }
}

Action* moveFor(int) {
    // At 1/60 s a frame this move needs 60 million updates to finish, so the number of running
    // actions stays constant while frames are measured.
    return MoveBy::create(1e6f, Vec2(1, 1));
}

void runFrames(benchmark::State& state, Action* (*make)(int, int*)) {
    const long long atStart = benchalloc::count();
    ActionManager manager;
    std::vector<Node*> nodes;
    int ticks = 0;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        nodes.push_back(node);
        manager.addAction(make(i, &ticks), node, false);
    }
    // Releases the pool's references from the setup now, so they do not pile up behind the
    // measured frames.
    AutoreleasePool::instance().drain();
    // The longest loop is about 2.7 s, so 600 frames take each kind through at least three full
    // loops, and allocations made only on a first pass fall before the count starts.
    for (int i = 0; i < 600; ++i) manager.update(kFrame);  // ten seconds of warm-up

    // Read after the warm-up and again right after the loop, so only the measured frames count.
    const long long before = benchalloc::count();
    for (auto _ : state) manager.update(kFrame);
    const long long allocations = benchalloc::count() - before;

    state.counters["actions"] = manager.runningActionCount();
    state.counters["setup_allocs"] = static_cast<double>(before - atStart);  // shows the counter counts
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(ticks);
}

void BM_ActionFrame_Mixed(benchmark::State& state) {
    runFrames(state, loopFor);
}
void BM_ActionFrame_MoveBy(benchmark::State& state) {
    // The lambda captures nothing, so it converts to the plain function pointer runFrames takes;
    // the tick pointer goes unused.
    runFrames(state, [](int i, int*) { return moveFor(i); });
}

}  // namespace

BENCHMARK(BM_ActionFrame_Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionFrame_MoveBy)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Scene-graph costs: visiting a 10,000-node tree, and whole steady-state frames, which must not
// allocate (counted with a replaced global operator new, reported as allocs_per_frame).
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "engine/action/Actions.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// 100 groups of 99 leaves under one scene: 10,000 nodes with mixed z, scale and rotation.
Scene* buildTree(std::vector<Node*>* leaves) {
    Scene* scene = Scene::create();
    for (int g = 0; g < 100; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 10), static_cast<float>(g * 7));
        group->setRotation(static_cast<float>(g));
        scene->addChild(group, g % 5 - 2);
        for (int i = 0; i < 99; ++i) {
            Node* leaf = Node::create();
            leaf->setContentSize(Size(20, 20));
            leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
            leaf->setPosition(static_cast<float>(i), static_cast<float>(i % 13));
            leaf->setScale(0.5f + static_cast<float>(i % 4) * 0.25f);
            leaf->setRotation(static_cast<float>(i * 3));
            group->addChild(leaf, i % 3 - 1);
            if (leaves) leaves->push_back(leaf);
        }
    }
    return scene;
}

void BM_VisitTree10k(benchmark::State& state) {
    RefPtr<Scene> scene(buildTree(nullptr));
    AutoreleasePool::instance().drain();
    scene->visit(nullptr, AffineTransform::identity());  // first visit sorts and caches
    for (auto _ : state) {
        scene->visit(nullptr, AffineTransform::identity());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = 10000;
}
BENCHMARK(BM_VisitTree10k)->Unit(benchmark::kMicrosecond);

// Every leaf moves each frame, so every local transform is rebuilt (sin/cos included).
void BM_VisitTree10kAllMoving(benchmark::State& state) {
    std::vector<Node*> leaves;
    RefPtr<Scene> scene(buildTree(&leaves));
    AutoreleasePool::instance().drain();
    float t = 0;
    for (auto _ : state) {
        t += 0.5f;
        for (Node* n : leaves) n->setRotation(t);
        scene->visit(nullptr, AffineTransform::identity());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VisitTree10kAllMoving)->Unit(benchmark::kMicrosecond);

class Spinner : public Node {
public:
    void update(float dt) override { setRotation(getRotation() + 90 * dt); }
};

// Whole frames of a running scene with 10,000 nodes, 100 per-frame updates, 100 timers and 100
// endless actions; no node is created or removed.
void BM_SteadyStateFrame(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->purge();
    NullRenderer renderer;
    d->setRenderer(&renderer);
    std::vector<Node*> leaves;
    Scene* scene = buildTree(&leaves);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    for (int i = 0; i < 100; ++i) {
        auto* s = createNode<Spinner>();
        layer->addChild(s);
        s->scheduleUpdate();
        s->schedule(
            "tick", [s](float) { s->setVisible(!s->isVisible()); }, 0.1f);
        leaves[static_cast<std::size_t>(i) * 97]->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(5, 0)), MoveBy::create(0.5f, Vec2(-5, 0)))));
    }
    d->runWithScene(scene);
    for (int i = 0; i < 120; ++i) d->mainLoop(1.0f / 60);  // warm up: sorts, pool and scheduler buffers
    long long before = benchalloc::count();
    long long frames = 0;
    for (auto _ : state) {
        d->mainLoop(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(benchalloc::count() - before) / static_cast<double>(frames) : 0;
    d->setRenderer(nullptr);
    d->purge();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SteadyStateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

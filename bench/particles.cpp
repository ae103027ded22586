// Ten particle systems of 500 living particles each: one frame of update plus draw.
//
// BM_ParticlesUpdateDraw measures our side (simulation and quad building) against a renderer that
// only receives the quads; BM_ParticlesSoftwareRenderer adds the headless SDL renderer, which also
// rasterises them in software.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"

namespace {

// Counts the quads and touches each one, so building them cannot be optimised away.
class SinkRenderer : public engine::NullRenderer {
public:
    void drawQuad(engine::Texture2D* t, engine::BlendMode b, const engine::Vertex c[4]) override {
        benchmark::DoNotOptimize(c[0].pos.x);
        // Passing the quad on keeps the base class's counts running; BM_ParticlesUpdateDraw reads
        // them once its loop has ended.
        NullRenderer::drawQuad(t, b, c);
    }
};

constexpr float kDt = 1.0f / 60;

// Ten endless systems filled to 500 particles, spread over the screen.
std::vector<engine::RefPtr<engine::ParticleSystem>> makeSystems(engine::Texture2D* texture) {
    engine::seedRandom(7);
    std::vector<engine::RefPtr<engine::ParticleSystem>> systems;
    for (int i = 0; i < 10; ++i) {
        engine::ParticleSystem* s = engine::ParticleSystem::createWithTotalParticles(500);
        // The two remainders cross the modes with the position types: systems 0 and 6 are Gravity
        // and Grouped, 3 and 9 Radius and Grouped, 2, 4 and 8 Gravity and Free, 1, 5 and 7 Radius
        // and Free.
        s->setEmitterMode(i % 2 ? engine::ParticleSystem::Mode::Radius
                                : engine::ParticleSystem::Mode::Gravity);
        s->setPositionType(i % 3 == 0 ? engine::ParticleSystem::PositionType::Grouped
                                      : engine::ParticleSystem::PositionType::Free);
        s->setPosition(100.0f + 80 * i, 384);
        s->setLife(2.0f);
        s->setLifeVar(0.5f);
        // 250 new particles a second, living 2 seconds on average, balance at the 500 the system
        // can hold, so it stays about full while it is measured.
        s->setEmissionRate(500 / 2.0f);
        s->setAngle(90);
        s->setAngleVar(40);
        s->setSpeed(120);
        s->setSpeedVar(30);
        s->setGravity({0, -60});
        s->setRadialAccel(5, 2);
        s->setTangentialAccel(10, 3);
        s->setStartRadius(120, 20);
        s->setEndRadius(0);
        s->setRotatePerSecond(90, 30);
        s->setStartSize(16, 4);
        s->setEndSize(4);
        s->setStartSpin(0, 90);
        s->setEndSpin(180);
        s->setStartColor({1, 0.8f, 0.2f, 1});
        s->setStartColorVar({0.1f, 0.1f, 0.1f, 0});
        s->setEndColor({1, 0.2f, 0, 0});
        s->setTexture(texture);
        s->setBlendMode(engine::BlendMode::Additive);
        s->resetSystem();
        // At least 200 steps are run, 3.3 simulated seconds and so longer than the 2.5 seconds a
        // particle can live; the ages are then mixed instead of all starting together. After that
        // it goes on until the system is full, and the check on f ends the loop if that never
        // happens.
        for (int f = 0; f < 200 || !s->isFull(); ++f) {
            s->update(kDt);
            if (f > 2000) break;
        }
        systems.emplace_back(s);
    }
    // The vector has taken its references by now, so emptying the pool leaves it as the owner that
    // keeps the systems alive.
    engine::AutoreleasePool::instance().drain();
    return systems;
}

// Updates and draws the systems directly, without a scene or the Director's loop, so that nothing
// else enters the measured time. The identity transform leaves them where makeSystems placed them.
void frame(std::vector<engine::RefPtr<engine::ParticleSystem>>& systems, engine::Renderer& renderer) {
    for (auto& s : systems) {
        s->update(kDt);
        s->visit(&renderer, engine::AffineTransform::identity());
    }
}

void BM_ParticlesUpdateDraw(benchmark::State& state) {
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createSolid(16, 16, 255, 255, 255));
    auto systems = makeSystems(texture.get());
    SinkRenderer renderer;
    for (auto _ : state) {
        renderer.beginFrame({});
        frame(systems, renderer);
        renderer.endFrame();
    }
    int living = 0;
    for (auto& s : systems) living += s->getParticleCount();
    state.counters["particles"] = living;
    // The total covers all frames since the renderer was made, hence the division. The iteration
    // count is final only after the loop.
    state.counters["quads/frame"] =
        static_cast<double>(renderer.totalCounts().quads) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticlesUpdateDraw)->Unit(benchmark::kMicrosecond);

void BM_ParticlesSoftwareRenderer(benchmark::State& state) {
    // The hint has to come before SDL_Init, which is where SDL picks its video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    // Frame and design size are equal, so the view scales by 1 and a design unit is one pixel.
    engine::Director::getInstance()->getView()->setFrameSize({1024, 768});
    engine::Director::getInstance()->getView()->setDesignResolutionSize(1024, 768,
                                                                        engine::ResolutionPolicy::ExactFit);
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createSolid(16, 16, 255, 255, 255));
    auto systems = makeSystems(texture.get());
    auto renderer = std::make_unique<engine::SdlRenderer>(1024, 768);
    for (auto _ : state) {
        renderer->beginFrame({0, 0, 0, 255});
        frame(systems, *renderer);
        renderer->endFrame();
    }
    state.counters["draw calls"] = renderer->drawCallsThisFrame();
    // Left to the end of the function, the locals would go in reverse order, the renderer before
    // the systems. Clearing by hand lets the systems go first.
    systems.clear();
    renderer.reset();
}
BENCHMARK(BM_ParticlesSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

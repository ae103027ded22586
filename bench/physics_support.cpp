// The physics support per frame: a tube of 30 bodies on revolute joints with a rope and a dragging
// mouse joint, stepped at 10 + 10 iterations and synced onto 30 sprites; its debug view (drawn
// every frame under the activity's background) on the null renderer and on the headless software
// renderer; and adding a shape of the shape cache to a body, as the design size leaves it and
// stretched.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/GB2ShapeCache.h"
#include "Classes/PhysicsWorld.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Node.h"

namespace {

// A chain hanging from a fixed point: 29 light links and a heavy last body, the nozzle, which the
// rope secures and the mouse joint pulls. The constructor builds it straight and starts the drag
// that frame() then moves.
struct Tube {
    Tube() {
        physics.create(b2Vec2(0, -15), 10, 10);
        b2World& world = *physics.world();
        const b2Vec2 top(943 / PTM_RATIO, 555 / PTM_RATIO);
        b2Body* previous = physics.groundBody();
        for (int k = 0; k < 30; ++k) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // Link k hangs from its joint k below the top, with its centre half a unit lower: link
            // 3 has its joint at 3 and its centre at 3.5. The last body has both at 29.
            def.position = top - b2Vec2(0, k < 29 ? 0.5f + k : 29);
            def.linearDamping = def.angularDamping = k < 29 ? 2.5f : 0.4f;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            // These are half sizes. A link is 0.85 by 1.4 and weighs 5.95 at density 5; the nozzle
            // is 3 by 6 and weighs 1800 at density 100, about 300 times as much.
            box.SetAsBox(k < 29 ? 0.425f : 1.5f, k < 29 ? 0.7f : 3);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = k < 29 ? 5 : 100;
            fixture.friction = 0.2f;
            fixture.filter.categoryBits = 2;
            // The mask leaves out category 2, the one these bodies have, so they never collide
            // with one another. They must not: links 1.4 tall set 1 apart overlap from the start.
            fixture.filter.maskBits = 0xFFFD;
            body->CreateFixture(&fixture);
            b2RevoluteJointDef joint;
            // Initialize turns the world anchor into local ones using where the bodies are now, so
            // the positions have to be set before it.
            joint.Initialize(previous, body, top - b2Vec2(0, float(k)));
            world.CreateJoint(&joint);
            engine::Node* sprite = engine::Node::create();
            // The reference held here keeps the node alive while the body points to it.
            sprites.emplace_back(sprite);
            setBodySprite(body, sprite);
            previous = nozzle = body;
        }
        // With no stiffness and a minimum length below the maximum, the distance joint acts as a
        // rope: slack until 29.01, then taut. The nozzle starts at 29, leaving 0.01 of play, and
        // the rope stops its weight from pulling the light chain apart.
        b2DistanceJointDef rope;
        rope.bodyA = physics.groundBody();
        rope.bodyB = nozzle;
        // A world point serves as the ground body's local anchor as long as that body sits
        // unrotated at the origin.
        rope.localAnchorA = top;
        rope.localAnchorB.SetZero();
        rope.minLength = 0;
        rope.length = rope.maxLength = 29.01f;
        world.CreateJoint(&rope);
        // The drag starts at the nozzle's own position, so there is no jerk at first. The force
        // limit grows with the mass, which lets the mouse joint move so heavy a body.
        physics.startDrag(physics.groundBody(), nozzle, nozzle->GetPosition(), 1000 * nozzle->GetMass(),
                          false);
    }
    // One frame with the finger moving round a circle.
    void frame(int i) {
        // The target is moved before the step so that the step already works towards it. It
        // circles (16, 10), 6 to each side and 4 up and down, once in about 126 frames.
        physics.moveDrag(b2Vec2(16 + 6 * std::cos(i * 0.05f), 10 + 4 * std::sin(i * 0.05f)));
        physics.step(1.0f / 60);
    }

    PhysicsWorld physics;
    std::vector<engine::RefPtr<engine::Node>> sprites;
    b2Body* nozzle = nullptr;
};

void BM_TubeStepAndSync(benchmark::State& state) {
    Tube tube;
    int i = 0;
    for (auto _ : state) tube.frame(i++);
}
BENCHMARK(BM_TubeStepAndSync)->Unit(benchmark::kMicrosecond);

// The same frames without the debug view: what the frame costs anyway (clear and finish).
void BM_EmptyFrame(benchmark::State& state) {
    engine::SdlRenderer renderer(1024, 768);
    for (auto _ : state) {
        renderer.beginFrame(engine::Color4B{0, 0, 0, 255});
        renderer.endFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_TubeDebugView(benchmark::State& state, bool software) {
    engine::setLogToStderr(false);
    Tube tube;
    // A second of motion first, so the view draws a bent tube rather than the straight one just
    // built. The timed loop does not step, so it draws the same pose each time.
    for (int i = 0; i < 60; ++i) tube.frame(i);
    engine::NullRenderer null;
    std::unique_ptr<engine::SdlRenderer> pixels;
    if (software) pixels = std::make_unique<engine::SdlRenderer>(1024, 768);
    // Only the chosen branch is evaluated, so the empty pointer is not dereferenced when the null
    // renderer is used.
    engine::Renderer& renderer = software ? static_cast<engine::Renderer&>(*pixels) : null;
    for (auto _ : state) {
        renderer.beginFrame(engine::Color4B{0, 0, 0, 255});
        tube.physics.drawDebug(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
}
BENCHMARK_CAPTURE(BM_TubeDebugView, null_renderer, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TubeDebugView, software_renderer, true)->Unit(benchmark::kMicrosecond);

// A shape of five polygons of 8 points and a circle.
void BM_AddFixturesToBody(benchmark::State& state, float designWidth) {
    engine::setLogToStderr(false);
    std::string polygons;
    for (int p = 0; p < 5; ++p) {
        polygons += "<array>";
        // Steps of 0.785, nearly an eighth of a turn, put the points counter-clockwise on a circle
        // of radius 40. Polygon 1 starts at {140,0}; centres 100 apart keep the polygons from
        // touching.
        for (int i = 0; i < 8; ++i)
            polygons += "<string>{" + std::to_string(p * 100 + 40 * std::cos(i * 0.785f)) + "," +
                        std::to_string(40 * std::sin(i * 0.785f)) + "}</string>";
        polygons += "</array>";
    }
    const std::string file =
        "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key>"
        "<real>32</real></dict><key>bodies</key><dict><key>block</key><dict><key>fixtures</key><array>"
        "<dict><key>density</key><real>1</real><key>fixture_type</key><string>POLYGON</string>"
        "<key>polygons</key><array>" +
        polygons +
        "</array></dict><dict><key>density</key><real>1</real><key>fixture_type</key><string>CIRCLE</string>"
        "<key>circle</key><dict><key>radius</key><real>20</real><key>position</key><string>{0,0}</string>"
        "</dict></dict></array></dict></dict></dict></plist>";
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->addShapesWithDictionary(engine::plist::parse(file));
    // A width of 1280 stretches shapes by 1.25 across and not at all in height; 1024 leaves them
    // as they are.
    engine::Director::getInstance()->getView()->setDesignResolutionSize(designWidth, 768,
                                                                        engine::ResolutionPolicy::ExactFit);
    b2World world(b2Vec2(0, -10));
    for (auto _ : state) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&def);
        cache->addFixturesToBody(body, "block");
        // Destroying the body frees its fixtures too, so the world is empty again and an iteration
        // costs the same however many went before. Creating and destroying it are part of the
        // measured time.
        world.DestroyBody(body);
    }
    // The view and the shape cache are shared by the whole process, so both are put back for the
    // benchmark that runs next.
    engine::Director::getInstance()->getView()->setDesignResolutionSize(1024, 768,
                                                                        engine::ResolutionPolicy::ExactFit);
    cache->reset();
}
BENCHMARK_CAPTURE(BM_AddFixturesToBody, unscaled, 1024.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AddFixturesToBody, stretched, 1280.0f)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

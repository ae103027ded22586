// Shape files from arbitrary bytes: loading, adding every shape to bodies at two screen scales,
// stepping and drawing the world must never crash, hang, leak or reach one of Box2D's asserts, and
// every polygon handed to Box2D is convex with 3 to 8 points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

// The loader is game code; it is compiled in here so that the target needs only the engine and Box2D.
#include "Classes/GB2ShapeCache.cpp"
#include "Classes/GB2ShapePolygon.cpp"
#include "Classes/GLES-Render.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    engine::PlistValue file =
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->addShapesWithDictionary(file);

    b2World world(b2Vec2(0, -10));
    b2BodyDef groundDef;
    groundDef.position.Set(0, -20);
    b2PolygonShape ground;
    ground.SetAsBox(100, 1);
    world.CreateBody(&groundDef)->CreateFixture(&ground, 0);

    engine::View* view = engine::Director::getInstance()->getView();
    int placed = 0;
    for (const auto& [name, body] : child(file, "bodies").dict()) {
        if (placed >= 16) break;
        for (float width : {1024.0f, 1280.0f}) {
            view->setDesignResolutionSize(width, 720 + (width == 1024) * 48,
                                          engine::ResolutionPolicy::ExactFit);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(float(placed) * 3, 0);
            b2Body* b = world.CreateBody(&def);
            cache->addFixturesToBody(b, name);
            ++placed;
        }
    }
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_polygon) continue;
            auto* polygon = static_cast<b2PolygonShape*>(f->GetShape());
            if (polygon->m_count < 3 || polygon->m_count > b2_maxPolygonVertices || !polygon->Validate())
                std::abort();
        }
    }
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60, 8, 3);
    engine::NullRenderer renderer;
    GLESDebugDraw draw(32);
    draw.SetFlags(GLESDebugDraw::kAllFlags);
    draw.setTarget(&renderer, engine::AffineTransform::identity());
    world.SetDebugDraw(&draw);
    world.DebugDraw();
    world.SetDebugDraw(nullptr);
    cache->reset();
    return 0;
}

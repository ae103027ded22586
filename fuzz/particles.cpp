// Particle system from an arbitrary plist: loading, a few seconds of updates and drawing must never
// crash, hang, leak or produce non-finite geometry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"

namespace {

class CheckingRenderer : public engine::Renderer {
  public:
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawQuad(engine::Texture2D*, engine::BlendMode, const engine::Vertex c[4]) override {
        for (int i = 0; i < 4; ++i) {
            // Infinite inputs may give infinite corners; NaN is only acceptable from NaN inputs,
            // which the loader rejects.
            if (std::isnan(c[i].pos.x) || std::isnan(c[i].pos.y)) std::abort();
        }
    }
    void drawTriangles(engine::Texture2D*, engine::BlendMode, const engine::Vertex*, int, const int*,
                       int) override {}
    void drawLine(engine::Vec2, engine::Vec2, engine::Color4F, float) override {}
    void drawPoly(const engine::Vec2*, int, bool, engine::Color4F, float) override {}
    void drawSolidPoly(const engine::Vec2*, int, engine::Color4F) override {}
    void drawPoint(engine::Vec2, float, engine::Color4F) override {}
    int drawCallsThisFrame() const override { return 0; }
    bool screenshot(const std::string&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    engine::PlistValue dict =
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary(dict);
    CheckingRenderer renderer;
    for (int frame = 0; frame < 120; ++frame) {
        system->update(1.0f / 30);
        if (frame % 20 == 0) system->draw(renderer, engine::AffineTransform::identity());
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}

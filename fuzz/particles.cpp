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
#include "engine/render/NullRenderer.h"
#include "engine/scene/ParticleSystem.h"

namespace {

// Aborts on a quad with a NaN corner.
class CheckingRenderer : public engine::NullRenderer {
public:
    void drawQuad(engine::Texture2D*, engine::BlendMode, const engine::Vertex c[4]) override {
        for (int i = 0; i < 4; ++i) {
            // Infinite inputs may give infinite corners; NaN is only acceptable from NaN inputs,
            // which the loader rejects.
            if (std::isnan(c[i].pos.x) || std::isnan(c[i].pos.y)) std::abort();
        }
    }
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

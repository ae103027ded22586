// Feeds arbitrary bytes to the text atlas reader and binds every region it accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

using namespace engine::skeleton;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::setLogToStderr(false);
    const Atlas atlas =
        Atlas::parse(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz.atlas");
    for (const AtlasRegion& region : atlas.regions()) {
        // at() throws when a region's page index lies outside the page list, and nothing here
        // catches it, so such a region ends the run as a crash.
        const AtlasPage& page = atlas.pages().at(region.page);
        RegionAttachment at;
        // The size is fixed, so only region and page values come from the input.
        at.width = 10, at.height = 10;
        at.bindRegion(region, static_cast<float>(page.width), static_cast<float>(page.height));
        (void)atlas.findRegion(region.name);
    }
    return 0;
}

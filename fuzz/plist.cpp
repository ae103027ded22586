// Property-list reader on arbitrary bytes: must never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    engine::PlistValue value =
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    // Walk the lenient readers over the top level as the particle loader does.
    for (const auto& [key, child] : value.dict()) {
        (void)child.asDouble();
        (void)child.asInt();
        (void)child.asBool();
        (void)child.asString();
    }
    return 0;
}

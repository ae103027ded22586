// Settings-file reader on arbitrary bytes: never crashes, and whatever it accepts is written back
// to a text that reads as the very same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SettingValues values;
    if (!engine::parseSettings(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    const std::string text = engine::formatSettings(values);
    engine::SettingValues again;
    if (!engine::parseSettings(text, again) || again != values || engine::formatSettings(again) != text)
        std::abort();
    return 0;
}

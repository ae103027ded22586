// libFuzzer target: the text BMFont parser and the layout of a parsed font.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto font = engine::parseBMFont(text);
    if (!font) return 0;
    // Lay out a slice of the input itself, so the text exercises the same glyph ids and kernings.
    std::string_view sample = text.substr(0, 64);
    engine::layoutBMFont(*font, sample, 0, engine::TextAlignment::Left);
    engine::layoutBMFont(*font, sample, 40, engine::TextAlignment::Center);
    engine::layoutBMFont(*font, "1 22 333\n4444", 30, engine::TextAlignment::Right);
    return 0;
}

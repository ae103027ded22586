// Base64 (standard alphabet) decoding and encoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes base64 text; whitespace is skipped and padding is optional. nullopt on any other
// character or a dangling single symbol.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

// Encodes bytes as padded base64 without line breaks.
std::string base64Encode(const uint8_t* data, size_t size);

}  // namespace engine

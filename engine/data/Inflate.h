// Decompression of gzip and zlib streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Inflates a gzip- or zlib-wrapped deflate stream (the header tells which). nullopt when the data
// is damaged, incomplete, or would inflate beyond maxOutput bytes.
std::optional<std::vector<uint8_t>> inflateData(const uint8_t* data, size_t size,
                                                size_t maxOutput = 64u * 1024u * 1024u);

}  // namespace engine

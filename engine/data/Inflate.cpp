/*
 * Unpacks a gzip or zlib stream in 16 KB steps, returning bytes only if the stream reaches its
 * proper end; corrupt, truncated or oversized input yields nullopt.
 */
#include "engine/data/Inflate.h"

#include <zlib.h>

namespace engine {

std::optional<std::vector<uint8_t>> inflateData(const uint8_t* data, size_t size, size_t maxOutput) {
    if (!data || size == 0) return std::nullopt;
    z_stream stream{};
    // 15 window bits + 32: accept either a gzip or a zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buffer[16384];
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = sizeof buffer - stream.avail_out;
        // Checked before appending, so out never grows beyond maxOutput; a result of exactly that
        // size is accepted.
        if (out.size() + produced > maxOutput) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), buffer, buffer + produced);
        // With no input left and nothing produced, further calls cannot advance, so the loop ends
        // as a failure.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_BUF_ERROR;  // truncated
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace engine

/*
 * Decodes pictures into RGBA32 surfaces and writes surfaces out as PNG. Atlas pages are read whole
 * into memory, checked against the size the caller expects and unpacked by zstd; decodeAtlasPage()
 * makes a surface and lets decodeAtlasPageInto() fill it. The PNG writer builds the complete file
 * in a string, with zlib doing the packing and the checksums, and touches the disk last. The
 * functions share no state, and a failure leaves its reason in error.
 */
#include "engine/render/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// An empty file still counts as read; decodeAtlasPageInto() then turns it down, because no bytes
// declare no page size.
bool readWhole(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// PNG stores its numbers with the highest byte first whatever the machine's own order: 258 goes
// out as 0, 0, 1, 2.
void putBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the type and the data: the 13 bytes
// of IHDR give a length of 13 and a checksum over 17 bytes.
void putChunk(std::string& out, const char type[4], const std::string& data) {
    putBigEndian(out, uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    putBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

SDL_Surface* decodePictureFile(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // A surface already in the wanted layout is handed on as it is. Otherwise the loaded one is
    // freed whether or not the conversion works, so the caller has one surface to own or none.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = std::string("cannot convert the picture: ") + SDL_GetError();
    return rgba;
}

bool decodeAtlasPageInto(const std::string& path, int width, int height, void* pixels, int pitch,
                         std::string& error) {
    std::vector<char> packed;
    if (!readWhole(path, packed)) {
        error = "cannot read the file";
        return false;
    }
    const size_t row = size_t(width) * 4, expected = row * size_t(height);
    // The signs are tested first, so a negative size never gets as far as the comparisons with
    // row. The frame must declare exactly the expected bytes (1024x512 needs 2097152); zstd's
    // values for an unknown size or a bad header are huge and match no page, so such files fail
    // before a pixel is written.
    if (width <= 0 || height <= 0 || pitch < int(row) ||
        ZSTD_getFrameContentSize(packed.data(), packed.size()) != expected) {
        error = "not a page of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return false;
    }
    if (pitch == int(row)) {
        // Rows follow each other: the page's bytes are the pixels as they stand.
        const size_t got = ZSTD_decompress(pixels, expected, packed.data(), packed.size());
        if (ZSTD_isError(got) || got != expected) {
            error = ZSTD_isError(got) ? ZSTD_getErrorName(got) : "damaged page";
            return false;
        }
        return true;
    }
    // With padding between the rows the page is unpacked tightly first and then copied row by row.
    // The padding bytes stay as they were, and a damaged page leaves the caller's pixels untouched
    // on this path.
    std::vector<uint8_t> rows(expected);
    const size_t got = ZSTD_decompress(rows.data(), expected, packed.data(), packed.size());
    if (ZSTD_isError(got) || got != expected) {
        error = ZSTD_isError(got) ? ZSTD_getErrorName(got) : "damaged page";
        return false;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch), &rows[size_t(y) * row], row);
    return true;
}

SDL_Surface* decodeAtlasPage(const std::string& path, int width, int height, std::string& error) {
    // Tested here as well, so that no surface is made for a size that cannot hold a page.
    if (width <= 0 || height <= 0) {
        error = "not a page of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    // The half-written pixels of a failed decode go with the surface; the caller sees only null
    // and the reason.
    if (!decodeAtlasPageInto(path, width, height, surface->pixels, surface->pitch, error)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool writeRgbPng(const SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface || surface->format->BytesPerPixel != 4) {
        error = "not a 32-bit picture";
        return false;
    }
    const int w = surface->w, h = surface->h;
    const SDL_PixelFormat* f = surface->format;
    const bool eightBitChannels = f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
    // Each row: filter byte 1 (each byte minus the one a pixel to its left), then R, G, B.
    std::vector<uint8_t> rows(size_t(h) * (size_t(w) * 3 + 1));
    uint8_t* out = rows.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            size_t(y) * size_t(surface->pitch));
        *out++ = 1;
        // Nothing lies left of the first pixel, so it is stored whole. Differences wrap at 256: 4
        // after 250 is stored as 10, and a reader adding 10 to 250 gets back to 4.
        uint8_t left[3] = {0, 0, 0};
        for (int x = 0; x < w; ++x) {
            uint8_t rgb[3];
            if (eightBitChannels) {
                rgb[0] = uint8_t(row[x] >> f->Rshift), rgb[1] = uint8_t(row[x] >> f->Gshift);
                rgb[2] = uint8_t(row[x] >> f->Bshift);
            } else {
                SDL_GetRGB(row[x], f, &rgb[0], &rgb[1], &rgb[2]);
            }
            for (int c = 0; c < 3; ++c) {
                *out++ = uint8_t(rgb[c] - left[c]);
                left[c] = rgb[c];
            }
        }
    }
    // packedSize goes in as the room available (zlib's worst case) and comes out as the bytes
    // used, hence the resize afterwards.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), uLong(rows.size()),
                  Z_BEST_SPEED) != Z_OK) {
        error = "cannot compress the picture";
        return false;
    }
    packed.resize(packedSize);
    // The length is spelled out here and for the header bytes below, whose zeros would otherwise
    // end the string early.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, uint32_t(w));
    putBigEndian(header, uint32_t(h));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    // Opened only once the picture is packed, so a failed compression leaves an existing file
    // alone. A failed open makes the write fail too, and one test covers both.
    std::ofstream file(path, std::ios::binary);
    file.write(png.data(), std::streamsize(png.size()));
    if (!file) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace engine

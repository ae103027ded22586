// Reading and writing picture files. Every function here is safe on any thread and logs nothing:
// errors come back as text for the caller to log.
//
// Atlas pages are stored as their raw RGBA pixels (top row first, 4 bytes a pixel in the order
// R, G, B, A, not premultiplied) compressed as one zstd frame; the atlas table gives their size.
// They decode many times faster than PNG.
#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Decodes a picture file of any format SDL_image reads into a new RGBA32 surface (caller owns);
// null with the reason in error when it cannot.
SDL_Surface* decodePictureFile(const std::string& path, std::string& error);

// Decodes an atlas page of width x height pixels into a new RGBA32 surface (caller owns); null
// with the reason in error when the file is missing, damaged or of another size.
SDL_Surface* decodeAtlasPage(const std::string& path, int width, int height, std::string& error);
// The same into pixels the caller provides (RGBA32 rows, pitch bytes apart); false with the reason
// in error (the pixels may then be partly written).
bool decodeAtlasPageInto(const std::string& path, int width, int height, void* pixels, int pitch,
                         std::string& error);

// Writes surface (any 32-bit format) as an 8-bit RGB PNG, alpha left out, at the fastest
// compression; false with the reason in error when it cannot.
bool writeRgbPng(const SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine

// A picture held in memory and uploaded to each SDL renderer that draws it.
//
// The decoded pixels (an SDL_Surface) are kept, and the SDL_Texture for a renderer is created the
// first time that renderer draws the texture, so pictures can be loaded before any renderer exists
// and survive the renderer being replaced. Texture coordinates run 0..1 from the picture's top-left
// corner. Pixel size and content size are equal (one design unit per pixel).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture2D : public Ref {
public:
    // Decodes a picture file (full path); null when it cannot, with a log line, or with the reason
    // stored in *error instead when error is given. Autoreleased.
    static Texture2D* createWithFile(const std::string& path, std::string* error = nullptr);
    // Takes ownership of surface (converted to 32-bit RGBA); null surface gives null. Autoreleased.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // A w x h texture of one colour (the placeholder, tests). Autoreleased.
    static Texture2D* createSolid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    ~Texture2D() override;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Size in design units (equal to the pixel size).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The decoded pixels (owned by the texture; RGBA32).
    SDL_Surface* surface() const { return surface_; }

    // The SDL texture of this picture for renderer (created on first use; owned by the texture,
    // destroyed with it or with the renderer). rendererSerial tells renderers apart over time.
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint64_t rendererSerial);
    // Destroys every SDL texture made for the renderer with this serial (called by a renderer
    // just before it goes away).
    static void releaseRendererTextures(uint64_t rendererSerial);

private:
    explicit Texture2D(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    SDL_Texture* sdlTexture_ = nullptr;
    uint64_t sdlTextureSerial_ = 0;
};

}  // namespace engine

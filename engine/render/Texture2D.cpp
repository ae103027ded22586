#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::unordered_set<Texture2D*>& liveTextures() {
    static std::unordered_set<Texture2D*> live;
    return live;
}
}  // namespace

Texture2D::Texture2D(SDL_Surface* surface) : surface_(surface) {
    width_ = surface->w;
    height_ = surface->h;
    liveTextures().insert(this);
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    SDL_FreeSurface(surface_);
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            log("Texture2D: cannot convert picture: %s", SDL_GetError());
            return nullptr;
        }
    }
    auto* texture = new Texture2D(rgba);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& path, std::string* error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        if (error)
            *error = IMG_GetError();
        else
            log("Texture2D: cannot decode \"%s\": %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    return createWithSurface(surface);
}

Texture2D* Texture2D::createSolid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    return createWithSurface(surface);
}

SDL_Texture* Texture2D::textureFor(SDL_Renderer* renderer, uint64_t rendererSerial) {
    // A failed upload is not retried for the same renderer (one log line, not one per frame).
    if (sdlTextureSerial_ == rendererSerial) return sdlTexture_;
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    sdlTextureSerial_ = rendererSerial;
    if (!sdlTexture_)
        log("Texture2D: cannot upload a %dx%d picture: %s", width_, height_, SDL_GetError());
    else
        SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeLinear);  // scaled sprites stay smooth
    return sdlTexture_;
}

void Texture2D::releaseRendererTextures(uint64_t rendererSerial) {
    for (Texture2D* texture : liveTextures()) {
        if (texture->sdlTexture_ && texture->sdlTextureSerial_ == rendererSerial) {
            SDL_DestroyTexture(texture->sdlTexture_);
            texture->sdlTexture_ = nullptr;
            texture->sdlTextureSerial_ = 0;
        }
    }
}

}  // namespace engine

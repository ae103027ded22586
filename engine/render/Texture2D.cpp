#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>

#include <unordered_set>

#include "engine/base/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/platform/WorkerPool.h"
#include "engine/render/PictureFile.h"

namespace engine {

// What a worker's decode hands over (read once its task is done).
struct DecodedPixels {
    SDL_Surface* surface = nullptr;
    std::string error;
    ~DecodedPixels() {
        if (surface) SDL_FreeSurface(surface);
    }
};

namespace {

std::unordered_set<Texture2D*>& liveTextures() {
    static std::unordered_set<Texture2D*> live;
    return live;
}

SDL_Surface* solidSurface(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    return surface;
}

}  // namespace

Texture2D::Texture2D(Kind kind, int width, int height) : kind_(kind), width_(width), height_(height) {
    frame_ = Rect(0, 0, float(width), float(height));
    liveTextures().insert(this);
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    if (surface_) SDL_FreeSurface(surface_);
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
    auto* texture = new Texture2D(Kind::Pixels, rgba->w, rgba->h);
    texture->surface_ = rgba;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& path, std::string* error) {
    std::string reason;
    SDL_Surface* surface = decodePictureFile(path, reason);
    if (!surface) {
        if (error)
            *error = reason;
        else
            log("Texture2D: cannot decode \"%s\": %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(Kind::File, surface->w, surface->h);
    texture->surface_ = surface;
    texture->path_ = path;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createSolid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return createWithSurface(solidSurface(w, h, r, g, b, a));
}

Texture2D* Texture2D::createAtlasPage(const std::string& path, int width, int height) {
    auto* page = new Texture2D(Kind::Page, width, height);
    page->path_ = path;
    page->decoded_ = std::make_shared<DecodedPixels>();
    page->decode_ = WorkerPool::instance().submit([out = page->decoded_, path, width, height] {
        out->surface = decodeAtlasPage(path, width, height, out->error);
    });
    page->autorelease();
    return page;
}

Texture2D* Texture2D::createFrame(Texture2D* page, const Rect& frame) {
    ENGINE_ASSERT(page && !page->isFrame(), "a frame is cut from a page");
    if (!page || page->isFrame()) return nullptr;
    auto* texture = new Texture2D(Kind::Frame, int(frame.size.width), int(frame.size.height));
    texture->page_ = page;
    texture->frame_ = frame;
    texture->autorelease();
    return texture;
}

bool Texture2D::isReady() {
    if (page_) return page_->isReady();
    if (decode_ && decode_->done()) takeDecoded();
    return !decode_;
}

bool Texture2D::hasDrawableFor(uint64_t rendererSerial) const {
    if (page_) return page_->hasDrawableFor(rendererSerial);
    return sdlTexture_ && sdlTextureSerial_ == rendererSerial;
}

void Texture2D::takeDecoded() {
    if (decoded_->surface) {
        surface_ = decoded_->surface;
        decoded_->surface = nullptr;
    } else {
        log("Texture2D: cannot decode the atlas page \"%s\" (%s), drawing it magenta", path_.c_str(),
            decoded_->error.c_str());
        surface_ = solidSurface(width_, height_, 255, 0, 255, 255);
    }
    decode_.reset();
    decoded_.reset();
}

void Texture2D::ensurePixels() {
    if (surface_) return;
    if (decode_) {
        if (!decode_->done()) {
            StatsTimer timer(&FrameStats::pictureWaitSeconds);
            ++frameStats().pictureWaits;
            decode_->wait();
        }
        takeDecoded();
        return;
    }
    if (kind_ != Kind::File && kind_ != Kind::Page) return;
    // Drawn before by a renderer that has gone: read the file again.
    StatsTimer timer(&FrameStats::pictureDecodeSeconds);
    ++frameStats().picturesDecoded;
    std::string error;
    surface_ = kind_ == Kind::Page ? decodeAtlasPage(path_, width_, height_, error)
                                   : decodePictureFile(path_, error);
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        error = "its size changed";
    }
    if (!surface_) {
        log("Texture2D: cannot read \"%s\" again (%s), drawing it magenta", path_.c_str(), error.c_str());
        surface_ = solidSurface(width_, height_, 255, 0, 255, 255);
    }
}

SDL_Texture* Texture2D::textureFor(SDL_Renderer* renderer, uint64_t rendererSerial) {
    if (page_) return page_->textureFor(renderer, rendererSerial);
    // A failed upload is not retried for the same renderer (one log line, not one per frame).
    if (sdlTextureSerial_ == rendererSerial) return sdlTexture_;
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = nullptr;
    sdlTextureSerial_ = rendererSerial;
    ensurePixels();
    if (!surface_) return nullptr;
    {
        StatsTimer timer(&FrameStats::uploadSeconds);
        ++frameStats().texturesUploaded;
        sdlTexture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    }
    if (!sdlTexture_) {
        log("Texture2D: cannot upload a %dx%d picture: %s", width_, height_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeLinear);  // scaled sprites stay smooth
    if (kind_ == Kind::File || kind_ == Kind::Page) {
        // The drawable copy is all a renderer needs; the file gives the pixels again if asked.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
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

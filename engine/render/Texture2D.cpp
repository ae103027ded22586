/*
 * Gives pictures their pixels and turns those into one SDL texture at a time, tagged with the
 * serial of the renderer it was made for. A draw enters through textureFor(), which passes a frame
 * on to its page, finishes a page's decode, and then returns the existing texture or uploads a new
 * one. Pages decode on a worker, either into a surface or straight into a locked streaming
 * texture, and the game thread collects the result. A registry of live textures lets a departing
 * renderer take its SDL textures with it.
 */
#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/base/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/platform/WorkerPool.h"
#include "engine/render/PictureFile.h"

namespace engine {

// What a worker's decode hands over (read once its task is done): pixels of its own, or, when it
// decoded into a locked SDL texture (into), whether that worked.
struct DecodedPixels {
    SDL_Surface* surface = nullptr;
    void* into = nullptr;
    int pitch = 0;
    bool filled = false;
    std::string error;
    // Frees a surface nobody collected, as after an abandoned decode; takeDecoded() nulls the
    // pointer when it takes ownership, so the pixels are not freed twice.
    ~DecodedPixels() {
        if (surface) SDL_FreeSurface(surface);
    }
};

namespace {

// Holds plain pointers that keep nothing alive: the constructor adds each texture and the
// destructor removes it, so releaseRendererTextures() meets only existing ones.
std::unordered_set<Texture2D*>& liveTextures() {
    static std::unordered_set<Texture2D*> live;
    return live;
}

struct DirectRenderer {
    SDL_Renderer* renderer = nullptr;
    uint64_t serial = 0;
};

DirectRenderer& directRenderer() {
    static DirectRenderer direct;
    return direct;
}

SDL_Surface* solidSurface(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    return surface;
}

// Writes bytes in R, G, B, A order, which is how RGBA32 lies in memory on any byte order. Rows are
// stepped by pitch because a locked texture's rows may be longer than 4 * w bytes.
void fillMagenta(void* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch);
        for (int x = 0; x < w; ++x) std::memcpy(row + 4 * x, "\xff\x00\xff\xff", 4);
    }
}

}  // namespace

Texture2D::Texture2D(Kind kind, int width, int height) : kind_(kind), width_(width), height_(height) {
    frame_ = Rect(0, 0, float(width), float(height));
    liveTextures().insert(this);
}

// The decode is stopped first because the worker may hold a pointer into sdlTexture_'s locked
// memory.
Texture2D::~Texture2D() {
    abandonDecode();
    liveTextures().erase(this);
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture2D::setDirectRenderer(SDL_Renderer* renderer, uint64_t rendererSerial) {
    // A null renderer always goes with serial 0, so "no direct renderer" has a single form.
    directRenderer() = DirectRenderer{renderer, renderer ? rendererSerial : 0};
}

// The caller's surface is given up in every case: it is either kept as it is or freed after
// conversion, even when the conversion fails. The caller must not free it afterwards.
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
    // Set before startDecode(), which copies the path into the worker's task.
    page->path_ = path;
    // Beside a software renderer the decode waits for the texture it goes into: making one is
    // a page-sized allocation the game thread pays for, so the cache spreads them over frames.
    if (directRenderer().renderer)
        page->awaitingDecode_ = true;
    else
        page->startDecode();
    page->autorelease();
    return page;
}

bool Texture2D::startAwaitedDecode() {
    if (!awaitingDecode_) return false;
    startDecode();
    return true;
}

// The task captures the shared result and copies of the path and size, never this object, so a
// surface decode touches nothing the texture owns. decoded_ and decode_ are set here together and
// cleared together, which lets the other methods test one and use the other.
void Texture2D::startDecode() {
    awaitingDecode_ = false;
    auto out = std::make_shared<DecodedPixels>();
    if (const DirectRenderer direct = directRenderer(); direct.renderer) {
        StatsTimer timer(&FrameStats::uploadSeconds);
        ++frameStats().texturesUploaded;
        // Streaming access is what allows SDL_LockTexture(). The texture stays locked until
        // takeDecoded() or abandonDecode() unlocks it, and it must not be drawn before that.
        sdlTexture_ = SDL_CreateTexture(direct.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        width_, height_);
        if (sdlTexture_ && SDL_LockTexture(sdlTexture_, nullptr, &out->into, &out->pitch) == 0) {
            // Recording the serial now lets textureFor() find this texture current once the decode
            // is taken, and so skip the upload.
            sdlTextureSerial_ = direct.serial;
            SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeLinear);
        } else if (sdlTexture_) {
            // Without locked memory to write into, the page falls back to a surface decode, and
            // its texture is made at the first draw.
            SDL_DestroyTexture(sdlTexture_);
            sdlTexture_ = nullptr;
        }
    }
    decoded_ = out;
    decode_ = WorkerPool::instance().submit([out, path = path_, width = width_, height = height_] {
        if (out->into)
            out->filled = decodeAtlasPageInto(path, width, height, out->into, out->pitch, out->error);
        else
            out->surface = decodeAtlasPage(path, width, height, out->error);
    });
}

Texture2D* Texture2D::createFrame(Texture2D* page, const Rect& frame, Ref* owner) {
    ENGINE_ASSERT(page && !page->isFrame(), "a frame is cut from a page");
    // Refusing a frame of a frame keeps delegation to page_ one step deep and frame_ in the page's
    // own pixels.
    if (!page || page->isFrame()) return nullptr;
    auto* texture = new Texture2D(Kind::Frame, int(frame.size.width), int(frame.size.height));
    texture->page_ = page;
    texture->owner_ = owner;
    // Replaces the rectangle at 0, 0 from the constructor. The size above is cut to whole pixels,
    // so a frame 10.7 wide reports 10, while frame_ keeps the 10.7.
    texture->frame_ = frame;
    texture->autorelease();
    return texture;
}

// Polling does not start a waiting page's decode, so such a page stays not ready until
// startAwaitedDecode() or a draw starts it. A finished decode is collected here, which may log a
// failure.
bool Texture2D::isReady() {
    if (page_) return page_->isReady();
    if (awaitingDecode_) return false;
    if (decode_ && decode_->done()) takeDecoded();
    return !decode_;
}

bool Texture2D::hasDrawableFor(uint64_t rendererSerial) const {
    if (page_) return page_->hasDrawableFor(rendererSerial);
    return sdlTexture_ && sdlTextureSerial_ == rendererSerial;
}

// Call only once the task is done, since the worker writes these fields without a lock. It leaves
// either an unlocked, filled SDL texture or pixels in surface_ for textureFor() to upload.
void Texture2D::takeDecoded() {
    DecodedPixels& out = *decoded_;
    if (out.into) {
        if (!out.filled) {
            log("Texture2D: cannot decode the atlas page \"%s\" (%s), drawing it magenta", path_.c_str(),
                out.error.c_str());
            // The locked memory has no dependable contents after a failed decode, so every pixel
            // is overwritten before unlocking.
            fillMagenta(out.into, out.pitch, width_, height_);
        }
        SDL_UnlockTexture(sdlTexture_);
    } else if (out.surface) {
        surface_ = out.surface;
        out.surface = nullptr;
    } else {
        log("Texture2D: cannot decode the atlas page \"%s\" (%s), drawing it magenta", path_.c_str(),
            out.error.c_str());
        surface_ = solidSurface(width_, height_, 255, 0, 255, 255);
    }
    // Cleared last because out refers to the object that decoded_ holds.
    decode_.reset();
    decoded_.reset();
}

// A page still waiting is started here and then waited for, so a draw never finds it without a
// result. Only a wait that really blocks is counted in the statistics.
void Texture2D::finishDecode() {
    startAwaitedDecode();
    if (!decode_) return;
    if (!decode_->done()) {
        StatsTimer timer(&FrameStats::pictureWaitSeconds);
        ++frameStats().pictureWaits;
        decode_->wait();
    }
    takeDecoded();
}

void Texture2D::abandonDecode() {
    if (!decode_) return;
    // A worker may be writing into the locked texture: it must be done before the texture goes.
    decode_->cancel();
    // A decode into a surface has no lock to release; its pixels go with the last holder of the
    // shared result.
    if (decoded_->into && sdlTexture_) SDL_UnlockTexture(sdlTexture_);
    decode_.reset();
    decoded_.reset();
}

// Decodes on the calling thread, unlike a page's first decode. Pictures made from pixels are left
// alone, as no file could restore them.
void Texture2D::ensurePixels() {
    if (surface_ || (kind_ != Kind::File && kind_ != Kind::Page)) return;
    // Drawn before by a renderer that has gone: read the file again.
    StatsTimer timer(&FrameStats::pictureDecodeSeconds);
    ++frameStats().picturesDecoded;
    std::string error;
    surface_ = kind_ == Kind::Page ? decodeAtlasPage(path_, width_, height_, error)
                                   : decodePictureFile(path_, error);
    // The upload copies width_ x height_ pixels, so a smaller surface would be read past its end;
    // a file that changed size is therefore treated as unreadable.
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

void Texture2D::updatePixels(const Rect& region) {
    if (kind_ != Kind::Pixels || !surface_) return;
    // Rounds outwards so partly covered pixels count: a region from x 1.2 to 3.5 gives x0 = 1 and
    // x1 = 4, the end being exclusive. Regions wholly outside the picture come out empty and are
    // dropped.
    const int x0 = std::max(0, int(std::floor(region.getMinX()))),
              y0 = std::max(0, int(std::floor(region.getMinY())));
    const int x1 = std::min(width_, int(std::ceil(region.getMaxX()))),
              y1 = std::min(height_, int(std::ceil(region.getMaxY())));
    if (x0 >= x1 || y0 >= y1) return;
    if (dirty_.x0 >= dirty_.x1) {
        dirty_ = {x0, y0, x1, y1};
    } else {
        // Keeps one rectangle around all changes rather than a list: 2,2 to 4,4 joined with 8,8 to
        // 10,10 becomes 2,2 to 10,10, so 64 pixels are copied for 8 changed.
        dirty_ = {std::min(dirty_.x0, x0), std::min(dirty_.y0, y0), std::max(dirty_.x1, x1),
                  std::max(dirty_.y1, y1)};
    }
}

void Texture2D::uploadDirty() {
    if (dirty_.x0 >= dirty_.x1) return;
    const SDL_Rect region{dirty_.x0, dirty_.y0, dirty_.x1 - dirty_.x0, dirty_.y1 - dirty_.y0};
    dirty_ = {};
    if (!sdlTexture_ || !surface_) return;
    StatsTimer timer(&FrameStats::uploadSeconds);
    // Address of the region's first pixel at 4 bytes each: with a pitch of 40, x = 3 and y = 2
    // give 2 * 40 + 3 * 4 = 92. The full pitch is passed on so that SDL steps whole picture rows.
    const auto* from = static_cast<const uint8_t*>(surface_->pixels) +
                       size_t(region.y) * size_t(surface_->pitch) + size_t(region.x) * 4;
    if (SDL_UpdateTexture(sdlTexture_, &region, from, surface_->pitch) != 0)
        log("Texture2D: cannot update a %dx%d region of a picture: %s", region.w, region.h, SDL_GetError());
}

// Only one SDL texture is kept, so two renderers drawing the same picture in turn would remake it
// at each switch. Serial 0 means "none yet" and must not be passed for a real renderer.
SDL_Texture* Texture2D::textureFor(SDL_Renderer* renderer, uint64_t rendererSerial) {
    if (page_) return page_->textureFor(renderer, rendererSerial);
    finishDecode();
    // A failed upload is not retried for the same renderer (one log line, not one per frame).
    if (sdlTextureSerial_ == rendererSerial) {
        uploadDirty();
        return sdlTexture_;
    }
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = nullptr;
    sdlTextureSerial_ = rendererSerial;
    dirty_ = {};  // the whole picture goes up now
    ensurePixels();
    if (!surface_) return nullptr;
    {
        StatsTimer timer(&FrameStats::uploadSeconds);
        ++frameStats().texturesUploaded;
        sdlTexture_ =
            SDL_CreateTexture(renderer, surface_->format->format, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (sdlTexture_ && SDL_UpdateTexture(sdlTexture_, nullptr, surface_->pixels, surface_->pitch) != 0) {
            SDL_DestroyTexture(sdlTexture_);
            sdlTexture_ = nullptr;
        }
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
    // Done first so that no page decoded later asks for a texture of the renderer that is going.
    if (directRenderer().serial == rendererSerial) directRenderer() = DirectRenderer{};
    for (Texture2D* texture : liveTextures()) {
        if (texture->sdlTexture_ && texture->sdlTextureSerial_ == rendererSerial) {
            // A page still being decoded into this texture is read again from its file when drawn.
            if (texture->decoded_ && texture->decoded_->into) texture->abandonDecode();
            SDL_DestroyTexture(texture->sdlTexture_);
            texture->sdlTexture_ = nullptr;
            // Back to "none", so the next draw takes the upload path in textureFor().
            texture->sdlTextureSerial_ = 0;
        }
    }
}

}  // namespace engine

#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TriangleClip.h"
#include "engine/render/View.h"

namespace engine {

namespace {

uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{1};
    return serial++;
}

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

uint8_t unitToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color4F c) {
    return SDL_Color{unitToByte(c.r), unitToByte(c.g), unitToByte(c.b), unitToByte(c.a)};
}

// Texture coordinates outside 0..1 would make the software rasteriser read past the picture; the GL
// renderer clamps to the edge anyway.
SDL_FPoint clampUv(Vec2 uv) {
    return SDL_FPoint{std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)};
}

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window) : serial_(nextSerial()) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) {
        accelerated_ = true;
    } else {
        log("SdlRenderer: no accelerated renderer (%s), drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        log("SdlRenderer: cannot create a renderer: %s", SDL_GetError());
        return;
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

SdlRenderer::SdlRenderer(int pixelWidth, int pixelHeight) : serial_(nextSerial()) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(pixelWidth, 1), std::max(pixelHeight, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log("SdlRenderer: cannot create a %dx%d surface: %s", pixelWidth, pixelHeight, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log("SdlRenderer: cannot create a software renderer: %s", SDL_GetError());
        return;
    }
    width_ = surface_->w;
    height_ = surface_->h;
}

SdlRenderer::~SdlRenderer() {
    Texture2D::releaseRendererTextures(serial_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
}

void SdlRenderer::readView() {
    sx_ = sy_ = 1;
    tx_ = 0;
    ty_ = float(height_);
    viewport_ = SDL_Rect{0, 0, width_, height_};
    if (!view_) return;
    const View& view = *view_;
    Size design = view.getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0) return;
    Rect port = view.getViewPortRect();
    sx_ = view.getScaleX();
    sy_ = view.getScaleY();
    tx_ = port.origin.x;
    ty_ = port.origin.y + design.height * sy_;
    viewport_ = SDL_Rect{int(std::lround(port.origin.x)), int(std::lround(port.origin.y)),
                         int(std::lround(port.size.width)), int(std::lround(port.size.height))};
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    return SDL_FPoint{tx_ + p.x * sx_, ty_ - p.y * sy_};
}

void SdlRenderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    batchBlend_ = BlendMode::Normal;
    if (!renderer_) return;
    readView();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &viewport_);
    SDL_RenderSetClipRect(renderer_, &viewport_);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    flush();
    if (!surface_ && keepLastFrame_) {
        if (!lastFrame_)
            lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (lastFrame_)
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels,
                                 lastFrame_->pitch);
    }
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::switchBatch(Texture2D* texture, BlendMode blend) {
    if (texture == batchTexture_ && blend == batchBlend_) return;
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void SdlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (batchTexture_) {
        sdlTexture = batchTexture_->textureFor(renderer_, serial_);
        if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, toSdl(batchBlend_));
    }
    if (!sdlTexture) SDL_SetRenderDrawBlendMode(renderer_, toSdl(batchBlend_));
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) {
    if (!renderer_) return;
    switchBatch(texture, blend);
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            SDL_Vertex{toPixels(corners[i].pos), toSdl(corners[i].color), clampUv(corners[i].uv)});
    int firstIndex = int(indices_.size());
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    keepSoftwareSafe(firstIndex, texture);
}

void SdlRenderer::keepSoftwareSafe(int firstIndex, Texture2D* texture) {
    if (accelerated_) return;
    int maxTexel = texture ? std::max(texture->pixelsWide(), texture->pixelsHigh()) : 0;
    const int end = int(indices_.size());
    bool safe = true;
    for (int i = firstIndex; i + 2 < end && safe; i += 3) {
        SDL_Vertex tri[3] = {vertices_[indices_[i]], vertices_[indices_[i + 1]], vertices_[indices_[i + 2]]};
        safe = isSoftwareSafeTriangle(tri, viewport_, maxTexel);
    }
    if (!safe) {
        // Every triangle of the submission is clipped, so edges they share are cut at the same points.
        pending_.clear();
        for (int i = firstIndex; i < end; ++i) pending_.push_back(vertices_[indices_[i]]);
        indices_.resize(firstIndex);
        for (size_t i = 0; i + 2 < pending_.size(); i += 3)
            appendClippedTriangle(&pending_[i], viewport_, maxTexel, vertices_, indices_);
    }
    keepRectanglesRasterised(vertices_, indices_, size_t(firstIndex));
}

void SdlRenderer::drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (!renderer_ || vertexCount <= 0 || indexCount < 3) return;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            ENGINE_ASSERT(false, "drawTriangles: index out of range");
            return;
        }
    }
    switchBatch(texture, blend);
    int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i)
        vertices_.push_back(
            SDL_Vertex{toPixels(vertices[i].pos), toSdl(vertices[i].color), clampUv(vertices[i].uv)});
    int firstIndex = int(indices_.size());
    for (int i = 0; i < indexCount - indexCount % 3; ++i) indices_.push_back(base + indices[i]);
    keepSoftwareSafe(firstIndex, texture);
}

void SdlRenderer::pixelQuad(const SDL_FPoint corners[4], SDL_Color color) {
    switchBatch(nullptr, BlendMode::Normal);
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, SDL_FPoint{0, 0}});
    int firstIndex = int(indices_.size());
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    keepSoftwareSafe(firstIndex, nullptr);
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, Color4F color, float width) {
    if (!renderer_) return;
    SDL_FPoint a = toPixels(from), b = toPixels(to);
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Widths below one pixel still show as one pixel.
    float half = std::max(width * (sx_ + sy_) * 0.5f, 1.0f) * 0.5f;
    float nx = 0, ny = half;
    if (length > 0) {
        nx = -dy / length * half;
        ny = dx / length * half;
    }
    SDL_FPoint corners[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    pixelQuad(corners, toSdl(color));
}

void SdlRenderer::drawPoly(const Vec2* points, int count, bool closed, Color4F color, float width) {
    if (!points || count < 2) return;
    for (int i = 0; i + 1 < count; ++i) drawLine(points[i], points[i + 1], color, width);
    if (closed && count > 2) drawLine(points[count - 1], points[0], color, width);
}

void SdlRenderer::drawSolidPoly(const Vec2* points, int count, Color4F color) {
    if (!renderer_ || !points || count < 3) return;
    switchBatch(nullptr, BlendMode::Normal);
    SDL_Color c = toSdl(color);
    int base = int(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back(SDL_Vertex{toPixels(points[i]), c, SDL_FPoint{0, 0}});
    int firstIndex = int(indices_.size());
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    keepSoftwareSafe(firstIndex, nullptr);
}

void SdlRenderer::drawPoint(Vec2 at, float size, Color4F color) {
    if (!renderer_) return;
    SDL_FPoint c = toPixels(at);
    float hx = std::max(size * sx_, 1.0f) * 0.5f, hy = std::max(size * sy_, 1.0f) * 0.5f;
    SDL_FPoint corners[4] = {
        {c.x - hx, c.y + hy}, {c.x + hx, c.y + hy}, {c.x + hx, c.y - hy}, {c.x - hx, c.y - hy}};
    pixelQuad(corners, toSdl(color));
}

const SDL_Surface* SdlRenderer::keptFrame() const {
    return surface_ ? surface_ : lastFrame_;
}

Color4B SdlRenderer::readPixel(int x, int y) const {
    const SDL_Surface* frame = keptFrame();
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return Color4B(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B c;
    SDL_GetRGBA(pixel, frame->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SdlRenderer::screenshot(const std::string& path) {
    const SDL_Surface* frame = keptFrame();
    if (!frame) {
        log("screenshot \"%s\": no frame kept (call setKeepLastFrame(true) first)", path.c_str());
        return false;
    }
    if (IMG_SavePNG(const_cast<SDL_Surface*>(frame), path.c_str()) != 0) {
        log("screenshot \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

/*
 * Turns world-space drawing into pixel vertices and hands them to SDL in as few draw calls as it
 * can. Each draw function picks the open batch with switchBatch(), appends vertices and indices,
 * and finishes with endSubmission(), which may move the submission into an earlier closed batch.
 * endFrame() then submits the closed batches in order and the open one last. beginFrame() must
 * come first: it empties the batches and reads the view that toPixels() depends on. In software
 * the triangles are also reshaped on the way, into plain blits where possible and clipped where
 * needed.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TriangleClip.h"
#include "engine/render/View.h"

namespace engine {

namespace {

// A number is not handed out twice, unlike the address of a destroyed renderer, so a texture can
// tell by it which renderer its drawable copy belongs to. Atomic, so that two threads cannot draw
// the same one.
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

// How far back a submission looks for an earlier batch of its texture and blend mode: batches, and
// the bounds of the submissions in between that it is checked against.
constexpr size_t kLookBackBatches = 16;
constexpr int kLookBackBounds = 64;
// How many box pairs may be compared to move a batch up past later ones.
constexpr int kLookBackPairs = 256;

// The pixels vertices may touch, a pixel wider on every side than their bounding box.
SDL_FRect boundsOf(const SDL_Vertex* vertices, size_t count) {
    // Starts from the first vertex, so count must be at least 1.
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
    }
    // The size grows by 2 because the origin moved back by 1: vertices from x 10 to 20 give a box
    // from 9 to 21.
    return SDL_FRect{minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2};
}

// Boxes that merely share an edge do not overlap; the margin added by boundsOf() already allows
// for the pixels along it.
bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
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
        // With renderer_ null the object stays usable: the draw functions, beginFrame() and
        // endFrame() then queue and draw nothing.
        return;
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    // A software renderer's textures are memory the atlas pages can be decoded into.
    if (!accelerated_) Texture2D::setDirectRenderer(renderer_, serial_);
}

// Draws into a surface of its own, which also serves as the kept frame. Sizes below 1 become 1, as
// a surface needs at least one pixel.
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
    Texture2D::setDirectRenderer(renderer_, serial_);
}

SdlRenderer::~SdlRenderer() {
    // The textures' copies belong to the SDL renderer and must go before it does; the surface it
    // draws into must outlive it and is freed after.
    Texture2D::releaseRendererTextures(serial_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
}

// Without a view, or with an empty design size, one design point is one pixel and only y is turned
// over: at height 600 the point (10, 20) lands on (10, 580). With a view, ty_ is the pixel row of
// design y 0: a design height of 640 at scale 1.5 in a port starting at y 60 gives 60 + 960 =
// 1020, and y 640 lands on 60.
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
    // The queues are emptied before the test for a renderer, so nothing from a frame that was
    // never ended carries over.
    drawCalls_ = 0;
    vertices_.clear();
    indices_.clear();
    bounds_.clear();
    closedCount_ = 0;
    batchTexture_ = nullptr;
    batchBlend_ = BlendMode::Normal;
    if (!renderer_) return;
    readView();
    StatsTimer timer(&FrameStats::rasterSeconds);
    // Last frame's clip is lifted first, or a viewport that has moved since would be filled only
    // in part. The whole output turns black, the viewport gets the clear colour unblended whatever
    // its alpha, and the new clip then keeps drawing off the borders.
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
    // Closed batches hold the earlier drawing and go out first; the open batch is the newest and
    // must land on top.
    for (size_t i = 0; i < closedCount_; ++i)
        submit(closed_[i].texture, closed_[i].blend, closed_[i].vertices, closed_[i].indices);
    submit(batchTexture_, batchBlend_, vertices_, indices_);
    closedCount_ = 0;
    vertices_.clear();
    indices_.clear();
    bounds_.clear();
    // Read before presenting, because the back buffer's contents cannot be relied on afterwards. A
    // renderer with a surface of its own needs no copy, as the pixels stay there.
    if (!surface_ && keepLastFrame_) {
        if (!lastFrame_)
            lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (lastFrame_)
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels,
                                 lastFrame_->pitch);
    }
    SDL_RenderPresent(renderer_);
}

// Batches go by the texture actually drawn, so frames cut from one page share a batch. Must run
// before toVertex(), which uses the offsets and scales set here.
void SdlRenderer::switchBatch(Texture2D* texture, BlendMode blend) {
    Texture2D* drawn = texture ? texture->drawTexture() : nullptr;
    if (drawn != batchTexture_ || blend != batchBlend_) {
        closeBatch();
        batchTexture_ = drawn;
        batchBlend_ = blend;
    }
    // Set on each call even when the batch stays open, since two frames of one page lie in
    // different places. A frame at x 256, 128 wide, in a page 1024 wide gives offset 0.25 and
    // scale 0.125: its u of 0.5 becomes 0.3125, texel 320.
    uOffset_ = vOffset_ = 0;
    uScale_ = vScale_ = 1;
    if (texture && texture != drawn) {
        const Rect frame = texture->frameInPage();
        const float w = float(drawn->pixelsWide()), h = float(drawn->pixelsHigh());
        uOffset_ = frame.origin.x / w;
        vOffset_ = frame.origin.y / h;
        uScale_ = frame.size.width / w;
        vScale_ = frame.size.height / h;
    }
}

SDL_Vertex SdlRenderer::toVertex(const Vertex& v) const {
    // Clamped in the frame's own coordinates, before the mapping onto the page; clamping
    // afterwards would let a stray value reach a neighbouring picture.
    const SDL_FPoint uv = clampUv(v.uv);
    return SDL_Vertex{toPixels(v.pos), toSdl(v.color),
                      SDL_FPoint{uOffset_ + uv.x * uScale_, vOffset_ + uv.y * vScale_}};
}

void SdlRenderer::prepareTexture(Texture2D* texture) {
    // Makes the copy by the same call submit() uses, so the first draw finds it ready.
    if (!renderer_ || !texture || texture->hasDrawableFor(serial_)) return;
    texture->textureFor(renderer_, serial_);
}

void SdlRenderer::closeBatch() {
    // An open batch without indices is dropped: its submissions have joined earlier batches or
    // drew nothing.
    if (!indices_.empty()) {
        if (closedCount_ == closed_.size()) closed_.emplace_back();
        Batch& batch = closed_[closedCount_++];
        batch.texture = batchTexture_;
        batch.blend = batchBlend_;
        // The swap hands the old vectors of a reused entry to the open batch, where they are
        // cleared below. Their memory thus serves frame after frame without new allocations.
        std::swap(batch.vertices, vertices_);
        std::swap(batch.indices, indices_);
        std::swap(batch.bounds, bounds_);
    }
    vertices_.clear();
    indices_.clear();
    bounds_.clear();
}

// True when no box of the batch touches a box of a later closed batch. The answer is also false
// once more than kLookBackPairs comparisons are needed (20 boxes against 13 later ones make 260);
// that costs a draw call at worst, never a wrong picture.
bool SdlRenderer::mayMoveToEnd(size_t batch) const {
    int pairs = 0;
    for (size_t i = batch + 1; i < closedCount_; ++i) {
        for (const SDL_FRect& other : closed_[i].bounds) {
            for (const SDL_FRect& own : closed_[batch].bounds) {
                if (++pairs > kLookBackPairs || overlap(own, other)) return false;
            }
        }
    }
    return true;
}

// Called last by each draw function, with the counts of vertices and indices from before its own
// were added.
void SdlRenderer::endSubmission(size_t firstVertex, size_t firstIndex) {
    // A submission left without indices draws nothing; it gets no box and so cannot block a later
    // move.
    if (indices_.size() == firstIndex || vertices_.size() == firstVertex) return;
    // After clipping, the unclipped corners are still among these vertices. The box can only come
    // out too large, which prevents some moves but allows no wrong one.
    const SDL_FRect bounds = boundsOf(&vertices_[firstVertex], vertices_.size() - firstVertex);
    if (firstIndex == 0) {
        // The submission opened this batch: it joins an earlier batch of its texture and blend mode
        // when nothing drawn in between overlaps it; or, when something does but that batch
        // overlaps nothing drawn after it, the batch moves up to the end and the submission joins
        // it there (a label on each of a row of characters drawn from pages of their own). Either
        // way only draws that do not overlap change places, so the pixels come out the same.
        int checked = 0;
        bool blocked = false;
        size_t target = closedCount_;
        // Walks back from the newest closed batch. A target still equal to closedCount_ afterwards
        // means that none was found.
        for (size_t i = closedCount_; i-- > 0 && closedCount_ - i <= kLookBackBatches;) {
            const Batch& batch = closed_[i];
            if (batch.texture == batchTexture_ && batch.blend == batchBlend_) {
                target = i;
                break;
            }
            // Once something overlaps, no more boxes are compared, but the search goes on: the
            // batch it finds may still be moved up to the end.
            for (size_t b = 0; b < batch.bounds.size() && !blocked; ++b) {
                if (++checked > kLookBackBounds) break;
                blocked = overlap(bounds, batch.bounds[b]);
            }
            if (checked > kLookBackBounds) break;  // looked far enough: a batch of its own
        }
        if (target < closedCount_ && blocked) {
            if (mayMoveToEnd(target)) {
                // The others keep their order and close the gap: A, B, C with A as the target
                // become B, C, A.
                std::rotate(closed_.begin() + std::ptrdiff_t(target),
                            closed_.begin() + std::ptrdiff_t(target) + 1,
                            closed_.begin() + std::ptrdiff_t(closedCount_));
                target = closedCount_ - 1;
            } else {
                target = closedCount_;
            }
        }
        if (target < closedCount_) {
            Batch& batch = closed_[target];
            // The indices count from the start of the open batch and must now count within the
            // target. With 40 vertices in the target and a submission starting at vertex 4, the
            // shift is 36 and index 4 becomes 40. It is negative when the target holds fewer
            // vertices than firstVertex.
            const int shift = int(batch.vertices.size()) - int(firstVertex);
            batch.vertices.insert(batch.vertices.end(), vertices_.begin() + std::ptrdiff_t(firstVertex),
                                  vertices_.end());
            for (int index : indices_) batch.indices.push_back(index + shift);
            batch.bounds.push_back(bounds);
            // The open batch keeps its texture and blend mode but is empty again, so the next
            // submission like it also starts at index 0 and searches for a batch in its turn.
            vertices_.clear();
            indices_.clear();
            return;
        }
    }
    bounds_.push_back(bounds);
}

void SdlRenderer::submit(Texture2D* texture, BlendMode blend, const std::vector<SDL_Vertex>& vertices,
                         const std::vector<int>& indices) {
    if (indices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture->textureFor(renderer_, serial_);
        if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    }
    // Textured geometry blends by the texture's mode, untextured geometry by the renderer's. A
    // texture that yields no copy is drawn in its vertex colours alone.
    if (!sdlTexture) SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    // Started after textureFor(), so the making of a texture copy is not counted as raster time.
    StatsTimer timer(&FrameStats::rasterSeconds);
    SDL_RenderGeometry(renderer_, sdlTexture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    ++drawCalls_;
}

void SdlRenderer::drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) {
    if (!renderer_) return;
    // Both blend modes weigh the source by its alpha: a wholly transparent quad (a sprite faded
    // out, a tag shown only through its children) changes no pixel and splits no batch.
    if (corners[0].color.a == 0 && corners[1].color.a == 0 && corners[2].color.a == 0 &&
        corners[3].color.a == 0)
        return;
    switchBatch(texture, blend);
    int base = int(vertices_.size());
    int firstIndex = int(indices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(toVertex(corners[i]));
    // Both ways add six indices over the same four vertices. A quad queued as a blit is not passed
    // to keepSoftwareSafe(), which might cut it up.
    if (accelerated_ || !queueAsBlit(base)) {
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        keepSoftwareSafe(firstIndex, batchTexture_);
    }
    endSubmission(size_t(base), size_t(firstIndex));
}

// Queues the quad at base as an upright rectangle that SDL's software renderer can copy texel for
// texel instead of rasterising two triangles. Nothing is changed until every test has passed, so
// after false the caller can queue the quad as it stands.
bool SdlRenderer::queueAsBlit(int base) {
    if (!batchTexture_) return false;
    const SDL_Vertex* v = &vertices_[size_t(base)];
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
    }
    // The corners by place (y grows downwards): 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    int at[4] = {-1, -1, -1, -1};
    // Each corner must sit on a corner of the bounding box and each place be taken once; a quad
    // turned by 45 degrees fails, as does one without width or height. All four colours must
    // match, because a blit has a single tint.
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = v[i].position;
        const bool left = p.x == minX, right = p.x == maxX, top = p.y == minY, bottom = p.y == maxY;
        const int k = top && left ? 0 : top && right ? 1 : bottom && right ? 2 : bottom && left ? 3 : -1;
        if (k < 0 || at[k] >= 0 || !(minX < maxX && minY < maxY)) return false;
        const SDL_Color &c = v[i].color, &c0 = v[0].color;
        if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
        at[k] = i;
    }
    const SDL_FPoint tl = v[at[0]].tex_coord, tr = v[at[1]].tex_coord, br = v[at[2]].tex_coord,
                     bl = v[at[3]].tex_coord;
    // Unturned and unmirrored: u grows along x only, v down y only, one texel a pixel, from a
    // whole texel on.
    const float tw = float(batchTexture_->pixelsWide()), th = float(batchTexture_->pixelsHigh());
    constexpr float kTolerance = 0.01f;
    auto whole = [](float texels) { return std::fabs(texels - std::round(texels)) < kTolerance; };
    if (tl.x != bl.x || tr.x != br.x || tl.y != tr.y || bl.y != br.y) return false;
    // On a page 1024 wide, u from 0.25 to 0.28125 covers 32 texels and passes for a quad 32 pixels
    // wide; stretched to 48 pixels it is drawn as triangles.
    if (std::fabs((tr.x - tl.x) * tw - (maxX - minX)) > kTolerance ||
        std::fabs((bl.y - tl.y) * th - (maxY - minY)) > kTolerance || !whole(tl.x * tw) || !whole(tl.y * th))
        return false;
    // SDL reads the blit's texel rectangle by truncating u * width (and takes no u beyond 1): each
    // edge is given a quarter texel in, so that rounding never moves it back by one, except the
    // far edge of the texture, which 1 gives exactly.
    auto edge = [](float uv, float size) {
        // On a texture of 512, texel 100 becomes 100.25 / 512, which still truncates to 100 if the
        // product comes out slightly low.
        const float texel = std::round(uv * size);
        return texel >= size ? 1.0f : (texel + 0.25f) / size;
    };
    const float u0 = edge(tl.x, tw), u1 = edge(tr.x, tw), v0 = edge(tl.y, th), v1 = edge(bl.y, th);
    vertices_[size_t(base + at[0])].tex_coord = {u0, v0};
    vertices_[size_t(base + at[1])].tex_coord = {u1, v0};
    vertices_[size_t(base + at[2])].tex_coord = {u1, v1};
    vertices_[size_t(base + at[3])].tex_coord = {u0, v1};
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + at[k]);
    return true;
}

// Expects the submission's indices to run from firstIndex to the end of indices_. An untextured
// submission passes 0 as its largest texel count.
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
        // Copied out first, because the clipped triangles are appended to the same vectors and
        // growing those would move the corners being read. The old vertices stay behind without an
        // index.
        for (int i = firstIndex; i < end; ++i) pending_.push_back(vertices_[indices_[i]]);
        indices_.resize(firstIndex);
        for (size_t i = 0; i + 2 < pending_.size(); i += 3)
            appendClippedTriangle(&pending_[i], viewport_, maxTexel, vertices_, indices_);
    }
    // Runs last, on the indices that will really be drawn, clipped or not.
    keepRectanglesRasterised(vertices_, indices_, size_t(firstIndex));
}

void SdlRenderer::drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (!renderer_ || vertexCount <= 0 || indexCount < 3) return;
    // Every index is checked before anything is queued, so a rejected submission leaves the
    // batches as they were.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            ENGINE_ASSERT(false, "drawTriangles: index out of range");
            return;
        }
    }
    switchBatch(texture, blend);
    int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) vertices_.push_back(toVertex(vertices[i]));
    int firstIndex = int(indices_.size());
    // Indices beyond the last whole triangle are left out: 8 indices draw two triangles. Adding
    // base makes them count from the start of the open batch.
    for (int i = 0; i < indexCount - indexCount % 3; ++i) indices_.push_back(base + indices[i]);
    keepSoftwareSafe(firstIndex, batchTexture_);
    endSubmission(size_t(base), size_t(firstIndex));
}

// Takes corners already in pixels, so they skip toPixels(). Lines and points share the untextured
// batch with solid polygons.
void SdlRenderer::pixelQuad(const SDL_FPoint corners[4], SDL_Color color) {
    switchBatch(nullptr, BlendMode::Normal);
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, SDL_FPoint{0, 0}});
    int firstIndex = int(indices_.size());
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    keepSoftwareSafe(firstIndex, nullptr);
    endSubmission(size_t(base), size_t(firstIndex));
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, Color4F color, float width) {
    if (!renderer_) return;
    SDL_FPoint a = toPixels(from), b = toPixels(to);
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Widths below one pixel still show as one pixel.
    float half = std::max(width * (sx_ + sy_) * 0.5f, 1.0f) * 0.5f;
    float nx = 0, ny = half;
    // The normal is the direction turned by 90 degrees and scaled to half the width; a line
    // without length keeps the default, as it has no direction to divide by. Width 2 at scales of
    // 1.5 is 3 pixels: a level line at y 50 gets corners at 51.5 and 48.5.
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
    // Two points are not closed: the way back would cover the same line again, and a translucent
    // colour would blend twice.
    if (closed && count > 2) drawLine(points[count - 1], points[0], color, width);
}

void SdlRenderer::drawSolidPoly(const Vec2* points, int count, Color4F color) {
    if (!renderer_ || !points || count < 3) return;
    switchBatch(nullptr, BlendMode::Normal);
    SDL_Color c = toSdl(color);
    int base = int(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back(SDL_Vertex{toPixels(points[i]), c, SDL_FPoint{0, 0}});
    int firstIndex = int(indices_.size());
    // Every triangle starts at point 0: five points give 0-1-2, 0-2-3 and 0-3-4. This fills the
    // outline exactly only when it is convex.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    keepSoftwareSafe(firstIndex, nullptr);
    endSubmission(size_t(base), size_t(firstIndex));
}

void SdlRenderer::drawPoint(Vec2 at, float size, Color4F color) {
    if (!renderer_) return;
    SDL_FPoint c = toPixels(at);
    // A rectangle around the centre, scaled along each axis on its own and at least one pixel wide
    // and high: size 4 at scale 1.5 reaches 3 pixels to each side.
    float hx = std::max(size * sx_, 1.0f) * 0.5f, hy = std::max(size * sy_, 1.0f) * 0.5f;
    SDL_FPoint corners[4] = {
        {c.x - hx, c.y + hy}, {c.x + hx, c.y + hy}, {c.x + hx, c.y - hy}, {c.x - hx, c.y - hy}};
    pixelQuad(corners, toSdl(color));
}

// The renderer's own surface is live and shows queued drawing only after endFrame(). For a window
// this is the copy last read back, or null when none was ever kept.
const SDL_Surface* SdlRenderer::keptFrame() const {
    return surface_ ? surface_ : lastFrame_;
}

// Coordinates are in pixels with y counted from the top row, unlike the design points of the draw
// functions. A point outside the frame gives transparent black, as does having no frame.
Color4B SdlRenderer::readPixel(int x, int y) const {
    const SDL_Surface* frame = keptFrame();
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return Color4B(0, 0, 0, 0);
    // Steps by pitch in bytes, since a row may be longer than its pixels.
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
    std::string error;
    if (!writeRgbPng(frame, path, error)) {
        log("screenshot \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

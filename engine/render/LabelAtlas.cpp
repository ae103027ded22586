/*
 * Packs label pictures into shared page textures. place finds or reuses a slot, draw copies the
 * picture into it, and the caller gets a texture frame on the page. Each page is cut into shelves
 * from the top down, and each shelf keeps a list of free spans sorted by x. A slot gives its room
 * back when it is destroyed, so the free spans and the page's slot count must change together.
 */
#include "engine/render/LabelAtlas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

int roundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

// Shelf heights come in steps, so that labels of nearby sizes share shelves: a label drawn at a
// few sizes while its scene is built (created, then given its size and stroke) and the labels of
// one scene end up on one shelf, so on one page.
int shelfHeight(int height) {
    // A height of 37 becomes 40, 70 becomes 80 and 130 becomes 192.
    return roundUp(height, height <= 64 ? 8 : height <= 128 ? 16 : 64);
}

}  // namespace

// Can hold again after use only because giveBack joins neighbouring spans back into one.
bool LabelAtlas::isEmpty(const Shelf& shelf) {
    return shelf.free.size() == 1 && shelf.free[0].x == 0 && shelf.free[0].width == kPageWidth;
}

LabelAtlas::Slot::Slot(Page* page, int shelf, int x, int y, int width, int height)
    : page_(page), shelf_(shelf), x_(x), y_(y), width_(width), height_(height) {}

LabelAtlas::Slot::~Slot() {
    giveBack(*page_, shelf_, x_, y_, width_, height_);
}

LabelAtlas& LabelAtlas::instance() {
    // Never destroyed: frames may outlive static destruction, and their slots come back here.
    static LabelAtlas* atlas = new LabelAtlas();
    return *atlas;
}

int LabelAtlas::slotCount() const {
    int count = 0;
    for (const auto& page : pages_) count += page->slots;
    return count;
}

Texture2D* LabelAtlas::place(const SDL_Surface* picture, RefPtr<Slot>& slot) {
    if (!picture || picture->format->format != SDL_PIXELFORMAT_RGBA32 || picture->w <= 0 || picture->h <= 0 ||
        picture->w > kMaxWidth || picture->h > kMaxHeight)
        return nullptr;
    const int width = picture->w + 2 * kGap, height = picture->h + 2 * kGap;
    // A slot that is big enough is redrawn in place, so earlier frames on it show the new pixels
    // too. Otherwise the new slot is obtained before the old reference is dropped, and on failure
    // the caller keeps the old one.
    if (!slot || slot->width_ < width || slot->height_ < height) {
        RefPtr<Slot> fresh = allocate(roundUp(width, 8), shelfHeight(height));
        if (!fresh) return nullptr;
        slot = fresh;
    }
    draw(*slot, picture);
    const Rect frame(float(slot->x_ + kGap), float(slot->y_ + kGap), float(picture->w), float(picture->h));
    return Texture2D::createFrame(slot->page_->texture.get(), frame, slot.get());
}

RefPtr<LabelAtlas::Slot> LabelAtlas::allocate(int width, int height) {
    for (const auto& page : pages_)
        if (RefPtr<Slot> slot = allocateIn(*page, width, height)) return slot;
    auto page = std::make_unique<Page>();
    // A new surface is transparent black already.
    page->texture = Texture2D::createWithSurface(
        SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, kPageHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!page->texture || !page->texture->surface()) return {};
    pages_.push_back(std::move(page));
    return allocateIn(*pages_.back(), width, height);
}

// Returns an empty pointer when the page has no room. width must not exceed kPageWidth, because
// the span search after a new shelf is made is not checked for failure.
RefPtr<LabelAtlas::Slot> LabelAtlas::allocateIn(Page& page, int width, int height) {
    int found = -1;
    for (size_t i = 0; i < page.shelves.size() && found < 0; ++i) {
        const Shelf& shelf = page.shelves[i];
        // A shelf left empty takes any lower slot, so that freed room is never stranded.
        if (shelf.height == height || (shelf.height > height && isEmpty(shelf))) {
            for (const Span& span : shelf.free)
                if (span.width >= width) found = int(i);
        }
    }
    if (found < 0) {
        if (page.top + height > kPageHeight) return {};
        page.shelves.push_back(Shelf{page.top, height, {Span{0, kPageWidth}}});
        page.top += height;
        found = int(page.shelves.size()) - 1;
    }
    Shelf& shelf = page.shelves[size_t(found)];
    auto span =
        std::find_if(shelf.free.begin(), shelf.free.end(), [&](const Span& s) { return s.width >= width; });
    const int x = span->x;
    span->x += width;
    span->width -= width;
    if (span->width == 0) shelf.free.erase(span);
    ++page.slots;
    // The slot records the shelf's full height, which may exceed the one asked for, so a taller
    // picture may fit it later.
    auto* slot = new Slot(&page, found, x, shelf.y, width, shelf.height);
    RefPtr<Slot> held(slot);
    // held has its own reference by now; releasing earlier would destroy the slot.
    slot->release();
    return held;
}

void LabelAtlas::giveBack(Page& page, int shelfIndex, int x, int y, int width, int height) {
    --page.slots;
    if (SDL_Surface* pixels = page.texture->surface()) {
        const SDL_Rect room{x, y, width, height};
        SDL_FillRect(pixels, &room, 0);
        page.texture->updatePixels(Rect(float(x), float(y), float(width), float(height)));
    }
    std::vector<Span>& free = page.shelves[size_t(shelfIndex)].free;
    auto at =
        std::lower_bound(free.begin(), free.end(), x, [](const Span& s, int from) { return s.x < from; });
    // Free spans stay sorted and never touch. With {0, 16} and {40, 20} free, giving back x 16 and
    // width 24 first joins the right one to make {16, 44}, then the left one to make {0, 60}.
    at = free.insert(at, Span{x, width});
    if (auto next = at + 1; next != free.end() && at->x + at->width == next->x) {
        at->width += next->width;
        free.erase(next);
    }
    if (at != free.begin()) {
        if (auto before = at - 1; before->x + before->width == at->x) {
            before->width += at->width;
            free.erase(at);
        }
    }
    // Empty shelves at the bottom give their rows back to the page.
    while (!page.shelves.empty() && isEmpty(page.shelves.back())) {
        // Only shelves at the end may go: slots remember their shelf by index, so removing one in
        // the middle would shift those after it.
        page.top = page.shelves.back().y;
        page.shelves.pop_back();
    }
}

void LabelAtlas::draw(Slot& slot, const SDL_Surface* picture) {
    SDL_Surface* pixels = slot.page_->texture->surface();
    const SDL_Rect room{slot.x_, slot.y_, slot.width_, slot.height_};
    // Clears the gap around the picture too, and whatever a larger earlier picture left.
    SDL_FillRect(pixels, &room, 0);
    const int left = slot.x_ + kGap, top = slot.y_ + kGap;
    for (int row = 0; row < picture->h; ++row) {
        const auto* from =
            static_cast<const uint8_t*>(picture->pixels) + size_t(row) * size_t(picture->pitch);
        auto* to = static_cast<uint8_t*>(pixels->pixels) + size_t(top + row) * size_t(pixels->pitch) +
                   size_t(left) * 4;
        std::memcpy(to, from, size_t(picture->w) * 4);
    }
    slot.page_->texture->updatePixels(Rect(float(room.x), float(room.y), float(room.w), float(room.h)));
}

int LabelAtlas::removeEmptyPages() {
    const size_t before = pages_.size();
    // A page with a count of 0 has no Slot pointing to it, so it can be deleted. The others keep
    // their address, as the vector moves only the owning pointers.
    pages_.erase(
        std::remove_if(pages_.begin(), pages_.end(), [](const auto& page) { return page->slots == 0; }),
        pages_.end());
    return int(before - pages_.size());
}

}  // namespace engine

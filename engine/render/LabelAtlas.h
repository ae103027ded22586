// The pictures of text labels, packed into a few shared pages so that labels drawn one after
// another are one draw call.
//
// A page is a picture made from pixels (Texture2D), kPageWidth x kPageHeight (2 MB, and as much
// for its drawable copy), made when a label first needs room and again whenever the pages made so
// far are full. A picture goes into a slot: a rectangle on a shelf (a row of slots of one rounded
// height) with a ring of kGap transparent pixels around the picture inside the slot, so that
// sampling at a frame's edge (filtering a scaled or turned label) reads transparent pixels and
// never a neighbour's.
//
// A label keeps its slot and draws its next picture into it when that fits, else takes another.
// The frames cut from a slot hold it; when the last one goes, the slot is cleared (a stale picture
// never shows in a later one) and its room goes back to its shelf. A page no slot uses is dropped
// by removeEmptyPages(), which TextureCache::removeUnusedTextures() calls after each scene change.
// Pictures larger than kMaxWidth x kMaxHeight are not taken; their label keeps a texture of its
// own. Game thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

struct SDL_Surface;

namespace engine {

class LabelAtlas {
public:
    static constexpr int kPageWidth = 1024, kPageHeight = 512;
    static constexpr int kMaxWidth = 512, kMaxHeight = 256;
    static constexpr int kGap = 2;

private:
    struct Page;

public:
    // A rectangle of a page, held by the frames cut from it and by the label drawing into it.
    class Slot : public Ref {
    public:
        ~Slot() override;

    private:
        friend class LabelAtlas;
        Slot(Page* page, int shelf, int x, int y, int width, int height);
        Page* page_;
        int shelf_;
        int x_, y_, width_, height_;  // its room in page pixels; the picture sits kGap pixels in
    };

    // The atlas every label shares (lives until the process ends).
    static LabelAtlas& instance();

    // Draws picture (RGBA32, not taken) into slot when it fits there, else into a new slot (slot is
    // then set to it), and returns a frame of the picture's size cut from it (autoreleased). Null
    // when the picture is missing, not RGBA32 or larger than the atlas takes; slot is then kept
    // for the next picture (a label whose text grows past the limit and back takes no new room).
    Texture2D* place(const SDL_Surface* picture, RefPtr<Slot>& slot);
    // Drops the pages no slot uses any more; returns how many went.
    int removeEmptyPages();
    int pageCount() const { return int(pages_.size()); }
    // Slots in use over all pages.
    int slotCount() const;

private:
    // A row of slots of one height; its free room is a sorted list of spans along x.
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;
    };
    struct Page {
        RefPtr<Texture2D> texture;
        std::vector<Shelf> shelves;  // from the top down
        int top = 0;                 // the page is unused from this y down
        int slots = 0;
    };

    LabelAtlas() = default;
    // A slot of at least width x height (gaps included) in some page, making a page when needed.
    RefPtr<Slot> allocate(int width, int height);
    static RefPtr<Slot> allocateIn(Page& page, int width, int height);
    // Gives a slot's room back to its shelf (called when the slot goes).
    static void giveBack(Page& page, int shelf, int x, int y, int width, int height);
    static bool isEmpty(const Shelf& shelf);
    // Clears the slot's room and copies picture in, kGap pixels from its top-left corner.
    static void draw(Slot& slot, const SDL_Surface* picture);

    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine

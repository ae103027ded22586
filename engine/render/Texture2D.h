// A picture, drawn through an SDL texture made for each renderer that draws it.
//
// Four kinds:
// - made from pixels (labels too big for the label atlas, the label atlas's pages, particle data,
//   one colour): keeps its pixels for its whole life. Its owner may change them afterwards and
//   tell it with updatePixels(); the changed region is copied into the drawable copy at its next
//   draw, and a renderer that comes later gets the whole picture as it stands;
// - read from a picture file: decoded when made; the pixels go once the drawable copy exists and
//   are read from the file again when another renderer needs them;
// - an atlas page: its pixels are decoded on a worker thread (WorkerPool), and the first draw
//   waits for them if they are not there yet; like a file, it drops them once drawn. While a
//   software renderer offers itself (setDirectRenderer), a page is decoded straight into that
//   renderer's texture instead, so no copy of the pixels is ever made or uploaded;
// - an atlas frame: a rectangle of a page (a pack atlas's or the label atlas's), drawn from the
//   page's texture. Its size and content size are the rectangle's; it never holds pixels of its
//   own, and may keep alive an object that owns its rectangle (LabelAtlas.h).
// Sizes are known when a texture is made, so nodes lay out before any pixel arrives. Texture
// coordinates run 0..1 from the picture's top-left corner (for a frame, its own rectangle);
// renderers map them into drawTexture(). Pixel size and content size are equal (one design unit per
// pixel). Textures belong to the game thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class BackgroundTask;
struct DecodedPixels;

class Texture2D : public Ref {
public:
    // Decodes a picture file (full path); null when it cannot, with a log line, or with the reason
    // stored in *error instead when error is given. Autoreleased.
    static Texture2D* createWithFile(const std::string& path, std::string* error = nullptr);
    // Takes ownership of surface (converted to 32-bit RGBA); null surface gives null. Autoreleased.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // A w x h texture of one colour (the placeholder, tests). Autoreleased.
    static Texture2D* createSolid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // An atlas page file (full path) of width x height pixels, decoded on a worker from now on.
    // Autoreleased.
    static Texture2D* createAtlasPage(const std::string& path, int width, int height);
    // The rectangle frame (page pixels, top-left origin, inside the page) of page (retained), as a
    // picture of its own; owner (retained when given) lives as long as the frame. Autoreleased.
    static Texture2D* createFrame(Texture2D* page, const Rect& frame, Ref* owner = nullptr);
    ~Texture2D() override;

    // Atlas pages made from now on are decoded straight into textures of this renderer (not
    // owned; a software renderer, whose textures are plain memory); null stops it. A renderer
    // that goes away while it is the one calls it with null.
    static void setDirectRenderer(SDL_Renderer* renderer, uint64_t rendererSerial);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Size in design units (equal to the pixel size).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The decoded pixels while this texture holds them (RGBA32, owned by the texture), else null:
    // always null for a frame, and for a file or page once drawn or before its decode finished.
    // Code that needs a picture's pixels reads them with loadPicture() (TextureCache.h).
    SDL_Surface* surface() const { return surface_; }
    // For a texture made from pixels: the pixels of region (pixels, top-left origin; clipped to
    // the picture) were changed in surface() and are copied into the drawable copy at its next
    // draw. Does nothing for the other kinds.
    void updatePixels(const Rect& region);

    // The texture whose SDL texture draws this one: the page of a frame, else this.
    Texture2D* drawTexture() { return page_ ? page_.get() : this; }
    // For a frame, its rectangle in page pixels; for the others, the whole picture.
    Rect frameInPage() const { return frame_; }
    bool isFrame() const { return page_ != nullptr; }
    bool isAtlasPage() const { return kind_ == Kind::Page; }

    // Whether drawing would not wait: the pixels or a drawable copy are there (for a frame: its
    // page's). Polls a worker's decode.
    bool isReady();
    // An atlas page asked for beside a software renderer decodes into a texture of that renderer,
    // made when the cache prepares the page or at its first draw, whichever comes first. This
    // makes it and starts the decode when the page still waits for that; returns whether it did.
    bool startAwaitedDecode();
    bool awaitsDecode() const { return awaitingDecode_; }
    // Returns once a worker's decode of this texture (for a frame: its page's) has finished.
    void waitUntilDecoded() { drawTexture()->finishDecode(); }
    // Whether an SDL texture for the renderer with this serial exists (for a frame: its page's).
    bool hasDrawableFor(uint64_t rendererSerial) const;

    // The SDL texture of this picture for renderer: a frame gives its page's. Made on first use
    // (waiting for a worker's decode, or reading the file again, when the pixels are not there);
    // owned by the texture, destroyed with it or with the renderer. Pixels changed since the last
    // draw (updatePixels) are copied in first. rendererSerial tells renderers apart over time.
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint64_t rendererSerial);
    // Destroys every SDL texture made for the renderer with this serial (called by a renderer
    // just before it goes away).
    static void releaseRendererTextures(uint64_t rendererSerial);

private:
    enum class Kind { Pixels, File, Page, Frame };
    Texture2D(Kind kind, int width, int height);
    // Starts the worker's decode of an atlas page (into a texture of the software renderer when
    // one offers itself).
    void startDecode();
    // Makes sure the worker's decode has finished and its result is taken.
    void finishDecode();
    // Takes a finished worker decode's result: pixels, or a filled SDL texture (a failed decode
    // leaves magenta ones, logged).
    void takeDecoded();
    // Makes sure surface_ holds the pixels (reading the file again when they went).
    void ensurePixels();
    // Copies the region changed by the owner of the pixels (updatePixels) into the drawable copy.
    void uploadDirty();
    // Stops a decode under way (waiting when a worker runs it) and forgets its result.
    void abandonDecode();

    Kind kind_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string path_;  // File and Page: where the pixels come from
    std::shared_ptr<DecodedPixels> decoded_;
    std::shared_ptr<BackgroundTask> decode_;
    bool awaitingDecode_ = false;  // a page whose decode waits for its texture (startAwaitedDecode)
    RefPtr<Texture2D> page_;       // Frame
    RefPtr<Ref> owner_;            // Frame: what owns its rectangle, if anything
    Rect frame_;
    // Pixels: the region changed since the drawable copy was last updated (empty when x0 >= x1).
    struct {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } dirty_;
    SDL_Texture* sdlTexture_ = nullptr;
    uint64_t sdlTextureSerial_ = 0;
};

}  // namespace engine

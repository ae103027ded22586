/*
 * Turns a texture and a pixel rectangle into one quad per draw call. Creation passes an init step
 * to make, and setting a texture or rectangle goes through setTextureRect, which makes the content
 * size follow the rectangle. Later, draw takes corner positions from the content size but texture
 * coordinates from the rectangle.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

namespace {
template <class Init>
Sprite* make(Init init) {
    auto* sprite = new Sprite();
    // A failed init gives up the reference held since new; success hands that reference to the
    // autorelease pool.
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite::Sprite() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::getInstance().addImage(file));
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    // Assigned directly because setTexture would first select the whole picture.
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // A null texture gives an empty rectangle, so draw returns early.
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
    // A rectangle at x 32, 64 wide, in a 128-pixel texture gives u0 = 0.25 and u1 = 0.75.
    float u0 = rect_.getMinX() / tw, u1 = rect_.getMaxX() / tw;
    float v0 = rect_.getMinY() / th, v1 = rect_.getMaxY() / th;  // v0 is the top edge
    // Swapping coordinates instead of corners mirrors the picture while the box stays put.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    float w = contentSize_.width, h = contentSize_.height;
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    // Rectangle y runs down and node y runs up, so the bottom corners take v1.
    Vertex corners[4] = {{nodeToWorld.apply(Vec2(0, 0)), c, Vec2(u0, v1)},
                         {nodeToWorld.apply(Vec2(w, 0)), c, Vec2(u1, v1)},
                         {nodeToWorld.apply(Vec2(w, h)), c, Vec2(u1, v0)},
                         {nodeToWorld.apply(Vec2(0, h)), c, Vec2(u0, v0)}};
    renderer.drawQuad(texture_.get(), blend_, corners);
}

}  // namespace engine

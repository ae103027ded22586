// A node that draws one textured quad: a picture, or a rectangle of one.
//
// The anchor (0.5, 0.5 by default) is placed at the position. The texture rectangle is in texture
// pixels from the picture's top-left corner and gives the content size. The quad is drawn in the
// displayed colour and opacity (white = the picture as it is). A missing picture shows the magenta
// placeholder of the texture cache, so create(file) always returns a sprite.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite without texture (draws nothing until it gets one). Autoreleased.
    static Sprite* create();
    // The picture file (through the texture cache). Autoreleased.
    static Sprite* create(const std::string& file);
    // The whole texture, or the rectangle rect of it (texture pixels, top-left origin). Autoreleased.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    Sprite();
    ~Sprite() override;

    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Shows another texture (retained), whole: the texture rectangle and content size follow it.
    virtual void setTexture(Texture2D* texture);
    // Shows another picture file (through the texture cache).
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in texture pixels from the top-left; becomes the content size.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return rect_; }

    // Mirrors the picture inside its box (the box and the anchor do not move).
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine

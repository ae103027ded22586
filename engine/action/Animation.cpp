/*
 * Builds lists of textures and plays them on a sprite by turning progress into a frame index.
 * Starting an Animate remembers the sprite's picture, update() swaps textures only when the index
 * changes, and stop() can put the remembered picture back. Clones share the same Animation, while
 * a reversed action gets a new one.
 */
#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops) {
    Animation* a = create();
    for (const auto& f : files) a->addSpriteFrameWithFileName(f);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    addFrame(TextureCache::getInstance().addImage(file));
}

void Animation::addFrame(Texture2D* texture) {
    ENGINE_ASSERT(texture, "Animation::addFrame: null texture");
    if (texture) frames_.emplace_back(texture);
}

Animate* Animate::create(Animation* animation) {
    ENGINE_ASSERT(animation, "Animate::create: null animation");
    // A null animation is replaced by an empty one because the constructor reads its duration.
    return autoreleased(new Animate(animation ? animation : Animation::create()));
}

// The duration is fixed here; a later change to the animation's delay, frames or loops does not
// alter it.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    ENGINE_ASSERT(sprite_, "Animate runs on a Sprite");
    // No index equals -1, so the first update() always sets a texture.
    shown_ = -1;
    if (sprite_) {
        original_ = sprite_->getTexture();
        originalRect_ = sprite_->getTextureRect();
    }
}

void Animate::update(float t) {
    int n = animation_->frameCount();
    if (!sprite_ || n == 0) return;
    // Zero loops count as one, which keeps last from falling below 0.
    unsigned loops = std::max(1u, animation_->getLoops());
    // Progress in frames over all loops; the very end shows the last frame.
    double position = std::clamp(double(t), 0.0, 1.0) * double(n) * double(loops);
    long long last = static_cast<long long>(n) * loops - 1;  // 64-bit: loops may be huge
    // With 4 frames and 2 loops, t = 0.6 gives position 4.8 and frame 0 of the second loop; t = 1
    // gives 8, capped to 7, which is frame 3.
    int index = static_cast<int>(std::min(static_cast<long long>(std::floor(position)), last) % n);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setTexture(animation_->frame(index));
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && original_) {
        sprite_->setTexture(original_.get());
        sprite_->setTextureRect(originalRect_);
    }
    // Dropping the sprite makes later update() calls do nothing until the next start.
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

Animate* Animate::reverse() const {
    Animation* backwards = Animation::create();
    for (int i = animation_->frameCount() - 1; i >= 0; --i) backwards->addFrame(animation_->frame(i));
    backwards->setDelayPerUnit(animation_->getDelayPerUnit());
    backwards->setLoops(animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

}  // namespace engine

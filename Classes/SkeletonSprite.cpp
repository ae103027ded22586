/*
 * Builds sprites that follow a bone of a skeleton. Each create form runs through one helper, which
 * initialises the sprite first and adds it to the skeleton last. The initialisers that load a file
 * finish by storing the skeleton and scheduling the per-frame update. AttachBone and
 * ExcludedAnimationInList look names up through that stored skeleton, so they come after creation
 * with one; from then on update does the following and hiding.
 */
#include "Classes/SkeletonSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace {

// A failed init drops the only reference before the sprite has joined any parent. On success the
// skeleton's child list keeps the sprite alive once the pool drains; without a skeleton the caller
// has to retain it or add it somewhere.
template <class Init>
SkeletonSprite* make(engine::SkeletonNode* skeleton, Init init) {
    auto* sprite = new SkeletonSprite();
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    if (skeleton) skeleton->addChild(sprite);
    return sprite;
}

}  // namespace

SkeletonSprite* SkeletonSprite::create(const char* file, engine::SkeletonNode* skeleton) {
    return make(skeleton, [&](SkeletonSprite* s) { return s->initWithFile(file, skeleton); });
}

SkeletonSprite* SkeletonSprite::create(const char* file, const engine::Rect& rect,
                                       engine::SkeletonNode* skeleton) {
    return make(skeleton, [&](SkeletonSprite* s) { return s->initWithFile(file, rect, skeleton); });
}

SkeletonSprite* SkeletonSprite::create() {
    return make(nullptr, [](SkeletonSprite* s) { return s->init(); });
}

SkeletonSprite::~SkeletonSprite() = default;

bool SkeletonSprite::initWithFile(const char* file, engine::SkeletonNode* skeleton) {
    ENGINE_ASSERT(file != nullptr, "Invalid filename for sprite");
    if (!file) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    if (!initWithTexture(texture, engine::Rect(engine::Vec2(), texture->getContentSize()))) return false;
    attachTo(skeleton);
    return true;
}

bool SkeletonSprite::initWithFile(const char* file, const engine::Rect& rect,
                                  engine::SkeletonNode* skeleton) {
    ENGINE_ASSERT(file != nullptr, "");
    if (!file) return false;
    if (!initWithTexture(engine::TextureCache::getInstance().addImage(file), rect)) return false;
    attachTo(skeleton);
    return true;
}

// Reached only after the texture initialisation succeeded, so a sprite that failed is never
// scheduled.
void SkeletonSprite::attachTo(engine::SkeletonNode* skeleton) {
    skeleton_ = skeleton;
    scheduleUpdate();
}

void SkeletonSprite::AttachBone(const std::string& name) {
    boneName_ = name;
    // The bone is looked up once here and the pointer reused every frame. When the lookup gives
    // null, update skips the transform and the sprite stays where it last was.
    bone_ = skeleton_ ? skeleton_->findBone(name) : nullptr;
    ENGINE_ASSERT(bone_ != nullptr, "Argument must be non-NULL, Can not find Bone");
}

// The offsets are members of the sprite, not of the bone: a later call with only a name keeps the
// offsets set here.
void SkeletonSprite::AttachBone(const std::string& name, float x, float y) {
    AttachBone(name);
    SetOffsetPosition(x, y);
}

void SkeletonSprite::AttachBone(const std::string& name, float x, float y, float rotation, float scaleX,
                                float scaleY) {
    AttachBone(name, x, y);
    SetOffsetRotation(rotation);
    SetOffsetScaleX(scaleX);
    SetOffsetScaleY(scaleY);
}

void SkeletonSprite::ExcludedAnimationInList(const std::string& name) {
    const bool known = skeleton_ && skeleton_->findAnimation(name) != nullptr;
    ENGINE_ASSERT(known, "Invalid Animation Name");
    // The name is stored even when unknown, and a repeated name does no harm, since the search
    // stops at the first match.
    excludedAnimations_.push_back(name);
}

bool SkeletonSprite::isExcluded(const std::string& animation) const {
    return std::find(excludedAnimations_.begin(), excludedAnimations_.end(), animation) !=
           excludedAnimations_.end();
}

void SkeletonSprite::update(float dt) {
    (void)dt;
    if (bone_) {
        if (updateScaling_) {
            // With a bone world scale of 1.5, an offset of -0.5 gives 1.0; the default offset 0
            // copies the bone's scale.
            setScaleX(bone_->worldScaleX() + offsetScaleX_);
            setScaleY(bone_->worldScaleY() + offsetScaleY_);
        }
        // A bone turned 30 degrees with an offset of 10 gives a node rotation of -20.
        if (updateRotation_) setRotation(offsetRotation_ - bone_->rotation);
        if (updatePosition_) setPosition(bone_->worldX() + offsetX_, bone_->worldY() + offsetY_);
    }
    // Past this point visibility is rewritten every frame, so a caller's own setVisible lasts only
    // when one of these conditions holds.
    if (forcedVisibility_ || excludedAnimations_.empty() || !skeleton_) return;
    if (const engine::SkeletonNode::TrackEntry* current = skeleton_->getCurrent(0))
        setVisible(!isExcluded(current->name()));
}

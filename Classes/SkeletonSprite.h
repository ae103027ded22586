// A sprite that rides on one bone of a skeleton node: a number board on a character's body, a hat.
//
// Created with a skeleton, it is added to it as a child, so skeleton space is its parent space.
// Every frame, once a bone is attached, it copies (each switch on by default):
//   scale    = bone world scale + offset scale (an addition, not a factor), x and y apart;
//   rotation = offset rotation - the bone's local rotation (bones turn counter-clockwise, nodes
//              clockwise);
//   position = bone world position + offset position.
// Unless its visibility is forced, it hides while track 0 of the skeleton plays an animation named
// in its exclusion list and shows during any other one; with an empty list, no current animation
// or forced visibility it leaves its visibility alone.
//
// The skeleton is not retained (it owns the sprite as a child). Mistakes (a null file name, an
// unknown bone or animation name) go to the assertion log; the game goes on. Game thread only.
//
//   SkeletonSprite* tag = SkeletonSprite::create("number_tag.png", character);
//   tag->AttachBone("Body", 0, 40);
//   tag->ExcludedAnimationInList("jump");
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

class SkeletonSprite : public engine::Sprite {
public:
    // The picture `file` (through the texture cache) added as a child of skeleton; null, and
    // nothing added, when initWithFile fails. Autoreleased.
    static SkeletonSprite* create(const char* file, engine::SkeletonNode* skeleton);
    // The same over the rectangle rect of the picture (texture pixels, top-left origin).
    static SkeletonSprite* create(const char* file, const engine::Rect& rect, engine::SkeletonNode* skeleton);
    // A sprite without texture or skeleton, not updated per frame. Autoreleased.
    static SkeletonSprite* create();

    ~SkeletonSprite() override;

    // Copies the bone's transform and applies the exclusion list (see above).
    void update(float dt) override;

    using engine::Sprite::initWithFile;
    // Loads the whole picture, remembers skeleton and schedules update; false for a null file.
    virtual bool initWithFile(const char* file, engine::SkeletonNode* skeleton);
    // The same over a rectangle of the picture.
    virtual bool initWithFile(const char* file, const engine::Rect& rect, engine::SkeletonNode* skeleton);

    engine::SkeletonNode* getSkeletonNode() const { return skeleton_; }

    // Follows the skeleton's bone `name` (the text is copied); an unknown name detaches.
    void AttachBone(const std::string& name);
    // The same, then the offset position (skeleton units).
    void AttachBone(const std::string& name, float x, float y);
    // The same, then the offset rotation (degrees, clockwise) and the offset scales.
    void AttachBone(const std::string& name, float x, float y, float rotation, float scaleX, float scaleY);
    const std::string& GetBoneName() const { return boneName_; }
    // The attached bone, owned by the skeleton; null when none.
    engine::SkeletonNode::Bone* GetBone() const { return bone_; }

    void SetOffsetPosition(float x, float y) {
        offsetX_ = x;
        offsetY_ = y;
    }
    void SetOffsetRotation(float degrees) { offsetRotation_ = degrees; }
    void SetOffsetScaleX(float s) { offsetScaleX_ = s; }
    void SetOffsetScaleY(float s) { offsetScaleY_ = s; }
    float GetOffsetX() const { return offsetX_; }
    float GetOffsetY() const { return offsetY_; }
    float GetOffsetRotation() const { return offsetRotation_; }
    float GetOffsetScaleX() const { return offsetScaleX_; }
    float GetOffsetScaleY() const { return offsetScaleY_; }

    // Whether update copies the scale, the rotation and the position.
    void CanUpdateScaling(bool on) { updateScaling_ = on; }
    void CanUpdateRotation(bool on) { updateRotation_ = on; }
    void CanUpdatePosition(bool on) { updatePosition_ = on; }
    bool GetAttachedScaling() const { return updateScaling_; }
    bool GetAttachedRotation() const { return updateRotation_; }
    bool GetAttachedPosition() const { return updatePosition_; }

    // On: the exclusion list is ignored and visibility is left to the caller.
    void SetForcedVisibility(bool on) { forcedVisibility_ = on; }
    bool GetForcedVisibility() const { return forcedVisibility_; }

    // Hides the sprite while track 0 plays the animation `name`. A name the skeleton lacks is
    // reported and kept (it never matches).
    void ExcludedAnimationInList(const std::string& name);

private:
    // The shared part of both initWithFile forms (the sprite is already initialised).
    void attachTo(engine::SkeletonNode* skeleton);
    bool isExcluded(const std::string& animation) const;

    engine::SkeletonNode* skeleton_ = nullptr;
    std::string boneName_;
    float offsetX_ = 0, offsetY_ = 0;
    float offsetScaleX_ = 0, offsetScaleY_ = 0;
    float offsetRotation_ = 0;
    bool updateScaling_ = true;
    bool updateRotation_ = true;
    bool updatePosition_ = true;
    bool forcedVisibility_ = false;
    std::vector<std::string> excludedAnimations_;
    engine::SkeletonNode::Bone* bone_ = nullptr;
};

// A pose of a skeleton: the current local values of every bone and slot and the bones' world
// transforms, in skeleton space (the space of the node that draws it; y up, angles counter-clockwise).
//
// The world transform of a bone maps a point in the bone's space to skeleton space:
//   x' = a*x + b*y + worldX,  y' = c*x + d*y + worldY.
// It is the parent's world transform applied to the bone's local rotation, scale and shear.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data) { setToSetupPose(); }

    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int parent() const { return data_->parent; }

    // Local values (parent space; degrees counter-clockwise), as the animation left them.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

    void setToSetupPose();

    // World transform (skeleton space), valid after Skeleton::updateWorldTransform().
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float d() const { return d_; }
    float worldX() const { return worldX_; }
    float worldY() const { return worldY_; }
    // Length of the bone's world x and y axes.
    float worldScaleX() const;
    float worldScaleY() const;
    // Direction of the bone's world x axis, degrees counter-clockwise.
    float worldRotationX() const;
    // Maps a point in the bone's space to skeleton space.
    Vec2 localToWorld(Vec2 local) const {
        return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
    }

private:
    friend class Skeleton;
    void updateWorld(const Bone* parent);

    const BoneData* data_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

class Slot {
public:
    explicit Slot(const SlotData& data) : data_(&data) {}

    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int bone() const { return data_->bone; }

    Color4F color;
    // Current attachment of the default skin (null = nothing drawn) and its name.
    const RegionAttachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

private:
    friend class Skeleton;
    const SlotData* data_;
    const RegionAttachment* attachment_ = nullptr;
    std::string attachmentName_;
};

class Skeleton {
public:
    // A pose of data at its setup pose; data is shared, never null (may be empty).
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Bone/slot by name, or null.
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    // Recomputes every bone's world transform from the local values (parents first).
    void updateWorldTransform();
    // Setup values for bones and slots (world transforms are not recomputed).
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Shows the named attachment of the default skin on the slot (empty name = none).
    void setAttachment(int slot, const std::string& name);

    // Colour multiplied into every slot (0..1).
    Color4F color;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine::skeleton

/*
 * Turns the local values of bones into world matrices and keeps each slot's attachment pointer in
 * step with its name. Bones and slots point into the shared data, which data_ keeps alive. Changes
 * to local values reach the world matrices only through updateWorldTransform(), which composes
 * each bone with its parent's finished matrix, so it has to run after a pose change and before the
 * transforms are read.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace engine::skeleton {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void Bone::setToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
    shearX = data_->shearX;
    shearY = data_->shearY;
}

float Bone::worldScaleX() const {
    return std::sqrt(a_ * a_ + c_ * c_);
}
float Bone::worldScaleY() const {
    return std::sqrt(b_ * b_ + d_ * d_);
}
float Bone::worldRotationX() const {
    return std::atan2(c_, a_) / kDegToRad;
}

// Builds the local axes from two angles, then multiplies them by the parent's matrix. With
// rotation, shear 0 and scale 1, rx is 0 and ry is 90 degrees, so the result is the identity
// matrix. A root takes its local values directly.
void Bone::updateWorld(const Bone* parent) {
    const float rx = (rotation + shearX) * kDegToRad;
    const float ry = (rotation + 90 + shearY) * kDegToRad;
    const float la = std::cos(rx) * scaleX, lb = std::cos(ry) * scaleY;
    const float lc = std::sin(rx) * scaleX, ld = std::sin(ry) * scaleY;
    if (!parent) {
        a_ = la, b_ = lb, c_ = lc, d_ = ld;
        worldX_ = x, worldY_ = y;
        return;
    }
    const float pa = parent->a_, pb = parent->b_, pc = parent->c_, pd = parent->d_;
    worldX_ = pa * x + pb * y + parent->worldX_;
    worldY_ = pc * x + pd * y + parent->worldY_;
    a_ = pa * la + pb * lc;
    b_ = pa * lb + pb * ld;
    c_ = pc * la + pd * lc;
    d_ = pc * lb + pd * ld;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones_.reserve(data_->bones.size());
    for (const BoneData& bone : data_->bones) bones_.emplace_back(bone);
    slots_.reserve(data_->slots.size());
    for (const SlotData& slot : data_->slots) slots_.emplace_back(slot);
    // Bones take their setup values in their own constructor, but slots do not, so they are filled
    // here.
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::findSlot(const std::string& name) {
    const int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::updateWorldTransform() {
    // One forward pass is enough because a parent's index is lower than its child's.
    for (Bone& bone : bones_) {
        const int p = bone.parent();
        bone.updateWorld(p >= 0 ? &bones_[p] : nullptr);
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data().color;
        setAttachment(static_cast<int>(i), slots_[i].data().attachment);
    }
}

void Skeleton::setAttachment(int slot, const std::string& name) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[slot];
    // A name that found no attachment earlier is looked up again.
    if (s.attachmentName_ == name && (s.attachment_ || name.empty())) return;
    s.attachmentName_ = name;
    s.attachment_ = name.empty() ? nullptr : data_->attachment(slot, name);
}

}  // namespace engine::skeleton

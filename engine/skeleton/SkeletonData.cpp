#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SkeletonData::findBone(const std::string& boneName) const { return indexByName(bones, boneName); }
int SkeletonData::findSlot(const std::string& slotName) const { return indexByName(slots, slotName); }

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    const int i = indexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[i];
}

const RegionAttachment* SkeletonData::attachment(int slot, const std::string& attachmentName) const {
    if (slot < 0 || slot >= static_cast<int>(skin.size())) return nullptr;
    auto it = skin[slot].find(attachmentName);
    return it == skin[slot].end() ? nullptr : &it->second;
}

}  // namespace engine::skeleton

/*
 * Looks up setup data by name and connects region attachments to the pages of an atlas. Name
 * searches are linear and give the first match as an index, with -1 or null for a miss.
 * bindAtlas() modifies the skin in place, so it belongs before the data is shared among poses.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {

namespace {
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SkeletonData::findBone(const std::string& boneName) const {
    return indexByName(bones, boneName);
}
int SkeletonData::findSlot(const std::string& slotName) const {
    return indexByName(slots, slotName);
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    const int i = indexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[i];
}

const RegionAttachment* SkeletonData::attachment(int slot, const std::string& attachmentName) const {
    // The skin can hold fewer entries than there are slots, for instance when the data is empty,
    // so its own size is the limit.
    if (slot < 0 || slot >= static_cast<int>(skin.size())) return nullptr;
    auto it = skin[slot].find(attachmentName);
    return it == skin[slot].end() ? nullptr : &it->second;
}

int SkeletonData::bindAtlas(const Atlas& atlas, const std::vector<Size>& pictureSizes) {
    int missing = 0;
    for (auto& attachments : skin) {
        for (auto& [key, at] : attachments) {
            const AtlasRegion* region = atlas.findRegion(at.path);
            if (!region) {
                // Clearing the page also undoes an earlier binding; SkeletonNode::draw() skips
                // negative pages.
                at.page = -1;
                if (!atlas.empty())
                    log("Skeleton: region \"%s\" of \"%s\" is not in the atlas", at.path.c_str(),
                        name.c_str());
                ++missing;
                continue;
            }
            const AtlasPage& page = atlas.pages()[region->page];
            Size size(static_cast<float>(page.width), static_cast<float>(page.height));
            // One zero dimension is enough to replace both with the picture's size.
            if ((page.width == 0 || page.height == 0) &&
                static_cast<size_t>(region->page) < pictureSizes.size())
                size = pictureSizes[region->page];
            at.bindRegion(*region, size.width, size.height);
        }
    }
    return missing;
}

}  // namespace engine::skeleton

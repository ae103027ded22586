// The setup data of a skeleton as read from a JSON skeleton file: bones, slots, the default skin's
// region attachments and the animations. Immutable once loaded and shared by every pose made from it.
//
// Units: lengths and positions in skeleton units (file units times the load scale), angles in
// degrees counter-clockwise, colours 0..1. Bones are stored parents first.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

class Atlas;

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

enum class SlotBlend : unsigned char { Normal, Additive };

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment name; empty = none
    Color4F color;
    SlotBlend blend = SlotBlend::Normal;
};

struct SkeletonData {
    std::string name;  // file it came from, for log lines
    std::string hash, version;
    float width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // Default skin: per slot index, attachment name -> region attachment.
    std::vector<std::map<std::string, RegionAttachment>> skin;
    std::vector<Animation> animations;

    bool empty() const { return bones.empty(); }
    // Index of the first bone/slot/animation with the name, or -1.
    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    const Animation* findAnimation(const std::string& animationName) const;
    // The default skin's attachment of the slot by name, or null.
    const RegionAttachment* attachment(int slot, const std::string& attachmentName) const;
    // Gives every region attachment its atlas region (by path); logs each one the atlas lacks and
    // returns how many were not found (those keep their shape but draw nothing). A page without a
    // size line takes its size (pixels) from pictureSizes[page] when given.
    int bindAtlas(const Atlas& atlas, const std::vector<Size>& pictureSizes = {});
};

}  // namespace engine::skeleton

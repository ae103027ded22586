// A textured rectangle attached to a slot, placed relative to the slot's bone.
#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine::skeleton {

class Bone;
struct AtlasRegion;

struct RegionAttachment {
    std::string name;
    std::string path;  // atlas region name (the attachment name unless the file says otherwise)
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;

    // Corners in the bone's space, order bottom-left, bottom-right, top-right, top-left; set from the
    // attachment's own values and refined by bindRegion() for regions with stripped whitespace.
    std::array<Vec2, 4> offsets{};
    // Texture coordinates (0..1, v down) of the corners, and the atlas page they come from (-1 = none).
    std::array<Vec2, 4> uvs{};
    int page = -1;

    // Computes offsets from x/y/rotation/scale/size as if the region filled the whole rectangle.
    void updateOffsets();
    // Takes the region's page, texture coordinates and whitespace offsets. pageWidth/Height in pixels.
    void bindRegion(const AtlasRegion& region, float pageWidth, float pageHeight);
    // The corners in skeleton space under the bone's world transform.
    std::array<Vec2, 4> worldVertices(const Bone& bone) const;
};

}  // namespace engine::skeleton

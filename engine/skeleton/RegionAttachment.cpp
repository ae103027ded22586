/*
 * Works out an attachment's four corners and texture coordinates. placeCorners() holds the shared
 * maths for updateOffsets() and bindRegion(); both store the corners in offsets, which
 * worldVertices() only transforms. One of them has to run again after position, size, scale or
 * rotation changes, or the old corners are used.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>
#include <numbers>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {

// Corners of the packed part of the image inside the attachment rectangle, then placed by x/y/rotation.
// orig*: the full image size, off*: stripped whitespace left/bottom, packed*: the kept part (pixels).
std::array<Vec2, 4> placeCorners(const RegionAttachment& at, float origW, float origH, float offX, float offY,
                                 float packedW, float packedH) {
    // Units per image pixel. With width 100, a 50 pixel image, scale 1, 5 pixels stripped left and
    // 40 kept, this is 2, left is -50 + 10 = -40 and right is -40 + 80 = 40.
    const float regionScaleX = at.width / origW * at.scaleX;
    const float regionScaleY = at.height / origH * at.scaleY;
    const float left = -at.width / 2 * at.scaleX + offX * regionScaleX;
    const float bottom = -at.height / 2 * at.scaleY + offY * regionScaleY;
    const float right = left + packedW * regionScaleX;
    const float top = bottom + packedH * regionScaleY;
    const float radians = at.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    auto place = [&](float lx, float ly) {
        return Vec2(at.x + lx * cosR - ly * sinR, at.y + lx * sinR + ly * cosR);
    };
    return {place(left, bottom), place(right, bottom), place(right, top), place(left, top)};
}

}  // namespace

void RegionAttachment::updateOffsets() {
    // An unstripped image of 1 x 1 makes the pixel sizes cancel out.
    offsets = placeCorners(*this, 1, 1, 0, 0, 1, 1);
}

void RegionAttachment::bindRegion(const AtlasRegion& region, float pageWidth, float pageHeight) {
    page = region.page;
    const float w = static_cast<float>(region.width), h = static_cast<float>(region.height);
    const float origW = region.originalWidth > 0 ? static_cast<float>(region.originalWidth) : w;
    const float origH = region.originalHeight > 0 ? static_cast<float>(region.originalHeight) : h;
    // A zero image size would divide by zero in placeCorners().
    if (origW > 0 && origH > 0)
        offsets = placeCorners(*this, origW, origH, static_cast<float>(region.offsetX),
                               static_cast<float>(region.offsetY), w, h);
    else
        updateOffsets();

    // Avoids dividing by zero for a page without a size; coordinates then stay in pixels.
    const float pw = pageWidth > 0 ? pageWidth : 1, ph = pageHeight > 0 ? pageHeight : 1;
    const float u = region.x / pw, v = region.y / ph;
    // A rotated region of 40 x 20 covers 20 x 40 on the page, so w and h swap.
    const float u2 = (region.x + (region.rotate ? h : w)) / pw;
    const float v2 = (region.y + (region.rotate ? w : h)) / ph;
    // Corners keep the order of offsets: the upright bottom-left lies at the packed rectangle's
    // bottom-right.
    if (region.rotate)  // stored turned 90 degrees counter-clockwise
        uvs = {Vec2(u2, v2), Vec2(u2, v), Vec2(u, v), Vec2(u, v2)};
    else
        uvs = {Vec2(u, v2), Vec2(u2, v2), Vec2(u2, v), Vec2(u, v)};
}

std::array<Vec2, 4> RegionAttachment::worldVertices(const Bone& bone) const {
    return {bone.localToWorld(offsets[0]), bone.localToWorld(offsets[1]), bone.localToWorld(offsets[2]),
            bone.localToWorld(offsets[3])};
}

}  // namespace engine::skeleton

// The number blocks of the arrange-blocks activity as data: the panel slots, the tower heights, the
// play area, the floor, the windows and the outline of each block. Read by the scene, by the asset
// generator (which draws every block picture and writes "blockShape.plist" from the same outlines, so
// art and bodies agree) and by the tests. Plain data, no engine or Box2D dependency.
//
// Points are design units of the 1024 x 768 layout, y up, unless said otherwise. Block-local points
// are pixels of the block picture, origin at its bottom left, y up (the block's own node space).
#pragma once

namespace ArrangeBlocks_blocks {

struct Point {
    float x;
    float y;
};

inline constexpr int kBlocks = 5;
// Steps 1 to 4 carry the numbers 1-5, 6-10, 11-15 and 16-20.
inline constexpr int kSteps = 4;
// Each animal peeks out of its window in this many pictures (numbered from 1).
inline constexpr int kPeekFrames = 21;

// Where block k waits in the side panel: slot 0 at the top.
inline constexpr Point kPanelSlots[kBlocks] = {{187, 654}, {187, 534}, {187, 414}, {187, 294}, {187, 174}};
// The height of block k's centre when it stands in the tower (block 0 on the floor).
inline constexpr float kTowerHeights[kBlocks] = {140, 243, 347, 448, 550};
// A block counts as standing at its height while the integer part of its y is within this of it.
inline constexpr int kHeightTolerance = 1;

// A block whose centre is left of kAreaLeft, at or right of kAreaRight, or at or above kAreaTop after
// it was let go goes back to the panel. No block's centre stays below kLowest.
inline constexpr float kAreaLeft = 200, kAreaRight = 890, kAreaTop = 700;
inline constexpr float kLowest = 140;

// The floor the blocks rest on runs from kFloorFrom to kFloorTo, falling slightly to the right.
inline constexpr Point kFloorFrom{0, 92}, kFloorTo{1024, 90};
constexpr float floorAt(float x) {
    return kFloorFrom.y + (kFloorTo.y - kFloorFrom.y) * (x - kFloorFrom.x) / (kFloorTo.x - kFloorFrom.x);
}

// The two windows of block k (block-local points of their centres).
inline constexpr Point kWindows[kBlocks][2] = {
    {{56, 73}, {186, 74}}, {{58, 73}, {187, 72}}, {{58, 74}, {190, 74}},
    {{58, 74}, {189, 75}}, {{57, 72}, {186, 74}},
};
// The bear looks out of its window this much lower than the window's centre.
inline constexpr float kBearDrop = 3;

// --- the block outlines ------------------------------------------------------------------------
// Every block picture is kBlockWidth x kBlockHeight pixels; the block's centre (its sprite's anchor
// and its body's origin) is the picture's centre. The outline is an octagon: a box kHalfWidth to
// each side of the centre, from kBottom below it to topOf(k) above it, with its corners cut by
// kCorner. The drawn block fills exactly this outline.
inline constexpr int kBlockWidth = 246, kBlockHeight = 114;
inline constexpr float kHalfWidth = 121;
inline constexpr float kCorner = 9;

// The heights come from the tower. At rest Box2D keeps a polygon about kFloorGap above the floor
// edge and about kStackGap above the polygon it lies on (their skins, less what the solver lets
// them sink; measured, within 0.05, over towers built across the play area). With the tower at
// kTowerX, the middle of the play area, block 0 comes to rest kFloorRest above its height and the
// others kStackRest above theirs; the floor's fall of 1.3 units across the area moves the whole
// tower by at most 0.7 either way, which keeps the integer part of every height within the
// tolerance and block 0 clear of kLowest. Block 0 on the floor fixes kBottom, the same for every
// block; each block's top then carries the next block's centre to its height.
inline constexpr float kFloorGap = 0.42f, kStackGap = 0.38f;
inline constexpr float kFloorRest = 0.9f, kStackRest = 0.5f;
inline constexpr float kTowerX = (kAreaLeft + kAreaRight) / 2;
inline constexpr float kBottom = kTowerHeights[0] + kFloorRest - floorAt(kTowerX) - kFloorGap;
inline constexpr float kTopOfTopBlock = 52;
// Where block k (0 to 4) lies at rest in a tower at kTowerX.
constexpr float restOf(int k) {
    return k <= 0 ? kTowerHeights[0] + kFloorRest : kTowerHeights[k < kBlocks ? k : kBlocks - 1] + kStackRest;
}
constexpr float topOf(int k) {
    return k + 1 < kBlocks ? restOf(k + 1) - restOf(k) - kStackGap - kBottom : kTopOfTopBlock;
}

// The outline of block k: eight points about the centre (pixels, y up), counter-clockwise from the
// left end of the bottom edge.
struct Outline {
    Point points[8];
};
constexpr Outline outlineOf(int k) {
    const float w = kHalfWidth, c = kCorner, b = -kBottom, t = topOf(k);
    return {
        {{-w + c, b}, {w - c, b}, {w, b + c}, {w, t - c}, {w - c, t}, {-w + c, t}, {-w, t - c}, {-w, b + c}}};
}

// The bodies' material, written into the shape file with the outlines.
inline constexpr float kDensity = 1.0f;
inline constexpr float kFriction = 0.6f;
inline constexpr float kRestitution = 0.0f;

}  // namespace ArrangeBlocks_blocks

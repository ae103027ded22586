// Keeps triangles within what SDL's software geometry rasteriser handles.
//
// That rasteriser works in int32 half-pixel fixed point and, for a textured triangle, multiplies
// the third corner's texel coordinates by twice the triangle's area in those units. A triangle of
// about 720x720 pixels over a 1024-texel picture already wraps (the texture is read shifted, or
// out of bounds), and corners some 16000 pixels away wrap the area itself. Triangles at risk are
// clipped to the clip rectangle and cut along a grid of tiles small enough that no piece can wrap.
// It also draws some triangle pairs as blits, which cannot turn a picture (keepRectanglesRasterised).
#pragma once

#include <vector>

#include <SDL2/SDL.h>

namespace engine {

// True when the software rasteriser draws tri correctly: its corners lie near clip and its area
// times maxTexel (the larger texture side in texels, 0 untextured) stays in range.
bool isSoftwareSafeTriangle(const SDL_Vertex tri[3], const SDL_Rect& clip, int maxTexel);

// Appends tri clipped to clip as safe triangles (position, colour and uv interpolated) to
// vertices/indices. Appends nothing when tri misses clip or is degenerate. Does not allocate once
// the vectors have grown.
void appendClippedTriangle(const SDL_Vertex tri[3], const SDL_Rect& clip, int maxTexel,
                           std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

// SDL's software renderer draws two consecutive triangles that share the top-left to bottom-right
// diagonal of an axis-aligned rectangle as a blit, which reads the texture as if it were not turned
// (a sprite turned by 90 degrees comes out mirrored). Rewrites every such pair among
// indices[firstIndex..] to share the rising diagonal instead, which SDL rasterises as triangles.
void keepRectanglesRasterised(const std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                              size_t firstIndex);

}  // namespace engine

#include "engine/render/TriangleClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The rasteriser's products must stay below 2^31; half of that is kept as a margin.
constexpr double kProductLimit = double(1u << 30);
// Half-pixel fixed point: twice the area, in quarter pixels.
constexpr double kAreaScale = 8.0;
// Corners further than this outside the clip rectangle get clipped whatever the area.
constexpr float kGuardBand = 2048.0f;
// Sutherland-Hodgman on a triangle against four planes yields at most seven corners.
constexpr int kMaxPolygon = 8;

double pixelArea(const SDL_Vertex t[3]) {
    double ax = t[1].position.x - t[0].position.x, ay = t[1].position.y - t[0].position.y;
    double bx = t[2].position.x - t[0].position.x, by = t[2].position.y - t[0].position.y;
    return std::fabs(ax * by - bx * ay) * 0.5;
}

Uint8 mixByte(Uint8 a, Uint8 b, float t) {
    return Uint8(std::lround(float(a) + (float(b) - float(a)) * t));
}

// The point where edge a-b crosses the plane coord = bound (axis 0 is x, 1 is y). Edges shared by
// two triangles are walked the same way whichever triangle they come from, so both get the very
// same point and no crack opens. The point lies exactly on the plane: the rasteriser truncates
// positions to whole pixels, and a crossing computed a hair short of a piece's edge would leave
// the pixel row or column along that edge to neither piece.
SDL_Vertex crossing(const SDL_Vertex& a, const SDL_Vertex& b, float da, float db, int axis, float bound) {
    const bool swap =
        a.position.x > b.position.x || (a.position.x == b.position.x && a.position.y > b.position.y);
    const SDL_Vertex& p = swap ? b : a;
    const SDL_Vertex& q = swap ? a : b;
    float dp = swap ? db : da, dq = swap ? da : db;
    float t = dp / (dp - dq);
    SDL_Vertex v;
    v.position = {p.position.x + (q.position.x - p.position.x) * t,
                  p.position.y + (q.position.y - p.position.y) * t};
    (axis == 0 ? v.position.x : v.position.y) = bound;
    v.color = {mixByte(p.color.r, q.color.r, t), mixByte(p.color.g, q.color.g, t),
               mixByte(p.color.b, q.color.b, t), mixByte(p.color.a, q.color.a, t)};
    v.tex_coord = {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t,
                   p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t};
    return v;
}

// Keeps the part of poly where sign * (coord - bound) >= 0; axis 0 is x, 1 is y.
int clipPlane(const SDL_Vertex* in, int n, SDL_Vertex* out, int axis, float bound, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        float da = sign * ((axis == 0 ? a.position.x : a.position.y) - bound);
        float db = sign * ((axis == 0 ? b.position.x : b.position.y) - bound);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = crossing(a, b, da, db, axis, bound);
    }
    return m;
}

// Clips tri to [x0, x1] x [y0, y1] and fans the result into the output.
void appendPiece(const SDL_Vertex tri[3], float x0, float y0, float x1, float y1,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    SDL_Vertex a[kMaxPolygon], b[kMaxPolygon];
    std::copy(tri, tri + 3, a);
    int n = clipPlane(a, 3, b, 0, x0, 1.0f);
    n = clipPlane(b, n, a, 0, x1, -1.0f);
    n = clipPlane(a, n, b, 1, y0, 1.0f);
    n = clipPlane(b, n, a, 1, y1, -1.0f);
    if (n < 3) return;
    int base = int(vertices.size());
    for (int i = 0; i < n; ++i) vertices.push_back(a[i]);
    for (int i = 1; i + 1 < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

}  // namespace

bool isSoftwareSafeTriangle(const SDL_Vertex tri[3], const SDL_Rect& clip, int maxTexel) {
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& p = tri[i].position;
        if (!(p.x >= float(clip.x) - kGuardBand && p.x <= float(clip.x + clip.w) + kGuardBand &&
              p.y >= float(clip.y) - kGuardBand && p.y <= float(clip.y + clip.h) + kGuardBand))
            return false;
    }
    return kAreaScale * pixelArea(tri) * double(std::max(maxTexel, 1)) < kProductLimit;
}

void appendClippedTriangle(const SDL_Vertex tri[3], const SDL_Rect& clip, int maxTexel,
                           std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (clip.w <= 0 || clip.h <= 0) return;
    // A piece inside a tile covers at most half the tile.
    const double texel = double(std::max(maxTexel, 1));
    const int tile = std::clamp(int(std::sqrt(kProductLimit / (kAreaScale * 0.5 * texel))), 16, 1 << 14);
    float minX = std::min({tri[0].position.x, tri[1].position.x, tri[2].position.x});
    float maxX = std::max({tri[0].position.x, tri[1].position.x, tri[2].position.x});
    float minY = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
    float maxY = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
    if (!(maxX > float(clip.x) && minX < float(clip.x + clip.w) && maxY > float(clip.y) &&
          minY < float(clip.y + clip.h)))
        return;  // outside, or NaN corners
    int firstColumn = std::max(0, int(std::floor((minX - float(clip.x)) / float(tile))));
    int lastColumn = std::min((clip.w - 1) / tile, int(std::floor((maxX - float(clip.x)) / float(tile))));
    int firstRow = std::max(0, int(std::floor((minY - float(clip.y)) / float(tile))));
    int lastRow = std::min((clip.h - 1) / tile, int(std::floor((maxY - float(clip.y)) / float(tile))));
    for (int row = firstRow; row <= lastRow; ++row) {
        int y0 = clip.y + row * tile, y1 = std::min(y0 + tile, clip.y + clip.h);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            int x0 = clip.x + column * tile, x1 = std::min(x0 + tile, clip.x + clip.w);
            appendPiece(tri, float(x0), float(y0), float(x1), float(y1), vertices, indices);
        }
    }
}

void keepRectanglesRasterised(const std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                              size_t firstIndex) {
    for (size_t i = firstIndex; i + 6 <= indices.size(); i += 3) {
        int* t = &indices[i];
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
        int shared = 0, other = -1;
        for (int k = 3; k < 6; ++k) {
            if (t[k] == t[0] || t[k] == t[1] || t[k] == t[2])
                ++shared;
            else
                other = t[k];
        }
        if (shared != 2 || other < 0) continue;
        const int corners[4] = {t[0], t[1], t[2], other};
        float minX = vertices[corners[0]].position.x, maxX = minX;
        float minY = vertices[corners[0]].position.y, maxY = minY;
        for (int c : corners) {
            minX = std::min(minX, vertices[c].position.x);
            maxX = std::max(maxX, vertices[c].position.x);
            minY = std::min(minY, vertices[c].position.y);
            maxY = std::max(maxY, vertices[c].position.y);
        }
        if (!(minX < maxX && minY < maxY)) continue;
        // Slots: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (y grows downwards).
        int slot[4] = {-1, -1, -1, -1};
        bool rectangle = true;
        for (int c : corners) {
            const SDL_FPoint& p = vertices[c].position;
            const bool left = p.x == minX, right = p.x == maxX, top = p.y == minY, bottom = p.y == maxY;
            const int k = bottom && left ? 0 : bottom && right ? 1 : top && right ? 2 : top && left ? 3 : -1;
            if (k < 0 || slot[k] >= 0) {
                rectangle = false;
                break;
            }
            slot[k] = c;
        }
        if (!rectangle) continue;
        const int fan[6] = {slot[0], slot[1], slot[2], slot[0], slot[2], slot[3]};
        std::copy(fan, fan + 6, t);
        i += 3;  // neither triangle now has an edge SDL could take for the blit's diagonal
    }
}

}  // namespace engine

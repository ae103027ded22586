#include "Classes/GB2ShapePolygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gb2 {

namespace {

// Points closer than this are one point (Box2D welds them the same way).
constexpr float kWeldSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
// Smallest area, in square metres, and smallest area relative to the squared size of the box
// around the points: below either the points count as collinear.
constexpr double kMinArea = 1e-6;
constexpr double kMinAreaRatio = 1e-4;
// A corner whose turn has a sine below this counts as a straight continuation.
constexpr double kStraight = 1e-5;

struct Point {
    double x, y;
};

Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
double length(Point a) {
    return std::sqrt(dot(a, a));
}

// True when the corner a-b-c turns clearly to the left.
bool turnsLeft(Point a, Point b, Point c) {
    Point e1 = b - a, e2 = c - b;
    return cross(e1, e2) > kStraight * length(e1) * length(e2);
}

std::vector<Point> toPoints(const std::vector<b2Vec2>& in) {
    std::vector<Point> out;
    out.reserve(in.size());
    for (const b2Vec2& v : in) out.push_back({v.x, v.y});
    return out;
}

// The distinct points, in order: each point closer than the welding distance to one already kept
// is dropped.
std::vector<b2Vec2> weld(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> kept;
    for (const b2Vec2& v : points) {
        bool unique = std::none_of(kept.begin(), kept.end(),
                                   [&](const b2Vec2& k) { return b2DistanceSquared(v, k) < kWeldSquared; });
        if (unique) kept.push_back(v);
    }
    return kept;
}

// Indices of the convex hull, counter-clockwise, without straight corners (monotone chain).
std::vector<int> hull(const std::vector<Point>& p) {
    std::vector<int> order(p.size());
    for (size_t i = 0; i < p.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return p[a].x < p[b].x || (p[a].x == p[b].x && p[a].y < p[b].y); });
    std::vector<int> h;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = h.size();
        for (int i : order) {
            while (h.size() >= start + 2 && !turnsLeft(p[h[h.size() - 2]], p[h.back()], p[i])) h.pop_back();
            h.push_back(i);
        }
        h.pop_back();  // the last point of one chain is the first of the other
        std::reverse(order.begin(), order.end());
    }
    // Corners where the two chains meet may still be straight.
    for (bool changed = true; changed && h.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < h.size() && h.size() >= 3; ++i) {
            const size_t n = h.size();
            if (!turnsLeft(p[h[(i + n - 1) % n]], p[h[i]], p[h[(i + 1) % n]])) {
                h.erase(h.begin() + long(i));
                changed = true;
            }
        }
    }
    return h;
}

// Twice the signed area of the polygon.
double doubleArea(const std::vector<Point>& p) {
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) sum += cross(p[i], p[(i + 1) % p.size()]);
    return sum;
}

// True when the counter-clockwise polygon spans enough area for Box2D's single-precision mass
// computation to see it as such.
bool hasArea(const std::vector<Point>& p) {
    if (p.size() < 3) return false;
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    const double area = doubleArea(p) / 2;
    const double size2 = (maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY);
    return area >= kMinArea && area >= kMinAreaRatio * size2;
}

// True when the points, in their order, form a convex polygon (either direction, winding once).
bool isConvex(const std::vector<Point>& p) {
    const size_t n = p.size();
    const double sign = doubleArea(p) >= 0 ? 1 : -1;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        Point e1 = p[i] - p[(i + n - 1) % n], e2 = p[(i + 1) % n] - p[i];
        double c = sign * cross(e1, e2), d = dot(e1, e2), tolerance = kStraight * length(e1) * length(e2);
        if (c < -tolerance) return false;           // a reflex corner
        if (c <= tolerance && d < 0) return false;  // the outline turns back on itself
        turning += std::atan2(c, d);
    }
    return std::abs(turning - 2 * std::numbers::pi) < 1e-3;
}

// A Box2D polygon of the counter-clockwise convex points (3 to 8, checked by hasArea).
b2PolygonShape makeShape(const std::vector<Point>& p) {
    b2PolygonShape shape;
    const int n = int(p.size());
    shape.m_count = n;
    for (int i = 0; i < n; ++i) shape.m_vertices[i].Set(float(p[i].x), float(p[i].y));
    for (int i = 0; i < n; ++i) {
        b2Vec2 edge = shape.m_vertices[(i + 1) % n] - shape.m_vertices[i];
        shape.m_normals[i] = b2Cross(edge, 1.0f);
        shape.m_normals[i].Normalize();
    }
    // Centroid of the triangle fan from the first point, as Box2D computes it.
    double cx = 0, cy = 0, area = 0;
    for (int i = 1; i + 1 < n; ++i) {
        Point e1 = p[i] - p[0], e2 = p[i + 1] - p[0];
        double a = cross(e1, e2) / 2;
        area += a;
        cx += a * (e1.x + e2.x) / 3;
        cy += a * (e1.y + e2.y) / 3;
    }
    shape.m_centroid.Set(float(cx / area + p[0].x), float(cy / area + p[0].y));
    return shape;
}

}  // namespace

const char* polygonProblemText(PolygonProblem problem) {
    switch (problem) {
        case PolygonProblem::NonFinite:
            return "Polygon with a point that is not a finite {x,y} in range";
        case PolygonProblem::TooFew:
            return "Polygon with fewer than 3 distinct points";
        case PolygonProblem::ZeroArea:
            return "Polygon with collinear points or zero area";
        case PolygonProblem::NotConvex:
            return "Polygon of more than 8 points that is not convex";
        case PolygonProblem::None:
            break;
    }
    return "";
}

PolygonProblem convexPieces(const std::vector<b2Vec2>& points, std::vector<b2PolygonShape>& pieces) {
    pieces.clear();
    for (const b2Vec2& v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::abs(v.x) > kMaxCoordinate ||
            std::abs(v.y) > kMaxCoordinate)
            return PolygonProblem::NonFinite;
    }
    const std::vector<Point> distinct = toPoints(weld(points));
    if (distinct.size() < 3) return PolygonProblem::TooFew;

    std::vector<Point> outline;
    for (int i : hull(distinct)) outline.push_back(distinct[i]);
    if (!hasArea(outline)) return PolygonProblem::ZeroArea;
    if (distinct.size() > b2_maxPolygonVertices && !isConvex(distinct)) return PolygonProblem::NotConvex;

    // Fan pieces from the first corner, the triangles shared out evenly so that no piece is a sliver.
    const int corners = int(outline.size());
    const int triangles = corners - 2;
    const int perPiece = b2_maxPolygonVertices - 2;
    const int pieceCount = (triangles + perPiece - 1) / perPiece;
    std::vector<std::vector<Point>> fan;
    for (int k = 0, first = 1; k < pieceCount; ++k) {
        const int count = triangles / pieceCount + (k < triangles % pieceCount ? 1 : 0);
        std::vector<Point> piece{outline[0]};
        for (int i = first; i <= first + count; ++i) piece.push_back(outline[i]);
        if (!hasArea(piece)) return PolygonProblem::ZeroArea;
        fan.push_back(std::move(piece));
        first += count;
    }
    for (const auto& piece : fan) pieces.push_back(makeShape(piece));
    return PolygonProblem::None;
}

}  // namespace gb2

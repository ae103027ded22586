// Polygons of shape files turned into shapes Box2D accepts.
//
// Box2D's polygon code asserts (and aborts) on degenerate input, so every polygon from a file is
// checked here first, in metres:
//  - every coordinate is finite and within kMaxCoordinate;
//  - points closer than Box2D's welding distance count as one; at least 3 distinct points remain;
//  - the points span an area (not all on one line, not a sliver thinner than 1e-4 of its size);
//  - up to 8 distinct points give their convex hull, as Box2D itself would; more than 8 must form a
//    convex polygon in file order, which is then cut into fan pieces of at most 8 points.
// Shapes are built directly from the checked hull, so no degenerate case reaches Box2D.
#pragma once

#include <vector>

#include <box2d/box2d.h>

namespace gb2 {

// Largest coordinate accepted, in metres (320,000 pixels at 32 per metre).
inline constexpr float kMaxCoordinate = 10000.0f;

enum class PolygonProblem {
    None,
    NonFinite,  // a coordinate that is not finite or beyond kMaxCoordinate
    TooFew,     // fewer than 3 distinct points
    ZeroArea,   // collinear points or no area
    NotConvex,  // more than 8 points that are not a convex polygon
};

// The report text of a problem ("" for None).
const char* polygonProblemText(PolygonProblem problem);

// Builds the convex pieces of the polygon (points in metres, in file order) into pieces (cleared
// first). None with at least one piece, or the problem and no pieces.
PolygonProblem convexPieces(const std::vector<b2Vec2>& points, std::vector<b2PolygonShape>& pieces);

}  // namespace gb2

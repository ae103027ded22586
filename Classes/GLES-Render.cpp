/*
 * Converts Box2D debug primitives from metres to world coordinates and hands them to the renderer
 * as polygons, lines and points. setTarget has to come first: until it supplies a renderer, the
 * draw methods return early. Polygons and circles collect their converted points in points_, one
 * buffer that the next shape overwrites, so its contents matter only within a single call.
 */
#include "Classes/GLES-Render.h"

#include <cmath>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

using engine::Color4F;
using engine::Vec2;

namespace {

constexpr int kCircleSegments = 16;
constexpr float kAxisLength = 0.4f;

Color4F outline(const b2Color& c) {
    return Color4F(c.r, c.g, c.b, 1);
}
// A channel of 0.8 becomes 0.4. The alpha of the b2Color is ignored, here and in outline.
Color4F fill(const b2Color& c) {
    return Color4F(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 0.5f);
}

}  // namespace

GLESDebugDraw::GLESDebugDraw(float ratio) : ratio_(ratio) {}

void GLESDebugDraw::setTarget(engine::Renderer* renderer, const engine::AffineTransform& layerToWorld) {
    // The pointer is kept, so the renderer must outlive the drawing or be replaced by null. The
    // transform is a stored value: a layer that moves needs a new call.
    renderer_ = renderer;
    transform_ = layerToWorld;
}

Vec2 GLESDebugDraw::toWorld(const b2Vec2& metres) const {
    // The ratio comes first because the transform expects layer units: at 32 pixels per metre, (2,
    // 3) enters it as (64, 96).
    return transform_.apply(Vec2(metres.x * ratio_, metres.y * ratio_));
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    if (!renderer_ || vertexCount <= 0) return;
    points_.clear();
    for (int32 i = 0; i < vertexCount; ++i) points_.push_back(toWorld(vertices[i]));
    renderer_->drawPoly(points_.data(), vertexCount, true, outline(color));
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    if (!renderer_ || vertexCount <= 0) return;
    points_.clear();
    for (int32 i = 0; i < vertexCount; ++i) points_.push_back(toWorld(vertices[i]));
    renderer_->drawSolidPoly(points_.data(), vertexCount, fill(color));
    renderer_->drawPoly(points_.data(), vertexCount, true, outline(color));
}

void GLESDebugDraw::circlePoints(const b2Vec2& center, float radius) {
    points_.clear();
    for (int i = 0; i < kCircleSegments; ++i) {
        float angle = 2 * b2_pi * float(i) / kCircleSegments;
        // The offset is added in metres, so the layer's scale and rotation act on the circle too.
        // For i = 4 the angle is a quarter turn, giving center + (0, radius).
        points_.push_back(toWorld(center + radius * b2Vec2(std::cos(angle), std::sin(angle))));
    }
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    if (!renderer_) return;
    circlePoints(center, radius);
    renderer_->drawPoly(points_.data(), kCircleSegments, true, outline(color));
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                    const b2Color& color) {
    if (!renderer_) return;
    circlePoints(center, radius);
    renderer_->drawSolidPoly(points_.data(), kCircleSegments, fill(color));
    renderer_->drawPoly(points_.data(), kCircleSegments, true, outline(color));
    renderer_->drawLine(toWorld(center), toWorld(center + radius * axis), outline(color));
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    if (!renderer_) return;
    renderer_->drawLine(toWorld(p1), toWorld(p2), outline(color));
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    if (!renderer_) return;
    Vec2 origin = toWorld(xf.p);
    renderer_->drawLine(origin, toWorld(xf.p + kAxisLength * xf.q.GetXAxis()), Color4F(1, 0, 0, 1));
    renderer_->drawLine(origin, toWorld(xf.p + kAxisLength * xf.q.GetYAxis()), Color4F(0, 1, 0, 1));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    if (!renderer_) return;
    renderer_->drawPoint(toWorld(p), size, outline(color));
}

void GLESDebugDraw::DrawAABB(const b2AABB* aabb, const b2Color& color) {
    if (!renderer_ || !aabb) return;
    // The corners go round the box so that no edge crosses it: bounds (0, 0) and (2, 1) give (0,
    // 0), (2, 0), (2, 1), (0, 1).
    const b2Vec2 corners[4] = {aabb->lowerBound, b2Vec2(aabb->upperBound.x, aabb->lowerBound.y),
                               aabb->upperBound, b2Vec2(aabb->lowerBound.x, aabb->upperBound.y)};
    DrawPolygon(corners, 4, color);
}

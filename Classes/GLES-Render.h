// The physics debug view: every b2Draw primitive drawn through the engine's renderer.
//
// World points (metres) are multiplied by the ratio (pixels per metre) into the layer's coordinates
// and mapped through the layer's node-to-world transform given with setTarget(). Outlines are drawn
// in the given colour; solid shapes are first filled with the colour at half intensity and half
// alpha, then outlined in the full colour at alpha 1. Install it with b2World::SetDebugDraw (the
// world does not own it) and call b2World::DebugDraw between setTarget() and the end of the draw
// step; without a target nothing is drawn.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "engine/base/Geometry.h"

namespace engine {
class Renderer;
}

class GLESDebugDraw : public b2Draw {
public:
    // Shapes, joints, boxes, broad-phase pairs and centres of mass (31).
    static constexpr uint32 kAllFlags = e_shapeBit | e_jointBit | e_aabbBit | e_pairBit | e_centerOfMassBit;

    // ratio: pixels per metre.
    explicit GLESDebugDraw(float ratio);

    // Where the following primitives go: renderer (not owned; null draws nothing) and the transform
    // from the layer's coordinates to world (design) coordinates.
    void setTarget(engine::Renderer* renderer, const engine::AffineTransform& layerToWorld);
    float ratio() const { return ratio_; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    // The transform's axes, 0.4 m long: x in red, y in green.
    void DrawTransform(const b2Transform& xf) override;
    // size in pixels.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    // The box's outline.
    void DrawAABB(const b2AABB* aabb, const b2Color& color);
    // Text is not drawn by this view.
    void DrawString(int x, int y, const char* format, ...) {}

private:
    engine::Vec2 toWorld(const b2Vec2& metres) const;
    // Fills points_ with the circle's outline (world coordinates).
    void circlePoints(const b2Vec2& center, float radius);

    float ratio_;
    engine::Renderer* renderer_ = nullptr;
    engine::AffineTransform transform_;
    std::vector<engine::Vec2> points_;
};

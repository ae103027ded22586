// The point query that picks a body under the finger.
//
//     b2Fixture* hit = QueryCallback::pick(*world, toMetres(layerPoint));
//
// Only dynamic bodies are picked, and only a fixture whose shape really contains the point (the
// broad phase reports every fixture whose box is near it). The first such fixture the world reports
// wins; static and kinematic bodies are never picked.
#pragma once

#include <box2d/box2d.h>

class QueryCallback : public b2QueryCallback {
public:
    // point in metres.
    explicit QueryCallback(const b2Vec2& point) : point(point) {}

    // Keeps searching (true) until a dynamic fixture contains the point; stores it and stops (false).
    bool ReportFixture(b2Fixture* fixture) override;

    // Queries world with the box of 0.001 m around point (metres): the fixture found, or null.
    static b2Fixture* pick(b2World& world, const b2Vec2& point);

    b2Vec2 point;
    b2Fixture* fixture = nullptr;
};

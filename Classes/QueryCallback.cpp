/*
 * Runs a Box2D box query with a callback object on the stack; its fixture field starts null, so a
 * query that accepts nothing returns null.
 */
#include "Classes/QueryCallback.h"

bool QueryCallback::ReportFixture(b2Fixture* candidate) {
    if (candidate->GetBody()->GetType() != b2_dynamicBody) return true;
    if (!candidate->TestPoint(point)) return true;
    fixture = candidate;
    return false;
}

b2Fixture* QueryCallback::pick(b2World& world, const b2Vec2& point) {
    QueryCallback callback(point);
    const b2Vec2 d(0.001f, 0.001f);
    b2AABB box;
    box.lowerBound = point - d;
    box.upperBound = point + d;
    world.QueryAABB(&callback, box);
    return callback.fixture;
}

/*
 * Tracks a finger's positions: begin sets them all alike, so the first delta is zero, and moveTo
 * shifts current into previous.
 */
#include "engine/director/Touch.h"

namespace engine {

void Touch::begin(int id, Vec2 inView, Vec2 location) {
    id_ = id;
    locationInView_ = previousInView_ = inView;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 inView, Vec2 location) {
    previousInView_ = locationInView_;
    previous_ = location_;
    locationInView_ = inView;
    location_ = location;
}

}  // namespace engine

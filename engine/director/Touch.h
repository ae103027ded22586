// One finger on the screen, from the moment it goes down until it is lifted.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A touch as the host reports it: finger id and position in window pixels (top-left origin).
struct TouchInput {
    int id = 0;
    float x = 0, y = 0;
};

class Touch : public Ref {
public:
    // Finger id given by the host; unique among the fingers that are down.
    int getId() const { return id_; }
    // Current, previous and first positions in design space (bottom-left origin).
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous report, in design units.
    Vec2 getDelta() const { return location_ - previous_; }
    // Current and previous positions in window pixels (top-left origin).
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }

    // Starts the touch at a position (window pixels and the matching design point).
    void begin(int id, Vec2 inView, Vec2 location);
    // Moves it; the old position becomes the previous one.
    void moveTo(Vec2 inView, Vec2 location);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    Vec2 locationInView_, previousInView_;
};

}  // namespace engine

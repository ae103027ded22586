// A headless run of the director for tests: a view of a chosen frame size, no window, virtual time.
//
// Frames run with a fixed dt of 1/60 s. Touches are injected at design points (converted to window
// pixels through the view, as the host would report them). A renderer may be plugged in through
// Director::setRenderer; without one every frame still visits the scene but draws nothing.
// The destructor purges the director and drains the autorelease pool.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/render/View.h"

namespace testsupport {

class Headless {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit Headless(engine::Size frame = {1024, 768}, engine::Size design = {1024, 768},
                      engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    engine::Director& director() { return *engine::Director::getInstance(); }

    // Runs one frame of 1/60 s.
    void frame();
    // Runs frames of 1/60 s until at least seconds have passed (rounded to whole frames).
    void advance(float seconds);
    // Runs n frames.
    void frames(int n);

    // Touch input at design points.
    void touchDown(int id, engine::Vec2 designPoint);
    void touchMove(int id, engine::Vec2 designPoint);
    void touchUp(int id, engine::Vec2 designPoint);
    void touchCancel(int id, engine::Vec2 designPoint);
    // Touch began, one frame, touch ended, at the same point.
    void tap(engine::Vec2 designPoint, int id = 0);
    // The back key.
    void back();

private:
    engine::TouchInput input(int id, engine::Vec2 designPoint);
};

}  // namespace testsupport

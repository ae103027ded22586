/*
 * Drives the shared director by hand: frames advance by a fixed step, and touches are turned from
 * design points into window pixels before being handed over. Since the director outlives each
 * Headless, both construction and destruction clear its scene state, its renderer and the
 * autorelease pool.
 */
#include "support/Headless.h"

#include <cmath>

#include "engine/base/Ref.h"

namespace testsupport {

using engine::Director;

Headless::Headless(engine::Size frame, engine::Size design, engine::ResolutionPolicy policy) {
    Director* d = Director::getInstance();
    d->purge();
    // Drained after the purge, so objects the purge leaves to the pool go as well.
    engine::AutoreleasePool::instance().drain();
    d->setRenderer(nullptr);
    d->getView()->setFrameSize(frame);
    d->getView()->setDesignResolutionSize(design.width, design.height, policy);
}

Headless::~Headless() {
    Director* d = Director::getInstance();
    d->purge();
    d->setRenderer(nullptr);
    engine::AutoreleasePool::instance().drain();
}

void Headless::frame() {
    director().mainLoop(kFrame);
}

void Headless::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31.
void Headless::advance(float seconds) {
    // A small margin keeps 0.5 s at exactly 30 frames despite rounding.
    frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

engine::TouchInput Headless::input(int id, engine::Vec2 p) {
    engine::Vec2 pixel = director().getView()->convertToWindow(p);
    return {id, pixel.x, pixel.y};
}

void Headless::touchDown(int id, engine::Vec2 p) {
    director().handleTouchesBegin({input(id, p)});
}

void Headless::touchMove(int id, engine::Vec2 p) {
    director().handleTouchesMove({input(id, p)});
}

void Headless::touchUp(int id, engine::Vec2 p) {
    director().handleTouchesEnd({input(id, p)});
}

void Headless::touchCancel(int id, engine::Vec2 p) {
    director().handleTouchesCancel({input(id, p)});
}

// The frame in between lets the scene run with the finger down. None follows the release, so
// callers run one themselves to see later effects.
void Headless::tap(engine::Vec2 p, int id) {
    touchDown(id, p);
    frame();
    touchUp(id, p);
}

void Headless::back() {
    director().handleBackKey();
}

}  // namespace testsupport

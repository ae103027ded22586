/*
 * Connects a software renderer to the shared director for as long as the object lives, and reads
 * back pixels by design point. Create it after a Headless, whose constructor sets the director's
 * renderer to null.
 */
#include "support/HeadlessRender.h"

#include <cmath>

#include "engine/director/Director.h"

namespace testsupport {

using namespace engine;

HeadlessRender::HeadlessRender(int width, int height)
    : renderer_(std::make_unique<SdlRenderer>(width, height)) {
    Director* director = Director::getInstance();
    director->getView()->setFrameSize(Size(float(width), float(height)));
    director->setRenderer(renderer_.get());
}

HeadlessRender::HeadlessRender()
    : HeadlessRender(int(Director::getInstance()->getView()->getFrameSize().width),
                     int(Director::getInstance()->getView()->getFrameSize().height)) {}

HeadlessRender::~HeadlessRender() {
    Director* director = Director::getInstance();
    // A renderer set by someone else in the meantime stays in place.
    if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
}

Color4B HeadlessRender::pixelAt(Vec2 designPoint) const {
    // The pixel whose area contains the point (window y grows downwards).
    Vec2 p = Director::getInstance()->getView()->convertToWindow(designPoint);
    // Floor, not a plain cast, so -0.5 becomes -1 and not pixel 0.
    return pixel(int(std::floor(p.x)), int(std::floor(p.y)));
}

}  // namespace testsupport

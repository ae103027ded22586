#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() {
    return createNode<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    unregisterInput();
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    auto* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (on)
        dispatcher->addLayer(this);
    else
        dispatcher->removeLayer(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    auto* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (on)
        dispatcher->addLayer(this);
    else
        dispatcher->removeLayer(this);
}

void Layer::registerInput() {
    Director* director = Director::getInstance();
    if (touchEnabled_) director->getTouchDispatcher()->addLayer(this);
    if (keypadEnabled_) director->getKeypadDispatcher()->addLayer(this);
}

void Layer::unregisterInput() {
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->removeLayer(this);
    director->getKeypadDispatcher()->removeLayer(this);
}

void Layer::onEnter() {
    // Registered before the children enter, so an enclosing layer hears input before its sublayers.
    registerInput();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterInput();
    Node::onExit();
}

}  // namespace engine

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
// Arrival stamps order children with equal z; one counter for all nodes.
unsigned g_arrival = 0;
// Visit stamps: which node was drawn later in the current frame.
unsigned g_drawCounter = 0;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}
}  // namespace

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (usedScheduler_) scheduler().unscheduleAllForTarget(this);
    if (usedActions_) actionManager().removeAllActionsFromTarget(this);
}

// --- transform -----------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Rotation is clockwise: (x, y) -> (x cos + y sin, -x sin + y cos), after the scale.
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = rotation_ == 0 ? 1.0f : std::cos(radians);
    float sn = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 pivot = getAnchorPointInPoints();
    // The pivot lands on the position, or (for nodes that ignore it) stays where the unscaled node
    // with its bottom-left corner at the position would have it.
    Vec2 placed = ignoreAnchorForPosition_ ? position_ + pivot : position_;
    t.tx = placed.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = placed.y - (t.b * pivot.x + t.d * pivot.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ----------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}

void Node::setColor(Color3B color) {
    color_ = color;
}

uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return Color3B{static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                   static_cast<uint8_t>(color_.b * p.b / 255)};
}

// --- hierarchy -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child)
        addChild(child, child->zOrder_, child->tag_);
    else
        addChild(child, 0, kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child)
        addChild(child, zOrder, child->tag_);
    else
        addChild(child, zOrder, kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(child != nullptr, "addChild with a null child");
    if (!child) return;
    ENGINE_ASSERT(child->parent_ == nullptr, "addChild of a node that already has a parent");
    ENGINE_ASSERT(child != this, "addChild of a node to itself");
    if (child->parent_ || child == this) return;
    for (const Node* p = parent_; p; p = p->parent_) {
        ENGINE_ASSERT(p != child, "addChild of an ancestor");
        if (p == child) return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    ENGINE_ASSERT(parent_ != nullptr, "removeFromParent of a node without a parent");
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    ENGINE_ASSERT(child != nullptr, "removeChild with a null child");
    if (!child) return;
    ENGINE_ASSERT(child->parent_ == this, "removeChild of a node that is not a child");
    if (child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Held for the duration: its exit handlers may remove it themselves.
    child->retain();
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Searched from the end: the children removed most often are the ones added last.
    auto found = std::find(children_.rbegin(), children_.rend(), child);
    if (found != children_.rend()) {
        auto it = std::prev(found.base());
        if (static_cast<std::size_t>(it - children_.begin()) < sortedChildren_) --sortedChildren_;
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
        return;
    }
    log("removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taken out first: handlers of the leaving children cannot disturb the loop.
    std::vector<Node*> leaving;
    leaving.swap(children_);
    sortedChildren_ = 0;
    for (Node* child : leaving) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    ENGINE_ASSERT(child != nullptr && child->parent_ == this, "reorderChild of a node that is not a child");
    if (!child || child->parent_ != this) return;
    if (child->zOrder_ == zOrder) return;
    child->zOrder_ = zOrder;
    childrenDirty_ = true;
}

void Node::setZOrder(int zOrder) {
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

void Node::sortChildrenIfNeeded() {
    if (childrenDirty_) {
        childrenDirty_ = false;
        sortedChildren_ = 0;
    }
    if (sortedChildren_ >= children_.size()) {
        sortedChildren_ = children_.size();
        return;
    }
    // (z, arrival) is a strict order, so an unstable sort keeps arrival order among equal z.
    const auto drawOrder = [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    };
    // Children added since the last visit are sorted among themselves and merged in: a few new
    // children of a large node cost a pass over the ones drawn after them, not a full sort.
    const auto added = children_.begin() + static_cast<std::ptrdiff_t>(sortedChildren_);
    std::sort(added, children_.end(), drawOrder);
    std::inplace_merge(children_.begin(), added, children_.end(), drawOrder);
    sortedChildren_ = children_.size();
}

// --- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction with a null action");
    if (!action) return nullptr;
    usedActions_ = true;
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (usedActions_) actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

// --- schedules -----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    usedScheduler_ = true;
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, ScheduleCallback callback, float interval, unsigned repeat,
                    float delay) {
    usedScheduler_ = true;
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, ScheduleCallback callback, float delay) {
    usedScheduler_ = true;
    scheduler().scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllSelectors() {
    if (usedScheduler_) scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    if (usedScheduler_) scheduler().pauseTarget(this);
    if (usedActions_) actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (usedScheduler_) scheduler().resumeTarget(this);
    if (usedActions_) actionManager().resumeTarget(this);
}

// --- life cycle ----------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resumeSchedulerAndActions();
    // By index: a child's onEnter may add children to this node.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
    pauseSchedulerAndActions();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- drawing -------------------------------------------------------------------------------------

void Node::resetDrawOrder() {
    g_drawCounter = 0;
}

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    drawOrder_ = ++g_drawCounter;
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    sortChildrenIfNeeded();
    // The size is read on every step: a draw step may remove children.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
    if (renderer) draw(*renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

}  // namespace engine

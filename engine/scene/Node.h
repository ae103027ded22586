// The scene-graph node: transform, children, actions and schedules.
//
// Position is in the parent's space; the anchor point (a fraction of the content size) is the pivot
// of scale and rotation and, for ordinary nodes, the point placed at the position. Nodes that
// ignore their anchor for placement (layers, scenes, menus) put their bottom-left corner at the
// position. Rotation is in degrees, clockwise. Opacity and colour do not cascade unless enabled.
//
// Ownership: create() returns an autoreleased node; addChild retains, removal releases. Children are
// drawn in (z-order, order of arrival); negative z before the node's own draw step, the rest after.
//
// Schedules and actions of a node that is not part of a running scene wait: they are registered
// paused and start when the node enters (onEnter), and pause again when it leaves (onExit).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// Tag of a node that has none.
inline constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    // Called once by create(); false makes create() return null.
    virtual bool init() { return true; }

    // --- transform (design units, degrees) -------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Anchor as a fraction of the content size (0,0 bottom-left .. 1,1 top-right).
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    // Anchor in points (anchor * content size).
    Vec2 getAnchorPointInPoints() const;
    // When true the bottom-left corner, not the anchor, sits at the position (layers, scenes, menus).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    // Uniform scale sets both x and y; getScale() is meaningful only when they are equal.
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- appearance ----------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // 0..255.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    // When enabled, children multiply their displayed opacity/colour by this node's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    // Opacity and colour as drawn (after cascading from ancestors that enable it).
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- hierarchy -----------------------------------------------------------------------------
    // Adds a child (retained). Adding a child that already has a parent asserts and does nothing.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removes from the parent; cleanup stops the node's (and its subtree's) actions and schedules.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    // First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getParent() const { return parent_; }
    // Changes the z-order; the child keeps its place among equals by arrival.
    void reorderChild(Node* child, int zOrder);
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Opaque pointer the game may attach (not owned).
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- geometry -----------------------------------------------------------------------------
    // Parent-space axis-aligned box of the content rectangle under the node's transform.
    virtual Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions -------------------------------------------------------------------------------
    // Runs the action on this node (retained by the action manager while it runs). Null asserts.
    Action* runAction(Action* action);
    // Discards every running action of this node without calling their stop step.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- schedules (seconds) -------------------------------------------------------------------
    using ScheduleCallback = std::function<void(float dt)>;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Every interval seconds (0 = every frame), repeat extra times after the first (kRepeatForever
    // for no end), first call after delay. Scheduling an existing key changes interval/repeat/delay.
    static constexpr unsigned kRepeatForever = 0xfffffffeu;
    void schedule(const std::string& key, ScheduleCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, ScheduleCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every schedule of this node, its per-frame update included.
    void unscheduleAllSelectors();
    // Member-function forms keyed by the method: schedule(&MyLayer::tick, 0.5f).
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        schedule(
            methodKey(method), [this, method](float dt) { (static_cast<T*>(this)->*method)(dt); }, interval,
            repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleOnce(
            methodKey(method), [this, method](float dt) { (static_cast<T*>(this)->*method)(dt); }, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(methodKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(methodKey(method));
    }
    // Pauses/resumes this node's schedules and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Position of this node in the last visit (0 before the first); larger values were drawn later.
    unsigned getDrawOrder() const { return drawOrder_; }
    // Restarts the visit stamps (the director calls it before drawing each frame).
    static void resetDrawOrder();

    // Per-frame update, called when scheduleUpdate() is on.
    virtual void update(float dt) {}

    // --- life cycle ----------------------------------------------------------------------------
    // Entering/leaving a running scene; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // --- drawing -------------------------------------------------------------------------------
    // Draws this node's subtree: negative-z children, own draw(), the rest. parent is parent-to-world.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    // Draws this node's own content; nodeToWorld maps content-space points to world.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

protected:
    template <class M>
    static std::string methodKey(M method) {
        std::string key("m:");
        key.append(reinterpret_cast<const char*>(&method), sizeof method);
        return key;
    }
    void sortChildrenIfNeeded();
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchorForPosition_ = false;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool running_ = false;
    bool childrenDirty_ = false;  // a child was re-ordered: the whole list is sorted again
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::size_t sortedChildren_ = 0;  // children_[0, sortedChildren_) are in draw order
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    bool usedScheduler_ = false, usedActions_ = false;
    unsigned drawOrder_ = 0;
};

// The create() pattern for node classes: allocate, init, autorelease; null when init fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine

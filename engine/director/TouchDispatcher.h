// Delivers touches: first to targeted delegates (menus), which may claim single touches, then, as a
// set, to every touch-enabled layer of the running scene.
//
// A delegate whose touchBegan returns true claims that touch: its moves and its end go to that
// delegate alone and never to layers. Delegates are asked in priority order (lower number first;
// equal priorities: the owner drawn last, i.e. on top, first). Layers receive the touches nobody
// claimed, in the order they registered (a layer registers when it enters the scene with touches
// on, or when touches are turned on while it is in the scene). Nothing is owned: delegates and
// layers must unregister before they die (Layer and the menu do so when they leave the scene).
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Layer;
class Node;
class Touch;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // True claims the touch for this delegate.
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers a delegate owned by a node (not retained); the owner must be in the running scene for
    // the delegate to be asked. Registering it again changes its owner and priority.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, Node* owner, int priority);
    // Unregisters it; touches it had claimed are dropped.
    void removeDelegate(TargetedTouchDelegate* delegate);
    bool hasDelegate(const TargetedTouchDelegate* delegate) const;

    // Layers receiving touch sets (Layer calls these).
    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);

    // Turns delivery on and off (the director turns it off while a transition runs).
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    enum class Phase { Began, Moved, Ended, Cancelled };
    // Delivers one event of touches that share a phase.
    void dispatch(Phase phase, const std::vector<Touch*>& touches);

    // Forgets a touch that has ended (the director calls it even when delivery was off).
    void forgetTouch(Touch* touch);

    // Drops every delegate and layer (director purge).
    void clear();

private:
    struct DelegateEntry {
        TargetedTouchDelegate* delegate = nullptr;
        Node* owner = nullptr;
        int priority = 0;
        std::vector<Touch*> claimed;
        bool removed = false;
    };
    struct LayerEntry {
        Layer* layer = nullptr;
        bool removed = false;
    };

    DelegateEntry* findDelegate(const TargetedTouchDelegate* delegate) const;
    DelegateEntry* claimant(Touch* touch) const;
    void offerToDelegates(Touch* touch);
    void deliverToDelegate(DelegateEntry& entry, Phase phase, Touch* touch);
    void deliverToLayers(Phase phase, const std::vector<Touch*>& touches);
    void compact();

    std::vector<std::unique_ptr<DelegateEntry>> delegates_;
    std::vector<LayerEntry> layers_;
    std::vector<DelegateEntry*> order_;
    std::vector<Touch*> orphaned_;  // claimed by a delegate that has since gone
    int depth_ = 0;
    bool enabled_ = true;
};

}  // namespace engine

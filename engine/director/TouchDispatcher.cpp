/*
 * Routes touch events to delegates that claim single touches and passes the rest, as one set, to
 * the registered layers. A claim made in the Began phase is kept as a raw touch pointer in the
 * delegate's entry, where later phases look it up. Handlers may register and unregister during
 * delivery: entries are then only marked removed, and compact erases them once depth_ is back at
 * zero. Touches whose delegate has gone wait in orphaned_ until they end, are forgotten or
 * everything is cleared.
 */
#include "engine/director/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {

TouchDispatcher::~TouchDispatcher() = default;

TouchDispatcher::DelegateEntry* TouchDispatcher::findDelegate(const TargetedTouchDelegate* delegate) const {
    for (const auto& e : delegates_)
        if (!e->removed && e->delegate == delegate) return e.get();
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, Node* owner, int priority) {
    ENGINE_ASSERT(delegate != nullptr, "addTargetedDelegate with a null delegate");
    if (!delegate) return;
    // Updating in place keeps the claims of the entry. One already marked removed is not found, so
    // a delegate that registers again during delivery gets a fresh entry without its old claims.
    if (DelegateEntry* e = findDelegate(delegate)) {
        e->owner = owner;
        e->priority = priority;
        return;
    }
    auto e = std::make_unique<DelegateEntry>();
    e->delegate = delegate;
    e->owner = owner;
    e->priority = priority;
    delegates_.push_back(std::move(e));
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    DelegateEntry* e = findDelegate(delegate);
    if (!e) return;
    e->removed = true;
    // These touches are still down. Without this record their next move would find no claimant and
    // reach layers that did not see them begin.
    orphaned_.insert(orphaned_.end(), e->claimed.begin(), e->claimed.end());
    e->claimed.clear();
    if (depth_ == 0) compact();
}

bool TouchDispatcher::hasDelegate(const TargetedTouchDelegate* delegate) const {
    return findDelegate(delegate) != nullptr;
}

void TouchDispatcher::addLayer(Layer* layer) {
    for (const LayerEntry& e : layers_)
        if (!e.removed && e.layer == layer) return;
    layers_.push_back({layer, false});
}

void TouchDispatcher::removeLayer(Layer* layer) {
    for (LayerEntry& e : layers_)
        if (e.layer == layer) e.removed = true;
    if (depth_ == 0) compact();
}

void TouchDispatcher::clear() {
    for (auto& e : delegates_) {
        e->removed = true;
        e->claimed.clear();
    }
    orphaned_.clear();
    for (LayerEntry& e : layers_) e.removed = true;
    if (depth_ == 0) compact();
}

TouchDispatcher::DelegateEntry* TouchDispatcher::claimant(Touch* touch) const {
    for (const auto& e : delegates_) {
        if (e->removed) continue;
        if (std::find(e->claimed.begin(), e->claimed.end(), touch) != e->claimed.end()) return e.get();
    }
    return nullptr;
}

// Stops at the first delegate that claims. The sorted list holds plain pointers, which stay valid
// because entries live on the heap and are not erased while depth_ is above zero. A delegate added
// by a handler is not asked about this touch.
void TouchDispatcher::offerToDelegates(Touch* touch) {
    std::vector<DelegateEntry*> order;
    for (const auto& e : delegates_)
        if (!e->removed && e->owner && e->owner->isRunning()) order.push_back(e.get());
    // Written as (priority, draw order), the entries (0, 5), (0, 9), (-1, 2) are asked as (-1, 2),
    // (0, 9), (0, 5). Full ties keep registration order.
    std::stable_sort(order.begin(), order.end(), [](const DelegateEntry* a, const DelegateEntry* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->owner->getDrawOrder() > b->owner->getDrawOrder();
    });
    for (DelegateEntry* e : order) {
        // A handler asked earlier in this loop may have unregistered this one.
        if (e->removed) continue;
        if (e->delegate->touchBegan(touch)) {
            if (!e->removed) e->claimed.push_back(touch);
            return;
        }
    }
}

void TouchDispatcher::deliverToDelegate(DelegateEntry& e, Phase phase, Touch* touch) {
    // The claim goes before the call: if the handler unregisters its delegate, removeDelegate
    // would otherwise move this finished touch into orphaned_.
    if (phase == Phase::Ended || phase == Phase::Cancelled)
        e.claimed.erase(std::remove(e.claimed.begin(), e.claimed.end(), touch), e.claimed.end());
    switch (phase) {
        case Phase::Moved:
            e.delegate->touchMoved(touch);
            break;
        case Phase::Ended:
            e.delegate->touchEnded(touch);
            break;
        case Phase::Cancelled:
            e.delegate->touchCancelled(touch);
            break;
        case Phase::Began:
            break;
    }
}

void TouchDispatcher::deliverToLayers(Phase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // Fixed before the loop, so a layer added by a handler waits for the next event. Access by
    // index stays valid when that addition makes the vector reallocate.
    std::size_t count = layers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (layers_[i].removed) continue;
        Layer* layer = layers_[i].layer;
        switch (phase) {
            case Phase::Began:
                layer->touchesBegan(touches);
                break;
            case Phase::Moved:
                layer->touchesMoved(touches);
                break;
            case Phase::Ended:
                layer->touchesEnded(touches);
                break;
            case Phase::Cancelled:
                layer->touchesCancelled(touches);
                break;
        }
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    // A handler may dispatch again; only the outermost call, which brings the count back to zero,
    // compacts.
    ++depth_;
    std::vector<Touch*> unclaimed;
    for (Touch* touch : touches) {
        if (phase == Phase::Began) {
            offerToDelegates(touch);
            if (!claimant(touch)) unclaimed.push_back(touch);
        } else if (DelegateEntry* e = claimant(touch)) {
            deliverToDelegate(*e, phase, touch);
        } else if (auto it = std::find(orphaned_.begin(), orphaned_.end(), touch); it != orphaned_.end()) {
            if (phase == Phase::Ended || phase == Phase::Cancelled) orphaned_.erase(it);
        } else {
            unclaimed.push_back(touch);
        }
    }
    deliverToLayers(phase, unclaimed);
    if (--depth_ == 0) compact();
}

// Touches are matched by address alone, so a pointer left behind after the object is freed could
// match a new touch at the same address.
void TouchDispatcher::forgetTouch(Touch* touch) {
    for (auto& e : delegates_)
        e->claimed.erase(std::remove(e->claimed.begin(), e->claimed.end(), touch), e->claimed.end());
    orphaned_.erase(std::remove(orphaned_.begin(), orphaned_.end(), touch), orphaned_.end());
}

void TouchDispatcher::compact() {
    delegates_.erase(
        std::remove_if(delegates_.begin(), delegates_.end(), [](const auto& e) { return e->removed; }),
        delegates_.end());
    layers_.erase(
        std::remove_if(layers_.begin(), layers_.end(), [](const LayerEntry& e) { return e.removed; }),
        layers_.end());
}

}  // namespace engine

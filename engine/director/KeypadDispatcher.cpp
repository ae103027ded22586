/*
 * Keeps layer pointers in registration order and calls each on the back key. Removal marks an
 * entry, and marked entries are erased only when no dispatch is running, so handlers can change
 * the list.
 */
#include "engine/director/KeypadDispatcher.h"

#include <algorithm>

#include "engine/scene/Layer.h"

namespace engine {

void KeypadDispatcher::addLayer(Layer* layer) {
    if (!hasLayer(layer)) layers_.push_back({layer, false});
}

void KeypadDispatcher::removeLayer(Layer* layer) {
    for (Entry& e : layers_)
        if (e.layer == layer) e.removed = true;
    if (depth_ == 0) compact();
}

bool KeypadDispatcher::hasLayer(const Layer* layer) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [layer](const Entry& e) { return !e.removed && e.layer == layer; });
}

void KeypadDispatcher::dispatchBackKey() {
    ++depth_;
    // Layers added by a handler lie beyond this count and wait for the next key; indexing still
    // works if the vector reallocates.
    std::size_t count = layers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!layers_[i].removed) layers_[i].layer->keyBackClicked();
    if (--depth_ == 0) compact();
}

void KeypadDispatcher::clear() {
    for (Entry& e : layers_) e.removed = true;
    if (depth_ == 0) compact();
}

void KeypadDispatcher::compact() {
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [](const Entry& e) { return e.removed; }),
                  layers_.end());
}

}  // namespace engine

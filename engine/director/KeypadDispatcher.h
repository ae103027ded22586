// Delivers the back key to every keypad-enabled layer in the scene, in the order they registered.
#pragma once

#include <vector>

namespace engine {

class Layer;

class KeypadDispatcher {
public:
    // Layers register while they are in the scene with keypad input on (not retained).
    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    bool hasLayer(const Layer* layer) const;
    // Calls keyBackClicked() on each registered layer; handlers may register and unregister layers.
    void dispatchBackKey();
    // Drops every layer (director purge).
    void clear();

private:
    struct Entry {
        Layer* layer = nullptr;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> layers_;
    int depth_ = 0;
};

}  // namespace engine

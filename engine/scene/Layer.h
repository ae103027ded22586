// A full-window node that receives input: touches as a set and the back key.
//
// A layer places its bottom-left corner at its position; its anchor is only the pivot of scale and
// rotation. init() gives it the window size as content size (a layer that skips it stays 0 x 0).
// Input is delivered only while the layer is in the running scene and the input is enabled.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Touch;

class Layer : public Node {
public:
    // A new window-sized layer (autoreleased).
    static Layer* create();
    Layer();
    ~Layer() override;

    // Gives the layer the window size (design units) as content size.
    bool init() override;

    // Touches arrive in sets: every touch of one event that no menu claimed.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void touchesBegan(const std::vector<Touch*>& touches) {}
    virtual void touchesMoved(const std::vector<Touch*>& touches) {}
    virtual void touchesEnded(const std::vector<Touch*>& touches) {}
    virtual void touchesCancelled(const std::vector<Touch*>& touches) {}

    // The back key.
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;

private:
    void registerInput();
    void unregisterInput();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine

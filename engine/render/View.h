// The mapping between window pixels and the design space the game is written for.
//
// Exact fit stretches the design space over the whole frame (x and y scaled apart); show all scales
// it uniformly to the largest size that fits and centres it, leaving bars at two edges. Pure math:
// a renderer reads the view at beginFrame(), so a change applies from the next frame.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, ShowAll };

class View {
public:
    // Size of the drawing surface in pixels.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    // Size of the design space in design units and how it fits the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The drawn area in window pixels, origin at the top-left corner of the window.
    Rect getViewPortRect() const { return viewPort_; }

    // Window pixel (top-left origin, y down) to design point (bottom-left origin, y up).
    Vec2 convertToGL(Vec2 windowPixel) const;
    // Design point to window pixel; the inverse of convertToGL.
    Vec2 convertToWindow(Vec2 designPoint) const;

private:
    void update();

    Size frame_{1024, 768};
    Size design_{1024, 768};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewPort_{0, 0, 1024, 768};
};

}  // namespace engine

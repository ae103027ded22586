// The game's scene transition: an iris picture closes over the outgoing scene and opens on the
// incoming one. The picture ("round_fade_iris.png") is centred on the window at z-order 2 with
// tag 0xFADEFADE and scales 17 -> 1 in d / 2, swaps the scenes, then 1 -> 17 in d / 2.
#pragma once

#include "engine/base/Color.h"
#include "engine/director/TransitionScene.h"

class RoundFadeTransition : public engine::TransitionScene {
public:
    static constexpr int kIrisTag = static_cast<int>(0xFADEFADE);
    static constexpr const char* kIrisPicture = "round_fade_iris.png";

    // A transition of `seconds` to `scene`; the colour is kept for the host but not drawn.
    static RoundFadeTransition* create(float seconds, engine::Scene* scene,
                                       engine::Color3B color = engine::Color3B{0, 0, 0});

    void onEnter() override;
    void onExit() override;

    engine::Color3B getColor() const { return color_; }

private:
    void swapScenes();

    engine::Color3B color_;
};

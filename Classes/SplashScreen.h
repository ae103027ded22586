// The first scene: one picture for one second, then the home scene.
#pragma once

#include "Classes/SceneFrame.h"

namespace engine {
class Sprite;
}

class SplashScreen : public SceneFrame<SplashScreen> {
public:
    bool init() override;
    // Replaces the running scene with the home scene at once.
    void RunMyScene(float dt);

private:
    engine::Sprite* splash_ = nullptr;
};

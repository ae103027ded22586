// The first scene: one picture for one second, then the home scene.
#pragma once

#include <vector>

#include "Classes/SceneFrame.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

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
    // The home scene's pictures, made during the second the splash shows: the home scene comes
    // with no transition.
    std::vector<engine::RefPtr<engine::Texture2D>> homePages_;
};

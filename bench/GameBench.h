// The start every benchmark of the game's own scenes shares (bench_scenes and bench_pN_*, linked
// with the game): the game launched headless through the host entry points on SDL's dummy drivers,
// a scratch settings folder and the build tree's asset pack (TUMBLEROO_ASSETS overrides it);
// activities opened as the selection scene opens them; frames and touches at design points.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "Classes/ActivityTable.h"
#include "Classes/AppGlobals.h"
#include "Classes/SceneRegistry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "jni/GameHost.h"

namespace gamebench {

inline constexpr float kFrame = 1.0f / 60;

// Launches the game once per process on a frame of width x height pixels and runs it past its start.
inline void launchOnce(int width = 1024, int height = 768) {
    static bool launched = false;
    if (launched) return;
    launched = true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TUMBLEROO_ASSETS", TUMBLEROO_BUILD_ASSETS, 0);
    const std::filesystem::path config = std::filesystem::temp_directory_path() / "tumbleroo-bench-game";
    std::filesystem::create_directories(config);
    setenv("TUMBLEROO_CONFIG_DIR", config.c_str(), 0);
    engine::setLogToStderr(false);
    tumbleroo::initRenderer(width, height);
    for (int i = 0; i < 10; ++i) tumbleroo::renderFrame(kFrame);
}

// n frames of 1/60 s.
inline void frames(int n) {
    for (int i = 0; i < n; ++i) tumbleroo::renderFrame(kFrame);
}

// Activity n opened as the selection opens it (Level_count, the registry), after one frame; its layer.
inline engine::Node* openActivity(int n) {
    launchOnce();
    Level_count = n;
    engine::Scene* scene = SceneRegistry::create(activityInfo(n)->sceneClass);
    if (!scene) return nullptr;
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
    return scene->getChildren().empty() ? nullptr : scene->getChildren().front();
}

// The finger (id 0) at a design point of the screen.
inline void touch(void (*entry)(int, float, float), engine::Vec2 design) {
    const engine::Vec2 w = engine::Director::getInstance()->getView()->convertToWindow(design);
    entry(0, w.x, w.y);
}

}  // namespace gamebench

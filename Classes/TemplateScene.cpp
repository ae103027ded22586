#include "Classes/TemplateScene.h"

#include "Classes/SceneRegistry.h"
#include "engine/base/Log.h"

bool TemplateScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // The scene's own content goes here, laid out in design units times POSX / POSY.
    startVerticalFit();
    return true;
}

void TemplateScene::keyBackClicked() {
    engine::log("TemplateScene back key");
}

REGISTER_SCENE(TemplateScene)

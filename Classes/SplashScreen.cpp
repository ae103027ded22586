/*
 * Shows the splash picture while holding the home scene's textures, then a one-shot timer switches
 * to the scene registered as Main_screen.
 */
#include "Classes/SplashScreen.h"

#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    demoClass::ZUKPromotion_HideMoreButton();

    splash_ = engine::Sprite::create("splash_vorkane.png");
    splash_->setPosition(512 * POSX, 384 * POSY);
    splash_->setScale(POSX, POSY);
    addChild(splash_, 0);

    // The member's references keep these textures alive for as long as this layer exists.
    homePages_ = engine::TextureCache::getInstance().groupPages("home");

    // The splash keeps its full height: it takes no part in the vertical fit.
    scheduleOnce(&SplashScreen::RunMyScene, 1.0f);
    return true;
}

void SplashScreen::RunMyScene(float) {
    replaceSceneByName("Main_screen", 0);
}

REGISTER_SCENE(SplashScreen)

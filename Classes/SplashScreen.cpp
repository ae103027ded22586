#include "Classes/SplashScreen.h"

#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#if __has_include("engine/scene/Sprite.h")
#include "engine/scene/Sprite.h"
#else
#include "Classes/SpriteStandIn.h"
#endif

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    demoClass::ZUKPromotion_HideMoreButton();

    splash_ = engine::Sprite::create("splash_vorkane.png");
    splash_->setPosition(512 * POSX, 384 * POSY);
    splash_->setScale(POSX, POSY);
    addChild(splash_, 0);

    // The splash keeps its full height: it takes no part in the vertical fit.
    scheduleOnce(&SplashScreen::RunMyScene, 1.0f);
    return true;
}

void SplashScreen::RunMyScene(float) { replaceSceneByName("Main_screen", 0); }

REGISTER_SCENE(SplashScreen)

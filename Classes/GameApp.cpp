/*
 * Launches the game, handles the move to the background and back, and switches the view between
 * the full design space and a smaller phone layout. Launch classifies the frame and stores the
 * result in isIphone, isIphone5 and I5_Width; the small-frame methods depend on those flags, so
 * they have no effect on the view before launch has set them. My_ScreenSize is kept separately
 * from the view's design resolution, and each mode decides which of the two it changes.
 */
#include "Classes/GameApp.h"

#include "Classes/AppGlobals.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/SplashScreen.h"
#include "Classes/demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"

namespace {
GameApp* theApp = nullptr;

constexpr engine::Size kDesignSize(1024, 768);
constexpr engine::Size kSmallLayoutSize(480, 320);

void setDesignResolution(float width, float height, engine::ResolutionPolicy policy) {
    engine::Director::getInstance()->getView()->setDesignResolutionSize(width, height, policy);
}
}  // namespace

GameApp::GameApp() {
    ENGINE_ASSERT(!theApp, "a second GameApp");
    theApp = this;
}

GameApp::~GameApp() {
    if (theApp == this) theApp = nullptr;
}

GameApp* GameApp::getInstance() {
    return theApp;
}

// Sizes must match exactly, and no size is in both lists, so at most one flag is set. 1136 x 640
// gives isIphone5 with an inset of 44; 1024 x 768 matches nothing and 640 x 1136 returns early,
// both with the defaults.
GameApp::DeviceClass GameApp::classifyFrame(engine::Size frame) {
    DeviceClass device;
    if (frame.width <= frame.height) return device;
    const engine::Size phones[] = {{480, 320}, {960, 640}};
    const engine::Size wides[] = {{568, 320}, {1136, 640}, {1334, 750}, {2208, 1242}};
    for (const auto& size : phones)
        if (frame == size) device.isIphone = true;
    for (const auto& size : wides)
        if (frame == size) {
            device.isIphone5 = true;
            device.insetWidth = 44;
        }
    return device;
}

bool GameApp::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    const engine::Size frame = director->getView()->getFrameSize();

    const DeviceClass device = classifyFrame(frame);
    if (device.isIphone) isIphone = true;
    if (device.isIphone5) {
        isIphone5 = true;
        I5_Width = device.insetWidth;
    }

    My_ScreenSize = kDesignSize;
    setDesignResolution(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::ExactFit);

    auto* settings = engine::UserDefault::getInstance();
    // Without a stored choice LanguageID keeps the value it already had.
    if (settings->getBoolForKey("IsLocalAppLanguage"))
        LanguageID = settings->getIntegerForKey("MyMultiLanguageID");

    demoClass::My_LanguageCodeIs(10);

    // The selection is entered at once from every activity's settings panel: its pictures stay
    // made, so that the frame that shows it does not make them all.
    engine::TextureCache::getInstance().keepGroup("selection");
    // Every scene change starts by drawing the transition's iris.
    engine::TextureCache::getInstance().keepPicture(RoundFadeTransition::kIrisPicture);
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(SplashScreen::scene());

    demoClass::Initialize_AdmobBanner();
    demoClass::ShowAdmobBanner(true);
    demoClass::LoadZUKPromotion();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    auto* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->setEffectsVolume(0.0f);
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    auto* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    // Undoes the muting done on entering the background, but a player who had effects off (effect
    // other than 1) stays at volume 0.
    audio->setEffectsVolume(effect == 1 ? 1.0f : 0.0f);
}

bool GameApp::isPhoneFrame() {
    return isIphone || isIphone5;
}

void GameApp::enterSmallFrameMode() {
    if (!isPhoneFrame()) return;
    // My_ScreenSize stays 480 wide even where the view becomes 568 wide. The extra 88 units are
    // twice the 44 of I5_Width, one inset for each side.
    My_ScreenSize = kSmallLayoutSize;
    setDesignResolution(isIphone5 ? 568 : 480, 320, engine::ResolutionPolicy::ShowAll);
}

void GameApp::leaveSmallFrameMode() {
    My_ScreenSize = kDesignSize;
    if (isPhoneFrame())
        setDesignResolution(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::ExactFit);
}

void GameApp::restoreFullDesignResolution() {
    // There is no isPhoneFrame check here: on other frames this sets the same resolution that
    // launch chose.
    setDesignResolution(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::ExactFit);
}

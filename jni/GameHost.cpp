// The host entry points (GameHost.h), shared by the JVM bridge and the desktop host.
#include "jni/GameHost.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Classes/AppGlobals.h"
#include "Classes/GameApp.h"
#include "Classes/JniHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Settings.h"

namespace tumbleroo {

namespace {

std::unique_ptr<GameApp> app;

// The generated pack, unless the host has set its own search paths.
void ensureAssetSearchPath() {
    auto& files = engine::FileUtils::instance();
    if (!files.searchPaths().empty()) return;
    const char* pack = std::getenv("TUMBLEROO_ASSETS");
    files.setSearchPaths({pack ? pack : "assets"});
}

// The leading decimal integer of text (optional sign); 0 when there is none, clamped to int.
int leadingInteger(const char* text) {
    if (!text) return 0;
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void storeAdAvailable(bool available) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey("isAdColonyAdAvailable", available);
    settings->flush();
}

}  // namespace

void setNativeHost(NativeHost* host) {
    JniHelper::setNativeHost(host);
}

void initRenderer(int widthPixels, int heightPixels) {
    auto* director = engine::Director::getInstance();
    director->getView()->setFrameSize(
        engine::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    if (app) {
        // The surface was re-created (back from the background): only its size may have changed.
        engine::log("renderer re-initialised at %dx%d", widthPixels, heightPixels);
        return;
    }
    ensureAssetSearchPath();
    app = std::make_unique<GameApp>();
    app->applicationDidFinishLaunching();
}

void renderFrame(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
}

void pause() {
    if (app) app->applicationDidEnterBackground();
}

void resume() {
    if (app) app->applicationWillEnterForeground();
}

void touchBegan(int id, float x, float y) {
    engine::Director::getInstance()->handleTouchesBegin({{id, x, y}});
}

void touchMoved(int id, float x, float y) {
    engine::Director::getInstance()->handleTouchesMove({{id, x, y}});
}

void touchEnded(int id, float x, float y) {
    engine::Director::getInstance()->handleTouchesEnd({{id, x, y}});
}

void touchCancelled(int id, float x, float y) {
    engine::Director::getInstance()->handleTouchesCancel({{id, x, y}});
}

void backKey() {
    engine::Director::getInstance()->handleBackKey();
}

void onSaveShare() {
    engine::log("Sharing Done");
}

void onScaleMyView(const char* text) {
    const int n = leadingInteger(text);
    // The value first, then the flag: the game thread clears the flag before it reads the value.
    ScalePixels = static_cast<float>(n) + 1.0f;
    IsScaleWithAnimation = true;
    engine::log("%d View Scale", n);
}

void onAdAvailable() {
    engine::messageBox("AdColony ad Available", "AdColony ad Available");
    storeAdAvailable(true);
}

void onAdVideoShown() {
    engine::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeAdAvailable(false);
}

void shutdown() {
    auto* director = engine::Director::getInstance();
    director->purge();
    engine::HttpClient::destroyInstance();
    engine::AudioEngine::end();
    engine::AutoreleasePool::instance().drain();
    app.reset();
    resetGlobals();
}

}  // namespace tumbleroo

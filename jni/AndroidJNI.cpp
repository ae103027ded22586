// The library's JNI entry points: load, the AndroidJNI host callbacks, and the natives a JVM host
// uses to drive the game (surface, frames, life cycle, input) and to look at it (tests).
#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Classes/JniHelper.h"
#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "jni/GameHost.h"

namespace {

// Inside a JVM there is no window: frames are drawn by a software renderer of the surface's size.
std::unique_ptr<engine::SdlRenderer> headlessRenderer;

// Copies a Java string into a std::string. Null, or a failure to get the characters, gives an
// empty string, so callers need no check of their own. The JVM's buffer is released only after the
// copy. The bytes are JNI's modified UTF-8, in which a NUL character takes two non-zero bytes, so
// the copy does not stop early at one.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// The running scene's first child is taken as its layer. The result is null when no scene runs or
// the scene has no children, and callers must check for it.
engine::Node* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

// Maps an operation name to the game call it makes, for nativeBridgeCall. The entries share one
// int signature: some ignore the argument, some read it as a flag (2 means true), and
// My_LanguageCodeIs takes it as it is. The map is built on the first call and lives until exit, so
// the returned reference stays valid.
const std::map<std::string, std::function<void(int)>>& bridgeOperations() {
    static const std::map<std::string, std::function<void(int)>> operations = {
        {"LoadZUKPromotion", [](int) { demoClass::LoadZUKPromotion(); }},
        {"Initialize_AdmobBanner", [](int) { demoClass::Initialize_AdmobBanner(); }},
        {"ShowAdmobBanner", [](int arg) { demoClass::ShowAdmobBanner(arg != 0); }},
        {"My_LanguageCodeIs", [](int arg) { demoClass::My_LanguageCodeIs(arg); }},
        {"ZUKPromotion_ShowMoreButton", [](int) { demoClass::ZUKPromotion_ShowMoreButton(); }},
        {"ZUKPromotion_HideMoreButton", [](int) { demoClass::ZUKPromotion_HideMoreButton(); }},
        {"ZUKPromotion_ShowHomeScreenPopup",
         [](int arg) { demoClass::ZUKPromotion_ShowHomeScreenPopup(arg != 0); }},
        {"ShowFullScreenAd", [](int) { demoClass::ShowFullScreenAd(); }},
        {"HostActivityGetInstance", [](int) { demoClass::HostActivityGetInstance(); }},
    };
    return operations;
}

}  // namespace

extern "C" {

// The JavaVM pointer is kept because it is valid on any thread, unlike a JNIEnv, which belongs to
// one. The return value is the JNI version the library needs; the JVM refuses to load a library
// that asks for one it does not know.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    JniHelper::setJavaVM(nullptr);
}

// --- host-to-game callbacks --------------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    tumbleroo::onSaveShare();
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_ScaleMyView(JNIEnv* env, jclass,
                                                                         jstring percent) {
    // The local string keeps the characters alive for the whole call. "50%" is read as 50 and sets
    // ScalePixels to 51; a null argument reads as 0 and sets it to 1.
    const std::string text = toString(env, percent);
    tumbleroo::onScaleMyView(text.c_str());
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    // Queues no work for a frame: the message box is requested and the stored flag set to true
    // before this returns. AdColonyVideoShown sets the same flag back to false.
    tumbleroo::onAdAvailable();
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    tumbleroo::onAdVideoShown();
}

// --- driving the game ----------------------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    // A repeated call with the same size keeps the present renderer; only a new size, or the first
    // call, makes one.
    if (!headlessRenderer || headlessRenderer->pixelWidth() != width ||
        headlessRenderer->pixelHeight() != height) {
        // The director holds a plain pointer, so it is cleared before the assignment below
        // destroys the old renderer.
        engine::Director::getInstance()->setRenderer(nullptr);
        headlessRenderer = std::make_unique<engine::SdlRenderer>(width, height);
        // A renderer that could not start is not handed over: the director keeps null, and
        // nativeDrawCalls then reports -1.
        if (headlessRenderer->isValid())
            engine::Director::getInstance()->setRenderer(headlessRenderer.get());
        else
            engine::log("no software renderer for %dx%d: frames are not drawn", width, height);
    }
    // Comes last because the first call launches the game, which should find its renderer in
    // place. It also runs when the renderer was kept, to set the frame size.
    tumbleroo::initRenderer(width, height);
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeRender(JNIEnv*, jclass, jfloat dt) {
    // dt is in seconds and is chosen by the caller, so a test can step the game on virtual time.
    tumbleroo::renderFrame(dt);
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativePause(JNIEnv*, jclass) {
    // Does nothing before nativeInit or after nativeShutdown, when there is no application;
    // nativeResume behaves the same way.
    tumbleroo::pause();
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeResume(JNIEnv*, jclass) {
    tumbleroo::resume();
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeTouchBegan(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    // Each call carries one finger, in surface pixels from the top left. The id ties a touch's
    // began, moved and ended calls together.
    tumbleroo::touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeTouchMoved(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    tumbleroo::touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeTouchEnded(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    tumbleroo::touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeBackKey(JNIEnv*, jclass) {
    tumbleroo::backKey();
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeShutdown(JNIEnv*, jclass) {
    // The game goes first, while the director still has its renderer; then the director lets go of
    // the pointer, and only then is the renderer destroyed. Both the application and the renderer
    // are null afterwards, so a later nativeInit starts afresh.
    tumbleroo::shutdown();
    engine::Director::getInstance()->setRenderer(nullptr);
    headlessRenderer.reset();
}

// --- looking at the game (tests and tools) ---------------------------------------------------------------

JNIEXPORT jboolean JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeRunScene(JNIEnv* env, jclass,
                                                                                jstring className) {
    engine::Scene* scene = SceneRegistry::create(toString(env, className));
    // A name the registry cannot make leaves the running scene as it is.
    if (!scene) return JNI_FALSE;
    engine::Director::getInstance()->replaceScene(scene);
    return JNI_TRUE;
}

JNIEXPORT jstring JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeRunningSceneName(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return env->NewStringUTF(SceneRegistry::sceneClassName(scene).c_str());
}

JNIEXPORT jfloat JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeRunningLayerScaleY(JNIEnv*, jclass) {
    engine::Node* layer = runningLayer();
    // 0 stands for "no layer", so a test should not take it for a measured scale.
    return layer ? layer->getScaleY() : 0.0f;
}

JNIEXPORT jint JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeDrawCalls(JNIEnv*, jclass) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // -1 tells a missing renderer apart from a frame that drew nothing.
    return renderer ? renderer->drawCallsThisFrame() : -1;
}

JNIEXPORT jboolean JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeGetBoolSetting(JNIEnv* env, jclass,
                                                                                      jstring key) {
    return engine::UserDefault::getInstance()->getBoolForKey(toString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_vorkane_tumbleroo_AndroidJNI_nativeBridgeCall(JNIEnv* env, jclass,
                                                                              jstring operation,
                                                                              jint argument) {
    const auto& operations = bridgeOperations();
    auto it = operations.find(toString(env, operation));
    // An unknown name is ignored without a log line or exception, so a misspelt operation looks to
    // the caller like one that worked.
    if (it != operations.end()) it->second(argument);
}

}  // extern "C"

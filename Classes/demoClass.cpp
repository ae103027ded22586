/*
 * Forwards the game's requests to static host methods through JniHelper, passing class, method
 * name and signature; three entry points are deliberately empty.
 */
#include "Classes/demoClass.h"

#include <string>

#include "Classes/JniHelper.h"

namespace {
// Fits only methods without arguments that return the host instance, because a Java method is
// looked up by name and signature together. The returned instance is dropped.
void callHostActivity(const char* method) {
    JniHelper::callStaticMethod(kHostActivityClass, method, kHostInstanceSignature);
}
}  // namespace

void demoClass::LoadZUKPromotion() {}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::ShowAdmobBanner(bool) {}

void demoClass::My_LanguageCodeIs(int code) {
    // The host method takes a string, so code 12 is sent as "12".
    const std::string text = std::to_string(code);
    JniHelper::callStaticMethod(kHostActivityClass, "call_multilang", "(Ljava/lang/String;)V", &text);
}

void demoClass::ZUKPromotion_ShowMoreButton() {
    callHostActivity("showMore");
}

void demoClass::ZUKPromotion_HideMoreButton() {
    callHostActivity("hideMore");
}

void demoClass::ZUKPromotion_ShowHomeScreenPopup(bool onHomeScreen) {
    callHostActivity(onHomeScreen ? "mainScreenTrue" : "mainScreenFalse");
}

// Needs its own call: both the class and the void signature differ from the helper's.
void demoClass::ShowFullScreenAd() {
    JniHelper::callStaticMethod(kHostBaseActivityClass, "showInterstitialAd", "()V");
}

void demoClass::HostActivityGetInstance() {
    callHostActivity("getInstance");
}

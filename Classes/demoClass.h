// Every call from the game to the host application (promotion button, full-screen advertisement,
// language code). All static; each looks up a static host method and calls it on the game thread,
// and does nothing when the host has no such class or method.
#pragma once

// Host classes as the native interface names them.
inline constexpr const char* kHostActivityClass = "com/vorkane/tumbleroo/tumbleroo";
inline constexpr const char* kHostBaseActivityClass = "com/vorkane/tumbleroo/HostActivity";
// Signature of the host activity's methods that return its single instance.
inline constexpr const char* kHostInstanceSignature = "()Lcom/vorkane/tumbleroo/tumbleroo;";

class demoClass {
public:
    // No-ops on this platform (the host sets up its banner and promotion by itself).
    static void LoadZUKPromotion();
    static void Initialize_AdmobBanner();
    static void ShowAdmobBanner(bool show);

    // "call_multilang" with the code in decimal.
    static void My_LanguageCodeIs(int code);
    // "showMore" / "hideMore": the host's more-apps button.
    static void ZUKPromotion_ShowMoreButton();
    static void ZUKPromotion_HideMoreButton();
    // "mainScreenTrue" / "mainScreenFalse": whether the home scene is showing.
    static void ZUKPromotion_ShowHomeScreenPopup(bool onHomeScreen);
    // "showInterstitialAd" on the base activity.
    static void ShowFullScreenAd();
    // "getInstance" on the host activity (the home scene's back key; the host decides what follows).
    static void HostActivityGetInstance();
};

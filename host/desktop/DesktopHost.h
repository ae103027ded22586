// The desktop host's side of the host bridge: the host activity's static methods and the base
// activity's full-screen advertisement, as the game reaches them through tumbleroo::NativeHost.
//
// Offers what a phone host offers: "call_multilang", "showMore"/"hideMore" (a more-apps button),
// "mainScreenTrue"/"mainScreenFalse", "getInstance" (the back key on the home scene; the window asks
// whether to leave), "showInterstitialAd" (a full-screen placeholder that closes itself after 2 s),
// and a banner strip whose share of the screen it reports through the ScaleMyView native callback.
// Every call the game makes is reported to the call listener, known or not. Game thread only.
#pragma once

#include <functional>
#include <string>

#include "Classes/NativeHost.h"

namespace desktop {

// Rectangle in window pixels, origin at the top left.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

class DesktopHost : public tumbleroo::NativeHost {
public:
    static constexpr const char* kActivityClass = "com/vorkane/tumbleroo/tumbleroo";
    static constexpr const char* kHostPackage = "com/vorkane/tumbleroo/";
    static constexpr float kAdSeconds = 2.0f;
    static constexpr int kShareWithBanner = 90;
    static constexpr int kShareWithoutBanner = 99;

    // Receives every game-to-host call: the method name, its text argument (or null), and whether
    // this host has such a method.
    using CallListener = std::function<void(const std::string& method, const std::string* arg, bool known)>;
    void setCallListener(CallListener listener) { listener_ = std::move(listener); }

    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::string* arg) override;

    // Reports share n (percent of the screen height left to the game) as the native ScaleMyView does.
    void reportShare(int n);
    // The B key: shows the banner (share 90) or hides it (share 99).
    void toggleBanner();
    // Share last reported; 99 before any report (the whole screen is the game's).
    int share() const { return share_; }
    // Part of the frame height the banner strip covers, 0..1.
    float bannerFraction() const;

    bool moreButtonShown() const { return moreShown_; }
    bool adShowing() const { return adLeft_ > 0; }
    // Seconds until the advertisement closes itself (0 when none shows).
    float adSecondsLeft() const { return adLeft_; }
    // Counts down the advertisement, dt in seconds.
    void advance(float dt);
    // Closes the advertisement at once (the back key while it shows).
    void closeAd();

    // Where the more-apps button sits in a frame of the given pixel size.
    static PixelRect moreButtonRect(float frameW, float frameH);
    // Whether a touch beginning at this window pixel belongs to the host's own widgets (an
    // advertisement covers everything; the more-apps button covers its rectangle).
    bool takesTouch(float x, float y, float frameW, float frameH) const;
    // A touch that began on the host's widgets ended here; true when it pressed the more-apps button
    // (a phone host opens its store page then).
    bool hostTouchEnded(float x, float y, float frameW, float frameH);
    // Times the more-apps button was pressed.
    int morePresses() const { return morePresses_; }

    // True once after the game called "getInstance" (the window offers to leave).
    bool takeLeaveRequest();

private:
    CallListener listener_;
    bool moreShown_ = false;
    float adLeft_ = 0;
    int share_ = kShareWithoutBanner;
    int morePresses_ = 0;
    bool leaveRequested_ = false;
};

}  // namespace desktop

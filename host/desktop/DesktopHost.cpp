/*
 * Answers the game's static calls by looking them up in a table and turning the recognised ones
 * into a few fields: the button flag, the advertisement's remaining time and the leave request.
 * The touch methods and the getters read those same fields, so a call takes effect when they are
 * next asked. The advertisement ends only as advance counts it down or closeAd clears it.
 */
#include "host/desktop/DesktopHost.h"

#include <algorithm>
#include <utility>

#include "jni/GameHost.h"

namespace desktop {

namespace {

constexpr const char* kReturnsActivity = "()Lcom/vorkane/tumbleroo/tumbleroo;";

struct HostMethod {
    const char* name;
    const char* signature;
    bool onActivity;  // false: the base activity, any class of the host's package
};

constexpr HostMethod kMethods[] = {
    {"call_multilang", "(Ljava/lang/String;)V", true},
    {"showMore", kReturnsActivity, true},
    {"hideMore", kReturnsActivity, true},
    {"mainScreenTrue", kReturnsActivity, true},
    {"mainScreenFalse", kReturnsActivity, true},
    {"getInstance", kReturnsActivity, true},
    {"showInterstitialAd", "()V", false},
};

}  // namespace

bool DesktopHost::callStatic(const std::string& className, const std::string& method,
                             const std::string& signature, const std::string* arg) {
    const HostMethod* found = nullptr;
    // Name, signature and class must all match; a known name with another signature stays unknown.
    // Names in the table are unique, so at most one row fits.
    for (const HostMethod& m : kMethods) {
        if (method == m.name && signature == m.signature &&
            (m.onActivity ? className == kActivityClass : className.starts_with(kHostPackage)))
            found = &m;
    }
    // An argument must be given exactly when the signature takes a string: "call_multilang"
    // without one is refused, and so is "showMore" with one.
    bool wantsArg = found && std::string(found->signature).starts_with("(Ljava/lang/String;)");
    bool known = found && (arg != nullptr) == wantsArg;
    // Runs before the state changes below, so the listener still sees the host as it was before
    // the call.
    if (listener_) listener_(method, arg, known);
    if (!known) return false;

    if (method == "showMore") {
        moreShown_ = true;
    } else if (method == "hideMore") {
        moreShown_ = false;
    } else if (method == "showInterstitialAd") {
        // A second call while one shows restarts the countdown instead of adding to it.
        adLeft_ = kAdSeconds;
    } else if (method == "getInstance") {
        leaveRequested_ = true;
    }
    return true;
}

// The share is stored before the game is told, so share() already gives the new value during the
// callback.
void DesktopHost::reportShare(int n) {
    share_ = n;
    tumbleroo::onScaleMyView(std::to_string(n).c_str());
}

void DesktopHost::toggleBanner() {
    reportShare(share_ == kShareWithBanner ? kShareWithoutBanner : kShareWithBanner);
}

// Share 90 gives (100 - 91) / 100 = 0.09 and share 99 gives 0; share 100 would give -0.01, which
// the clamp raises to 0.
float DesktopHost::bannerFraction() const {
    // The game keeps n + 1 percent of the height; the rest, at the bottom, is the host's strip.
    return std::clamp(float(100 - (share_ + 1)) / 100.0f, 0.0f, 1.0f);
}

void DesktopHost::advance(float dt) {
    adLeft_ = std::max(0.0f, adLeft_ - dt);
}

void DesktopHost::closeAd() {
    adLeft_ = 0;
}

// In a 1280 by 720 frame the side is 79.2 and the margin 10.8, so x is 1190.
PixelRect DesktopHost::moreButtonRect(float frameW, float frameH) {
    // The top-right corner: the home and selection scenes (where the game shows the button) keep
    // their own buttons away from it.
    float side = 0.11f * std::min(frameW, frameH);
    float margin = 0.015f * std::min(frameW, frameH);
    return {frameW - margin - side, margin, side, side};
}

bool DesktopHost::takesTouch(float x, float y, float frameW, float frameH) const {
    if (adShowing()) return true;
    return moreShown_ && moreButtonRect(frameW, frameH).contains(x, y);
}

// The advertisement is checked first: takesTouch claims touches under it, but they must not count
// as button presses.
bool DesktopHost::hostTouchEnded(float x, float y, float frameW, float frameH) {
    if (adShowing() || !moreShown_ || !moreButtonRect(frameW, frameH).contains(x, y)) return false;
    ++morePresses_;
    return true;
}

// Reading clears the flag, so several calls before one read make a single request.
bool DesktopHost::takeLeaveRequest() {
    return std::exchange(leaveRequested_, false);
}

}  // namespace desktop

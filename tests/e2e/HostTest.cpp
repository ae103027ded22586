// The desktop host's side of the bridge, without running the game.
#include <gtest/gtest.h>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScriptPlayer.h"

using namespace desktop;

namespace {
// The class name is spelled with slashes, as JNI lookups spell it; the return signature below
// wraps the same path in "()L...;". A table row for this class counts as known only when class,
// method, signature and argument all agree.
constexpr const char* kActivity = "com/vorkane/tumbleroo/tumbleroo";
constexpr const char* kReturnsActivity = "()Lcom/vorkane/tumbleroo/tumbleroo;";
}  // namespace

// Each row goes through callStatic, whose result says whether the host knows the call, while the
// listener gathers every call whether known or not. The same method name appears on both sides,
// for example showMore with the returning signature and with "()V", so a match on the name alone
// would fail.
TEST(DesktopHost, OffersTheHostMethodsAndReportsEveryCall) {
    DesktopHost host;
    std::vector<std::string> heard;
    // A null argument leaves out the brackets and an unknown call gets a suffix, so one string
    // holds all three parameters: "call_multilang(10)" or "showMore unknown".
    host.setCallListener([&](const std::string& method, const std::string* arg, bool known) {
        heard.push_back(method + (arg ? "(" + *arg + ")" : "") + (known ? "" : " unknown"));
    });
    std::string ten = "10";
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        const std::string* arg;
        bool known;
    };
    const Case cases[] = {
        {kActivity, "call_multilang", "(Ljava/lang/String;)V", &ten, true},
        {kActivity, "showMore", kReturnsActivity, nullptr, true},
        {kActivity, "hideMore", kReturnsActivity, nullptr, true},
        {kActivity, "mainScreenTrue", kReturnsActivity, nullptr, true},
        {kActivity, "mainScreenFalse", kReturnsActivity, nullptr, true},
        {kActivity, "getInstance", kReturnsActivity, nullptr, true},
        {"com/vorkane/tumbleroo/HostActivity", "showInterstitialAd", "()V", nullptr, true},
        // What a phone host would not find either: wrong class, signature, argument or name.
        {"com/other/App", "showMore", kReturnsActivity, nullptr, false},
        {kActivity, "showMore", "()V", nullptr, false},
        {kActivity, "call_multilang", "(Ljava/lang/String;)V", nullptr, false},
        {kActivity, "hideMore", kReturnsActivity, &ten, false},
        {kActivity, "showAdmobBanner", "()V", nullptr, false},
        {"java/lang/Object", "showInterstitialAd", "()V", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(host.callStatic(c.cls, c.method, c.signature, c.arg), c.known);
    }
    // Refused calls are reported too, so the listener must have been called once per row. Row 7 is
    // the first of the unknown ones.
    EXPECT_EQ(heard.size(), std::size(cases));
    EXPECT_EQ(heard[0], "call_multilang(10)");
    EXPECT_EQ(heard[7], "showMore unknown");
}

// The steps share one host and depend on what the earlier ones left behind: the button must be
// hidden again before the advertisement is tried, or a touch could be taken for the wrong reason.
TEST(DesktopHost, MoreButtonAdvertisementAndLeaveRequest) {
    DesktopHost host;
    const float w = 1024, h = 768;
    // The button's place is asked from the host and its centre is used, so the test holds wherever
    // the button sits, as long as it does not cover the middle of the view.
    PixelRect more = DesktopHost::moreButtonRect(w, h);
    float mx = more.x + more.w / 2, my = more.y + more.h / 2;

    EXPECT_FALSE(host.takesTouch(mx, my, w, h));  // hidden: the game gets the touch
    host.callStatic(kActivity, "showMore", kReturnsActivity, nullptr);
    EXPECT_TRUE(host.moreButtonShown());
    EXPECT_TRUE(host.takesTouch(mx, my, w, h));
    EXPECT_FALSE(host.takesTouch(w / 2, h / 2, w, h));
    host.hostTouchEnded(mx, my, w, h);
    EXPECT_EQ(host.morePresses(), 1);
    host.callStatic(kActivity, "hideMore", kReturnsActivity, nullptr);
    EXPECT_FALSE(host.takesTouch(mx, my, w, h));

    host.callStatic("com/vorkane/tumbleroo/HostActivity", "showInterstitialAd", "()V", nullptr);
    EXPECT_TRUE(host.adShowing());
    EXPECT_TRUE(host.takesTouch(w / 2, h / 2, w, h));  // the advertisement covers the game
    // 119 frames make about 1.983 s and two more make about 2.017 s, so the advertisement has to
    // end between them. Stepping over the two-second mark instead of landing on it keeps float
    // rounding in the sum from deciding the result.
    for (int i = 0; i < 119; ++i) host.advance(1.0f / 60);
    EXPECT_TRUE(host.adShowing());
    host.advance(2.0f / 60);
    EXPECT_FALSE(host.adShowing());
    EXPECT_FALSE(host.takesTouch(w / 2, h / 2, w, h));

    // Taking the request also clears it: false before getInstance is called, true once after it,
    // then false again. A caller that polls therefore sees each request a single time.
    EXPECT_FALSE(host.takeLeaveRequest());
    host.callStatic(kActivity, "getInstance", kReturnsActivity, nullptr);
    EXPECT_TRUE(host.takeLeaveRequest());
    EXPECT_FALSE(host.takeLeaveRequest());
}

TEST(ScriptPlayer, PointsAlongAPolylineByLength) {
    using engine::Vec2;
    // The legs are 100 and 300 long, 400 in total. At 0.125 the point is 50 along the first leg;
    // at 0.5 it is 200 along, which uses up the first leg and goes 100 into the second, giving
    // (100, 100). A fraction above 1 stays on the last point.
    const std::vector<Vec2> path = {{0, 0}, {100, 0}, {100, 300}};
    const std::pair<double, Vec2> cases[] = {
        {0, {0, 0}}, {0.125, {50, 0}}, {0.25, {100, 0}}, {0.5, {100, 100}}, {1, {100, 300}}, {2, {100, 300}},
    };
    for (const auto& [t, want] : cases) {
        Vec2 got = pointAlong(path, t);
        EXPECT_NEAR(got.x, want.x, 1e-3) << t;
        EXPECT_NEAR(got.y, want.y, 1e-3) << t;
    }
    // A path whose points all coincide stays on them.
    EXPECT_EQ(pointAlong({{5, 5}, {5, 5}}, 0.5), Vec2(5, 5));
    // One second is 60 frames. 0.01 s is only 0.6 of a frame yet still gets one, while zero
    // seconds gets none.
    EXPECT_EQ(ScriptPlayer::framesFor(1.0), 60);
    EXPECT_EQ(ScriptPlayer::framesFor(0.01), 1);
    EXPECT_EQ(ScriptPlayer::framesFor(0), 0);
}

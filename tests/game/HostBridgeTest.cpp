// The host bridge without a JVM: every game-to-host operation reaches the installed host with its
// class, method, signature and argument; the host callbacks have their effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "Classes/SceneRegistry.h"
#include "Classes/demoClass.h"
#include "GameFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Scene.h"

namespace {

using gametest::GameTest;
using gametest::HostCall;

// Exercises both directions of the bridge with the fixture's recording host in place of a Java
// one. Outgoing operations come from a table and are compared, as text, with the attempts the host
// recorded; incoming callbacks are called directly and judged by the globals, settings, boxes and
// log lines they leave behind. An attempt is recorded even when the host has no classes, while
// calls then stays empty, and that difference is what the missing-host test reads.
constexpr const char* kActivity = "com/vorkane/tumbleroo/tumbleroo";
// JNI notation for a method without arguments that returns an object of the class above.
constexpr const char* kInstance = "()Lcom/vorkane/tumbleroo/tumbleroo;";

// One operation with the calls it must cause, in order. An empty list means the operation must not
// reach the host at all.
struct BridgeCase {
    const char* name;
    void (*operation)();
    std::vector<std::string> expected;  // "class method signature [arg]"
};

// The argument is added only when the call has one, so a call without it ends at its signature,
// with no trailing blank.
std::string describe(const HostCall& call) {
    return call.className + " " + call.method + " " + call.signature + (call.hasArg ? " " + call.arg : "");
}

// The language code crosses as decimal text, so 10 arrives as the string "10" under a String
// signature. The full-screen advertisement is the one entry that goes to HostActivity.
const BridgeCase kBridgeCases[] = {
    {"LoadZUKPromotion", [] { demoClass::LoadZUKPromotion(); }, {}},
    {"Initialize_AdmobBanner", [] { demoClass::Initialize_AdmobBanner(); }, {}},
    {"ShowAdmobBanner", [] { demoClass::ShowAdmobBanner(true); }, {}},
    {"My_LanguageCodeIs",
     [] { demoClass::My_LanguageCodeIs(10); },
     {std::string(kActivity) + " call_multilang (Ljava/lang/String;)V 10"}},
    {"My_LanguageCodeIs_negative",
     [] { demoClass::My_LanguageCodeIs(-3); },
     {std::string(kActivity) + " call_multilang (Ljava/lang/String;)V -3"}},
    {"ShowMoreButton",
     [] { demoClass::ZUKPromotion_ShowMoreButton(); },
     {std::string(kActivity) + " showMore " + kInstance}},
    {"HideMoreButton",
     [] { demoClass::ZUKPromotion_HideMoreButton(); },
     {std::string(kActivity) + " hideMore " + kInstance}},
    {"HomeScreenPopupTrue",
     [] { demoClass::ZUKPromotion_ShowHomeScreenPopup(true); },
     {std::string(kActivity) + " mainScreenTrue " + kInstance}},
    {"HomeScreenPopupFalse",
     [] { demoClass::ZUKPromotion_ShowHomeScreenPopup(false); },
     {std::string(kActivity) + " mainScreenFalse " + kInstance}},
    {"ShowFullScreenAd",
     [] { demoClass::ShowFullScreenAd(); },
     {"com/vorkane/tumbleroo/HostActivity showInterstitialAd ()V"}},
    {"GetInstance",
     [] { demoClass::HostActivityGetInstance(); },
     {std::string(kActivity) + " getInstance " + kInstance}},
};

// The game is not launched here: a running game calls the host by itself, and those calls would
// mix with the operation's own.
class BridgeTest : public GameTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(BridgeTest, OperationCallsExactlyItsHostMethod) {
    const BridgeCase& c = GetParam();
    c.operation();
    std::vector<std::string> got;
    for (const auto& call : host.attempts) got.push_back(describe(call));
    // Comparing whole lists makes a surplus, lost or reordered call fail.
    EXPECT_EQ(got, c.expected);
}

TEST_P(BridgeTest, WithoutAnyHostNothingHappens) {
    tumbleroo::setNativeHost(nullptr);
    GetParam().operation();
    EXPECT_TRUE(host.attempts.empty());
}

// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, BridgeTest, ::testing::ValuesIn(kBridgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class MissingHostTest : public GameTest {};

TEST_F(MissingHostTest, GamePlaysOnWhenTheHostHasNoClasses) {
    // Set before launch, so the calls made while starting up fail too.
    host.present = false;
    launch();
    frames(1.5f);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.attempts.empty());  // the game did try: language code and the splash's hideMore
    EXPECT_NE(director()->getRunningScene(), nullptr);
    EXPECT_GT(director()->getTotalFrames(), 60u);
}

struct ShareCase {
    const char* text;
    float scalePixels;
    const char* logLine;
};

class ShareTest : public GameTest, public ::testing::WithParamInterface<ShareCase> {};

// Leading blanks are skipped and reading stops at the first character that is no digit; text
// without a number counts as 0. The stored value is the number plus one, so " 42px" logs 42 and
// stores 43.
TEST_P(ShareTest, ParsesTheLeadingIntegerAndFlagsTheAnimation) {
    const ShareCase c = GetParam();
    engine::LogCapture log;
    tumbleroo::onScaleMyView(c.text);
    EXPECT_FLOAT_EQ(ScalePixels, c.scalePixels);
    EXPECT_TRUE(IsScaleWithAnimation);
    EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
}

// The long number is clamped to 2147483647; one more is 2147483648, beyond the range of int, so
// the sum must not be formed in int.
INSTANTIATE_TEST_SUITE_P(Texts, ShareTest,
                         ::testing::Values(ShareCase{"90", 91, "90 View Scale"},
                                           ShareCase{" 42px", 43, "42 View Scale"},
                                           ShareCase{"abc", 1, "0 View Scale"},
                                           ShareCase{"", 1, "0 View Scale"},
                                           ShareCase{"-5", -4, "-5 View Scale"},
                                           ShareCase{"99999999999", 2147483648.0f, "2147483647 View Scale"}),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

// Uses the fixture through TEST_F, so there is no parameter here and GetParam must not be called.
TEST_F(ShareTest, ReportsFromTheHostThreadEndOnTheLastValue) {
    launch();
    director()->replaceScene(SceneRegistry::create("TemplateScene"));
    frames(gametest::kFrame);
    engine::Node* layer = director()->getRunningScene()->getChildren().front();
    std::thread hostThread([] {
        for (int n = 40; n <= 90; ++n) tumbleroo::onScaleMyView(std::to_string(n).c_str());
    });
    // Frames are drawn while the other thread is still reporting, so values arrive between and
    // during them.
    for (int i = 0; i < 30; ++i) tumbleroo::renderFrame(gametest::kFrame);
    hostThread.join();
    frames(0.6f);
    // The last report is 90, stored as 91 and applied as hundredths: 0.91. The 0.6 s before this
    // let the animation reach it.
    EXPECT_NEAR(layer->getScaleY(), 0.91f, 1e-6);
}

TEST_F(ShareTest, NullTextCountsAsNoNumber) {
    tumbleroo::onScaleMyView(nullptr);
    EXPECT_FLOAT_EQ(ScalePixels, 1.0f);
}

class AdCallbackTest : public GameTest {};

TEST_F(AdCallbackTest, VideoCallbacksShowABoxAndStoreTheState) {
    std::vector<std::pair<std::string, std::string>> boxes;
    // The handler refers to the local list, so it is taken out again before the list goes away.
    engine::setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { boxes.emplace_back(title, text); });
    auto* settings = engine::UserDefault::getInstance();

    tumbleroo::onAdAvailable();
    EXPECT_TRUE(settings->getBoolForKey("isAdColonyAdAvailable"));
    settings->reload();  // flushed: the file holds it
    EXPECT_TRUE(settings->getBoolForKey("isAdColonyAdAvailable"));

    tumbleroo::onAdVideoShown();
    settings->reload();
    // With true as the fallback a missing key would fail here; false must really have been stored.
    EXPECT_FALSE(settings->getBoolForKey("isAdColonyAdAvailable", true));
    EXPECT_TRUE(std::filesystem::exists(settings->filePath()));

    engine::setMessageBoxHandler({});
    using Box = std::pair<std::string, std::string>;
    // The pairs hold the title first, although the handler receives the text first.
    EXPECT_EQ(boxes, (std::vector<Box>{{"AdColony ad Available", "AdColony ad Available"},
                                       {"AdColony Video Compelte", "AdColony Video Compelte"}}));
}

TEST_F(AdCallbackTest, ShareCallbackOnlyLogs) {
    engine::LogCapture log;
    tumbleroo::onSaveShare();
    // Equality with a one-line list also rules out further log lines.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Sharing Done"});
    EXPECT_TRUE(host.attempts.empty());
}

}  // namespace

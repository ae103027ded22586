// The navigation walk (navigation.script) played by the desktop host, headless: the scenes come in
// order, the arrows turn the pages, every file the game asks for is in the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TraceLine;

// Drops the times so that a whole run of events can be compared with a plain list; the times are
// checked apart, with a tolerance.
std::vector<std::string> texts(const std::vector<TraceLine>& events) {
    std::vector<std::string> out;
    for (const TraceLine& e : events) out.push_back(e.event);
    return out;
}

// Alpha is left out of the comparison, so only the visible colour decides.
bool same(engine::Color4B a, engine::Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The tests only read the result of one shared run, so they do not depend on each other's order.
class NavigationWalk : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the walk is played a
    // single time. The script is found beside this source file through __FILE__, so the source
    // tree has to be there when the test runs.
    static void SetUpTestSuite() {
        const std::string script = (fs::path(__FILE__).parent_path() / "navigation.script").string();
        run_ = testsupport::runHostScript(TUMBLEROO_BINARY, "navigation", script);
    }
    static std::vector<TraceLine> starting(const std::string& prefix) { return run_.trace.events(prefix); }
    // Reads the middle of a 1024 x 768 picture. A pixel that cannot be read becomes transparent
    // black, which is why the page test first asserts that each picture has a size before it
    // compares colours.
    static engine::Color4B centrePixel(const std::string& shot) {
        return testsupport::pixelOf(run_.shot(shot), 512, 384).value_or(engine::Color4B(0, 0, 0, 0));
    }
    static testsupport::HostRun run_;
};

testsupport::HostRun NavigationWalk::run_;

// The exit code and a non-empty trace are asserted first, since an empty trace would satisfy both
// loops below. The loops then report each offending event with its time instead of stopping at the
// first.
TEST_F(NavigationWalk, RunsToTheEndWithEveryFileInThePack) {
    ASSERT_EQ(run_.exitCode, 0) << run_.errors;
    ASSERT_FALSE(run_.trace.lines.empty());
    for (const TraceLine& e : starting("missing ")) ADD_FAILURE() << e.time << ": " << e.event;
    for (const TraceLine& e : starting("log Assert failed")) ADD_FAILURE() << e.time << ": " << e.event;
}

TEST_F(NavigationWalk, ScenesComeInOrder) {
    const auto scenes = starting("scene ");
    // The full list is asserted before any element is used, so scenes[1] to scenes[3] are sure to
    // exist in the time checks that follow.
    ASSERT_EQ(texts(scenes), (std::vector<std::string>{"scene SplashScreen", "scene Main_screen",
                                                       "scene LevelScreen", "scene Main_screen"}));
    // Times are compared within 0.05 s, which is three frames at 60 per second, so a change that
    // falls on a neighbouring frame still passes.
    EXPECT_NEAR(scenes[1].time, 1.0, 0.05);

    // Play: the particle sound, then the selection 1.5 s later, then the host's advertisement.
    const auto play = starting("sound play \"particle 1.mp3\"");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_NEAR(scenes[2].time - play[0].time, 1.5, 0.05);
    const auto ad = starting("host showInterstitialAd");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_NEAR(ad[0].time, scenes[2].time, 0.05);

    // The back key: the home popup is told, then home through the fade.
    const auto leave = starting("host mainScreenFalse");
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_NEAR(scenes[3].time - leave[0].time, 1.5, 0.05);
}

TEST_F(NavigationWalk, ArrowsTurnThePages) {
    std::vector<std::string> presses;
    // The page logs and the click sounds go into one list to keep their order relative to each
    // other: each press must log first and then click. Two 101 presses followed by one 102 fit the
    // pictures below, which go from page 2 to page 3 and back to page 2.
    for (const TraceLine& e : run_.trace.lines)
        if (e.event == "log 101" || e.event == "log 102")
            presses.push_back(e.event);
        else if (e.event.starts_with("sound play \"Other button.mp3\""))
            presses.push_back("click");
    EXPECT_EQ(presses,
              (std::vector<std::string>{"log 101", "click", "log 101", "click", "log 102", "click"}));

    for (const char* name : {"07-page-2", "08-page-3", "09-page-2-again"}) {
        const auto size = testsupport::pictureSize(run_.shot(name));
        ASSERT_TRUE(size.has_value()) << name;
        EXPECT_EQ(size->first, 1024);
        EXPECT_EQ(size->second, 768);
    }
    // The same centre colour on both visits to page 2 and another on page 3 show that the picture
    // really changed and came back, which the log alone could not tell.
    EXPECT_TRUE(same(centrePixel("07-page-2"), centrePixel("09-page-2-again")));
    EXPECT_FALSE(same(centrePixel("07-page-2"), centrePixel("08-page-3")));

    for (const char* shot :
         {"01-splash", "03-home-sky", "04-round-fade", "06-selection-page-1", "11-home-again"})
        EXPECT_TRUE(fs::exists(run_.shot(shot))) << shot;
}

}  // namespace

// Activity 9 end to end: tests/e2e/activity9.script played by `tumbleroo --headless`, its trace read
// back. Home -> selection -> page 9 -> the countdown -> five flags steered through lane by lane ->
// the ride out -> the next level -> the close button -> the selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

TEST(Activity9Script, HomeToTheSkatingThroughTheFirstLevelAndBack) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity9.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity9", script.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };

    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "Phase9_Ice_Sketing"}) {
        at = find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
    }
    const int started = find("sound play \"LET'S HELP THE DOGGY .mp3\"");
    ASSERT_GE(started, 0);
    EXPECT_GE(find("sound play \"Countdown.mp3\"", started), 0);
    int skiing = find("sound play \"Skiing.mp3\"", started);
    ASSERT_GE(skiing, 0);

    // Each flag in turn: the chime and its number, with the board moved to its lane in between.
    int flag = skiing;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("flag " + std::to_string(n));
        flag = find("sound play \"flag touch.mp3\"", flag + 1);
        ASSERT_GE(flag, 0);
        EXPECT_EQ(
            trace.lines[flag + 1].event.rfind("sound play \"Number_Vocal" + std::to_string(n) + ".mp3\"", 0),
            0u)
            << trace.lines[flag + 1].event;
    }
    EXPECT_EQ(find("sound play \"falling.mp3\""), -1) << "the dog fell";
    const int cheer = find("sound play \"cheer bell.mp3\"", flag);
    ASSERT_GE(cheer, 0);

    // The next level 6.5 s after the closing flag, then the close button leaves at once.
    const int next = find("scene Phase9_Ice_Sketing", cheer);
    ASSERT_GE(next, 0);
    EXPECT_NEAR(trace.lines[next].time - trace.lines[cheer].time, 6.5, 0.05);
    const int close = find("touch began 982 723", next);
    ASSERT_GE(close, 0);
    const int selection = find("scene LevelScreen", close);
    ASSERT_GE(selection, 0);
    EXPECT_NEAR(trace.lines[selection].time - trace.lines[close].time, 1 / 60.0, 0.01);

    EXPECT_EQ(run.badShots({"a9-01-page-9", "a9-02-countdown", "a9-03-riding", "a9-04-flag-1", "a9-05-flag-2",
                            "a9-06-closing-flag", "a9-07-ride-out", "a9-08-next-level", "a9-09-selection"}),
              std::vector<std::string>{});
    // The first flag has turned green on the screen.
    const auto banner = testsupport::pixelOf(run.shot("a9-04-flag-1"), 420, 240);
    ASSERT_TRUE(banner.has_value());
    EXPECT_GT(banner->g, 150);
    EXPECT_LT(banner->r, 120);
}

}  // namespace

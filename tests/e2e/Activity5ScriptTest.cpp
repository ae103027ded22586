// Activity 5 end to end: tests/e2e/activity5.script played by `tumbleroo --headless` on the feed-the-
// whale scene, its trace read back. A full pull feeds the whale and brings the first hen with its
// count, a weak pull splashes into the sea, and the close button leads to the selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

TEST(Activity5Script, AFullPullFeedsTheWhaleAWeakOneSplashesAndCloseLeaves) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity5.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    // Seed 1 draws 5 for the cloud, so the first feed does not end the game.
    const testsupport::HostRun run = testsupport::runHostScript(
        TUMBLEROO_BINARY, "activity5", script.string(), {"--scene", "P5_water_view", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };
    const auto time = [&](int i) { return trace.lines[i].time; };

    const int opened = find("scene P5_water_view");
    ASSERT_GE(opened, 0);

    // The full pull: the grab, the twang at the release, the whale eats, the count 1.6 s later.
    const int full = find("touch began 824 322", opened);
    ASSERT_GE(full, 0);
    const int grabbed = find("sound play \"Tap button.mp3\"", full);
    const int thrown = find("sound play \"slingshot.mp3\"", full);
    ASSERT_GE(grabbed, 0);
    ASSERT_GE(thrown, 0);
    const int eaten = find("sound play \"whale eating.mp3\"", thrown);
    const int counted = find("sound play \"p1_1.mp3\"", thrown);
    ASSERT_GE(eaten, 0);
    ASSERT_GE(counted, 0);
    EXPECT_NEAR(time(counted) - time(thrown), 1.6, 0.05);

    // The weak pull: the pellet splashes into the sea 0.5 s after the release and feeds nothing.
    const int weak = find("touch began 824 322", counted);
    ASSERT_GE(weak, 0);
    const int twang = find("sound play \"slingshot.mp3\"", weak);
    const int splash = find("sound play \"food in water splash.mp3\"", weak);
    ASSERT_GE(twang, 0);
    ASSERT_GE(splash, 0);
    EXPECT_NEAR(time(splash) - time(twang), 0.5, 0.05);
    EXPECT_EQ(find("sound play \"food in water splash.mp3\"", 0), splash) << "the full pull splashed";
    EXPECT_EQ(find("sound play \"whale eating.mp3\"", weak), -1) << "the weak pull fed the whale";

    // The close button: every sound stops, the click, the selection.
    const int closed = find("touch began 982 723", splash);
    ASSERT_GE(closed, 0);
    EXPECT_GE(find("sound stop-all", closed), 0);
    EXPECT_GE(find("sound play \"Other button.mp3\"", closed), 0);
    EXPECT_GE(find("scene LevelScreen", closed), 0);

    EXPECT_EQ(run.badShots({"a5-01-ready", "a5-02-full-pull", "a5-03-into-the-whale", "a5-04-weak-pull",
                            "a5-05-splash", "a5-06-selection"}),
              std::vector<std::string>{});
    // Pulled all the way, the green pellet is down by the right post, stretching the band.
    const auto pellet = testsupport::pixelOf(run.shot("a5-02-full-pull"), 878, 500);
    ASSERT_TRUE(pellet.has_value());
    EXPECT_GT(pellet->g, pellet->r + 40);
    EXPECT_GT(pellet->g, pellet->b + 40);
}

}  // namespace

// Activity 8 end to end: tests/e2e/activity8.script played by `tumbleroo --headless --seed 8`, its
// trace read back. Home -> selection -> page 8 -> a character carried onto the seesaw -> next -> the
// close button back to the selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

TEST(Activity8Script, HomeToTheSeesawACharacterSeatedANewTurnAndBack) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity8.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity8", script.string(), {"--seed", "8"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };

    // The scenes in order: the seesaw twice (the next button makes a new turn), then the selection.
    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "P8_sea_saw_view",
                              "P8_sea_saw_view", "LevelScreen"}) {
        at = find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
        ++at;
    }
    const int opened = find("scene P8_sea_saw_view");

    // The pick-up says the character's number; the drop seats it, and the plank is not balanced
    // by it (the board shows 5 with this seed), so a try-again line and the seesaw's creak follow.
    const int picked = find("touch began 152 110", opened);
    ASSERT_GE(picked, 0);
    EXPECT_GE(find("sound play \"p2_voice", picked), 0);
    const int seated = find("sound play \"Character put on seesaw.mp3\"", picked);
    ASSERT_GE(seated, 0);
    EXPECT_GE(find("sound play \"Tap button.mp3\"", picked), 0);
    EXPECT_GE(find("sound play \"seesaw.mp3\"", seated), 0);
    EXPECT_GE(find("log total 4", seated), 0);

    // Next: the button's click and a new turn at once, without the opening voice.
    const int next = find("touch began 932 304", seated);
    ASSERT_GE(next, 0);
    EXPECT_GE(find("sound play \"Other button.mp3\"", next), 0);
    EXPECT_EQ(find("sound play \"LOOK AT THE NUMBER", next), -1);
    EXPECT_EQ(find("sound play \"LET'S LEARN", next), -1);

    EXPECT_EQ(run.badShots({"a8-01-selection-page-8", "a8-02-turn", "a8-03-dragged", "a8-04-seated",
                            "a8-05-next-turn", "a8-06-left"}),
              std::vector<std::string>{});
    // Seated: the fox's orange fur on seat 1 at the seats' end of the plank (pixels: y down).
    const auto fur = testsupport::pixelOf(run.shot("a8-04-seated"), 250, 170);
    ASSERT_TRUE(fur.has_value());
    EXPECT_GT(fur->r, 200);
    EXPECT_LT(fur->b, 80);
}

}  // namespace

// Activity 4 end to end: tests/e2e/activity4.script played by `tumbleroo --headless`, its trace
// read back. Home -> selection -> page 4 -> two blocks carried from the panel and let go -> close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

// The script is played once, and everything after that only searches the finished trace by line
// index. Each ASSERT guards an index or result that later checks use.
TEST(Activity4Script, HomeToTheBlocksTwoBlocksCarriedAndBack) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity4.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity4", script.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});

    int at = 0;
    // LevelScreen is listed twice because each search resumes after the previous match, so the
    // second one must be the return from the blocks.
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "ArrangeBlocks", "LevelScreen"}) {
        at = trace.find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
        ++at;
    }
    // Searched from the first line again, since the scene loop has already moved past the return
    // to the selection.
    const int opened = trace.find("touch began 513 384");
    ASSERT_GE(opened, 0);
    EXPECT_GE(trace.find("sound play \"PLACE THE NUMBERS AS PER THE CORRECT ORDER.mp3\"", opened), 0);

    // Each carried block: picked with a tick, let go with the pop and its number (one of 1 to 5).
    int from = opened;
    for (const char* slot : {"touch began 187 654", "touch began 187 534"}) {
        SCOPED_TRACE(slot);
        const int began = trace.find(slot, from);
        ASSERT_GE(began, 0);
        // The tick has to be the very next trace line after the touch, not just a later one.
        EXPECT_EQ(trace.find("sound play \"Tap button.mp3\"", began), began + 1);
        const int ended = trace.find("touch ended", began);
        ASSERT_GE(ended, 0);
        const int pop = trace.find("sound play \"put button.mp3\"", ended);
        ASSERT_GE(pop, 0);
        EXPECT_LT(trace.lines[pop].time - trace.lines[ended].time, 0.05);
        const std::string voice = trace.lines[pop + 1].event;
        // The prefix fills indexes 0 to 14, so index 15 is the digit: p1_3.mp3 passes, while
        // p1_10.mp3 fails at index 16. The checks run in this order so that substr(16) is never
        // reached on a shorter line.
        EXPECT_TRUE(voice.starts_with("sound play \"p1_") && voice[15] >= '1' && voice[15] <= '5' &&
                    voice.substr(16, 5) == ".mp3\"")
            << voice;
        // Moves past this release, so the next block, and then the close button, can't match
        // earlier events.
        from = ended + 1;
    }
    EXPECT_GE(trace.find("sound play \"Other button.mp3\"", from), 0) << "the close button";

    EXPECT_EQ(run.badShots({"a4-01-page-4", "a4-02-blocks", "a4-03-carried", "a4-04-first-block",
                            "a4-05-second-block", "a4-06-selection"}),
              std::vector<std::string>{});
}

}  // namespace

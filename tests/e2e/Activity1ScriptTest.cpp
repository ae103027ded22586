// Activity 1 end to end: tests/e2e/activity1.script played by `tumbleroo --headless`, its trace read
// back. Home -> selection -> page 1 -> digit 0 traced -> solid 0 -> next -> digit 1 traced in its two
// strokes -> solid 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

TEST(Activity1Script, HomeToTracingZeroAndOneInItsTwoStrokes) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity1.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity1", script.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };
    const auto time = [&](int i) { return trace.lines[i].time; };

    // The scenes in order.
    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "P1_number_view"}) {
        at = find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
    }

    // Tracing: the drag sound, no wrong way, then the completion: the drag sound is cut, and 1.0 s
    // later the sparkle and the digit's name.
    const int traced = find("touch began 465 622", at);
    ASSERT_GE(traced, 0);
    EXPECT_GE(find("sound play \"Button drag on number new.mp3\"", traced), 0);
    const int complete = find("sound stop-all", traced);
    const int wrongWay = find("sound play \"that's a wrong way.mp3\"", traced);
    EXPECT_TRUE(wrongWay == -1 || wrongWay > complete)
        << "wrong way while tracing 0: " << trace.lines[wrongWay].event;
    const int spoken = find("sound play \"p1_0.mp3\"", traced);
    ASSERT_GE(complete, 0);
    ASSERT_GE(spoken, 0);
    EXPECT_NEAR(time(spoken) - time(complete), 1.0, 0.05);
    EXPECT_GE(find("sound play \"Sparkle.mp3\"", complete), 0);

    // Next: the button sound, and the scene stays.
    const int next = find("touch began 946 165", spoken);
    ASSERT_GE(next, 0);
    EXPECT_GE(find("sound play \"Other button.mp3\"", next), 0);
    EXPECT_EQ(find("scene ", next), -1);

    // Digit 1: the first stroke ends where the stem meets the base and does not complete the digit;
    // the second stroke starts at the guide's new place, the left end of the base, and completes it.
    const int firstStroke = find("touch began 391 542", next);
    ASSERT_GE(firstStroke, 0);
    const int secondStroke = find("touch began 390 132", firstStroke);
    ASSERT_GE(secondStroke, 0);
    const int spokenOne = find("sound play \"p1_1.mp3\"", firstStroke);
    ASSERT_GE(spokenOne, 0) << "digit 1 was not completed";
    EXPECT_GT(spokenOne, secondStroke) << "1 completed before its second stroke";
    const int completeOne = find("sound stop-all", secondStroke);
    ASSERT_GE(completeOne, 0);
    EXPECT_NEAR(time(spokenOne) - time(completeOne), 1.0, 0.05);
    EXPECT_EQ(find("sound play \"that's a wrong way.mp3\"", secondStroke), -1)
        << "the second stroke starts on the path";
    EXPECT_EQ(find("scene ", next), -1);

    EXPECT_EQ(
        run.badShots({"a1-01-home", "a1-02-selection", "a1-03-digit-0", "a1-04-traced-0", "a1-05-solid-0",
                      "a1-06-digit-1", "a1-07-stroke-break-1", "a1-08-traced-1", "a1-09-solid-1"}),
        std::vector<std::string>{});
}

}  // namespace

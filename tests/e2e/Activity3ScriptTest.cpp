// Activity 3 end to end: tests/e2e/activity3.script played by `tumbleroo --headless`, its trace read
// back. Home -> selection -> page 3 -> the nozzle held and swept about -> let go -> close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

TEST(Activity3Script, HomeToTheCandiesTheNozzleSweptAboutAndClosed) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity3.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity3", script.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    for (const testsupport::TraceLine& e : trace.lines) {
        EXPECT_FALSE(e.event.starts_with("missing ")) << e.event;
        EXPECT_FALSE(e.event.starts_with("log Assert failed")) << e.time << ": " << e.event;
    }
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };

    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "Phase3_candies"}) {
        at = find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
    }
    // Held: the vacuum hums; let go: it stops.
    const int held = find("touch began 480 472", at);
    ASSERT_GE(held, 0);
    const int hum = find("sound play \"vacuum machine sound.mp3\"", held);
    ASSERT_GE(hum, 0);
    EXPECT_EQ(hum, held + 1) << "the hum starts with the touch";
    const int released = find("touch ended 300 300", hum);
    ASSERT_GE(released, 0);
    EXPECT_GE(find("sound stop #", released), 0);
    // Closed: the click, and the selection at once (no fade).
    const int closed = find("touch began 982 723", released);
    ASSERT_GE(closed, 0);
    const int click = find("sound play \"Other button.mp3\"", closed);
    const int selection = find("scene LevelScreen", closed);
    ASSERT_GE(click, 0);
    ASSERT_GE(selection, 0);
    EXPECT_LT(trace.lines[selection].time - trace.lines[closed].time, 0.1);

    EXPECT_EQ(run.badShots({"a3-01-page-3", "a3-02-candies", "a3-03-swept", "a3-04-swept-back",
                            "a3-05-on-the-panel", "a3-06-selection"}),
              std::vector<std::string>{});
}

}  // namespace

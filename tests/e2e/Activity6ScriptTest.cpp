// Activity 6 end to end: tests/e2e/activity6.script played by `tumbleroo --headless`, its trace and
// screenshots read back. Home -> selection -> page 6 -> the elephant -> grass, body and head painted
// -> next -> the giraffe -> close -> the selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

// A design point's pixel in a 1024 x 768 screenshot (y down).
std::optional<engine::Color4B> shotPixel(const testsupport::HostRun& run, const char* shot, int x, int y) {
    return testsupport::pixelOf(run.shot(shot), x, 767 - y);
}

TEST(Activity6Script, HomeToPaintingTheElephantNextAndClose) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity6.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity6", script.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_TRUE(trace.badLines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };

    int at = 0, selection = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "Phase6_PaintView"}) {
        at = find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
        if (std::string(scene) == "LevelScreen") selection = at;
    }
    // The opening voice of a fresh visit (1.2 s after the layer is made, during the fade), then
    // each pencil with its number and each part filled.
    EXPECT_GE(find("sound play \"FILL THE COLORS AS PER THE NUMBER INDICATED.mp3\"", selection), 0);
    const int four = find("sound play \"4.mp3\"", at);
    ASSERT_GE(four, 0);
    int fill = four;
    for (int i = 0; i < 3; ++i) {
        fill = find("sound play \"Color fill tap.mp3\"", fill + 1);
        ASSERT_GE(fill, 0) << "fill " << i;
    }
    EXPECT_GT(find("sound play \"9.mp3\"", four), four);
    // Next builds the next picture at once; close fades to the selection.
    const int next = find("touch began 950 95", fill);
    ASSERT_GE(next, 0);
    EXPECT_GE(find("sound play \"Other button.mp3\"", next), 0);
    EXPECT_GE(find("scene LevelScreen", next), 0);

    // What the screen showed: white parts, then the grass green and the body grey.
    const auto white = shotPixel(run, "a6-02-elephant", 836, 94);
    ASSERT_TRUE(white.has_value());
    EXPECT_EQ(white->r, 255);
    EXPECT_EQ(white->b, 255);
    const auto green = shotPixel(run, "a6-03-grass-painted", 836, 94);
    ASSERT_TRUE(green.has_value());
    EXPECT_NEAR(green->r, 100, 3);
    EXPECT_NEAR(green->g, 211, 3);
    EXPECT_NEAR(green->b, 0, 3);
    const auto grey = shotPixel(run, "a6-04-body-and-head-painted", 532, 376);
    ASSERT_TRUE(grey.has_value());
    EXPECT_NEAR(grey->r, 121, 3);
    EXPECT_NEAR(grey->g, 149, 3);
    EXPECT_NEAR(grey->b, 158, 3);
    const auto giraffe = shotPixel(run, "a6-05-giraffe", 532, 376);
    ASSERT_TRUE(giraffe.has_value());
    EXPECT_NE(giraffe->r, grey->r) << "the next picture shows";

    EXPECT_EQ(run.badShots({"a6-01-selection-page-6", "a6-02-elephant", "a6-03-grass-painted",
                            "a6-04-body-and-head-painted", "a6-05-giraffe", "a6-06-back-at-selection"}),
              std::vector<std::string>{});
}

}  // namespace

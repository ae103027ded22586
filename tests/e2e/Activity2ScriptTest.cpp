// Activity 2 end to end: tests/e2e/activity2.script played by `tumbleroo --headless`, its trace read
// back. Home -> selection -> page 2 -> the creatures come up -> the starfish says the target -> the
// child taps where the numbers show, round after round -> the close button -> selection. Whatever
// the taps meet, every number said is explained: a find (with its praise line), the starfish, or a
// wrong creature (with a try-again line after it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

TEST(Activity2Script, HomeToSpotTheNumbersAndBackByTheCloseButton) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity2.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity2", script.string(), {"--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});
    const auto find = [&](const std::string& prefix, int from = 0) { return trace.find(prefix, from); };
    const auto time = [&](int i) { return trace.lines[i].time; };

    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "P2_water_random_view"}) {
        at = find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
    }
    const int arrived = at;

    // The scene is made when the 1.5 s fade starts; its first creature comes up 5 s later.
    const int firstUp = find("sound play \"Character ", arrived);
    ASSERT_GE(firstUp, 0);
    EXPECT_NEAR(time(firstUp) - time(arrived), 3.5, 0.05);

    // The starfish says the target.
    const int starfish = find("touch began 512 674", arrived);
    ASSERT_GE(starfish, 0);
    const int said = find("sound play \"p2_voice", starfish);
    ASSERT_GE(said, 0);
    EXPECT_LE(time(said) - time(starfish), 0.05);
    const std::string target = trace.lines[said].event.substr(0, trace.lines[said].event.find(".mp3"));

    // Every later number: a find (said with a praise line at the same moment), or a wrong
    // creature (a try-again line 0.7 s after it).
    const int close = find("touch began 983 724", arrived);
    ASSERT_GE(close, 0);
    const auto playedAt = [&](double t, const std::string& prefix) {
        for (int k = said + 1; k < close; ++k)
            if (time(k) == t && startsWith(trace.lines[k].event, prefix)) return true;
        return false;
    };
    int finds = 0, wrong = 0;
    for (int i = said + 1; i < close; ++i) {
        const std::string& e = trace.lines[i].event;
        if (startsWith(e, "sound play \"Correct Number tap ")) {
            ++finds;
            EXPECT_TRUE(playedAt(time(i), target)) << time(i) << ": praise without the target said";
            continue;
        }
        if (!startsWith(e, "sound play \"p2_voice") ||
            (startsWith(e, target) && playedAt(time(i), "sound play \"Correct")))
            continue;
        ++wrong;
        int line = -1;
        for (int k = i + 1; k < static_cast<int>(trace.lines.size()) && line < 0; ++k)
            if (startsWith(trace.lines[k].event, "sound play \"TRY AGAIN .mp3\"") ||
                startsWith(trace.lines[k].event, "sound play \"LOOK PROPERLY MY DEAR .mp3\""))
                line = k;
        ASSERT_GE(line, 0) << "no try-again line after " << e;
        EXPECT_NEAR(time(line) - time(i), 0.7, 0.02) << time(i) << ": " << e;
    }
    EXPECT_GT(finds + wrong, 0) << "the taps met no creature";

    // The close button: sounds stop, the click, the selection 1.5 s later.
    const int stopAll = find("sound stop-all", close);
    ASSERT_GE(stopAll, 0);
    EXPECT_LE(time(stopAll) - time(close), 0.05);
    EXPECT_GE(find("sound play \"Other button.mp3\"", stopAll), 0);
    const int back = find("scene LevelScreen", close);
    ASSERT_GE(back, 0);
    EXPECT_NEAR(time(back) - time(close), 1.5, 0.1);

    EXPECT_EQ(run.badShots({"a2-01-selection", "a2-02-page-2", "a2-03-spot-the-numbers", "a2-04-first-up",
                            "a2-05-starfish", "a2-06-round-1", "a2-11-round-6", "a2-12-back-at-selection"}),
              std::vector<std::string>{});
    // The wooden frame round the sea, and the water inside it.
    const auto frame = testsupport::pixelOf(run.shot("a2-03-spot-the-numbers"), 8, 384);
    const auto water = testsupport::pixelOf(run.shot("a2-03-spot-the-numbers"), 300, 120);
    ASSERT_TRUE(frame && water);
    EXPECT_GT(int{frame->r}, int{frame->b});
    EXPECT_GT(int{water->b}, int{water->r});
}

}  // namespace

// Activity 1 end to end: tests/e2e/activity1.script played by `tumbleroo --headless`, its trace read
// back. Home -> selection -> page 1 -> digit 0 traced -> solid 0 -> next -> digit 1 traced in its two
// strokes -> solid 1.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Event {
    double time;
    std::string text;
};

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::vector<Event> readTrace(const std::string& path) {
    static const std::regex line(R"(\[ *(\d+\.\d{3})\] (.*))");
    std::vector<Event> out;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) out.push_back({std::stod(m[1]), m[2]});
    }
    return out;
}

// Index of the first event at or after `from` that starts with prefix; -1 when none.
int find(const std::vector<Event>& trace, const std::string& prefix, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(trace.size()); ++i)
        if (trace[i].text.starts_with(prefix)) return i;
    return -1;
}

TEST(Activity1Script, HomeToTracingZeroAndOneInItsTwoStrokes) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity1.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    // A folder of this run's own: other build trees on the machine may run the same test.
    const std::string dir = testsupport::scratchDir("e2e-activity1-" + std::to_string(getpid()));
    const std::string command = quoted(TUMBLEROO_BINARY) + " --headless --script " + quoted(script.string()) +
                                " --trace " + quoted(dir + "/trace.txt") + " --screenshots " +
                                quoted(dir + "/shots") + " 2>" + quoted(dir + "/stderr.txt");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::vector<Event> trace = readTrace(dir + "/trace.txt");
    ASSERT_FALSE(trace.empty());
    for (const Event& e : trace) {
        EXPECT_FALSE(e.text.starts_with("missing ")) << e.text;
        EXPECT_FALSE(e.text.starts_with("log Assert failed")) << e.time << ": " << e.text;
    }

    // The scenes in order.
    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "P1_number_view"}) {
        at = find(trace, std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
    }

    // Tracing: the drag sound, no wrong way, then the completion: the drag sound is cut, and 1.0 s
    // later the sparkle and the digit's name.
    const int traced = find(trace, "touch began 465 622", at);
    ASSERT_GE(traced, 0);
    EXPECT_GE(find(trace, "sound play \"Button drag on number new.mp3\"", traced), 0);
    const int complete = find(trace, "sound stop-all", traced);
    const int wrongWay = find(trace, "sound play \"that's a wrong way.mp3\"", traced);
    EXPECT_TRUE(wrongWay == -1 || wrongWay > complete)
        << "wrong way while tracing 0: " << trace[wrongWay].text;
    const int spoken = find(trace, "sound play \"p1_0.mp3\"", traced);
    ASSERT_GE(complete, 0);
    ASSERT_GE(spoken, 0);
    EXPECT_NEAR(trace[spoken].time - trace[complete].time, 1.0, 0.05);
    EXPECT_GE(find(trace, "sound play \"Sparkle.mp3\"", complete), 0);

    // Next: the button sound, and the scene stays.
    const int next = find(trace, "touch began 946 165", spoken);
    ASSERT_GE(next, 0);
    EXPECT_GE(find(trace, "sound play \"Other button.mp3\"", next), 0);
    EXPECT_EQ(find(trace, "scene ", next), -1);

    // Digit 1: the first stroke ends where the stem meets the base and does not complete the digit;
    // the second stroke starts at the guide's new place, the left end of the base, and completes it.
    const int firstStroke = find(trace, "touch began 391 542", next);
    ASSERT_GE(firstStroke, 0);
    const int secondStroke = find(trace, "touch began 390 132", firstStroke);
    ASSERT_GE(secondStroke, 0);
    const int spokenOne = find(trace, "sound play \"p1_1.mp3\"", firstStroke);
    ASSERT_GE(spokenOne, 0) << "digit 1 was not completed";
    EXPECT_GT(spokenOne, secondStroke) << "1 completed before its second stroke";
    const int completeOne = find(trace, "sound stop-all", secondStroke);
    ASSERT_GE(completeOne, 0);
    EXPECT_NEAR(trace[spokenOne].time - trace[completeOne].time, 1.0, 0.05);
    EXPECT_EQ(find(trace, "sound play \"that's a wrong way.mp3\"", secondStroke), -1)
        << "the second stroke starts on the path";
    EXPECT_EQ(find(trace, "scene ", next), -1);

    for (const char* shot :
         {"a1-01-home", "a1-02-selection", "a1-03-digit-0", "a1-04-traced-0", "a1-05-solid-0",
          "a1-06-digit-1", "a1-07-stroke-break-1", "a1-08-traced-1", "a1-09-solid-1"}) {
        SDL_Surface* s = IMG_Load((dir + "/shots/" + shot + ".png").c_str());
        ASSERT_NE(s, nullptr) << shot << ": " << IMG_GetError();
        EXPECT_EQ(s->w, 1024);
        EXPECT_EQ(s->h, 768);
        SDL_FreeSurface(s);
    }
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace

// The navigation walk (navigation.script) played by the desktop host, headless: the scenes come in
// order, the arrows turn the pages, every file the game asks for is in the pack.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

std::vector<Event> readTrace(const std::string& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    static const std::regex line(R"(\[ *(\d+\.\d+)\] (.*))");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) events.push_back({std::stod(m[1]), m[2]});
    }
    return events;
}

std::vector<Event> starting(const std::vector<Event>& events, const std::string& prefix) {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.text.starts_with(prefix)) out.push_back(e);
    return out;
}

std::vector<std::string> texts(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const Event& e : events) out.push_back(e.text);
    return out;
}

SDL_Color centrePixel(SDL_Surface* s) {
    const int x = s->w / 2, y = s->h / 2;
    Uint32 value = 0;
    auto* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&value, at, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class NavigationWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ctest runs each test in its own process, side by side: one folder per process.
        dir_ = testsupport::scratchDir("e2e-navigation-" + std::to_string(::getpid()));
        const std::string script = (fs::path(__FILE__).parent_path() / "navigation.script").string();
        const std::string command = std::string("'") + TUMBLEROO_BINARY + "' --headless --script '" + script +
                                    "' --trace '" + dir_ + "/trace.txt' --screenshots '" + dir_ +
                                    "/shots' 2>'" + dir_ + "/stderr.txt'";
        const int status = std::system(command.c_str());
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        trace_ = readTrace(dir_ + "/trace.txt");
    }
    static std::string dir_;
    static int exitCode_;
    static std::vector<Event> trace_;
};

std::string NavigationWalk::dir_;
int NavigationWalk::exitCode_ = -1;
std::vector<Event> NavigationWalk::trace_;

TEST_F(NavigationWalk, RunsToTheEndWithEveryFileInThePack) {
    ASSERT_EQ(exitCode_, 0) << "see " << dir_ << "/stderr.txt";
    ASSERT_FALSE(trace_.empty());
    for (const Event& e : starting(trace_, "missing ")) ADD_FAILURE() << e.time << ": " << e.text;
    for (const Event& e : starting(trace_, "log Assert failed")) ADD_FAILURE() << e.time << ": " << e.text;
}

TEST_F(NavigationWalk, ScenesComeInOrder) {
    const auto scenes = starting(trace_, "scene ");
    ASSERT_EQ(texts(scenes), (std::vector<std::string>{"scene SplashScreen", "scene Main_screen",
                                                       "scene LevelScreen", "scene Main_screen"}));
    EXPECT_NEAR(scenes[1].time, 1.0, 0.05);

    // Play: the particle sound, then the selection 1.5 s later, then the host's advertisement.
    const auto play = starting(trace_, "sound play \"particle 1.mp3\"");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_NEAR(scenes[2].time - play[0].time, 1.5, 0.05);
    const auto ad = starting(trace_, "host showInterstitialAd");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_NEAR(ad[0].time, scenes[2].time, 0.05);

    // The back key: the home popup is told, then home through the fade.
    const auto leave = starting(trace_, "host mainScreenFalse");
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_NEAR(scenes[3].time - leave[0].time, 1.5, 0.05);
}

TEST_F(NavigationWalk, ArrowsTurnThePages) {
    std::vector<std::string> presses;
    for (const Event& e : trace_)
        if (e.text == "log 101" || e.text == "log 102")
            presses.push_back(e.text);
        else if (e.text.starts_with("sound play \"Other button.mp3\""))
            presses.push_back("click");
    EXPECT_EQ(presses,
              (std::vector<std::string>{"log 101", "click", "log 101", "click", "log 102", "click"}));

    const char* names[] = {"07-page-2", "08-page-3", "09-page-2-again"};
    SDL_Surface* shots[3] = {};
    for (int i = 0; i < 3; ++i) {
        shots[i] = IMG_Load((dir_ + "/shots/" + names[i] + ".png").c_str());
        ASSERT_NE(shots[i], nullptr) << names[i] << ": " << IMG_GetError();
        EXPECT_EQ(shots[i]->w, 1024);
        EXPECT_EQ(shots[i]->h, 768);
    }
    EXPECT_TRUE(same(centrePixel(shots[0]), centrePixel(shots[2])));
    EXPECT_FALSE(same(centrePixel(shots[0]), centrePixel(shots[1])));
    for (SDL_Surface* s : shots) SDL_FreeSurface(s);

    for (const char* shot :
         {"01-splash", "03-home-sky", "04-round-fade", "06-selection-page-1", "11-home-again"})
        EXPECT_TRUE(fs::exists(dir_ + "/shots/" + shot + ".png")) << shot;
}

}  // namespace

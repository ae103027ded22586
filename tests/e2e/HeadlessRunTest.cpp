// Whole headless runs of the desktop host: the program as scripts, tools and CI run it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct TraceLine {
    double time;
    std::string event;
};

struct HeadlessRun {
    int exitCode = -1;
    std::string dir;
    std::string errors;  // stderr
    std::vector<TraceLine> trace;
    std::vector<std::string> badLines;  // trace lines not in the trace format

    // Events that start with prefix.
    std::vector<TraceLine> events(const std::string& prefix) const {
        std::vector<TraceLine> out;
        for (const TraceLine& l : trace)
            if (l.event.starts_with(prefix)) out.push_back(l);
        return out;
    }
    bool has(const std::string& event) const {
        for (const TraceLine& l : trace)
            if (l.event == event) return true;
        return false;
    }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `tumbleroo --headless` (or, windowed, in a window of SDL's dummy video driver) with the
// script and extra arguments in a fresh folder.
HeadlessRun runHeadless(const std::string& name, const std::string& script,
                        const std::vector<std::string>& extra = {}, bool windowed = false) {
    HeadlessRun run;
    run.dir = testsupport::scratchDir("e2e-" + name);
    std::ofstream(run.dir + "/test.script") << script;
    std::string command = (windowed ? "SDL_VIDEODRIVER=dummy " : "") + quote(TUMBLEROO_BINARY) +
                          (windowed ? "" : " --headless") + " --script " + quote(run.dir + "/test.script") +
                          " --trace " + quote(run.dir + "/trace.txt") + " --screenshots " +
                          quote(run.dir + "/shots");
    for (const std::string& a : extra) command += " " + quote(a);
    command += " 2>" + quote(run.dir + "/stderr.txt");
    int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = readAll(run.dir + "/stderr.txt");

    static const std::regex line(
        R"(\[ *(\d+\.\d{3})\] ((scene \S+)|(log .*)|(sound play ".*" #\d+)|(sound stop #\d+)|(sound stop-all)|)"
        R"((sound volume [-0-9.]+)|(music play ".*" (loop|once))|(music pause)|(music resume)|(music volume [-0-9.]+)|)"
        R"((host \w+( ".*")?)|(http GET \S+)|(http done -?\d+)|(missing ".*")|(touch (began|moved|ended) [-0-9.]+ [-0-9.]+)))");
    std::istringstream in(readAll(run.dir + "/trace.txt"));
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (text.size() < 12 || text[10] != ']' || !std::regex_match(text, m, line)) {
            run.badLines.push_back(text);
            continue;
        }
        run.trace.push_back({std::stod(m[1]), m[2]});
    }
    return run;
}

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&value, row, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void expectWellFormed(const HeadlessRun& run) {
    EXPECT_TRUE(run.badLines.empty()) << "first line out of format: " << run.badLines.front();
    for (size_t i = 1; i < run.trace.size(); ++i)
        ASSERT_LE(run.trace[i - 1].time, run.trace[i].time)
            << "time runs backwards at " << run.trace[i].event;
}

}  // namespace

TEST(HeadlessRun, TapWaitScreenshotLeavesThePictureAndTheTrace) {
    HeadlessRun run = runHeadless("tap", "wait 0.5\ntap 512 384  # centre\nwait 1\nscreenshot after-tap\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);

    // The game starts on the splash at once, tells the host its language and leaves after 1 s.
    auto scenes = run.events("scene ");
    ASSERT_GE(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].event, "scene SplashScreen");
    EXPECT_EQ(scenes[0].time, 0.0);
    if (scenes.size() > 1) {  // once the home scene is built
        EXPECT_GE(scenes[1].time, 1.0);
        EXPECT_LE(scenes[1].time, 1.05);
    }
    EXPECT_TRUE(run.has("host call_multilang \"10\""));
    EXPECT_TRUE(run.has("host hideMore"));

    auto began = run.events("touch began"), ended = run.events("touch ended");
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(began[0].event, "touch began 512 384");
    EXPECT_DOUBLE_EQ(began[0].time, 0.5);
    EXPECT_EQ(ended[0].event, "touch ended 512 384");
    EXPECT_NEAR(ended[0].time, 0.5 + 1.0 / 60, 1e-3);

    // Every file the game asked for is in the pack.
    for (const TraceLine& l : run.events("missing ")) ADD_FAILURE() << l.event;

    SDL_Surface* shot = IMG_Load((run.dir + "/shots/after-tap.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);
}

TEST(HeadlessRun, BannerShareReachesTheGameAndTheStripIsDrawn) {
    HeadlessRun run = runHeadless(
        "banner", "wait 1.5\nbanner 90\nwait 1\nscreenshot with\nbanner 99\nwait 1\nscreenshot without\n",
        {"--frame", "800x600"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    EXPECT_TRUE(run.has("log 90 View Scale"));
    EXPECT_TRUE(run.has("log 99 View Scale"));

    // The host's strip covers the bottom 9 % of the frame while the game keeps 91 %.
    SDL_Surface* with = IMG_Load((run.dir + "/shots/with.png").c_str());
    SDL_Surface* without = IMG_Load((run.dir + "/shots/without.png").c_str());
    ASSERT_TRUE(with && without) << IMG_GetError();
    EXPECT_EQ(with->w, 800);
    SDL_Color strip = pixelAt(with, 200, 600 - 20);
    EXPECT_NEAR(strip.r, 31, 3);
    EXPECT_NEAR(strip.g, 36, 3);
    EXPECT_NEAR(strip.b, 56, 3);
    SDL_Color game = pixelAt(without, 200, 600 - 20);
    EXPECT_FALSE(game.r == strip.r && game.g == strip.g && game.b == strip.b);
    SDL_FreeSurface(with);
    SDL_FreeSurface(without);
}

TEST(HeadlessRun, MonkeyPlaysTwoMinutesWithoutACrash) {
    // Every fifth frame is drawn, so drawing code is shaken as well; a small frame that is no
    // device class keeps the software renderer quick.
    HeadlessRun run = runHeadless("monkey", "monkey 2000 120\nwait 0.5\nscreenshot end\n",
                                  {"--frame", "320x240", "--seed", "7", "--draw-every", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    auto touches = run.events("touch ");
    ASSERT_FALSE(touches.empty());
    EXPECT_GT(touches.back().time, 119.0);  // the random input went on to the end
    EXPECT_GT(run.events("touch began").size(), 1500u);
    EXPECT_TRUE(fs::exists(run.dir + "/shots/end.png"));
    for (const TraceLine& l : run.events("log Assert failed")) ADD_FAILURE() << l.time << ": " << l.event;
}

TEST(HeadlessRun, ScreenshotsShowTheLastFrameAfterEveryKindOfCommand) {
    // A headless run draws only the frames that screenshots keep; it reports a screenshot that
    // would show an older frame. Every command that takes time is followed by one.
    const char* script =
        "screenshot at-start\n"
        "wait 0.25\nscreenshot after-wait\n"
        "tap 100 100\nscreenshot after-tap\n"
        "drag 100 100 300 300 0.3\nscreenshot after-drag\n"
        "path 0.4 10 10 500 10 500 500\nscreenshot after-path\n"
        "down 5 5\nmove 6 6\nup 7 7\nback\nbanner 90\nscreenshot after-instant\n"
        "monkey 37 1.3\nscreenshot after-monkey\n"
        "monkey 10 0.05\nscreenshot after-crowded-monkey\n"
        "background\nwait 0.1\nforeground\nscreenshot at-end\n";
    HeadlessRun run = runHeadless("frames", script, {"--frame", "320x240"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* name : {"at-start", "after-wait", "after-tap", "after-drag", "after-path",
                             "after-instant", "after-monkey", "after-crowded-monkey", "at-end"})
        EXPECT_TRUE(fs::exists(run.dir + "/shots/" + name + ".png")) << name;
    // The polyline's moves end on its last point, one per frame.
    EXPECT_TRUE(run.has("touch moved 500 500"));
    EXPECT_TRUE(run.has("touch ended 500 500"));
}

TEST(HeadlessRun, BackgroundAndForegroundReachTheGame) {
    HeadlessRun run = runHeadless("background", "wait 0.5\nbackground\nwait 0.5\nforeground\nwait 0.1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    // Leaving pauses the music and silences the effects; coming back undoes both (effects are on).
    std::vector<std::string> audio;
    for (const TraceLine& l : run.trace)
        if (l.event.starts_with("music ") || l.event.starts_with("sound ")) audio.push_back(l.event);
    EXPECT_EQ(audio,
              (std::vector<std::string>{"music pause", "sound volume 0", "music resume", "sound volume 1"}));
    EXPECT_DOUBLE_EQ(run.events("music pause").at(0).time, 0.5);
    EXPECT_DOUBLE_EQ(run.events("music resume").at(0).time, 1.0);
}

TEST(HeadlessRun, TheOverrideFolderComesBeforeThePack) {
    // A picture dropped into the override folder under a pack name replaces the pack's own.
    std::string overrideDir = testsupport::scratchDir("e2e-override-folder");
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 200, 0, 255));
    ASSERT_EQ(IMG_SavePNG(green, (overrideDir + "/splash_vorkane.png").c_str()), 0);
    SDL_FreeSurface(green);

    HeadlessRun run = runHeadless("override", "wait 0.2\nscreenshot splash\n", {"--override", overrideDir});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    SDL_Surface* shot = IMG_Load((run.dir + "/shots/splash.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_Color c = pixelAt(shot, 512, 384);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 200);
    EXPECT_EQ(c.b, 0);
    SDL_FreeSurface(shot);
}

TEST(HeadlessRun, TheDemoPlaysThroughTheGame) {
    // scripts/play shows this walk when there is no display: it must reach every stop it shows.
    std::string demo = readAll(TUMBLEROO_DEMO_SCRIPT);
    ASSERT_FALSE(demo.empty());
    HeadlessRun run = runHeadless("demo", demo);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);

    std::vector<std::string> visited;
    for (const TraceLine& l : run.events("scene ")) visited.push_back(l.event.substr(6));
    const std::vector<std::string> stops = {"SplashScreen", "Main_screen", "LevelScreen", "P1_number_view",
                                            "LevelScreen",  "Main_screen", "LevelScreen", "P1_number_view"};
    EXPECT_EQ(visited, stops);
    for (const char* call : {"host showInterstitialAd", "host showMore", "host hideMore", "host getInstance",
                             "log 90 View Scale", "music pause", "music resume"})
        EXPECT_TRUE(run.has(call)) << call;
    for (const TraceLine& l : run.events("missing ")) ADD_FAILURE() << l.event;
    for (const TraceLine& l : run.events("log Assert failed")) ADD_FAILURE() << l.time << ": " << l.event;

    std::istringstream lines(demo);
    int shots = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("screenshot ")) continue;
        ++shots;
        EXPECT_TRUE(fs::exists(run.dir + "/shots/" + line.substr(11) + ".png")) << line;
    }
    EXPECT_GE(shots, 10);
}

TEST(HeadlessRun, AnalyticsHitIsAnsweredByTheNextFrame) {
    // A local collection server answers the hit that opening an activity sends, with a tiny picture.
    testsupport::LocalHttpServer server(200, "GIF89a");
    const std::string endpoint = server.url("/collect");
    ::setenv("TUMBLEROO_ANALYTICS_ENDPOINT", endpoint.c_str(), 1);
    HeadlessRun run = runHeadless("analytics", "wait 1\n", {"--scene", "P1_number_view"});
    ::unsetenv("TUMBLEROO_ANALYTICS_ENDPOINT");

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto sent = run.events("http GET "), done = run.events("http done ");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(sent[0].event.starts_with("http GET " + endpoint + "?")) << sent[0].event;
    EXPECT_NE(sent[0].event.find("cd=Number%20View"), std::string::npos) << sent[0].event;
    EXPECT_EQ(done[0].event, "http done 200");
    EXPECT_NEAR(done[0].time - sent[0].time, 1.0 / 60, 1e-3);
    ASSERT_EQ(server.targets().size(), 1u);
    EXPECT_TRUE(server.targets()[0].starts_with("/collect?")) << server.targets()[0];
}

TEST(HeadlessRun, BadInputStopsBeforeTheGameStarts) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {"bad-line", "wait 1\n# ok\ntap 100\nwait 1\n", {}, "test.script:3: expected \"tap X Y\""},
        {"bad-word", "wiat 1\n", {}, "test.script:1: unknown command \"wiat\""},
        {"bad-frame", "wait 1\n", {"--frame", "big"}, "--frame"},
        {"bad-option", "wait 1\n", {"--colour"}, "unknown option"},
        {"bad-scene", "wait 1\n", {"--scene", "NoSuchScene"}, "SplashScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run = runHeadless(c.name, c.script, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(HeadlessRun, StartsAtANamedScene) {
    HeadlessRun run = runHeadless("scene", "wait 0.1\n", {"--scene", "SplashScreen"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto scenes = run.events("scene ");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().event, "scene SplashScreen");
    EXPECT_EQ(scenes.size(), 2u);  // the launch's splash, then the one asked for
}

TEST(HeadlessRun, AWindowPlaysTheSameScript) {
    HeadlessRun run = runHeadless("window", "wait 0.2\ntap 300 300\nbanner 90\nwait 0.3\nscreenshot shown\n",
                                  {"--frame", "640x480"}, true);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    EXPECT_EQ(run.events("scene ").at(0).event, "scene SplashScreen");
    EXPECT_TRUE(run.has("touch began 300 300"));
    SDL_Surface* shot = IMG_Load((run.dir + "/shots/shown.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 640);
    SDL_Color strip = pixelAt(shot, 100, 480 - 10);
    EXPECT_NEAR(strip.b, 56, 3);
    SDL_FreeSurface(shot);
}

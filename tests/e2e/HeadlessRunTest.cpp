// Whole headless runs of the desktop host: the program as scripts, tools and CI run it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <sstream>

#include "support/HostRun.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::HostRun;
using testsupport::pictureSize;
using testsupport::pixelOf;
using testsupport::TraceLine;

// Gives each test in this file the same binary and a headless run by default; only the window test
// passes true for windowed. The name also keeps one run's output apart from another's, so each
// call uses its own.
HostRun runHeadless(const std::string& name, const std::string& script,
                    const std::vector<std::string>& extra = {}, bool windowed = false) {
    return testsupport::runHost(TUMBLEROO_BINARY, name, script, extra, windowed);
}

// The ASSERT below leaves only this helper, not the test that called it: the failure is recorded
// and the caller carries on. A trace with no lines passes, so tests that need events check for
// them separately.
void expectWellFormed(const HostRun& run) {
    const auto& bad = run.trace.badLines;
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(bad.empty()) << "first line out of format: " << bad.front();
    const auto& lines = run.trace.lines;
    // Starts at 1 because each line is compared with the one before it. Equal times are allowed,
    // since several events can fall in the same frame.
    for (size_t i = 1; i < lines.size(); ++i)
        ASSERT_LE(lines[i - 1].time, lines[i].time) << "time runs backwards at " << lines[i].event;
}

}  // namespace

TEST(HeadlessRun, TapWaitScreenshotLeavesThePictureAndTheTrace) {
    HostRun run = runHeadless("tap", "wait 0.5\ntap 512 384  # centre\nwait 1\nscreenshot after-tap\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);

    // The game starts on the splash at once, tells the host its language and leaves after 1 s.
    auto scenes = run.trace.events("scene ");
    // Fatal, because scenes[0] is read next.
    ASSERT_GE(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].event, "scene SplashScreen");
    EXPECT_EQ(scenes[0].time, 0.0);
    if (scenes.size() > 1) {  // once the home scene is built
        EXPECT_GE(scenes[1].time, 1.0);
        EXPECT_LE(scenes[1].time, 1.05);
    }
    EXPECT_TRUE(run.trace.has("host call_multilang \"10\""));
    EXPECT_TRUE(run.trace.has("host hideMore"));

    auto began = run.trace.events("touch began"), ended = run.trace.events("touch ended");
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(began[0].event, "touch began 512 384");
    // Half a second is 30 whole frames of 1/60 s, so the touch lands exactly on 0.5. The release
    // comes one frame later, at 0.51666..., which has no finite decimal form and is therefore
    // compared with a tolerance.
    EXPECT_DOUBLE_EQ(began[0].time, 0.5);
    EXPECT_EQ(ended[0].event, "touch ended 512 384");
    EXPECT_NEAR(ended[0].time, 0.5 + 1.0 / 60, 1e-3);

    // Every file the game asked for is in the pack.
    for (const TraceLine& l : run.trace.events("missing ")) ADD_FAILURE() << l.event;

    // No --frame is passed here, so this also pins the default frame of 1024 x 768.
    const auto size = pictureSize(run.shot("after-tap"));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->first, 1024);
    EXPECT_EQ(size->second, 768);
}

TEST(HeadlessRun, BannerShareReachesTheGameAndTheStripIsDrawn) {
    HostRun run = runHeadless(
        "banner", "wait 1.5\nbanner 90\nwait 1\nscreenshot with\nbanner 99\nwait 1\nscreenshot without\n",
        {"--frame", "800x600"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    EXPECT_TRUE(run.trace.has("log 90 View Scale"));
    EXPECT_TRUE(run.trace.has("log 99 View Scale"));

    // The host's strip covers the bottom 9 % of the frame while the game keeps 91 %.
    const auto with = pictureSize(run.shot("with"));
    ASSERT_TRUE(with && pictureSize(run.shot("without")));
    EXPECT_EQ(with->first, 800);
    // Pixel rows count downwards from the top. 9 % of 600 is 54 rows, so the strip starts at row
    // 546 and the sampled row 580 lies inside it.
    const engine::Color4B strip = *pixelOf(run.shot("with"), 200, 600 - 20);
    EXPECT_NEAR(strip.r, 31, 3);
    EXPECT_NEAR(strip.g, 36, 3);
    EXPECT_NEAR(strip.b, 56, 3);
    const engine::Color4B game = *pixelOf(run.shot("without"), 200, 600 - 20);
    // The same pixel after banner 99 must no longer have the strip's colour; a difference in one
    // channel is enough.
    EXPECT_FALSE(game.r == strip.r && game.g == strip.g && game.b == strip.b);
}

TEST(HeadlessRun, MonkeyPlaysTwoMinutesWithoutACrash) {
    // Every fifth frame is drawn, so drawing code is shaken as well; a small frame that is no
    // device class keeps the software renderer quick.
    HostRun run = runHeadless("monkey", "monkey 2000 120\nwait 0.5\nscreenshot end\n",
                              {"--frame", "320x240", "--seed", "7", "--draw-every", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    auto touches = run.trace.events("touch ");
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(touches.empty());
    EXPECT_GT(touches.back().time, 119.0);  // the random input went on to the end
    // The script asks the monkey for 2000 over 120 s; the bound of 1500 leaves room for fewer
    // touches than that to begin.
    EXPECT_GT(run.trace.events("touch began").size(), 1500u);
    EXPECT_TRUE(fs::exists(run.dir + "/shots/end.png"));
    // A failed assert in the game shows up as a log line, so these are looked for in addition to
    // the exit code. Each one is reported with its time, to be found again in the trace.
    for (const TraceLine& l : run.trace.events("log Assert failed"))
        ADD_FAILURE() << l.time << ": " << l.event;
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
    // The crowded monkey asks for 10 in 0.05 s, which is only three frames of 1/60 s, so input has
    // to share frames. The instant commands stand in one group with no wait between them and their
    // screenshot.
    HostRun run = runHeadless("frames", script, {"--frame", "320x240"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* name : {"at-start", "after-wait", "after-tap", "after-drag", "after-path",
                             "after-instant", "after-monkey", "after-crowded-monkey", "at-end"})
        EXPECT_TRUE(fs::exists(run.dir + "/shots/" + name + ".png")) << name;
    // The polyline's moves end on its last point, one per frame.
    EXPECT_TRUE(run.trace.has("touch moved 500 500"));
    EXPECT_TRUE(run.trace.has("touch ended 500 500"));
}

TEST(HeadlessRun, BackgroundAndForegroundReachTheGame) {
    HostRun run = runHeadless("background", "wait 0.5\nbackground\nwait 0.5\nforeground\nwait 0.1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    // Leaving pauses the music and silences the effects; coming back undoes both (effects are on).
    std::vector<std::string> audio;
    for (const TraceLine& l : run.trace.lines)
        if (l.event.starts_with("music ") || l.event.starts_with("sound ")) audio.push_back(l.event);
    // The list keeps trace order and is compared whole, so a swapped pair fails, and so does any
    // other music or sound line during the run.
    EXPECT_EQ(audio,
              (std::vector<std::string>{"music pause", "sound volume 0", "music resume", "sound volume 1"}));
    // The trace clock runs on while the game is in the background: 0.5 s before leaving plus 0.5 s
    // away puts the resume at 1.0.
    EXPECT_DOUBLE_EQ(run.trace.events("music pause").at(0).time, 0.5);
    EXPECT_DOUBLE_EQ(run.trace.events("music resume").at(0).time, 1.0);
}

TEST(HeadlessRun, TheOverrideFolderComesBeforeThePack) {
    // A picture dropped into the override folder under a pack name replaces the pack's own.
    std::string overrideDir = testsupport::scratchDir("e2e-override-folder");
    // One flat colour over the whole picture, so scaling it up cannot blend in other shades and
    // the centre pixel can be compared exactly. The file has to be written before the host starts.
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 200, 0, 255));
    ASSERT_EQ(IMG_SavePNG(green, (overrideDir + "/splash_vorkane.png").c_str()), 0);
    SDL_FreeSurface(green);

    // The shot is taken at 0.2 s, well before the splash leaves at 1 s.
    HostRun run = runHeadless("override", "wait 0.2\nscreenshot splash\n", {"--override", overrideDir});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto c = pixelOf(run.shot("splash"), 512, 384);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->r, 0);
    EXPECT_EQ(c->g, 200);
    EXPECT_EQ(c->b, 0);
}

TEST(HeadlessRun, TheDemoPlaysThroughTheGame) {
    // scripts/play shows this walk when there is no display: it must reach every stop it shows.
    std::string demo = testsupport::readFile(TUMBLEROO_DEMO_SCRIPT);
    ASSERT_FALSE(demo.empty());
    HostRun run = runHeadless("demo", demo);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);

    std::vector<std::string> visited;
    // Drops the six characters of "scene " and keeps the name.
    for (const TraceLine& l : run.trace.events("scene ")) visited.push_back(l.event.substr(6));
    const std::vector<std::string> stops = {
        "SplashScreen",         "Main_screen",   "LevelScreen",     "P1_number_view", "LevelScreen",
        "Main_screen",          "LevelScreen",   "P1_number_view",  "LevelScreen",    "P7_food_view",
        "P7_food_view",         "P7_food_view",  "P7_food_view",    "LevelScreen",    "Phase9_Ice_Sketing",
        "LevelScreen",          "P5_water_view", "LevelScreen",     "Phase3_candies", "LevelScreen",
        "P2_water_random_view", "LevelScreen",   "P8_sea_saw_view", "LevelScreen",    "Phase6_PaintView",
        "LevelScreen",          "ArrangeBlocks"};
    // Compares the full sequence, repeats included, so an extra scene fails just as a skipped one
    // does. A change to the demo's walk needs the same change in this list.
    EXPECT_EQ(visited, stops);
    for (const char* call : {"host showInterstitialAd", "host showMore", "host hideMore", "host getInstance",
                             "log 90 View Scale", "music pause", "music resume"})
        EXPECT_TRUE(run.trace.has(call)) << call;
    for (const TraceLine& l : run.trace.events("missing ")) ADD_FAILURE() << l.event;
    for (const TraceLine& l : run.trace.events("log Assert failed"))
        ADD_FAILURE() << l.time << ": " << l.event;

    std::istringstream lines(demo);
    int shots = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("screenshot ")) continue;
        ++shots;
        // "screenshot " is 11 characters long, so the rest of the line is taken as the file name;
        // "screenshot with" would look for with.png.
        EXPECT_TRUE(fs::exists(run.dir + "/shots/" + line.substr(11) + ".png")) << line;
    }
    // Without this, a demo with no screenshot lines would pass the loop above unchecked.
    EXPECT_GE(shots, 10);
}

TEST(HeadlessRun, AnalyticsHitIsAnsweredByTheNextFrame) {
    // A local collection server answers the hit that opening an activity sends, with a tiny picture.
    testsupport::LocalHttpServer server(200, "GIF89a");
    const std::string endpoint = server.url("/collect");
    ::setenv("TUMBLEROO_ANALYTICS_ENDPOINT", endpoint.c_str(), 1);
    // The endpoint variable must be set before the host starts, and is removed afterwards so that
    // later runs in this process do not inherit it.
    HostRun run = runHeadless("analytics", "wait 1\n", {"--scene", "P1_number_view"});
    ::unsetenv("TUMBLEROO_ANALYTICS_ENDPOINT");

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto sent = run.trace.events("http GET "), done = run.trace.events("http done ");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    // The trace holds the full address, while the server below sees only the path and query. The
    // space in the screen name travels as %20.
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
        // A piece of the expected error text, not the whole of it.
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
        HostRun run = runHeadless(c.name, c.script, c.args);
        // Non-fatal checks, so one failing case does not hide the rest.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(HeadlessRun, StartsAtANamedScene) {
    HostRun run = runHeadless("scene", "wait 0.1\n", {"--scene", "SplashScreen"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto scenes = run.trace.events("scene ");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().event, "scene SplashScreen");
    // Both scenes have the same name, so only the count shows that the requested one was opened as
    // well. The run ends at 0.1 s, before a splash would move on by itself.
    EXPECT_EQ(scenes.size(), 2u);  // the launch's splash, then the one asked for
}

TEST(HeadlessRun, AWindowPlaysTheSameScript) {
    HostRun run = runHeadless("window", "wait 0.2\ntap 300 300\nbanner 90\nwait 0.3\nscreenshot shown\n",
                              {"--frame", "640x480"}, true);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectWellFormed(run);
    EXPECT_EQ(run.trace.events("scene ").at(0).event, "scene SplashScreen");
    EXPECT_TRUE(run.trace.has("touch began 300 300"));
    const auto size = pictureSize(run.shot("shown"));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->first, 640);
    // The strip's blue, as in the banner test: 9 % of 480 is about 43 rows, and the sample lies 10
    // above the bottom edge.
    EXPECT_NEAR(pixelOf(run.shot("shown"), 100, 480 - 10)->b, 56, 3);
}

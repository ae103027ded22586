// The script and command-line formats of the desktop host, and the trace's spelling of events.
#include <gtest/gtest.h>

#include <set>

#include "host/desktop/Monkey.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Trace.h"

using namespace desktop;

// Sixteen lines give fourteen commands, because the comment and the blank line produce none. Kinds
// and numbers are compared in order with the expected list.
TEST(Script, ReadsEveryCommandWithItsArguments) {
    // Besides each command, the text has a comment after a command and a tab before one; neither
    // may end up among the arguments.
    const char* text =
        "# a demo\n"
        "\n"
        "wait 1.5\n"
        "tap 512 384   # the play button\n"
        "drag 10 20 30 40 0.5\n"
        "path 2 0 0 10 10 20 0\n"
        "down 1 2\n"
        "\tmove 3 4\n"
        "up 5 6\n"
        "back\n"
        "banner 90\n"
        "background\n"
        "foreground\n"
        "screenshot home-1\n"
        "monkey 2000 120\n"
        "quit\n";
    ParsedScript s = parseScript(text, "demo.script");
    ASSERT_EQ(s.error, "");
    // This has to stop the test on a wrong count, since the loop below indexes the parsed commands
    // by the length of the expected list.
    ASSERT_EQ(s.commands.size(), 14u);
    const std::vector<std::pair<CommandKind, std::vector<double>>> expected = {
        {CommandKind::Wait, {1.5}},
        {CommandKind::Tap, {512, 384}},
        {CommandKind::Drag, {10, 20, 30, 40, 0.5}},
        {CommandKind::Path, {2, 0, 0, 10, 10, 20, 0}},
        {CommandKind::Down, {1, 2}},
        {CommandKind::Move, {3, 4}},
        {CommandKind::Up, {5, 6}},
        {CommandKind::Back, {}},
        {CommandKind::Banner, {90}},
        {CommandKind::Background, {}},
        {CommandKind::Foreground, {}},
        {CommandKind::Screenshot, {}},
        {CommandKind::Monkey, {2000, 120}},
        {CommandKind::Quit, {}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(commandName(expected[i].first));
        EXPECT_EQ(s.commands[i].kind, expected[i].first);
        EXPECT_EQ(s.commands[i].numbers, expected[i].second);
    }
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[11].text, "home-1");
}

TEST(Script, RejectsMalformedLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The rows cover unknown words (case matters), too few or too many arguments, text that is not
    // a finite number, values out of range, and names with characters that are not allowed. A path
    // needs complete pairs and at least two points, so "path 1 0 0" and "path 1 0 0 1" both fail.
    const Case cases[] = {
        {"tapp 1 2", "unknown command \"tapp\""},
        {"Tap 1 2", "unknown command \"Tap\""},
        {"tap 1", "expected \"tap X Y\""},
        {"tap 1 2 3", "expected \"tap X Y\""},
        {"tap 1 x", "\"x\" is not a number"},
        {"tap 1 2x", "\"2x\" is not a number"},
        {"tap nan 2", "\"nan\" is not a number"},
        {"wait", "expected \"wait SECONDS\""},
        {"wait -1", "must not be negative"},
        {"drag 1 2 3 4", "expected \"drag X1 Y1 X2 Y2 SECONDS\""},
        {"drag 1 2 3 4 -0.1", "must not be negative"},
        {"path 1 0 0", "expected \"path SECONDS"},
        {"path 1 0 0 1", "expected \"path SECONDS"},
        {"path 1 0 0 1 1 2", "expected \"path SECONDS"},
        {"back now", "expected \"back\""},
        {"banner", "expected \"banner N\""},
        {"banner 9.5", "whole number"},
        {"banner 101", "whole number"},
        {"screenshot", "expected \"screenshot NAME\""},
        {"screenshot a b", "expected \"screenshot NAME\""},
        {"screenshot ../x", "NAME may hold"},
        {"screenshot .hidden", "NAME may hold"},
        {"monkey 10", "expected \"monkey N SECONDS\""},
        {"monkey 1.5 10", "whole number"},
        {"monkey 10 -1", "must not be negative"},
        {"quit 1", "expected \"quit\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedScript s = parseScript(std::string("wait 1\n# fine\n\n") + c.line + "\nwait 1\n", "t.script");
        // One bad line rejects the whole script: the valid waits around it are not handed over, so
        // a caller cannot play half a script.
        EXPECT_TRUE(s.commands.empty());
        EXPECT_TRUE(s.error.starts_with("t.script:4: ")) << s.error;
        EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
    }
}

// A script with nothing to do is valid, so an empty command list alone does not mean failure; the
// error text has to be looked at.
TEST(Script, CommentsAndBlankLinesOnly) {
    ParsedScript s = parseScript("# nothing\n   \n\t# more\n", "x");
    EXPECT_EQ(s.error, "");
    EXPECT_TRUE(s.commands.empty());
    // A script without a final newline and with CRLF line ends still reads.
    s = parseScript("wait 1\r\ntap 1 2", "x");
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.commands.size(), 2u);
}

// All options are given at once, so an option that took the wrong number of values would shift
// those after it and show up in the fields below.
TEST(Options, ReadsTheCommandLine) {
    ParsedOptions p = parseOptions({"--headless", "--draw-every", "3", "--frame", "1136x640", "--seed", "42",
                                    "--scene", "Main_screen", "--assets", "a", "--override", "o", "--script",
                                    "s", "--trace", "t", "--screenshots", "shots"});
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.drawEvery, 3);
    EXPECT_EQ(o.frameWidth, 1136);
    EXPECT_EQ(o.frameHeight, 640);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "Main_screen");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.overrideDir, "o");
    EXPECT_EQ(o.script, "s");
    EXPECT_EQ(o.trace, "t");
    EXPECT_EQ(o.screenshots, "shots");

    // With no arguments the defaults apply. The seed is optional and stays unset, which lets the
    // host tell "no seed given" from a seed of 0, and drawEvery is 0, a value that cannot be asked
    // for on the command line.
    ParsedOptions d = parseOptions({});
    EXPECT_EQ(d.error, "");
    EXPECT_FALSE(d.options.headless);
    EXPECT_EQ(d.options.frameWidth, 1024);
    EXPECT_EQ(d.options.frameHeight, 768);
    EXPECT_FALSE(d.options.seed.has_value());
    EXPECT_EQ(d.options.drawEvery, 0);
    EXPECT_FALSE(d.options.listScenes);
    EXPECT_TRUE(parseOptions({"--list-scenes"}).options.listScenes);
}

TEST(Options, RejectsBadArguments) {
    // Numbers have to be whole and in range: "0x768" has no width, "10x10x10" has text left over,
    // and 99999999999 does not fit in 32 bits. An option without its value and a stray word are
    // errors too.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame"},           {"--frame", "1024"},   {"--frame", "0x768"},
        {"--frame", "1024x"},  {"--frame", "-5x3"},   {"--frame", "10x10x10"},
        {"--seed", "abc"},     {"--seed", "-1"},      {"--seed", "99999999999"},
        {"--script"},          {"--fullscreen"},      {"extra"},
        {"--draw-every", "0"}, {"--draw-every", "x"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(parseOptions(args).error, "");
    }
}

// Traces are compared as text by other tests, so a change of spelling here also changes what those
// tests have to look for.
TEST(TraceFormat, StampsAndSpellsEvents) {
    EXPECT_EQ(Trace::stamp(0, "scene SplashScreen"), "[    0.000] scene SplashScreen");
    // 61 frames of 1/60 s are 1.01667 s, rounded to 1.017. The time is padded to nine characters,
    // so the events line up until the seconds need more than five digits.
    EXPECT_EQ(Trace::stamp(1.0 / 60 * 61, "x"), "[    1.017] x");
    EXPECT_EQ(Trace::stamp(12345.5, "x"), "[12345.500] x");

    using event::TouchPhase;
    std::string multilang = "10";
    // Coordinates keep at most two decimals without trailing zeros: 523.3333 becomes 523.33, 0.005
    // becomes 0.01, and -0.001 becomes 0 with no minus sign. A null host argument is left out, and
    // an empty HTTP method is written as GET.
    const std::pair<std::string, std::string> cases[] = {
        {event::scene("Main_screen"), "scene Main_screen"},
        {event::log("rnd=2"), "log rnd=2"},
        {event::soundPlay("Other button.mp3", 7), "sound play \"Other button.mp3\" #7"},
        {event::soundStop(7), "sound stop #7"},
        {event::soundStopAll(), "sound stop-all"},
        {event::soundVolume(0), "sound volume 0"},
        {event::soundVolume(1), "sound volume 1"},
        {event::musicPlay("main_screen_BG_music.mp3", true), "music play \"main_screen_BG_music.mp3\" loop"},
        {event::musicPlay("a.mp3", false), "music play \"a.mp3\" once"},
        {event::musicPause(), "music pause"},
        {event::musicResume(), "music resume"},
        {event::musicVolume(0.5f), "music volume 0.5"},
        {event::host("call_multilang", &multilang), "host call_multilang \"10\""},
        {event::host("hideMore", nullptr), "host hideMore"},
        {event::httpRequest("GET", "http://example.invalid/collect?v=1"),
         "http GET http://example.invalid/collect?v=1"},
        {event::httpRequest("", "http://x.invalid/"), "http GET http://x.invalid/"},
        {event::httpDone(200), "http done 200"},
        {event::missing("title10.png"), "missing \"title10.png\""},
        {event::touch(TouchPhase::Began, 512, 384), "touch began 512 384"},
        {event::touch(TouchPhase::Moved, 523.3333, 0.005), "touch moved 523.33 0.01"},
        {event::touch(TouchPhase::Ended, -0.001, 10.5), "touch ended 0 10.5"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(MonkeyPlan, FillsTheTimeInOrderAndRepeatsForASeed) {
    uint32_t state = 1;
    // A small generator with its state held outside makes the plan repeatable. Every draw moves
    // the state on, so it must be set back to 1 before the second plan can match the first.
    auto lcg = [&state] { return state = state * 1664525u + 1013904223u; };
    auto plan = planMonkey(2000, 7200, lcg);
    ASSERT_EQ(plan.size(), 2000u);
    int next = 0;
    std::set<MonkeyAction::Kind> kinds;
    // Each action must start where the one before ended, so next is both the expected start and
    // the running total. Ending on 7200 then proves that there are no gaps or overlaps; 2000
    // actions get 3.6 frames each on average.
    for (const MonkeyAction& a : plan) {
        EXPECT_EQ(a.startFrame, next);
        next += a.frames;
        kinds.insert(a.kind);
        // Positions are fractions of the view from 0 to 1, not pixels, so they have to be scaled
        // before they can be used as touches.
        for (float f : {a.fromX, a.fromY, a.toX, a.toY}) {
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
        }
    }
    EXPECT_EQ(next, 7200);
    EXPECT_EQ(kinds.size(), 3u);

    state = 1;
    auto again = planMonkey(2000, 7200, lcg);
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(again[i].kind, plan[i].kind);
        EXPECT_EQ(again[i].fromX, plan[i].fromX);
    }

    // More actions than frames: every action still gets its place, some with no frame of their own.
    auto crowded = planMonkey(10, 3, lcg);
    int total = 0;
    for (const auto& a : crowded) total += a.frames;
    EXPECT_EQ(total, 3);
    EXPECT_TRUE(planMonkey(0, 100, lcg).empty());
}

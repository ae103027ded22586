/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * defaults in the struct. Options that take a value pull the next argument through a shared
 * lambda, and numeric ones are then checked by parseFrame or parseSeed. The first problem fills
 * the error text and ends the pass, leaving the options half filled, so callers must look at the
 * error before using them.
 */
#include "host/desktop/Options.h"

#include <charconv>

namespace desktop {

namespace {

bool parseFrame(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    // A part must be a plain decimal number from 1 to 16384 that uses up its whole range.
    // "10x20x30" fails because the text after the first 'x' is "20x30", and an empty part such as
    // in "x768" fails too.
    auto parsePart = [](const char* first, const char* last, int& out) {
        auto [end, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && end == last && out > 0 && out <= 16384;
    };
    const char* s = text.data();
    return parsePart(s, s + x, w) && parsePart(s + x + 1, s + text.size(), h);
}

// Accepts decimal digits only, up to 4294967295. A sign, a space, trailing text or a larger value
// makes it fail. It also reads the number of --draw-every.
bool parseSeed(const std::string& text, uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

const char* usageText() {
    return "usage: tumbleroo [options]\n"
           "  --frame WxH         frame size in pixels (default 1024x768)\n"
           "  --scene NAME        start at this scene class after launch\n"
           "  --assets DIR        asset pack folder (default $TUMBLEROO_ASSETS or the build tree's pack)\n"
           "  --override DIR      user folder searched before the pack ($TUMBLEROO_OVERRIDE)\n"
           "  --seed N            seed of the game's random source\n"
           "  --headless          no window: software rendering, dummy audio, virtual time\n"
           "  --draw-every N      headless: draw every N-th frame too, not only those screenshots keep\n"
           "  --script FILE       play a script of input commands (virtual time)\n"
           "  --trace FILE        write every scene change, log line, sound, host call and touch\n"
           "  --screenshots DIR   folder for the script's screenshots (default .)\n"
           "  --frame-report FILE write each frame's game-thread time and work (draws every frame)\n"
           "  --list-scenes       print the registered scene classes, one a line\n"
           "  --help              this text\n"
           "window keys: mouse = finger, Escape/Backspace = back, B = banner, F11 = full screen,\n"
           "  V / W = the host's advertising video became available / was watched, S = sharing done\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument as the value and moves i onto it, so the loop doesn't read
        // it again as an option. The value isn't inspected: "--trace --headless" writes a trace to
        // "--headless" and stays windowed.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--draw-every") {
            // These breaks leave the argument loop, so the first error is the one reported.
            if (!value(v)) break;
            uint32_t n = 0;
            // The upper bound also keeps the conversion to int below in range.
            if (!parseSeed(v, n) || n < 1 || n > 1000000) {
                result.error = "--draw-every wants a number of frames from 1 on, got \"" + v + "\"";
                break;
            }
            o.drawEvery = int(n);
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still produces an
            // error.
            o.help = true;
        } else if (arg == "--list-scenes") {
            o.listScenes = true;
        } else if (arg == "--frame") {
            if (!value(v)) break;
            // The width is stored before the height is checked: "640xabc" reports an error but has
            // already set frameWidth to 640.
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                result.error = "--frame wants WIDTHxHEIGHT in pixels, got \"" + v + "\"";
                break;
            }
        } else if (arg == "--seed") {
            if (!value(v)) break;
            uint32_t seed = 0;
            if (!parseSeed(v, seed)) {
                result.error = "--seed wants an unsigned 32-bit number, got \"" + v + "\"";
                break;
            }
            // The optional is filled only here, so "--seed 0" stays distinct from giving no seed.
            o.seed = seed;
        } else if (arg == "--scene") {
            if (!value(o.scene)) break;
        } else if (arg == "--assets") {
            if (!value(o.assets)) break;
        } else if (arg == "--override") {
            if (!value(o.overrideDir)) break;
        } else if (arg == "--script") {
            if (!value(o.script)) break;
        } else if (arg == "--trace") {
            if (!value(o.trace)) break;
        } else if (arg == "--screenshots") {
            if (!value(o.screenshots)) break;
        } else if (arg == "--frame-report") {
            if (!value(o.frameReport)) break;
        } else {
            result.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    return result;
}

}  // namespace desktop

// Command line of the desktop host.
//
//   tumbleroo [--frame WxH] [--scene NAME] [--assets DIR] [--override DIR] [--seed N]
//             [--headless] [--draw-every-frame] [--script FILE] [--trace FILE] [--screenshots DIR]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    int frameWidth = 1024;  // window (or headless surface) size in pixels
    int frameHeight = 768;
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw every frame, not only those a screenshot keeps
    std::string scene;        // registered scene class to start at after launch; empty = the game's own start
    std::string assets;       // pack folder; empty = $TUMBLEROO_ASSETS, else next to the executable
    std::string overrideDir;  // user folder searched before the pack; empty = $TUMBLEROO_OVERRIDE or the default
    std::optional<uint32_t> seed;
    std::string script;       // script file to play; empty = none
    std::string trace;        // trace file to write; empty = none
    std::string screenshots = ".";  // folder for `screenshot NAME`
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Reads the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The usage text printed by --help and after a command-line error.
const char* usageText();

}  // namespace desktop

// Command line of the desktop host.
//
//   tumbleroo [--frame WxH] [--scene NAME] [--assets DIR] [--override DIR] [--seed N]
//             [--headless] [--draw-every N] [--script FILE] [--trace FILE] [--screenshots DIR]
//             [--frame-report FILE]
//   tumbleroo --list-scenes | --help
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
    int drawEvery = 0;   // headless: also draw every n-th frame (0: only the frames screenshots keep)
    std::string scene;   // registered scene class to start at after launch; empty = the game's own start
    std::string assets;  // pack folder; empty = $TUMBLEROO_ASSETS, else next to the executable
    std::string
        overrideDir;  // user folder searched before the pack; empty = $TUMBLEROO_OVERRIDE or the default
    std::optional<uint32_t> seed;
    std::string script;             // script file to play; empty = none
    std::string trace;              // trace file to write; empty = none
    std::string screenshots = ".";  // folder for `screenshot NAME`
    std::string frameReport;        // per-frame game-thread times to write (every frame drawn); empty = none
    bool help = false;
    bool listScenes = false;  // print the registered scene classes, one a line, and leave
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

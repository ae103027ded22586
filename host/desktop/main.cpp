// tumbleroo: the game in a window, or headless for scripts and tests (see Options.h, Script.h, Trace.h).
#include <filesystem>

#include "host/desktop/Run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The program's own path finds the build tree's asset pack; argv[0] when /proc is not there.
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) self = argc > 0 ? argv[0] : "tumbleroo";
    return desktop::runTumbleroo(args, self);
}

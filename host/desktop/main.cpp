// tumbleroo: the game in a window, or headless for scripts and tests (see Options.h, Script.h, Trace.h).
#include <malloc.h>

#include <filesystem>

#include "host/desktop/Run.h"

int main(int argc, char** argv) {
    // Pictures are decoded into buffers of megabytes. glibc raises its mmap threshold each time such
    // a buffer is freed, after which the next ones come from the heap and freeing them gives no
    // memory back: a fixed threshold keeps each one a mapping of its own, returned when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    // The program's own path finds the build tree's asset pack; argv[0] when /proc is not there.
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) self = argc > 0 ? argv[0] : "tumbleroo";
    return desktop::runTumbleroo(args, self);
}

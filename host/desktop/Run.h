// The two ways the desktop host runs: in a window, or headless on virtual time.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// Exit codes of the program.
enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// The whole program: arguments after the program name, and the program's own path (to find the
// asset pack beside the build tree). Returns the exit code.
int runTumbleroo(const std::vector<std::string>& args, const std::string& executable);

}  // namespace desktop

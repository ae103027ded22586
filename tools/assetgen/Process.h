// Runs external tools (festival, sox, lame) from argument vectors, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Starts argv[0] (searched in PATH) with the given arguments, waits for it and throws a
// std::runtime_error with the command line when it cannot start or exits with a non-zero status.
void runProcess(const std::vector<std::string>& argv);

// First line printed by `argv` on stdout, "" when it cannot be run; used to key recipes to tool versions.
std::string processFirstLine(const std::vector<std::string>& argv);

}  // namespace assetgen

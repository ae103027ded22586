// Helpers shared by the test suites.
#pragma once

#include <string>

namespace testsupport {

// Folder of the hand-written fixtures (tests/fixtures).
std::string fixturesDir();
// A fresh empty folder under the build tree for one test's files.
std::string scratchDir(const std::string& name);

}  // namespace testsupport

// Helpers shared by the test suites.
#pragma once

#include <string>

namespace testsupport {

// Folder of the hand-written fixtures (tests/fixtures).
std::string fixturesDir();
// A fresh empty folder for one test's files (under the temp folder, one subfolder per process).
std::string scratchDir(const std::string& name);
// scratchDir() named after `what` and the running test, so tests never share one.
std::string testScratchDir(const std::string& what);

}  // namespace testsupport

#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace testsupport {

std::string fixturesDir() {
    const char* dir = std::getenv("TUMBLEROO_FIXTURES");
    return dir ? dir : "tests/fixtures";
}

namespace {
namespace fs = std::filesystem;

// One folder per process, so suites running side by side (or from two checkouts) never share
// files; it is removed when the process ends.
struct ProcessScratch {
    fs::path root = fs::temp_directory_path() / "tumbleroo-tests" / std::to_string(getpid());
    ~ProcessScratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};
}  // namespace

std::string scratchDir(const std::string& name) {
    static ProcessScratch scratch;
    fs::path dir = scratch.root / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

std::string testScratchDir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return scratchDir(what + "-" + (info ? info->name() : "no-test"));
}

}  // namespace testsupport

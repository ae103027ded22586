#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string fixturesDir() {
    const char* dir = std::getenv("TUMBLEROO_FIXTURES");
    return dir ? dir : "tests/fixtures";
}

std::string scratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tumbleroo-tests" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

}  // namespace testsupport

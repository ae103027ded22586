// A cross build plays as the build machine's own build does: a script gives the very same trace on
// both, and screenshots within two levels of a channel (each processor's SDL blends with its own
// rounding). Only a cross build that knows the native desktop host (TUMBLEROO_NATIVE_BINARY) has
// these tests. The scripts play the scenes whose sprites moved by a pixel when the compiler fused
// multiply-adds on one processor only. The physics activities (3 and 4) are left out: the system's
// Box2D for arm64 is built with fused multiply-adds, so its bodies take slightly other paths there.
#ifdef TUMBLEROO_NATIVE_BINARY
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/HostRun.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::HostRun;

struct Play {
    const char* script;  // in tests/e2e
    std::vector<std::string> args;
};

void PrintTo(const Play& play, std::ostream* out) {
    *out << play.script;
}

class CrossBuild : public testing::TestWithParam<Play> {};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

TEST_P(CrossBuild, PlaysAsTheNativeBuildDoes) {
    const Play& play = GetParam();
    const std::string script = (fs::path(__FILE__).parent_path() / play.script).string();
    ASSERT_TRUE(fs::exists(TUMBLEROO_NATIVE_BINARY))
        << TUMBLEROO_NATIVE_BINARY << " is missing; scripts/build arm64 builds it";
    // Both runs start from the same empty settings folder, so that they read the same settings and
    // their traces name the same file.
    const auto run = [&](const char* binary, const std::string& side) {
        const std::string config = testsupport::testScratchDir("settings");
        setenv("TUMBLEROO_CONFIG_DIR", config.c_str(), 1);
        return testsupport::runHostScript(binary, std::string(play.script) + "-" + side, script, play.args);
    };
    const HostRun native = run(TUMBLEROO_NATIVE_BINARY, "native");
    const HostRun cross = run(TUMBLEROO_BINARY, "cross");
    ASSERT_EQ(native.exitCode, 0) << native.errors;
    ASSERT_EQ(cross.exitCode, 0) << cross.errors;

    const std::vector<std::string> want = lines(testsupport::readFile(native.dir + "/trace.txt"));
    const std::vector<std::string> got = lines(testsupport::readFile(cross.dir + "/trace.txt"));
    ASSERT_FALSE(want.empty());
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string none = "(the trace has ended)";
        const std::string& w = i < want.size() ? want[i] : none;
        const std::string& g = i < got.size() ? got[i] : none;
        ASSERT_EQ(w, g) << "first difference at trace line " << i + 1;
    }

    int shots = 0;
    for (const auto& shot : fs::directory_iterator(native.dir + "/shots")) {
        ++shots;
        const std::string name = shot.path().filename().string();
        const auto difference =
            testsupport::largestLevelDifference(shot.path().string(), cross.dir + "/shots/" + name);
        ASSERT_TRUE(difference) << name << ": missing or of another size in the cross build";
        EXPECT_LE(*difference, 2) << name;
    }
    EXPECT_GT(shots, 0);
}

// The home scene's animation and the round fade, the skating dog and the whale's slingshot.
INSTANTIATE_TEST_SUITE_P(Scripts, CrossBuild,
                         testing::Values(Play{"navigation.script", {}}, Play{"activity9.script", {}},
                                         Play{"activity5.script",
                                              {"--scene", "P5_water_view", "--seed", "1"}}),
                         [](const testing::TestParamInfo<Play>& info) {
                             const std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
#endif

// A headless game for the tests: a recording host, a fresh settings folder, frames on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/AppGlobals.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "jni/GameHost.h"
#include "support/TestSupport.h"

namespace gametest {

// One host call as the game made it.
struct HostCall {
    std::string className, method, signature, arg;
    bool hasArg = false;
    // "method" or "method arg", the form the host logs use.
    std::string text() const { return hasArg ? method + " " + arg : method; }
};

// A host that records every call; with present = false it has no classes at all.
class RecordingHost : public tumbleroo::NativeHost {
public:
    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::string* arg) override {
        attempts.push_back({className, method, signature, arg ? *arg : std::string(), arg != nullptr});
        if (!present) return false;
        calls.push_back(attempts.back());
        return true;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& call : calls) out.push_back(call.text());
        return out;
    }

    bool present = true;
    std::vector<HostCall> calls;     // calls the host answered
    std::vector<HostCall> attempts;  // every lookup, answered or not
};

inline constexpr float kFrame = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        tumbleroo::setNativeHost(&host);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        engine::UserDefault::getInstance()->setDirectory(
            testsupport::scratchDir(std::string("game-") + info->test_suite_name() + "-" + info->name()));
    }
    void TearDown() override {
        tumbleroo::shutdown();
        tumbleroo::setNativeHost(nullptr);
    }

    void launch(int width = 1024, int height = 768) { tumbleroo::initRenderer(width, height); }
    // Runs frames of 1/60 s for about `seconds` of virtual time.
    void frames(float seconds) {
        const int n = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < n; ++i) tumbleroo::renderFrame(kFrame);
    }
    engine::Director* director() { return engine::Director::getInstance(); }

    RecordingHost host;
};

}  // namespace gametest

// A headless game for the tests: a recording host, a fresh settings folder, frames on virtual time;
// a record of what the audio engine was asked, the files the game missed, touches at design points
// through the host's entry points, and where a node is on screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/AppGlobals.h"
#include "Classes/SceneRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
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

// Every audio request while it lives, in order. `all` keeps each event with its handle (plays and
// stops by handle included); `events` keeps short texts of the requests other than a stop by
// handle: "play FILE", "stop-all", "music-volume 0", "effects-volume 1", "music FILE".
class AudioRecord {
public:
    AudioRecord() {
        id_ = engine::AudioEngine::getInstance()->addListener([this](const engine::AudioEvent& e) {
            all.push_back(e);
            using Kind = engine::AudioEvent::Kind;
            switch (e.kind) {
                case Kind::EffectPlay:
                    events.push_back("play " + e.file);
                    break;
                case Kind::StopAllEffects:
                    events.push_back("stop-all");
                    break;
                case Kind::MusicPlay:
                    events.push_back("music " + e.file);
                    break;
                case Kind::MusicVolume:
                    events.push_back("music-volume " + std::to_string(int(e.volume)));
                    break;
                case Kind::EffectsVolume:
                    events.push_back("effects-volume " + std::to_string(int(e.volume)));
                    break;
                default:
                    break;
            }
        });
    }
    ~AudioRecord() { engine::AudioEngine::getInstance()->removeListener(id_); }
    AudioRecord(const AudioRecord&) = delete;
    AudioRecord& operator=(const AudioRecord&) = delete;

    // How often the text (one of `events`) was recorded.
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // The effects played, in order.
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const auto& e : all)
            if (e.kind == engine::AudioEvent::Kind::EffectPlay) out.push_back(e.file);
        return out;
    }
    int timesPlayed(const std::string& file) const { return count("play " + file); }
    // The handle of the last play of file; 0 when it was not played.
    unsigned handleOf(const std::string& file) const {
        for (auto e = all.rbegin(); e != all.rend(); ++e)
            if (e->kind == engine::AudioEvent::Kind::EffectPlay && e->file == file) return e->handle;
        return 0;
    }
    // Whether the effect with this handle was stopped by its handle (stop-all is not counted).
    bool stopped(unsigned handle) const {
        return std::any_of(all.begin(), all.end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::EffectStop && e.handle == handle;
        });
    }
    bool empty() const { return all.empty(); }
    void clear() {
        all.clear();
        events.clear();
    }

    std::vector<engine::AudioEvent> all;
    std::vector<std::string> events;

private:
    int id_ = 0;
};

// Files reported missing since it was made (a name is reported once per process).
class MissingFiles {
public:
    MissingFiles() : before_(engine::FileUtils::instance().missingFiles()) {}
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& name : engine::FileUtils::instance().missingFiles())
            if (std::find(before_.begin(), before_.end(), name) == before_.end()) out.push_back(name);
        return out;
    }

private:
    std::vector<std::string> before_;
};

// --- where a node is on screen, in design units of the running scene (origin bottom left) -------
// The node's position (its anchor point) on screen.
inline engine::Vec2 screenPoint(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
// The node's bounding box on screen (the box of its four corners when an ancestor turns it).
inline engine::Rect screenBox(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return box;
    const engine::Vec2 corners[4] = {parent->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY())),
                                     parent->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMinY())),
                                     parent->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY())),
                                     parent->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMaxY()))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}
// The centre of the node's box on screen: where a child taps it.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = screenBox(node);
    return engine::Vec2(box.getMidX(), box.getMidY());
}

// --- touches through the host's entry points ----------------------------------------------------
inline engine::Vec2 toWindow(engine::Vec2 design) {
    return engine::Director::getInstance()->getView()->convertToWindow(design);
}
// Finger down and up at a design point, without running a frame.
inline void press(engine::Vec2 design, int id = 0) {
    const engine::Vec2 w = toWindow(design);
    tumbleroo::touchBegan(id, w.x, w.y);
    tumbleroo::touchEnded(id, w.x, w.y);
}

// Name of the running scene's class (a transition gives its own).
inline std::string runningClass() {
    return SceneRegistry::sceneClassName(engine::Director::getInstance()->getRunningScene());
}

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

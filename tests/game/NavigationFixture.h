// Shared pieces of the home, selection and panel tests: taps at design points through the host's
// entry points, a record of what the audio engine was asked, and stand-in activities.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/ActivityTable.h"
#include "Classes/SceneFrame.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/platform/FileUtils.h"
#include "jni/GameHost.h"

namespace navtest {

// Every audio request while it lives, in order, as short texts: "play FILE", "stop-all",
// "music-volume 0", "effects-volume 1", "music FILE".
class AudioRecord {
public:
    AudioRecord() {
        id_ = engine::AudioEngine::getInstance()->addListener([this](const engine::AudioEvent& e) {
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

    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.starts_with("play ")) out.push_back(e.substr(5));
        return out;
    }
    void clear() { events.clear(); }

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

// The world (design) point at the centre of a node's box.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 mid(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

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

// An activity that only embeds its panel, as every activity does, and counts the touches it gets.
template <int N>
class ActivityStandIn : public SceneFrame<ActivityStandIn<N>> {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        panel = embedSettingPanel(N, this);
        this->setTouchEnabled(true);
        this->schedule(
            "tick", [](float) {}, 0.5f);
        this->startVerticalFit();
        return true;
    }
    void touchesBegan(const std::vector<engine::Touch*>&) override { ++touches; }

    SettingPanel* panel = nullptr;
    int touches = 0;
};

// Registers stand-ins under the activities' class names for one test and restores the registry.
class ActivityStandIns {
public:
    ActivityStandIns() {
        add<1>();
        add<2>();
        add<3>();
        add<4>();
        add<5>();
        add<6>();
        add<7>();
        add<8>();
        add<9>();
    }
    ~ActivityStandIns() {
        for (const auto& [name, factory] : saved_) {
            if (factory)
                SceneRegistry::add(name, factory);
            else
                SceneRegistry::remove(name);
        }
    }
    ActivityStandIns(const ActivityStandIns&) = delete;
    ActivityStandIns& operator=(const ActivityStandIns&) = delete;

    // Takes activity n out of the build for this test.
    void drop(int n) { SceneRegistry::remove(activityInfo(n)->sceneClass); }

private:
    template <int N>
    void add() {
        const char* name = activityInfo(N)->sceneClass;
        saved_.emplace_back(name, SceneRegistry::find(name));
        SceneRegistry::add(name, &ActivityStandIn<N>::scene);
    }
    std::vector<std::pair<std::string, SceneRegistry::Factory>> saved_;
};

}  // namespace navtest

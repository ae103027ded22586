// Stand-in activities for the home, selection and panel tests: layers that only embed their panel,
// registered under the activities' class names for one test.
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

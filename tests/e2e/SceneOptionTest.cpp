// --scene NAME in-process: an activity opened directly is the one the selection would have opened.
#include <gtest/gtest.h>

#include "Classes/AppGlobals.h"
#include "Classes/SceneFrame.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "host/desktop/Session.h"

namespace {

// Activity 6 as far as the panel goes.
class PaintStandIn : public SceneFrame<PaintStandIn> {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        embedSettingPanel(6, this);
        startVerticalFit();
        return true;
    }
};

TEST(SceneOption, AnActivitysClassSetsLevelCountFromTheActivityTable) {
    SceneRegistry::add("Phase6_PaintView", &PaintStandIn::scene);
    desktop::Options options;
    options.headless = true;
    options.scene = "Phase6_PaintView";
    {
        desktop::Session session(options);
        std::string error;
        ASSERT_TRUE(session.setUp("", error)) << error;
        ASSERT_TRUE(session.launch(nullptr, 1024, 768, error)) << error;
        session.frame(1.0f / 60);
        EXPECT_EQ(Level_count, 6);
        ASSERT_NE(setting_p6, nullptr);
        EXPECT_EQ(setting_p6->getActivity(), 6);
        session.shutdown();
    }
    SceneRegistry::remove("Phase6_PaintView");
}

}  // namespace

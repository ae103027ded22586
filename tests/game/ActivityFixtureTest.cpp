// The activity fixture on the one activity there is: opened from the selection's page, a finger
// dragged as a real one, sounds with their handles, what the child can see.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "Classes/P1_number_view.h"
#include "Classes/SettingPanel.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

class FixtureTest : public activitytest::ActivityTest<1, P1_number_view> {};

TEST_F(FixtureTest, ADragAlongTheDotsWritesTheDigitOpenedFromTheSelection) {
    P1_number_view* view = openFromSelection();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Level_count, 1);
    EXPECT_EQ(view->getSettingPanel()->getActivity(), 1);
    run(0.5f);
    EXPECT_TRUE(isShown(view->getGuide()));
    EXPECT_FALSE(isShown(view->getNumberPicture()));  // invisible until the digit is written

    std::vector<Vec2> dots;
    for (int i = 0; i < view->getCheckpointCount(); ++i) dots.push_back(onScreen(view->getCheckpoint(i)));
    dots.push_back(dots.back());
    path(8.0f, dots);
    run(3.0f);
    EXPECT_EQ(sounds.timesPlayed("p1_0.mp3"), 1);
    EXPECT_EQ(sounds.timesPlayed("that's a wrong way.mp3"), 0);
    const unsigned drag = sounds.handleOf("Button drag on number new.mp3");
    EXPECT_NE(drag, 0u);
    EXPECT_GE(sounds.count("stop-all"), 1);  // the completion cuts the drag sound
    auto* audio = engine::AudioEngine::getInstance();
    const unsigned sparkle = audio->playEffect("Sparkle.mp3");
    audio->stopEffect(sparkle);
    EXPECT_TRUE(sounds.stopped(sparkle));
    EXPECT_FALSE(sounds.stopped(drag));
    EXPECT_FALSE(isShown(view->getGuide()));  // parked after the reveal
    EXPECT_TRUE(isShown(view->getNumberPicture()));
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

}  // namespace

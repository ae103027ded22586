// Tracks: replacing, queueing, looping, clearing, time scale and the events the game chains on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// "idle": 1 s loop turning root 0 -> 10; "wave": 0.5 s moving arm x +5; "jump": 2 s raising root 200.
class AnimationStateTest : public ::testing::Test {
protected:
    // Skeleton and state are both built from the same loaded data. The listener set here writes
    // each event into a list as its name and the entry's, such as "start wave", so that tests can
    // compare whole sequences.
    AnimationStateTest()
        : data_(SkeletonJson::load(testsupport::fixturesDir() + "/skeleton/state.json")),
          skeleton_(data_),
          state_(data_) {
        state_.setListener([this](AnimationEvent event, const TrackEntry& entry) {
            // Indexed by the numeric value of the event, so the order must match that of the enum.
            static const char* names[] = {"start", "complete", "end"};
            events_.push_back(std::string(names[static_cast<int>(event)]) + " " + entry.name());
        });
    }
    // The order matters: update moves the tracks on in time, apply writes their poses into the
    // bones, and the world transforms are then worked out from those bones.
    void step(float dt) {
        state_.update(dt);
        state_.apply(skeleton_);
        skeleton_.updateWorldTransform();
    }
    std::string current(int track = 0) const {
        const TrackEntry* entry = state_.getCurrent(track);
        return entry ? entry->name() : "(none)";
    }
    // Dereferences the result of the search, so the name must exist in the fixture.
    const Bone& bone(const char* name) { return *skeleton_.findBone(name); }

    // Has to be declared before the skeleton and the state, because members are initialised in
    // this order and both take it in their constructors.
    std::shared_ptr<SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
    std::vector<std::string> events_;
};

TEST_F(AnimationStateTest, QueuedEntryStartsWhenTheCurrentEndsAndTakesTheRestOfTheFrame) {
    state_.setAnimation(0, "wave", false);
    // Delay 0 means at the end of the entry before it, not at once.
    state_.addAnimation(0, "jump", false, 0);
    step(0.3f);
    EXPECT_EQ(current(), "wave");
    step(0.3f);  // wave ends at 0.5; jump has played 0.1
    EXPECT_EQ(current(), "jump");
    EXPECT_NEAR(state_.getCurrent(0)->trackTime(), 0.1f, 1e-5);
    // Jump raises root by 200 in 2 s, so the 0.1 s left over from the frame gives 10.
    EXPECT_NEAR(bone("root").y, 10, 1e-3);
    EXPECT_EQ(bone("arm").x, 3) << "wave's arm returns to setup once jump replaces it";
    // The old entry is completed and ended before the new one starts, all within one update.
    EXPECT_EQ(events_, (std::vector<std::string>{"start wave", "complete wave", "end wave", "start jump"}));
    step(5);  // a finished entry that is not looping stays current and holds its end pose
    EXPECT_EQ(current(), "jump");
    EXPECT_NEAR(bone("root").y, 200, 1e-3);
    EXPECT_TRUE(state_.getCurrent(0)->isComplete());
}

TEST_F(AnimationStateTest, QueueAfterALoopWaitsForTheEndOfTheCurrentLoop) {
    state_.setAnimation(0, "idle", true);
    // 0.3 s into the second loop, at 10 degrees per second, gives a rotation of 3.
    step(1.3f);  // second loop
    EXPECT_NEAR(bone("root").rotation, 3, 1e-3);
    state_.addAnimation(0, "wave", true, 0);
    // Reaches 1.9 s, still inside the second loop.
    step(0.6f);
    EXPECT_EQ(current(), "idle");
    // Reaches 2.1 s. Idle gives way at 2.0 and wave receives the remaining 0.1 s.
    step(0.2f);  // idle's second loop ends at 2.0
    EXPECT_EQ(current(), "wave");
    EXPECT_NEAR(state_.getCurrent(0)->trackTime(), 0.1f, 1e-5);
    EXPECT_EQ(bone("root").rotation, 0) << "idle's rotation returns to setup";
    step(0.5f);  // wave loops: 0.6 -> 0.1 into its second loop
    // The setup position is 3, and 0.1 s of a 0.5 s move by 5 adds 1.
    EXPECT_NEAR(bone("arm").x, 3 + 1, 1e-3);
    // One completion for each loop, at 1.0 and at 2.0 s.
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "complete idle"), 2);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "complete wave"), 1);
}

TEST_F(AnimationStateTest, ChainOfQueuedEntriesAndPositiveDelay) {
    state_.setAnimation(0, "wave", false);
    state_.addAnimation(0, "jump", false, 0);
    state_.addAnimation(0, "idle", true, 0.25f);  // 0.25 s after jump starts
    // The current entry is not part of the count.
    EXPECT_EQ(state_.queuedCount(0), 2);
    step(0.6f);
    EXPECT_EQ(current(), "jump");
    // Total time is 0.8 s and jump started at 0.5. Idle is due at 0.75, so it cuts the 2 s jump
    // short and has played 0.05 s.
    step(0.2f);
    EXPECT_EQ(current(), "idle");
    EXPECT_NEAR(state_.getCurrent(0)->trackTime(), 0.05f, 1e-5);
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackStartsAtOnce) {
    state_.addAnimation(0, "jump", false, 0);
    // With nothing to wait for, the entry is current even before the first update.
    EXPECT_EQ(current(), "jump");
    step(1);
    EXPECT_NEAR(bone("root").y, 100, 1e-3);
}

TEST_F(AnimationStateTest, SetReplacesCurrentAndQueue) {
    state_.setAnimation(0, "wave", false);
    state_.addAnimation(0, "jump", false, 0);
    // Wave has moved the arm by 2 at this point, which the check for x = 3 below expects to be
    // undone.
    step(0.2f);
    state_.setAnimation(0, "idle", true);
    EXPECT_EQ(state_.queuedCount(0), 0);
    step(0.5f);
    EXPECT_EQ(current(), "idle");
    EXPECT_EQ(bone("arm").x, 3);
    EXPECT_NEAR(bone("root").rotation, 5, 1e-3);
}

TEST_F(AnimationStateTest, ClearTrackLeavesTheSetupPoseUntouched) {
    state_.setAnimation(0, "jump", true);
    step(0.5f);
    EXPECT_NEAR(bone("root").y, 50, 1e-3);
    // The pose is reset while jump is still current, so the steps after the clearing would reveal
    // anything jump still wrote to the bones.
    skeleton_.setToSetupPose();
    state_.clearTrack(0);
    EXPECT_EQ(state_.getCurrent(0), nullptr);
    // Clearing a track ends its entry and reports that to the listener.
    EXPECT_EQ(events_.back(), "end jump");
    for (int i = 0; i < 10; ++i) step(0.1f);
    EXPECT_EQ(bone("root").y, 0);
    EXPECT_EQ(bone("root").rotation, 0);
    EXPECT_EQ(bone("arm").x, 3);
}

TEST_F(AnimationStateTest, TimeScaleScalesHowFarAFramePlays) {
    state_.setTimeScale(0.8f);
    state_.setAnimation(0, "jump", false);
    step(0.5f);
    EXPECT_NEAR(state_.getCurrent(0)->trackTime(), 0.4f, 1e-6);
    EXPECT_NEAR(bone("root").y, 40, 1e-3);
    state_.getCurrent(0)->setTimeScale(0.5f);  // an entry's own scale multiplies the state's
    // Adds 0.5 x 0.8 x 0.5 = 0.2 s. The 0.4 s already played are not rescaled, which gives 0.6.
    step(0.5f);
    EXPECT_NEAR(state_.getCurrent(0)->trackTime(), 0.6f, 1e-6);
}

TEST_F(AnimationStateTest, UnknownNameLogsAndChangesNothing) {
    state_.setAnimation(0, "wave", false);
    LogCapture log;
    // A failed call returns null and logs once, and wave stays current with an empty queue.
    EXPECT_EQ(state_.setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state_.addAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(log.count("no animation \"dance\""), 2);
    EXPECT_EQ(current(), "wave");
    EXPECT_EQ(state_.queuedCount(0), 0);
}

TEST_F(AnimationStateTest, HigherTracksApplyOverLowerOnes) {
    state_.setAnimation(0, "jump", true);
    state_.setAnimation(1, "wave", false);
    step(0.5f);
    EXPECT_NEAR(bone("root").y, 50, 1e-3);
    // Wave is exactly at its end after 0.5 s and holds 3 + 5 = 8, while jump on the lower track
    // keeps moving root.
    EXPECT_NEAR(bone("arm").x, 8, 1e-3);
    state_.clearTracks();
    EXPECT_EQ(current(0), "(none)");
    EXPECT_EQ(current(1), "(none)");
}

TEST_F(AnimationStateTest, ListenerCanChainAnimations) {
    // Replaces the recording listener of the fixture, so the list holds only what is added here.
    // The track is changed from inside the Complete event, while update is still at work on that
    // very track.
    state_.setListener([this](AnimationEvent event, const TrackEntry& entry) {
        if (event == AnimationEvent::Complete && entry.name() == "wave")
            state_.setAnimation(0, "jump", false);
        if (event == AnimationEvent::End) events_.push_back("end " + entry.name());
    });
    state_.setAnimation(0, "wave", false);
    step(0.6f);
    EXPECT_EQ(current(), "jump");
    // Wave ends once, although it was replaced in the middle of its own completion.
    EXPECT_EQ(events_, std::vector<std::string>{"end wave"});
}

}  // namespace

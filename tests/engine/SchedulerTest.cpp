// The scheduler on virtual time: forms of schedule, rescheduling, unscheduling, pausing, and
// callbacks that change the schedule while it ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/Headless.h"

using engine::Scheduler;

namespace {

// Drives a scheduler with hand-fed frame steps, so that the result of a test is a count or list of
// calls rather than a matter of real time. The first tests call update directly on a local
// Scheduler, and the last one goes through a layer, a scene and a headless director. An entry is
// found by its target's address plus a text key, so these two integers lend only their addresses
// and their values are not read. Callbacks capture locals by reference, which therefore have to
// outlive the update calls.
int kTarget = 0, kOther = 0;

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first: 0 gives one call and 2 gives three.
    unsigned repeat;
    // A delay above zero takes the place of the first interval instead of adding to it. With
    // interval 0.5 and delay 1.0 at 0.1 s frames, the calls fall on frames 10, 15 and 20, not 15,
    // 20 and 25.
    float delay;
    float step;  // frame time
    int frames;
    std::vector<int> callFrames;  // 1-based frames on which the callback runs
};

TEST(Scheduler, FormsFireOnTheExpectedFrames) {
    const unsigned forever = Scheduler::kRepeatForever;
    // The 0.25 s case shows that the overshoot is carried on: calls are due at 0.25, 0.5, 0.75 and
    // 1.0 s, which 0.1 s frames reach on frames 3, 5, 8 and 10. Restarting from zero at each call
    // would give 3, 6 and 9.
    const TimerCase cases[] = {
        {"once after 0.5 s", 0, 0, 0.5f, 0.1f, 20, {5}},
        {"once with no delay runs on the next tick", 0, 0, 0, 0.1f, 5, {1}},
        {"every frame", 0, forever, 0, 0.1f, 4, {1, 2, 3, 4}},
        {"every frame, 2 repeats", 0, 2, 0, 0.1f, 6, {1, 2, 3}},
        {"every 0.25 s at 0.1 s frames keeps its average rate", 0.25f, forever, 0, 0.1f, 10, {3, 5, 8, 10}},
        {"every 0.5 s after a 1 s delay, 2 repeats", 0.5f, 2, 1.0f, 0.1f, 40, {10, 15, 20}},
        {"every 1 s at 60 fps", 1.0f, forever, 0, 1.0f / 60, 180, {60, 120, 180}},
        {"every frame after a delay", 0, forever, 0.25f, 0.1f, 5, {3, 4, 5}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        // Lives outside the loop because the callback captures it by reference and records
        // whatever frame is being updated.
        int frame = 0;
        std::vector<int> calls;
        s.schedule(
            &kTarget, "t", [&](float) { calls.push_back(frame); }, c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= c.frames; ++frame) s.update(c.step);
        EXPECT_EQ(calls, c.callFrames);
    }
}

TEST(Scheduler, DtIsTheTimeSinceThePreviousCall) {
    Scheduler s;
    std::vector<float> dts;
    s.schedule(
        &kTarget, "t", [&](float dt) { dts.push_back(dt); }, 0.25f);
    // Five frames make 0.5 s. The calls come on frames 3 and 5, so they report 0.3 and 0.2 s, the
    // time that really passed and not the interval of 0.25.
    for (int i = 0; i < 5; ++i) s.update(0.1f);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.3f, 1e-5);
    EXPECT_NEAR(dts[1], 0.2f, 1e-5);

    // A long frame gives one call with the whole time, not a burst.
    dts.clear();
    // This spans eight intervals. The last call was on the frame just before, so the whole 2.0 s
    // belongs to the one call.
    s.update(2.0f);
    ASSERT_EQ(dts.size(), 1u);
    EXPECT_NEAR(dts[0], 2.0f, 1e-5);
}

TEST(Scheduler, ReschedulingChangesTheExistingEntry) {
    Scheduler s;
    int oldCalls = 0, newCalls = 0;
    s.schedule(
        &kTarget, "t", [&](float) { ++oldCalls; }, 1.0f);
    // Leaves 0.3 s on the entry, short of the old 1 s interval, so the old callback has not run.
    for (int i = 0; i < 3; ++i) s.update(0.1f);
    // The same target and key change the callback, interval and repeat count in place and keep the
    // elapsed time. One repeat means two calls in all.
    s.schedule(
        &kTarget, "t", [&](float) { ++newCalls; }, 0.2f, 1);
    EXPECT_EQ(s.entryCount(), 1);
    // 0.3 s already counted towards the next call: due at once, then once more, then done.
    for (int i = 0; i < 20; ++i) s.update(0.1f);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 2);
    // An entry that has used up its repeats removes itself.
    EXPECT_FALSE(s.isScheduled(&kTarget, "t"));
}

TEST(Scheduler, UnscheduleAllForTargetIncludesTheUpdate) {
    Scheduler s;
    int mine = 0, other = 0;
    s.scheduleUpdate(&kTarget, [&](float) { ++mine; });
    s.schedule(
        &kTarget, "a", [&](float) { ++mine; }, 0);
    s.schedule(
        &kTarget, "b", [&](float) { ++mine; }, 0.5f);
    s.scheduleUpdate(&kOther, [&](float) { ++other; });
    // Drops both keyed entries and the per-frame update of this target, and leaves the other
    // target alone.
    s.unscheduleAllForTarget(&kTarget);
    for (int i = 0; i < 10; ++i) s.update(0.1f);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 10);
    EXPECT_FALSE(s.isUpdateScheduled(&kTarget));
    // The one left is the other target's update, so per-frame updates count as entries too.
    EXPECT_EQ(s.entryCount(), 1);
}

TEST(Scheduler, PausedTargetKeepsItsProgress) {
    Scheduler s;
    int calls = 0;
    s.schedule(
        &kTarget, "t", [&](float) { ++calls; }, 0.5f);
    // Brings the timer to 0.4 of its 0.5 s before the pause.
    for (int i = 0; i < 4; ++i) s.update(0.1f);
    s.pauseTarget(&kTarget);
    EXPECT_TRUE(s.isTargetPaused(&kTarget));
    for (int i = 0; i < 20; ++i) s.update(0.1f);
    EXPECT_EQ(calls, 0);
    s.resumeTarget(&kTarget);
    // One frame completes the 0.5 s. Had the pause reset the progress, five frames would be needed
    // here.
    s.update(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, CallbacksMayChangeTheScheduleWhileItTicks) {
    Scheduler s;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;
    // a unschedules itself after its second call and b, which comes after it, on its first.
    s.schedule(
        &a, "a",
        [&](float) {
            // Only this callback writes to the log before c first runs, so a log size above 1
            // below means its second call.
            log.push_back("a");
            s.unschedule(&b, "b");
            // The callback goes on to use its captures after removing itself, so the scheduler has
            // to keep it alive until it returns.
            if (log.size() > 1) s.unschedule(&a, "a");
            // Interval 0 and repeat 0 ask for a single call on a later tick. The second tick
            // repeats this while c is still waiting, which changes the existing entry, so c runs
            // once and not twice.
            s.schedule(
                &c, "c", [&](float) { log.push_back("c"); }, 0, 0);
        },
        0);
    s.schedule(
        &b, "b", [&](float) { log.push_back("b"); }, 0);
    s.update(0.1f);
    // Entry b was removed before its turn came, and c, added during the tick, was not run in it.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    s.update(0.1f);  // a for the last time; c, scheduled during the first tick, runs once
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "c"}));
    EXPECT_EQ(s.entryCount(), 0);

    // A callback that clears everything, then a fresh schedule in the same tick.
    int later = 0;
    s.scheduleUpdate(&a, [&](float) {
        // Removes the running callback itself as well as c, which would have had its turn later in
        // this tick.
        s.unscheduleAll();
        s.scheduleUpdate(&b, [&](float) { ++later; });
    });
    s.scheduleUpdate(&c, [&](float) { ADD_FAILURE() << "removed during the tick"; });
    s.update(0.1f);
    s.update(0.1f);
    // Two ticks but one call: the update added in the first tick starts with the second.
    EXPECT_EQ(later, 1);
}

class TickLayer : public engine::Layer {
public:
    int ticks = 0, updates = 0;
    bool init() override {
        Layer::init();
        // Both schedules are made in init, before the layer has a parent or a running scene, which
        // is the state the test starts from.
        schedule(&TickLayer::tick, 0.5f);
        scheduleUpdate();
        return true;
    }
    void tick(float) { ++ticks; }
    void update(float) override { ++updates; }
};

TEST(Scheduler, NodeSchedulesWaitForTheSceneAndStopWhileTheDirectorIsPaused) {
    testsupport::Headless run;
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    auto* layer = engine::createNode<TickLayer>();
    scene->addChild(layer);
    // This second must not count towards the timer, or the tick count after the scene starts would
    // be higher than 2.
    run.advance(1.0f);
    EXPECT_EQ(layer->ticks, 0) << "a node outside a running scene waits";
    EXPECT_TRUE(layer->isScheduled(&TickLayer::tick));

    run.director().runWithScene(scene.get());
    run.advance(1.0f);
    EXPECT_EQ(layer->ticks, 2);
    // One second is 60 frames here, so the half-second timer fires twice beside 60 updates.
    EXPECT_EQ(layer->updates, 60);

    // Moves 100 units in one second, so the half second before the pause brings the layer to x =
    // 50.
    layer->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    run.advance(0.5f);
    EXPECT_NEAR(layer->getPositionX(), 50, 1e-3);
    run.director().pause();
    unsigned framesBefore = run.director().getTotalFrames();
    run.advance(3.0f);
    EXPECT_EQ(layer->ticks, 3);
    EXPECT_EQ(layer->updates, 90);
    EXPECT_NEAR(layer->getPositionX(), 50, 1e-3) << "actions stand still too";
    EXPECT_EQ(run.director().getTotalFrames(), framesBefore + 180) << "frames go on while paused";
    run.director().resume();
    // Timer and action go on from where they stood: the fourth tick falls due and the move covers
    // its second half.
    run.advance(0.5f);
    EXPECT_EQ(layer->ticks, 4);
    EXPECT_NEAR(layer->getPositionX(), 100, 1e-3);

    layer->unschedule(&TickLayer::tick);
    // Also ends the per-frame update, which removing the timer alone would leave running. Updates
    // therefore stay at 60 + 30 + 30 = 120.
    layer->unscheduleAllSelectors();
    run.advance(1.0f);
    EXPECT_EQ(layer->ticks, 4);
    EXPECT_EQ(layer->updates, 120);
}

}  // namespace

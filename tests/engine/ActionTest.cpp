// Timing and composition of actions: zero-second steps, repeat cycles, spawns, reverse and clone,
// the property actions, and what discarding does.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Probe;

using Actions = ActionFixture;

// The fixture's clock moves only inside frames(), so the moment of each step is exact. With delays
// of 1 s and frames of 0.25 s the calls belong to frames 4 and 8, and since 0.25 has no rounding
// error in a float, rounding cannot shift either call by a frame.
TEST_F(Actions, ZeroSecondStepsApplyAtTheirMomentInASequence) {
    // Frames of 0.25 s; each call records the virtual time of the frame it happened in.
    std::vector<float> calls;
    // update() runs before frames() adds dt to now_, so a callback still sees the time at which
    // its frame began. Adding the frame length gives the time at its end: the first call sees 0.75
    // and records 1.0.
    auto mark = [&] { return CallFunc::create([&] { calls.push_back(now_ + 0.25f); }); };
    run(Sequence::create(DelayTime::create(1), mark(), DelayTime::create(1), mark()));
    frames(3, 0.25f);
    EXPECT_TRUE(calls.empty()) << "the call came before its moment";
    frames(1, 0.25f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0], 1.0f);
    frames(3, 0.25f);
    EXPECT_EQ(calls.size(), 1u);
    // At 1.75 s the sequence is still in its second delay. It counts as one running action,
    // however many steps it holds.
    EXPECT_EQ(running(), 1);
    frames(1, 0.25f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[1], 2.0f);
    EXPECT_EQ(running(), 0);
}

// The zero-second scale takes up no time of its own, so the four steps end at 0.5, 0.5, 1.0 and
// 1.5 s, six frames in all.
TEST_F(Actions, ZeroSecondTransformsInsideASequenceLandBetweenTheirNeighbours) {
    // move 0.5 s; scale to 0 in 0 s (flatten); delay 0.5 s; scale to 1 in 0.5 s.
    run(Sequence::create(MoveTo::create(0.5f, Vec2(10, 0)), ScaleTo::create(0, 1, 0), DelayTime::create(0.5f),
                         ScaleTo::create(0.5f, 1, 1)));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 1);
    // At 0.5 s the move ends and the flatten is due in the same frame, so both results must show
    // together. A flatten put off to the next frame would leave scale y at 1 here.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 0);
    // Now at 1.25 s, halfway through the last scale, which began at 1.0 s. It must start from the
    // 0 left by the flatten, giving 0.5; a start value read when the whole sequence began would be
    // 1 and stay 1.
    frames(3, 0.25f);
    EXPECT_NEAR(node_->getScaleY(), 0.5f, 1e-5f);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 1);
    EXPECT_EQ(running(), 0);
}

TEST_F(Actions, ASequenceOfOnlyInstantStepsCompletesOnTheFirstFrame) {
    int calls = 0;
    Probe* zero = Probe::create(0);
    run(Sequence::create(CallFunc::create([&] { ++calls; })));
    run(Sequence::create(zero));
    // An empty list has no step that could bring the sequence to its end, so it must count as done
    // by itself instead of staying in the manager.
    run(Sequence::create(std::vector<FiniteTimeAction*>{}));
    // The frame has a dt of 0, so completion must not depend on any time passing.
    frames(1, 0);
    EXPECT_EQ(calls, 1);
    // lastT begins at -1, so a 1 here shows that a step without length is still updated, and with
    // its end value.
    EXPECT_EQ(zero->lastT, 1.0f);
    EXPECT_EQ(zero->stops, 1);
    EXPECT_EQ(running(), 0);
}

TEST_F(Actions, RepeatForeverCallsBackOncePerCycleWithoutDrift) {
    struct Case {
        float cycle, dt;
        int frameCount;
    };
    // Long runs let small errors build up: the rows expect 200, 200, 100 and 25 calls. A repeat
    // that dropped the time left over when a cycle ends inside a frame would fall behind; in the
    // second row it would need 3 frames per call and reach only 166.
    const Case cases[] = {
        {0.5f, 1.0f / 60, 6000},  // 100 s at 60 frames per second
        {0.5f, 0.2f, 500},        // cycle not a multiple of the frame
        {0.5f, 1.25f, 40},        // several cycles in one frame
        {4.0f, 1.0f / 30, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cycle " << c.cycle << " dt " << c.dt);
        Node* target = Node::create();
        std::vector<int> callFrames;
        // Declared outside the loop because the callback captures it by reference and records the
        // number of the frame being run.
        int frame = 0;
        run(RepeatForever::create(Sequence::create(DelayTime::create(c.cycle),
                                                   CallFunc::create([&] { callFrames.push_back(frame); }))),
            target);
        for (frame = 1; frame <= c.frameCount; ++frame) manager_->update(c.dt);
        const double total = static_cast<double>(c.dt) * c.frameCount;
        // The small addition keeps floor from losing a whole cycle when the division comes out a
        // hair below an integer, such as 199.9999999 for 200.
        const int expected = static_cast<int>(std::floor(total / c.cycle + 1e-6));
        EXPECT_NEAR(static_cast<double>(callFrames.size()), expected, 1);
        // The k-th call lands in the frame that contains k cycles, give or take one frame.
        for (size_t k = 0; k < callFrames.size(); ++k) {
            // Index k counts from 0, so this call is due after k + 1 cycles. With a 0.5 s cycle
            // and 0.2 s frames the first is due at 2.5 frames, hence in frame 3. Subtracting 1e-6
            // stops ceil from going one frame too far when rounding leaves the value just above an
            // integer.
            const double due = (k + 1) * static_cast<double>(c.cycle) / c.dt;
            ASSERT_NEAR(callFrames[k], std::ceil(due - 1e-6), 1.0) << "call " << k;
        }
        // A RepeatForever does not end by itself, and its callback refers to callFrames and frame,
        // which die with this pass of the loop. Left in the manager, it would be run by the next
        // case's updates and write to variables that are gone.
        manager_->removeAllActionsFromTarget(target);
    }
}

TEST_F(Actions, DiscardingActionsSkipsTheirStopStepButFinishingStopsOnce) {
    // The probes are autoreleased and the fixture drains the pool in TearDown, so these raw
    // pointers can still be read after the manager has dropped the actions.
    Probe* first = Probe::create(1);
    Probe* second = Probe::create(1);
    Probe* alone = Probe::create(0.5f);
    run(Sequence::create(first, second));
    run(alone);
    // After 1.5 s the first part has ended at 1 s, the second is halfway through, and the 0.5 s
    // probe ended in the first frame.
    frames(3, 0.5f);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(alone->stops, 1);
    EXPECT_EQ(second->starts, 1);
    manager_->removeAllActionsFromTarget(node_);
    EXPECT_EQ(second->stops, 0);
    EXPECT_EQ(running(), 0);
    // Two more seconds would be ample for the second part to finish, so an action that was still
    // held somewhere would now show a stop.
    frames(4, 0.5f);
    EXPECT_EQ(second->stops, 0);
    EXPECT_EQ(first->stops, 1);

    // A run to the end stops every part exactly once, the last one included.
    Probe* a = Probe::create(0.5f);
    Probe* b = Probe::create(0.5f);
    run(Sequence::create(a, b));
    frames(2, 0.5f);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);
}

TEST_F(Actions, CloneAndReverseKeepDurations) {
    struct Case {
        const char* name;
        FiniteTimeAction* action;
        float duration;
    };
    // Composite durations follow from their parts. The sequence adds up 1 + 0.5 + 0 + 2 = 3.5, the
    // spawn takes the longer of 1 and 2.5, the repeat gives 3 * 0.25 = 0.75, and an ease keeps the
    // length of the action inside it.
    const Case cases[] = {
        {"MoveBy", MoveBy::create(1.5f, Vec2(3, 4)), 1.5f},
        {"JumpBy", JumpBy::create(0.5f, Vec2(1, 1), 8, 2), 0.5f},
        {"ScaleBy", ScaleBy::create(0.3f, 2, 4), 0.3f},
        {"RotateBy", RotateBy::create(0.7f, 90), 0.7f},
        {"FadeIn", FadeIn::create(0.3f), 0.3f},
        {"FadeOut", FadeOut::create(0.4f), 0.4f},
        {"DelayTime", DelayTime::create(2), 2},
        {"Sequence",
         Sequence::create(MoveBy::create(1, Vec2(1, 0)), DelayTime::create(0.5f), Show::create(),
                          JumpBy::create(2, Vec2(0, 0), 5, 1)),
         3.5f},
        {"Spawn", Spawn::create(MoveBy::create(1, Vec2(1, 0)), RotateBy::create(2.5f, 10)), 2.5f},
        {"Repeat", Repeat::create(Sequence::create(DelayTime::create(0.25f), Hide::create()), 3), 0.75f},
        {"Ease", EaseBackInOut::create(MoveBy::create(0.25f, Vec2(0, 80))), 0.25f},
        {"Ease mirror", EaseIn::create(MoveBy::create(0.6f, Vec2(0, 80)), 2)->reverse(), 0.6f},
        {"CallFunc", CallFunc::create([] {}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.action->getDuration(), c.duration);
        EXPECT_FLOAT_EQ(c.action->clone()->getDuration(), c.duration);
        // None of these actions is run, so reversing must work on one that has no target yet. The
        // copies count as live objects too, and the fixture's leak check at the end covers them.
        EXPECT_FLOAT_EQ(c.action->reverse()->getDuration(), c.duration);
        EXPECT_FLOAT_EQ(c.action->reverse()->reverse()->getDuration(), c.duration);
    }
}

TEST_F(Actions, AReversedSequenceOfByActionsComesBackToTheStart) {
    node_->setPosition(5, 5);
    node_->setRotation(10);
    node_->setScale(2);
    // Lasts 1 + 1 + 1 = 3 s, because the spawn is as long as its rotation. The scale inside it
    // takes only 0.5 s, so the reverse also has to cope with parts of unequal length.
    Sequence* there =
        Sequence::create(MoveBy::create(1, Vec2(10, 0)), JumpBy::create(1, Vec2(0, 20), 30, 3),
                         Spawn::create(RotateBy::create(1, 45), ScaleBy::create(0.5f, 2, 0.5f)));
    run(Sequence::create(there, there->reverse()));
    // At 1.5 s the jump is under way and the spawn has not begun, so the rotation must be
    // untouched.
    frames(3, 0.5f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 10);
    // At 3 s the outward half is complete: x is 5 + 10, y is 5 + 20, rotation is 10 + 45, and
    // scale x is 2 * 2 because ScaleBy multiplies.
    frames(3, 0.5f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 15);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 25);
    EXPECT_FLOAT_EQ(node_->getRotation(), 55);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 4);
    frames(6, 0.5f);
    EXPECT_EQ(running(), 0);
    // The way back repeats the arithmetic with opposite steps, so rounding may leave a tiny
    // remainder; hence a tolerance instead of equality.
    EXPECT_NEAR(node_->getPositionX(), 5, 1e-4f);
    EXPECT_NEAR(node_->getPositionY(), 5, 1e-4f);
    EXPECT_NEAR(node_->getRotation(), 10, 1e-4f);
    EXPECT_NEAR(node_->getScaleX(), 2, 1e-5f);
    EXPECT_NEAR(node_->getScaleY(), 2, 1e-5f);
}

TEST_F(Actions, ACloneRunsOnItsOwnAlongsideTheOriginal) {
    Node* other = Node::create();
    MoveBy* move = MoveBy::create(1, Vec2(10, 0));
    run(move);
    frames(1, 0.5f);
    // The clone is taken while the original is halfway, yet must begin at its own time zero. After
    // the next 0.5 s the original has arrived at 10 and the clone is only at 5.
    run(move->clone(), other);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 5);
    EXPECT_EQ(running(), 1);
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestPartAndStopsEachAtItsEnd) {
    int calls = 0;
    Probe* shortPart = Probe::create(1);
    Probe* longPart = Probe::create(2);
    run(Spawn::create(shortPart, longPart, CallFunc::create([&] { ++calls; })));
    frames(1, 0.5f);
    EXPECT_EQ(calls, 1);
    // Each part gets progress on its own scale: 0.5 s is half of the short part but a quarter of
    // the long one. The instant callback fires in this first frame.
    EXPECT_FLOAT_EQ(shortPart->lastT, 0.5f);
    EXPECT_FLOAT_EQ(longPart->lastT, 0.25f);
    frames(1, 0.5f);
    EXPECT_EQ(shortPart->stops, 1);
    EXPECT_EQ(longPart->stops, 0);
    frames(1, 0.5f);
    EXPECT_EQ(running(), 1);
    // The spawn is at 1.5 s, but the part that ended at 1 s must stay at progress 1 and not go on
    // to 1.5.
    EXPECT_FLOAT_EQ(shortPart->lastT, 1);
    frames(1, 0.5f);
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(longPart->stops, 1);
    EXPECT_EQ(shortPart->stops, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, RepeatRunsItsActionTheGivenNumberOfTimes) {
    for (unsigned times : {0u, 1u, 3u, 7u}) {
        SCOPED_TRACE(times);
        Node* target = Node::create();
        int calls = 0;
        int instantCalls = 0;
        Repeat* repeat = Repeat::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), times);
        EXPECT_FLOAT_EQ(repeat->getDuration(), 0.5f * static_cast<float>(times));
        run(repeat, target);
        run(Repeat::create(CallFunc::create([&] { ++instantCalls; }), times), target);
        // An instant action repeated n times must do all n calls within one frame, and none for a
        // count of 0.
        frames(1, 0.25f);
        EXPECT_EQ(instantCalls, static_cast<int>(times));
        // Ten more seconds go far beyond the longest case, 7 * 0.5 = 3.5 s, so a repetition too
        // many would show in the counts and the position.
        frames(40, 0.25f);
        EXPECT_EQ(calls, static_cast<int>(times));
        // Each pass must move on from where the last one ended: 7 passes of 10 give 70. Restarting
        // from the first position would leave the node at 10.
        EXPECT_FLOAT_EQ(target->getPositionX(), 10.0f * static_cast<float>(times));
        EXPECT_EQ(manager_->numberOfRunningActionsInTarget(target), 0);
    }
}

TEST_F(Actions, JumpsAreParabolicHopsThatEndOnTheTarget) {
    struct Case {
        Vec2 start, delta;
        float height;
        int jumps;
        float duration;
    };
    const Case cases[] = {
        {{650, -1000}, {1, 1}, 8, 2, 0.5f},
        {{0, 0}, {87, 89}, 50, 1, 0.5f},
        {{400, 300}, {-785, -135}, 150, 1, 0.5f},
        {{10, 10}, {0, 0}, 20, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.delta.x << "," << c.delta.y << " jumps " << c.jumps);
        Node* by = Node::create();
        Node* to = Node::create();
        by->setPosition(c.start);
        to->setPosition(c.start);
        run(JumpBy::create(c.duration, c.delta, c.height, c.jumps), by);
        // JumpTo takes the absolute end point where JumpBy takes the offset, so both nodes must
        // land on the same spot.
        run(JumpTo::create(c.duration, c.start + c.delta, c.height, c.jumps), to);
        // Apex of the first hop: half a hop in, height above the straight line.
        const float apex = c.duration / static_cast<float>(c.jumps) / 2;
        frames(1, apex);
        // In the first row the apex comes at 0.5 / 2 / 2 = 0.125 s, a share of 0.25. The straight
        // line is then at y = -1000 + 0.25, and adding the height of 8 gives -991.75.
        const float share = apex / c.duration;
        EXPECT_NEAR(by->getPositionY(), c.start.y + c.delta.y * share + c.height, 1e-3f);
        EXPECT_NEAR(by->getPositionX(), c.start.x + c.delta.x * share, 1e-3f);
        // This frame overshoots the time left. The landing is compared exactly, so the jump must
        // finish at its end value with no trace of the hop's height or of the overshoot.
        frames(1, c.duration);
        EXPECT_EQ(by->getPosition(), c.start + c.delta);
        EXPECT_EQ(to->getPosition(), c.start + c.delta);
        EXPECT_EQ(running(), 0);
    }
}

TEST_F(Actions, PropertyActionsInterpolateAndEndOnTheirValues) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        std::function<FiniteTimeAction*()> make;
        // Folds the properties of a case into one number. For scales x counts tenfold: halfway
        // from (1, 3) to 2 is x 1.5 and y 2.5, which reads 17.5.
        std::function<float(Node*)> read;
        float half, end;
    };
    // RotateTo brings the start angle near the target before it interpolates: 350 to 10 runs from
    // -10 and passes 0, and 720 counts as 0, so it is at 45 halfway to 90. RotateBy keeps adding,
    // up to 390. Opacity and colour round half up, 127.5 to 128. Instant actions show their end
    // value at both checks.
    const Case cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(100, 0); }, [] { return MoveTo::create(1, Vec2(200, 50)); },
         [](Node* n) { return n->getPositionX() + n->getPositionY(); }, 175, 250},
        {"ScaleTo uniform", [](Node* n) { n->setScale(1, 3); }, [] { return ScaleTo::create(1, 2); },
         [](Node* n) { return n->getScaleX() * 10 + n->getScaleY(); }, 15 + 2.5f, 22},
        {"ScaleTo x/y", [](Node*) {}, [] { return ScaleTo::create(1, 3, 0); },
         [](Node* n) { return n->getScaleX() * 10 + n->getScaleY(); }, 20.5f, 30},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 3, 0.5f); },
         [](Node* n) { return n->getScaleX() * 10 + n->getScaleY(); }, 41.5f, 61},
        {"RotateBy", [](Node* n) { n->setRotation(350); }, [] { return RotateBy::create(1, 40); },
         [](Node* n) { return n->getRotation(); }, 370, 390},
        {"RotateTo short way over 0", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, [](Node* n) { return n->getRotation(); }, 0, 10},
        {"RotateTo short way back", [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(1, -10); }, [](Node* n) { return n->getRotation(); }, 0, -10},
        {"RotateTo from a full turn", [](Node* n) { n->setRotation(720); },
         [] { return RotateTo::create(1, 90); }, [](Node* n) { return n->getRotation(); }, 45, 90},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1); },
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 128, 0},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 128, 255},
        {"FadeTo", [](Node* n) { n->setOpacity(100); }, [] { return FadeTo::create(1, 200); },
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 150, 200},
        {"TintTo", [](Node*) {}, [] { return TintTo::create(1, 100, 211, 0); },
         [](Node* n) { return n->getColor().r + n->getColor().g * 256.0f + n->getColor().b * 65536.0f; },
         178 + 233 * 256.0f + 128 * 65536.0f, 100 + 211 * 256.0f},
        {"Place", [](Node*) {}, [] { return Place::create(Vec2(-350, 607)); },
         [](Node* n) { return n->getPositionX() + n->getPositionY(); }, 257, 257},
        {"Hide", [](Node*) {}, [] { return Hide::create(); },
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 0, 0},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        c.setup(n);
        // Setup has to come before this, because the interpolation starts from the values the node
        // holds when the action starts.
        run(c.make(), n);
        frames(1, 0.5f);
        EXPECT_NEAR(c.read(n), c.half, 1e-3f);
        frames(1, 0.5f);
        EXPECT_NEAR(c.read(n), c.end, 1e-3f);
        EXPECT_EQ(manager_->numberOfRunningActionsInTarget(n), 0);
    }
}

TEST_F(Actions, CallbacksReceiveTheirNodeAndData) {
    Node* seen = nullptr;
    Node* seenWithData = nullptr;
    void* data = nullptr;
    // Only the address matters: the callback must be handed this very pointer, and the value is
    // not read.
    int payload = 7;
    run(Sequence::create(CallFuncN::create([&](Node* n) { seen = n; }), CallFuncND::create(
                                                                            [&](Node* n, void* d) {
                                                                                seenWithData = n;
                                                                                data = d;
                                                                            },
                                                                            &payload)));
    frames(1, 0.1f);
    EXPECT_EQ(seen, node_);
    EXPECT_EQ(seenWithData, node_);
    EXPECT_EQ(data, &payload);
}

TEST_F(Actions, AnEasedSequenceStillRunsEachPartOnceToItsEnd) {
    // Back in-out swings below 0 at the start and above 1 near the end.
    Probe* first = Probe::create(0.5f);
    Probe* second = Probe::create(0.5f);
    // The sequence gets the eased progress, not plain time, so it sees values outside 0 to 1 and
    // must still treat each part's start and end as happening once.
    run(EaseBackInOut::create(Sequence::create(first, second)));
    frames(1, 0.1f);
    EXPECT_LT(first->lastT, 0);
    frames(9, 0.1f);
    // With this extra frame the checks below do not hang on whether ten float steps of 0.1 add up
    // to 1 s or to a hair less.
    frames(1, 0.1f);
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->starts, 1);
    // Eased progress goes above 1 before the time is up, so the second part must not be stopped
    // once there and again at the real end.
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(second->lastT, 1.0f);
}

TEST_F(Actions, RepeatForeverOfAnInstantSequenceCallsOncePerFrame) {
    int calls = 0;
    // A cycle of zero length uses up none of the frame's time, so fitting in as many cycles as the
    // frame has room for would never finish. The rule is one cycle per frame.
    run(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(5, 1.0f / 60);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(running(), 1);
}

// The action manager under call-backs that change what is running, pausing, and the node-facing
// path through the director.
#include <vector>

#include "ActionTestSupport.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Probe;

using ActionManagerRules = ActionFixture;

// The call-back clears its own node while the sequence is being stepped. The steps after it, a
// zero-length probe and a second call-back, must not start, either in that frame or in the next
// one.
TEST_F(ActionManagerRules, ACallbackThatStopsItsOwnSequenceEndsItThere) {
    Probe* after = Probe::create(0);
    int laterCalls = 0;
    run(Sequence::create(DelayTime::create(0.5f),
                         CallFunc::create([&] { manager_->removeAllActionsFromTarget(node_); }), after,
                         CallFunc::create([&] { ++laterCalls; })));
    frames(2, 0.5f);
    EXPECT_EQ(after->starts, 0);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(running(), 0);
}

// The order inside the call-back matters: actions are discarded first, then the parent lets go.
// The manager has to finish this step without using the freed node.
TEST_F(ActionManagerRules, ACallbackMayRemoveItsTargetFromTheSceneGraph) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    int calls = 0;
    run(Sequence::create(CallFunc::create([&] {
                             // As clean-up does: discard the node's actions, then let it go. The
                             // node is freed here, inside its own sequence's call-back.
                             manager_->removeAllActionsFromTarget(child);
                             parent->removeChild(child);
                         }),
                         CallFunc::create([&] { ++calls; })),
        child);
    // A second action on the same child makes the discard cover more than the sequence that is
    // calling; if the move were kept, it would go on holding the node.
    run(MoveBy::create(1, Vec2(1, 0)), child);
    AutoreleasePool::instance().drain();  // the child is held by its parent and the manager only
    frames(2, 0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(running(), 0);
}

// Covers three ways of adding from a call-back: to the node being stepped, to a node that had no
// actions yet, and to a node that was just cleared.
TEST_F(ActionManagerRules, ActionsRunFromACallbackStartCountingOnTheNextFrame) {
    Node* other = Node::create();
    Node* third = Node::create();
    Probe* same = Probe::create(1);
    Probe* elsewhere = Probe::create(1);
    Probe* replacement = Probe::create(1);
    run(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                             manager_->addAction(same, node_, false);
                             manager_->addAction(elsewhere, third, false);
                         })));
    // A call-back that clears its node and starts over, as "stop its actions and run" does.
    run(CallFunc::create([&] {
            manager_->removeAllActionsFromTarget(other);
            manager_->addAction(replacement, other, false);
        }),
        other);
    frames(1, 0.25f);
    // Adding starts the action at once, but the first step waits for the next frame; -1 is the
    // probe's value before any step. After one more frame of 0.25 s each probe stands at 0.25,
    // where counting the frame of the call-back would give 0.5.
    EXPECT_EQ(same->starts, 1);
    EXPECT_EQ(same->lastT, -1) << "stepped in the frame it was added";
    EXPECT_EQ(elsewhere->lastT, -1);
    EXPECT_EQ(replacement->lastT, -1);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(same->lastT, 0.25f);
    EXPECT_FLOAT_EQ(elsewhere->lastT, 0.25f);
    EXPECT_FLOAT_EQ(replacement->lastT, 0.25f);
}

// Nodes are updated in the order in which their actions were added, so the call-back in the middle
// removes one action that has already been stepped and one that has not.
TEST_F(ActionManagerRules, ACallbackMayStopActionsOfOtherNodesEitherSideOfItInTheUpdateOrder) {
    Node* before = Node::create();
    Node* after = Node::create();
    Probe* early = Probe::create(1);
    Probe* late = Probe::create(1);
    run(early, before);
    run(CallFunc::create([&] {
        manager_->removeAllActionsFromTarget(before);
        manager_->removeAction(late);
    }));
    run(late, after);
    frames(1, 0.5f);
    // The earlier probe had its 0.5 s step before the removal, and the later one must get none,
    // although its node was still to come in this same frame.
    EXPECT_FLOAT_EQ(early->lastT, 0.5f);
    EXPECT_EQ(late->lastT, -1);
    // Removing an action does not stop it: stops goes up when an action finishes, so clean-up that
    // must happen on removal cannot rely on it.
    EXPECT_EQ(early->stops + late->stops, 0);
    EXPECT_EQ(running(), 0);
}

// The tag picks out one of two actions on the same node, so removing it must leave the untagged
// one running.
TEST_F(ActionManagerRules, TagsPauseAndCountsFollowTheRunningActions) {
    Probe* tagged = Probe::create(1);
    tagged->setTag(7);
    run(tagged);
    run(Probe::create(2));
    EXPECT_EQ(manager_->getActionByTag(7, node_), tagged);
    EXPECT_EQ(manager_->numberOfRunningActionsInTarget(node_), 2);
    // Time spent paused is lost, not saved up: three frames of 0.5 s pass unseen, and the first
    // frame after resuming brings the 1 s probe to 0.5, not to its end.
    manager_->pauseTarget(node_);
    frames(3, 0.5f);
    EXPECT_EQ(tagged->lastT, -1);
    manager_->resumeTarget(node_);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(tagged->lastT, 0.5f);
    manager_->removeActionByTag(7, node_);
    EXPECT_EQ(manager_->getActionByTag(7, node_), nullptr);
    EXPECT_EQ(manager_->numberOfRunningActionsInTarget(node_), 1);
    EXPECT_EQ(tagged->stops, 0);
}

TEST_F(ActionManagerRules, NullActionsAndDoubleRunsAssertAndChangeNothing) {
    // Must exist before the calls, since it counts what is logged from then on. Two asserts are
    // expected, one for the null action and one for the second run of the same probe, which must
    // neither be added twice nor start again.
    LogCapture log;
    manager_->addAction(nullptr, node_, false);
    Probe* probe = Probe::create(1);
    run(probe);
    run(probe);
    EXPECT_EQ(log.count("Assert failed"), 2);
    EXPECT_EQ(running(), 1);
    EXPECT_EQ(probe->starts, 1);
}

TEST_F(ActionManagerRules, ARunningActionKeepsItsTargetAlive) {
    Node* orphan = Node::create();
    run(MoveBy::create(1, Vec2(5, 0)), orphan);
    AutoreleasePool::instance().drain();  // only the manager holds it now
    // The one reference left belongs to the manager, so the pointer is good only while the action
    // runs. That is why the position is read halfway, at 2.5 of 5, and not after the second frame.
    EXPECT_EQ(orphan->referenceCount(), 1u);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(orphan->getPositionX(), 2.5f);
    frames(1, 0.5f);  // done: the node is released (the fixture checks nothing leaks)
    EXPECT_EQ(running(), 0);
}

// Through Node and the director: nodes outside a running scene wait, clean-up discards.
class NodeActions : public testing::Test {
protected:
    // The director is shared by the whole process, so its scene is given up after every test. The
    // pool is drained after that, so objects that wait in it are released before the next test
    // starts.
    void TearDown() override {
        Director::getInstance()->purge();
        AutoreleasePool::instance().drain();
    }
};

TEST_F(NodeActions, RunStopAndCleanupGoThroughTheDirectorsManager) {
    Director* director = Director::getInstance();
    // Counted before any scene or node exists, and after the director was fetched, so that
    // whatever comes with the director is not taken for a leak.
    const auto baseline = Ref::liveCount();
    {
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        Node* waiting = Node::create();
        Node* child = Node::create();
        Probe* probe = Probe::create(1);
        RefPtr<Node> keepChild(child);  // the frame's pool drain would otherwise leave them to the graph
        RefPtr<Probe> keepProbe(probe);
        // Actions are run on both nodes before either is in a scene. Only child is added later, so
        // its probe moves on by 0.5 while the move on waiting stays at 0.
        waiting->runAction(MoveBy::create(1, Vec2(10, 0)));
        child->runAction(probe);
        scene->addChild(child);
        director->mainLoop(0.5f);
        EXPECT_FLOAT_EQ(waiting->getPositionX(), 0) << "a node outside the running scene is paused";
        EXPECT_FLOAT_EQ(probe->lastT, 0.5f);
        EXPECT_EQ(child->numberOfRunningActions(), 1);
        // With clean-up the child's actions are dropped at once, without a stop. The node itself
        // lives on through keepChild, so its count can still be read.
        child->removeFromParentAndCleanup(true);
        EXPECT_EQ(child->numberOfRunningActions(), 0);
        EXPECT_EQ(probe->stops, 0);
        director->mainLoop(0.5f);
        director->purge();
        director->mainLoop(0);
    }
    // The RefPtrs ended with the block above, so an object still alive here is held by something
    // that failed to let go, such as the director or the action manager.
    EXPECT_EQ(Ref::liveCount(), baseline);
}

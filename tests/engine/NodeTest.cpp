// Nodes: transforms and bounding boxes, layer anchoring, conversions, z-order, ownership, misuse.
#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Small node graphs are built inside a headless run and checked for geometry, draw order,
// lifetime, cascading and misuse. Geometry is compared with boxes and points worked out by hand,
// in coordinates where y points up. Draw order is seen through probe nodes that write their names
// into a log while a frame is drawn. Lifetime is measured by live object and scheduler entry
// counts, taken against a baseline, and misuse by the number of assertion messages logged.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Callers pass a wider tolerance where large coordinates go through several transforms, since
// float rounding grows with both.
void expectPoint(Vec2 p, float x, float y, float tol = 1e-3f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// One transform and the box it must give. The expected rectangle is written as x, y, width,
// height, with the origin at its lower left corner.
struct BoxCase {
    const char* name;
    bool ignoreAnchor;
    Vec2 anchor;
    float sx, sy, rotation;
    Rect expected;
};

TEST(Node, BoundingBoxUnderTheTransform) {
    // Declared before the nodes, here and in the other tests, so that it is destroyed after them.
    testsupport::Headless run;
    // A 100 x 50 node at (200, 100).
    const BoxCase cases[] = {
        {"plain, centred anchor", false, {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"scaled 2", false, {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
        {"rotated 90 clockwise", false, {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        {"rotated 90 about the corner swings down", false, {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
        {"rotated 45", false, {0.5f, 0.5f}, 1, 1, 45, {146.967f, 46.967f, 106.066f, 106.066f}},
        {"mirrored in x", false, {0.5f, 0.5f}, -1, 1, 0, {150, 75, 100, 50}},
        {"mirrored about the corner", false, {0, 0}, -1, -2, 0, {100, 0, 100, 100}},
        {"scale 0: empty box at the anchor point", false, {0.25f, 0.5f}, 0, 0, 30, {200, 100, 0, 0}},
        {"ignores anchor: corner at the position", true, {0.5f, 0.5f}, 1, 1, 0, {200, 100, 100, 50}},
        {"ignores anchor, scaled 2 about the centre", true, {0.5f, 0.5f}, 2, 2, 0, {150, 75, 200, 100}},
        {"ignores anchor, scale 0", true, {0.5f, 1}, 0, 0, 0, {250, 150, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        n->setContentSize(Size(100, 50));
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setAnchorPoint(c.anchor);
        n->setPosition(200, 100);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        Rect r = n->boundingBox();
        expectRect(r, c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(Node, LayersShrinkTowardsTheTopOrTheBottomDependingOnTheirSize) {
    testsupport::Headless run;
    RefPtr<Layer> full(Layer::create());
    EXPECT_EQ(full->getContentSize(), Size(1024, 768));
    // A layer's position places its corner, whatever the anchor, so this only moves the pivot to
    // the middle of the top edge. The bottom edge then rises by 768 * 0.09 = 69.12.
    full->setAnchorPoint(Vec2(0.5f, 1.0f));
    full->setScaleY(0.91f);
    Rect box = full->boundingBox();
    EXPECT_NEAR(box.getMaxY(), 768, 1e-3) << "top edge stays";
    EXPECT_NEAR(box.getMinY(), 768 * 0.09f, 1e-2);
    EXPECT_NEAR(box.getMinX(), 0, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 1024, 1e-3);
    // The top centre is the pivot itself, so scaling leaves it where it is.
    expectPoint(full->convertToWorldSpace(Vec2(512, 768)), 512, 768);

    // A layer left at 0 x 0: its anchor point is its corner, so it shrinks towards its bottom.
    RefPtr<Layer> empty(new Layer());
    // Gives up the reference that came with new; from here the RefPtr is the only owner.
    empty->release();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->setAnchorPoint(Vec2(0.5f, 1.0f));
    empty->setScaleY(0.91f);
    // The anchor is a fraction of the size, and any fraction of 0 x 0 is (0, 0). The pivot is
    // therefore y = 0, and a point at 768 comes down to 698.88.
    expectPoint(empty->convertToWorldSpace(Vec2(512, 768)), 512, 768 * 0.91f, 1e-2f);
    expectPoint(empty->convertToWorldSpace(Vec2(100, 0)), 100, 0);

    // Animated to the same scale inside a running scene: the top edge stays through the action.
    Scene* scene = Scene::create();
    Layer* animated = Layer::create();
    scene->addChild(animated);
    run.director().runWithScene(scene);
    animated->setAnchorPoint(Vec2(0.5f, 1.0f));
    animated->runAction(ScaleTo::create(0.5f, 1.0f, 0.91f));
    // Half of the 0.5 seconds: the scale is on its way but not there yet, and the top edge must
    // already hold.
    run.advance(0.25f);
    EXPECT_NEAR(animated->boundingBox().getMaxY(), 768, 1e-3);
    EXPECT_LT(animated->getScaleY(), 1.0f);
    // 0.55 seconds in all, past the end of the action, so the scale must stop at its target and
    // not overshoot.
    run.advance(0.3f);
    EXPECT_FLOAT_EQ(animated->getScaleY(), 0.91f);
    EXPECT_NEAR(animated->boundingBox().getMaxY(), 768, 1e-3);

    // The same settings on an ordinary node put its anchor at the position instead.
    RefPtr<Node> plain(Node::create());
    plain->setContentSize(Size(1024, 768));
    plain->setAnchorPoint(Vec2(0.5f, 1.0f));
    plain->setScaleY(0.91f);
    // The top centre sits at the position (0, 0): the box runs from -512 to 512 across and from
    // -698.88 up to 0.
    expectRect(plain->boundingBox(), -512, -768 * 0.91f, 1024, 768 * 0.91f);
}

TEST(Node, ConversionsRoundTripThroughNestedTransforms) {
    testsupport::Headless run;
    RefPtr<Node> root(Node::create());
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    a->setPosition(100, 100);
    a->setRotation(90);
    b->setContentSize(Size(40, 20));
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    b->setPosition(10, 0);
    // Unequal scales, one of them negative, followed by more rotation below make the combined
    // transform skewed and mirrored. No scale is 0, as the conversions to node space need an
    // inverse.
    b->setScale(2, -0.5f);
    b->setRotation(-30);
    c->setIgnoreAnchorPointForPosition(true);
    c->setContentSize(Size(8, 8));
    c->setAnchorPoint(Vec2(1, 1));
    c->setPosition(3, 4);
    c->setScale(1.5f);
    c->setRotation(200);

    // a rotates clockwise: its x axis points down.
    expectPoint(a->convertToWorldSpace(Vec2(10, 0)), 100, 90);
    expectPoint(a->convertToNodeSpace(Vec2(100, 90)), 10, 0);
    // A node's anchor point lands on its position whatever its own scale and rotation. b sits at
    // (10, 0) in a, so the result is the same point as above.
    expectPoint(b->convertToWorldSpace(b->getAnchorPointInPoints()), 100, 90);

    const Vec2 points[] = {{0, 0}, {17, -3}, {-250, 400}, {1024, 768}};
    // Both orders are tried, since each conversion must undo the other, for points inside and far
    // outside the nodes.
    for (Vec2 p : points) {
        expectPoint(c->convertToWorldSpace(c->convertToNodeSpace(p)), p.x, p.y, 1e-2f);
        expectPoint(c->convertToNodeSpace(c->convertToWorldSpace(p)), p.x, p.y, 1e-2f);
    }
    root->removeAllChildren();
}

// Records the order of draw steps.
class Probe : public Node {
public:
    // Borrowed from the test and used by draw without a check, so it must be set before the first
    // frame.
    std::vector<std::string>* log = nullptr;
    void draw(Renderer&, const AffineTransform&) override { log->push_back(getName()); }
};

TEST(Node, ChildrenDrawInZThenArrivalOrder) {
    testsupport::Headless run;
    engine::NullRenderer renderer;
    run.director().setRenderer(&renderer);
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* p = createNode<Probe>();
        p->setName(name);
        p->log = &log;
        return p;
    };
    Scene* scene = Scene::create();
    Probe* parent = make("parent");
    scene->addChild(parent);
    // Children are added out of order on purpose. Those below z 0 are drawn before their parent,
    // those from 0 up after it.
    parent->addChild(make("z0 first"), 0);
    parent->addChild(make("z-1 first"), -1);
    parent->addChild(make("z2"), 2);
    parent->addChild(make("z0 second"), 0);
    parent->addChild(make("z-1 second"), -1);
    Probe* hidden = make("hidden");
    parent->addChild(hidden, 1);
    // A hidden node keeps its place among the children but must not appear in the log.
    hidden->setVisible(false);
    run.director().runWithScene(scene);
    run.frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"z-1 first", "z-1 second", "parent", "z0 first", "z0 second", "z2"}));

    // Reordering keeps the original arrival order among equals.
    log.clear();
    // The frame has sorted the children, so index 5 is the highest z. In order of arrival it would
    // have been "hidden"; the assertion below guards this.
    Node* z2 = parent->getChildren()[5];
    ASSERT_EQ(z2->getName(), "z2");
    z2->setZOrder(0);
    parent->reorderChild(parent->getChildren()[0], 0);  // "z-1 first" to 0
    run.frame();
    // Four nodes now share z 0 and are drawn as they arrived: first, second, third and fourth of
    // the parent's children. When each was moved to 0 does not matter.
    EXPECT_EQ(log,
              (std::vector<std::string>{"z-1 second", "parent", "z0 first", "z-1 first", "z2", "z0 second"}));
}

// Children added between frames are merged into an order that was already sorted; removals and
// re-orders in between must leave the same order a full sort would give.
TEST(Node, DrawOrderStaysRightAcrossFramesOfAddsRemovalsAndReorders) {
    testsupport::Headless run;
    engine::NullRenderer renderer;
    run.director().setRenderer(&renderer);
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    scene->addChild(parent);
    run.director().runWithScene(scene);

    struct Entry {
        Probe* node;
        int z;
        int arrival;
    };
    // An independent record of what the parent holds. Entries are appended as nodes arrive, so the
    // front is the oldest and the back the newest.
    std::vector<Entry> model;
    int arrivals = 0;
    auto add = [&](int z) {
        auto* p = createNode<Probe>();
        p->setName("n" + std::to_string(arrivals));
        p->log = &log;
        parent->addChild(p, z);
        // The arrival number is raised only here, after the name was made from it, so names and
        // numbers agree and no number is used twice.
        model.push_back({p, z, arrivals++});
    };
    auto check = [&](int step) {
        log.clear();
        run.frame();
        std::vector<Entry> expected = model;
        // The expected order comes from a full sort by z and then arrival. Arrival numbers are
        // unique, so there is exactly one right answer.
        std::stable_sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        std::vector<std::string> names;
        for (const Entry& e : expected) names.push_back(e.node->getName());
        EXPECT_EQ(log, names) << "after step " << step;
    };

    // z runs from -2 to 2, eight nodes each, all sorted in the first frame.
    for (int i = 0; i < 40; ++i) add(i % 5 - 2);  // one large batch
    check(0);
    for (int step = 1; step <= 12; ++step) {
        // z lies between -4 and 4, so the new nodes belong before, between and after the sorted
        // ones: step 2 adds z 1 and 4.
        for (int i = 0; i < step; ++i) add((step * 7 + i * 3) % 9 - 4);  // a few more, all z
        if (step % 3 == 0) {  // a removal from the sorted part and one from the new ones
            model.front().node->removeFromParent();
            // The entry goes right after the removal, because nothing here keeps the node alive
            // and its pointer must not be used again.
            model.erase(model.begin());
            model.back().node->removeFromParent();
            model.pop_back();
        }
        if (step % 4 == 0) {  // a re-order together with new children
            // Changes the node and the model alike, but not the arrival number: among equals at z
            // 3 the node keeps its old rank.
            Entry& e = model[model.size() / 2];
            e.z = 3;
            e.node->setZOrder(3);
            add(-1);
        }
        check(step);
    }
    // The renderer is a local that is destroyed before run, so the director's pointer to it is
    // cleared first.
    run.director().setRenderer(nullptr);
}

TEST(Node, OwnershipFollowsTheGraph) {
    testsupport::Headless run;
    // The run itself may own counted objects, so the checks below use differences.
    const std::size_t baseline = Ref::liveCount();
    Scheduler* scheduler = run.director().getScheduler();

    Node* parent = Node::create();
    // The test's own reference, without which the parent would go when the frame drains the pool.
    parent->retain();
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    parent->addChild(kept);
    parent->addChild(cleaned);
    kept->schedule(
        "k", [](float) {}, 1);
    cleaned->schedule(
        "c", [](float) {}, 1);
    cleaned->scheduleUpdate();
    run.frame();  // drains the pool: the parent's references keep the children
    // The three are the parent and its two children.
    EXPECT_EQ(Ref::liveCount(), baseline + 3);
    EXPECT_EQ(kept->referenceCount(), 1u);

    // Held across the removal so that the schedule can still be asked about afterwards.
    kept->retain();
    parent->removeChild(kept, false);
    EXPECT_TRUE(kept->isScheduled("k")) << "removal without clean-up keeps schedules";
    kept->release();
    EXPECT_EQ(Ref::liveCount(), baseline + 2) << "a removed child is freed with its last reference";
    // What remains belongs to the other child: its "c" callback and its update. The "k" entry
    // outlived the removal but went with its node.
    EXPECT_EQ(scheduler->entryCount(), 2) << "a freed node leaves no schedule behind";

    cleaned->retain();
    // Unlike the call with false above, this removal cleans up, so both schedules are gone while
    // the node is still alive.
    cleaned->removeFromParent();
    EXPECT_FALSE(cleaned->isScheduled("c"));
    EXPECT_FALSE(scheduler->isUpdateScheduled(cleaned));
    cleaned->release();

    // The last reference to the parent, so the live count must return to the baseline.
    parent->release();
    EXPECT_EQ(Ref::liveCount(), baseline);
    EXPECT_EQ(scheduler->entryCount(), 0);
}

TEST(Node, OpacityAndColourCascadeOnlyWhenEnabled) {
    testsupport::Headless run;
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(255);
    // Cascading is off until asked for: the child shows its own values although the parent's are
    // already set.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 255, 255));
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Turning the flags on takes effect at once, with no value set again. The parent's values
    // multiply the child's: 255 * 128 / 255 = 128, and white takes on the parent's colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->removeAllChildren();
}

TEST(Node, MisuseIsReportedAndLeavesTheGraphIntact) {
    testsupport::Headless run;
    RefPtr<Node> a(Node::create());
    RefPtr<Node> b(Node::create());
    RefPtr<Node> child(Node::create());
    a->addChild(child.get());
    struct MisuseCase {
        const char* name;
        std::function<void()> act;
    };
    const MisuseCase cases[] = {
        {"child that has a parent", [&] { b->addChild(child.get()); }},
        {"null child", [&] { a->addChild(nullptr, 1); }},
        {"node to itself", [&] { a->addChild(a.get()); }},
        {"ancestor as child", [&] { child->addChild(a.get()); }},
        {"removing a node that is not a child", [&] { b->removeChild(child.get()); }},
        {"removing a parentless node", [&] { b->removeFromParent(); }},
        {"reordering a stranger", [&] { b->reorderChild(child.get(), 3); }},
        {"null action", [&] { a->runAction(nullptr); }},
        {"empty schedule callback", [&] { a->schedule("x", nullptr, 1); }},
        {"null scene", [&] { run.director().replaceScene(nullptr); }},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that one case's message is not counted for the next.
        LogCapture capture;
        c.act();
        // Exactly one message: the misuse is reported, not repeated further down the call, and the
        // program carries on to the next case.
        EXPECT_EQ(capture.count("Assert failed"), 1);
    }
    // All the cases acted on the same three nodes, so these checks cover them together: the child
    // still has its first parent and its z, and b gained nothing.
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(a->getChildrenCount(), 1);
    EXPECT_EQ(b->getChildrenCount(), 0);
    EXPECT_EQ(child->getZOrder(), 0);
    EXPECT_FALSE(a->isScheduled("x"));

    // Removing twice: the second call only reports.
    LogCapture capture;
    child->retain();
    child->removeFromParent();
    child->removeFromParent();
    // The first removal is valid and logs nothing, so the single message belongs to the second.
    EXPECT_EQ(capture.count("Assert failed"), 1);
    child->release();
}

}  // namespace

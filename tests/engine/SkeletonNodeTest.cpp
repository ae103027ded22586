// The skeleton node in a headless director: playing, drawing, boxes for taps, and bad files.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/Headless.h"
#include "support/HeadlessRender.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Only joins the path and does not check that the file exists, so the bad-file tests can name
// files that are not there.
std::string fixture(const std::string& name) {
    return testsupport::fixturesDir() + "/skeleton/" + name;
}

// Keeps what a node asked to draw.
class RecordingRenderer : public NullRenderer {
public:
    // Holds the texture as a plain pointer without retaining it, so a recorded quad can be
    // compared only while that texture is alive.
    struct Quad {
        Texture2D* texture;
        BlendMode blend;
        Vertex corners[4];
    };
    std::vector<Quad> quads;

    // The corners arrive as a pointer, so they are copied one by one and stay readable after the
    // caller's array is gone. The call is then passed on, so the base renderer still handles it.
    void drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) override {
        quads.push_back({texture, blend, {corners[0], corners[1], corners[2], corners[3]}});
        NullRenderer::drawQuad(texture, blend, corners);
    }
    // Line drawing is not overridden here, so the number comes from the base renderer's own
    // counts.
    int lines() const { return totalCounts().lines; }
};

// The tolerance absorbs the rounding that rotation and scaling leave in the box's edges.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

class SkeletonNodeTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test gets its own headless
    // setup.
    testsupport::Headless headless_{{200, 100}, {200, 100}};
};

TEST_F(SkeletonNodeTest, BoundingBoxCoversTheDrawnPartsInTheParentsSpace) {
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("chain.atlas"));
    ASSERT_TRUE(node->isLoaded());
    // The box is the palm's box moved by the position: 100 + 2 = 102 and 50 + 31 = 81, size
    // unchanged.
    node->setPosition(100, 50);
    // The palm spans (2..22, 31..37) in skeleton space.
    expectRect(node->boundingBox(), 102, 81, 20, 6);
    node->setAnimation(0, "raise", false);
    node->update(1.0f);  // the arm turns 90 degrees; the palm stands upright at (3..9, 22..42)
    expectRect(node->boundingBox(), 103, 72, 6, 20);
    // The raise entry is still on the track, but no update follows, so nothing poses the bones
    // again and the palm is back at 2..22.
    node->setToSetupPose();
    // Skeleton x of 2..22 becomes -22..-2, so the box starts at 100 - 22 = 78 and its width stays
    // positive.
    node->setScaleX(-1);  // mirrored: the box flips about the position
    expectRect(node->boundingBox(), 78, 81, 20, 6);
    // Sets both axes and so replaces the -1 mirror: 100 + 2 x 2 = 104, 50 + 2 x 31 = 112, size 40
    // x 12.
    node->setScale(2);
    expectRect(node->boundingBox(), 104, 112, 40, 12);
}

TEST_F(SkeletonNodeTest, BonesReadInTheNodesSpace) {
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("chain.atlas"), 2);
    node->setPosition(500, 500);  // the node's own transform does not enter bone values
    SkeletonNode::Bone* hand = node->findBone("hand");
    ASSERT_NE(hand, nullptr);
    // At scale 1 the hand sits at (10, 34), so the load scale of 2 gives (20, 68). It multiplies
    // lengths only: the hand's world x scale below is still the 2 it inherits from the root.
    EXPECT_NEAR(hand->worldX(), 20, 1e-4);  // the chain at skeleton scale 2
    EXPECT_NEAR(hand->worldY(), 68, 1e-4);
    EXPECT_NEAR(hand->worldScaleX(), 2, 1e-4);
    // The local rotation reads as set in the file, while the world one adds the parents' turns: 90
    // for the root, 0 for upper and -90 for the hand make 0.
    EXPECT_EQ(hand->rotation, -90);
    EXPECT_NEAR(hand->worldRotationX(), 0, 1e-3);
    // An unknown name gives null from both lookups, so callers must check before they use the
    // result.
    EXPECT_EQ(node->findBone("tail"), nullptr);
    EXPECT_NE(node->findAnimation("raise"), nullptr);
    EXPECT_EQ(node->findAnimation("fly"), nullptr);
}

TEST_F(SkeletonNodeTest, PlaysOnTheSchedulerAtItsTimeScale) {
    Scene* scene = Scene::create();
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("chain.atlas"));
    // The node has to be in the running scene for the director's frames to move its animation; the
    // other tests call update() by hand.
    scene->addChild(node);
    headless_.director().runWithScene(scene);
    node->setAnimation(0, "raise", false);
    node->addAnimation(0, "raise", true);
    node->setTimeScale(0.8f);
    headless_.frame();  // the scene starts
    // The first frame may already have moved the track, so its time is taken as the base and later
    // checks measure from it.
    const float start = node->getCurrent(0)->trackTime();
    headless_.advance(0.5f);
    // 0.5 s of frame time at time scale 0.8 moves the track by 0.4 s.
    EXPECT_NEAR(node->getCurrent(0)->trackTime() - start, 0.4f, 1e-4);
    // The arm turns 90 degrees in one second of track time, so its local rotation is 90 times the
    // track time, here counted from zero and thus including the start.
    EXPECT_NEAR(node->findBone("upper")->rotation, 90 * (0.4f + start), 1e-2);
    // Both entries are called "raise", so the loop flag is what tells the first from the queued
    // one.
    EXPECT_FALSE(node->getCurrent(0)->loop());
    // Another 1.0 x 0.8 brings the total to about 1.2 s of track time, beyond the one second the
    // first entry lasts.
    headless_.advance(1.0f);  // past 1 s of animation time: the queued looping entry is current
    EXPECT_EQ(node->getCurrent(0)->name(), "raise");
    EXPECT_TRUE(node->getCurrent(0)->loop());
}

TEST_F(SkeletonNodeTest, DrawsRegionsAsTexturedQuadsWithSlotAndNodeColour) {
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("chain.atlas"));
    node->findSlot("hand")->color = Color4F(1, 0.5f, 1, 1);
    node->setOpacity(128);
    node->setColor(Color3B(255, 255, 0));
    RecordingRenderer recorder;
    AffineTransform at;
    // draw() places the quad by the transform it is given. The node's own position is not set in
    // this test, so the (100, 50) offset can come only from here.
    at.tx = 100, at.ty = 50;
    node->draw(recorder, at);
    ASSERT_EQ(recorder.quads.size(), 1u);
    const RecordingRenderer::Quad& q = recorder.quads[0];
    EXPECT_EQ(q.texture, TextureCache::getInstance().textureForKey(fixture("chain.png")));
    // A placeholder could also be what the cache returns for the key, so the match above proves a
    // real picture only together with this check.
    EXPECT_FALSE(TextureCache::getInstance().isPlaceholder(q.texture));
    EXPECT_EQ(q.corners[0].pos, Vec2(102, 81));
    EXPECT_EQ(q.corners[2].pos, Vec2(122, 87));
    // Corner 0 is the lower left and corner 2 the upper right. Since v runs down the picture while
    // y runs up, the lower corner has the larger v.
    EXPECT_EQ(q.corners[0].uv, Vec2(2 / 16.0f, 7 / 8.0f));
    EXPECT_EQ(q.corners[2].uv, Vec2(12 / 16.0f, 1 / 8.0f));
    // Slot colour times node colour: red 1 x 255, green 0.5 x 255 = 127.5 rounded to 128, blue 1 x
    // 0. Alpha is the slot's 1 times the node's opacity of 128.
    EXPECT_EQ(q.corners[1].color, Color4B(255, 128, 0, 128));
    EXPECT_EQ(recorder.lines(), 0);
    node->setDebugBones(true);
    node->draw(recorder, at);
    // The first draw added no lines, so all three belong to this one, matching the chain's root,
    // upper and hand.
    EXPECT_EQ(recorder.lines(), 3);
}

TEST_F(SkeletonNodeTest, PixelsOfTheAttachmentReachTheScreen) {
    testsupport::HeadlessRender render(200, 100);
    Scene* scene = Scene::create();
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("chain.atlas"));
    node->setPosition(100, 50);
    scene->addChild(node);
    headless_.director().runWithScene(scene);
    headless_.frames(2);
    // The palm covers (102..122, 81..87) on screen, so this point is at its centre and the later
    // one at (60, 20) is well outside it. The loose limits leave room for sampling.
    const Color4B inside = render.pixelAt({112, 84});
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 50);
    const Color4B outside = render.pixelAt({60, 20});
    EXPECT_LT(outside.r, 50);
}

TEST_F(SkeletonNodeTest, BadFilesGiveAnEmptySafeNode) {
    struct Case {
        const char* what;
        std::string json, atlas;
        const char* logged;
        // Depends on the skeleton file alone: with a good skeleton and a bad atlas the node counts
        // as loaded, yet it has nothing to draw.
        bool loaded;
    };
    const Case cases[] = {
        {"missing skeleton", fixture("nothere.json"), fixture("chain.atlas"), "Skeleton: cannot read", false},
        {"malformed skeleton", fixture("chain.atlas"), fixture("chain.atlas"), "Skeleton: cannot read",
         false},
        {"missing atlas", fixture("chain.json"), fixture("nothere.atlas"), "Atlas: cannot read", true},
        {"atlas with no page", fixture("chain.json"), fixture("nopage.atlas"), "Atlas: cannot read", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the node, because loading logs inside create(), and anew for each case,
        // so the count of one covers this case only.
        LogCapture log;
        SkeletonNode* node = SkeletonNode::create(c.json, c.atlas);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(log.count(c.logged), 1);
        EXPECT_EQ(node->isLoaded(), c.loaded);
        node->setPosition(10, 20);
        RecordingRenderer recorder;
        node->draw(recorder, AffineTransform());
        EXPECT_TRUE(recorder.quads.empty());
        if (!c.loaded) {
            // With no parts to cover, the box shrinks to a point at the node's position.
            expectRect(node->boundingBox(), 10, 20, 0, 0);
            EXPECT_EQ(node->setAnimation(0, "raise", true), nullptr);
            EXPECT_EQ(node->findBone("hand"), nullptr);
        }
        // These calls have no expectation of their own: they only have to return without a crash,
        // both on an empty skeleton and on a loaded one without pictures.
        node->setToSetupPose();
        node->addAnimation(0, "raise", false);
        node->clearTrack(0);
        node->update(0.5f);
    }
}

TEST_F(SkeletonNodeTest, MissingPagePictureDrawsThePlaceholder) {
    // The capture must exist before create(), where the missing page picture is reported.
    LogCapture log;
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("missingpicture.atlas"));
    EXPECT_TRUE(log.contains("nowhere.png"));
    RecordingRenderer recorder;
    node->draw(recorder, AffineTransform());
    // The atlas itself can be read, so the region is still drawn as one quad and only its texture
    // is replaced.
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_TRUE(TextureCache::getInstance().isPlaceholder(recorder.quads[0].texture));
}

TEST_F(SkeletonNodeTest, NodesOfTheSameFilesShareOneLoadWhileOneOfThemLives) {
    const std::string json = fixture("chain.json"), atlas = fixture("chain.atlas");
    // Held for the whole test, so its data stays alive and a later load cannot land at the same
    // address, which would make the pointer comparisons meaningless.
    RefPtr<SkeletonNode> first(SkeletonNode::create(json, atlas));
    const skeleton::SkeletonData* loaded = &first->getData();
    EXPECT_EQ(&SkeletonNode::create(json, atlas)->getData(), loaded);
    SkeletonNode* bigger = SkeletonNode::create(json, atlas, 2);
    // The scale is part of what makes two loads the same, so the same files at scale 2 get data of
    // their own.
    EXPECT_NE(&bigger->getData(), loaded);
    EXPECT_NEAR(bigger->findBone("hand")->worldY(), 68, 1e-4);  // read at its own scale

    // Other search paths may serve other files (an override folder): the files are read again.
    FileUtils& files = FileUtils::instance();
    // Puts a copy of the current list back, so the paths do not change; the act of setting them is
    // enough to end the sharing.
    files.setSearchPaths(std::vector<std::string>(files.searchPaths()));
    RefPtr<SkeletonNode> again(SkeletonNode::create(json, atlas));
    EXPECT_NE(&again->getData(), loaded);
    EXPECT_TRUE(again->isLoaded());
    // The newer load is now the one that is shared, although the first node still holds the older.
    EXPECT_EQ(&SkeletonNode::create(json, atlas)->getData(), &again->getData());
}

TEST_F(SkeletonNodeTest, UnknownAnimationLogsAndKeepsTheCurrentOne) {
    SkeletonNode* node = SkeletonNode::create(fixture("chain.json"), fixture("chain.atlas"));
    node->setAnimation(0, "raise", true);
    // Starts after the valid call, so only messages from the unknown name are counted.
    LogCapture log;
    EXPECT_EQ(node->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(log.count("no animation \"dance\""), 1);
    EXPECT_EQ(node->getCurrent(0)->name(), "raise");
}

}  // namespace

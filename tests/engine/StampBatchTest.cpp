// One picture stamped at many points by one node: the stamps look exactly like sprites of the
// picture placed there, keep their order, go out as one draw call and stop at the capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StampBatch.h"
#include "support/HeadlessRender.h"

using namespace engine;

namespace {

// Every submitted triangle corner, in order (a quad as its two triangles).
class TriangleRecorder : public NullRenderer {
public:
    // Forwarding to NullRenderer first keeps its own counting going: the tests read frameCounts()
    // and drawCallsThisFrame() from this same object besides the recorded corners.
    void drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) override {
        NullRenderer::drawQuad(texture, blend, corners);
        // Corners 0 and 2 are recorded twice, so a quad leaves six entries. It can then be
        // compared entry by entry with the same shape submitted as indexed triangles.
        for (int i : {0, 1, 2, 0, 2, 3}) add(texture, blend, corners[i]);
    }
    void drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        NullRenderer::drawTriangles(texture, blend, vertices, vertexCount, indices, indexCount);
        // Indices are resolved here, so how a batch shares vertices between triangles doesn't
        // matter, only which corners come out and in what order.
        for (int i = 0; i < indexCount; ++i) add(texture, blend, vertices[indices[i]]);
    }

    // The texture pointer is kept for comparing identity only and holds no reference, so a
    // recording must not outlive the textures if the pointer is to mean anything.
    struct Corner {
        Texture2D* texture;
        BlendMode blend;
        Vertex v;
    };
    std::vector<Corner> corners;

private:
    void add(Texture2D* texture, BlendMode blend, const Vertex& v) { corners.push_back({texture, blend, v}); }
};

// One row of the comparison: the parent's transform and the scale given alike to each sprite and
// to the whole batch. The parent is what puts shifts, uneven scales and rotation into the corner
// arithmetic.
struct Placement {
    const char* name;
    Vec2 parentPosition;
    Vec2 parentScale;
    float parentRotation;
    float stampScale;
    bool cascadeOpacity;  // the parent at half opacity, cascading
};

}  // namespace

TEST(StampBatchTest, StampsLandOnTheCornersSpritesOfThePictureWould) {
    RefPtr<Texture2D> texture = Texture2D::createSolid(40, 30, 255, 255, 255);
    const Rect rect(4, 2, 25, 17);  // a part of the texture: the texture coordinates are checked too
    const Placement cases[] = {
        {"plain", {0, 0}, {1, 1}, 0, 1, false},
        {"shifted, fitted under a banner", {44, -30}, {1, 0.82f}, 0, 1.75f, false},
        {"small frame", {0, 0}, {0.5625f, 0.5f}, 0, 0.984375f, false},
        {"turned parent, cascading opacity", {300, 200}, {1.3f, 0.7f}, 33, 2.5f, true},
    };
    // A fixed seed gives the same points on each run, so a corner number in a failure can be
    // looked up again.
    seedRandom(3);
    std::vector<Vec2> points;
    for (int i = 0; i < 2500; ++i)  // more than one run of stamps
        points.emplace_back(1024 * random01(), 768 * random01());

    // Both recordings go through one parent, first with sprites and then with the batch, so a
    // difference can only come from how the children draw.
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        parent->setPosition(c.parentPosition);
        parent->setScale(c.parentScale.x, c.parentScale.y);
        parent->setRotation(c.parentRotation);
        if (c.cascadeOpacity) {
            parent->setCascadeOpacityEnabled(true);
            parent->setOpacity(128);
        }
        const Color3B tint{200, 120, 40};

        for (Vec2 p : points) {
            Sprite* s = Sprite::createWithTexture(texture.get(), rect);
            s->setScale(c.stampScale);
            s->setPosition(p);
            s->setOpacity(150);
            s->setColor(tint);
            parent->addChild(s, 4);
        }
        TriangleRecorder sprites;
        parent->visit(&sprites, AffineTransform::identity());
        // The sprites must be gone before the batch is added, or the second recording would hold
        // both.
        parent->removeAllChildren();

        // The capacity is exactly the number of points, so filling the batch also checks that the
        // last place is usable.
        StampBatch* batch = StampBatch::createWithTexture(texture.get(), rect, int(points.size()));
        ASSERT_NE(batch, nullptr);
        batch->setStampScale(c.stampScale);
        batch->setOpacity(150);
        batch->setColor(tint);
        for (Vec2 p : points) ASSERT_TRUE(batch->add(p));
        parent->addChild(batch, 4);
        TriangleRecorder stamps;
        parent->visit(&stamps, AffineTransform::identity());

        // This has to be an ASSERT: the loop below indexes both recordings with one counter and
        // would read past the end of a shorter one.
        ASSERT_EQ(stamps.corners.size(), sprites.corners.size());
        EXPECT_EQ(stamps.frameCounts().quads, 0) << "the stamps go out as runs of triangles";
        int differing = 0;
        for (size_t i = 0; i < sprites.corners.size(); ++i) {
            const Vertex& a = sprites.corners[i].v;
            const Vertex& b = stamps.corners[i].v;
            const bool same = a.pos == b.pos && a.uv == b.uv && a.color == b.color &&
                              sprites.corners[i].texture == stamps.corners[i].texture &&
                              sprites.corners[i].blend == stamps.corners[i].blend;
            // The counter moves only for corners that differ, because && stops at the first false
            // operand. The first three are reported in detail, the rest only counted. With six
            // corners per stamp, corner 13 is named as stamp 2.
            if (!same && differing++ < 3)
                ADD_FAILURE() << "corner " << i << " of stamp " << i / 6 << ": sprite (" << a.pos.x << ", "
                              << a.pos.y << ") stamp (" << b.pos.x << ", " << b.pos.y << ")";
        }
        EXPECT_EQ(differing, 0);
    }
    AutoreleasePool::instance().drain();
}

TEST(StampBatchTest, OneDrawCallForAllStampsBetweenTheSpritesAroundThem) {
    Director* d = Director::getInstance();
    // The Director is one instance shared by the tests of the process, so state left by an earlier
    // test is dropped before this one sets its own view.
    d->purge();
    d->getView()->setDesignResolutionSize(200, 200, ResolutionPolicy::ExactFit);
    {
        testsupport::HeadlessRender headless(200, 200);
        Scene* scene = Scene::create();
        d->runWithScene(scene);
        RefPtr<Texture2D> dot = Texture2D::createSolid(8, 8, 255, 255, 255);
        RefPtr<Texture2D> other = Texture2D::createSolid(8, 8, 0, 0, 255);
        StampBatch* batch = StampBatch::createWithTexture(dot.get(), Rect(0, 0, 8, 8), 5000);
        // Integer division spreads the points over the whole view: i = 1234 gives (34, 49) and i =
        // 4999 gives (199, 199), so no centre falls outside the 200 x 200 design area.
        for (int i = 0; i < 5000; ++i) batch->add(Vec2(float(i % 200), float(i / 25)));
        scene->addChild(batch, 4);
        d->mainLoop(1.0f / 60);
        EXPECT_EQ(headless.renderer().drawCallsThisFrame(), 1);

        // The z-orders 3 and 5 put one sprite below the batch and one above it. Their texture
        // differs from the batch's, so neither can join its draw call: 1 + 1 + 1 makes the 3
        // expected below.
        for (int z : {3, 5}) {
            Sprite* s = Sprite::createWithTexture(other.get());
            s->setPosition(100, 100);
            scene->addChild(s, z);
        }
        d->mainLoop(1.0f / 60);
        EXPECT_EQ(headless.renderer().drawCallsThisFrame(), 3);
        // Purged inside the block, while the headless renderer and the two textures still exist;
        // they are destroyed at the closing brace.
        d->purge();
    }
    // The view belongs to the shared Director, so the 1024 x 768 size is put back for the tests
    // that follow.
    d->getView()->setFrameSize(Size(1024, 768));
    d->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    AutoreleasePool::instance().drain();
}

TEST(StampBatchTest, HoldsAtMostItsCapacityWhichChangesOnlyWhileEmpty) {
    RefPtr<Texture2D> texture = Texture2D::createSolid(4, 4, 255, 255, 255);
    RefPtr<StampBatch> batch = StampBatch::createWithTexture(texture.get(), Rect(0, 0, 4, 4), 2);
    // A negative capacity yields null rather than an empty batch, so callers that compute the
    // capacity have to check the result.
    EXPECT_EQ(StampBatch::createWithTexture(texture.get(), Rect(0, 0, 4, 4), -1), nullptr);

    TriangleRecorder nothing;
    batch->visit(&nothing, AffineTransform::identity());
    EXPECT_EQ(nothing.drawCallsThisFrame(), 0) << "an empty batch submits nothing";

    EXPECT_TRUE(batch->add(Vec2(1, 1)));
    EXPECT_TRUE(batch->add(Vec2(2, 2)));
    // The refused point changes nothing: the count stays 2 and the last stored point is still (2,
    // 2).
    EXPECT_FALSE(batch->add(Vec2(3, 3)));
    EXPECT_EQ(batch->count(), 2);
    EXPECT_EQ(batch->pointAt(1), Vec2(2, 2));
    // Even a larger capacity is refused while points are held, and the old value stays in force.
    EXPECT_FALSE(batch->setCapacity(10));
    EXPECT_EQ(batch->capacity(), 2);

    batch->clear();
    EXPECT_EQ(batch->count(), 0);
    // Being empty is not enough, a negative value is still refused. The 3 set next is proved by
    // three adds that succeed and a fourth that fails.
    EXPECT_FALSE(batch->setCapacity(-1));
    EXPECT_TRUE(batch->setCapacity(3));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(batch->add(Vec2(float(i), 0)));
    EXPECT_FALSE(batch->add(Vec2(9, 9)));

    // A missing picture stamps the placeholder, as a sprite of it shows.
    StampBatch* missing = StampBatch::create("no-such-stamp.png", 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(TextureCache::getInstance().isPlaceholder(missing->getTexture()));
    AutoreleasePool::instance().drain();
}

/*
 * Exercises the engine's base layer: reference counting with an autorelease pool, rectangle and
 * affine-transform arithmetic, log capture and the random generator. The reference tests compare
 * the live-object count with a baseline taken at their start, so objects alive elsewhere do not
 * disturb the result. The pool and the generator are shared state, which is why the tests drain or
 * seed them explicitly.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

using namespace engine;

namespace {
struct Probe : Ref {};
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    const auto baseline = Ref::liveCount();
    auto* kept = static_cast<Probe*>((new Probe)->autorelease());
    auto* dropped = static_cast<Probe*>((new Probe)->autorelease());
    // Kept now counts two: its creation reference, which the pool will drop, and this one. The
    // drain leaves it at one and frees dropped.
    kept->retain();
    EXPECT_EQ(Ref::liveCount(), baseline + 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), baseline + 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST(Ref, RefPtrOwnsOneReference) {
    const auto baseline = Ref::liveCount();
    {
        RefPtr<Probe> held(new Probe);
        held->release();  // drop the creation reference; the RefPtr keeps the object
        EXPECT_EQ(held->referenceCount(), 1u);
        RefPtr<Probe> copy = held;
        EXPECT_EQ(held->referenceCount(), 2u);
    }
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST(Geometry, RectContainmentAndIntersectionIncludeEdges) {
    Rect r(0, 0, 10, 10);
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (auto [p, inside] : {Case{{0, 0}, true}, Case{{10, 10}, true}, Case{{5, 10}, true},
                             Case{{10.01f, 5}, false}, Case{{-0.01f, 5}, false}}) {
        EXPECT_EQ(r.containsPoint(p), inside) << p.x << "," << p.y;
    }
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 0, 0)));  // zero-size box on the corner
    EXPECT_TRUE(r.intersectsRect(Rect(-5, 3, 5, 1)));   // touching the left edge
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 3, 3)));
}

TEST(Geometry, TransformComposeAndInverseRoundTrip) {
    const float kPi = 3.14159265f;
    AffineTransform rot{std::cos(kPi / 6), -std::sin(kPi / 6), std::sin(kPi / 6), std::cos(kPi / 6), 0, 0};
    AffineTransform move{1, 0, 0, 1, 30, -4};
    AffineTransform scale{2, 0, 0, -0.5f, 0, 0};
    // The product applies its rightmost factor first: scale, then rotate, then move, just as the
    // nested calls below do.
    AffineTransform t = move * rot * scale;
    Vec2 p{7, 3};
    Vec2 expected = move.apply(rot.apply(scale.apply(p)));
    EXPECT_NEAR(t.apply(p).x, expected.x, 1e-4);
    EXPECT_NEAR(t.apply(p).y, expected.y, 1e-4);
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // This maps (x, y) to (-y, x): corner (4, 0) goes to (0, 4) and (0, 2) to (-2, 0), hence
    // origin x -2, width 2 and height 4.
    Rect box = AffineTransform{0, 1, -1, 0, 0, 0}.applyToRect(Rect(0, 0, 4, 2));  // 90 degrees
    EXPECT_NEAR(box.origin.x, -2, 1e-5);
    EXPECT_NEAR(box.size.width, 2, 1e-5);
    EXPECT_NEAR(box.size.height, 4, 1e-5);
}

TEST(Log, CaptureSeesFormattedLinesAndAssertionsGoOn) {
    LogCapture capture;
    log("ccp(POSX*%2.0f,POSY*%2.0f)", 512.0, 84.0);
    std::string longText(2000, 'x');
    log("%s", longText.c_str());
    // A failed assertion logs two lines, the message and then the place, and execution carries on;
    // with the two log calls above that makes four.
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ccp(POSX*512,POSY*84)");
    EXPECT_EQ(lines[1].size(), 2000u);
    EXPECT_EQ(lines[2], "Assert failed: arithmetic");
    EXPECT_NE(lines[3].find("BaseTest.cpp"), std::string::npos);
    EXPECT_NE(lines[3].find("TestBody"), std::string::npos);
}

TEST(Random, SeededSequenceRepeatsAndCoversTheRange) {
    seedRandom(42);
    uint32_t first[4];
    for (auto& v : first) v = random32();
    seedRandom(42);
    for (auto v : first) EXPECT_EQ(random32(), v);
    int buckets[4] = {};
    for (int i = 0; i < 4000; ++i) ++buckets[random32() % 4];
    // An even spread puts 1000 of the 4000 draws in each bucket; 850 leaves room for chance, and
    // the fixed seed keeps the outcome repeatable.
    for (int b : buckets) EXPECT_GT(b, 850);
    for (int i = 0; i < 1000; ++i) {
        float f = random01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

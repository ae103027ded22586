// The physics support of the two physics activities: point query, contact recorder, shape cache,
// debug view, and the layer's world with its step, sprite sync and finger drag.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GB2ShapeCache.h"
#include "Classes/GLES-Render.h"
#include "Classes/MyContactListener.h"
#include "Classes/PhysicsWorld.h"
#include "Classes/QueryCallback.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Node.h"
#include "support/TestSupport.h"

namespace {

// The box spans 2 * hw by 2 * hh metres, as SetAsBox takes half sizes, so its mass is density * 4
// * hw * hh: the default density with half sizes of 1 gives 4 kg. Box2D clones the shape into the
// fixture, so the local box may go out of scope here.
b2Body* addBox(b2World& world, b2BodyType type, b2Vec2 at, float hw, float hh, float density = 1) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    body->CreateFixture(&box, density);
    return body;
}

std::vector<b2Fixture*> fixturesOf(b2Body* body) {
    std::vector<b2Fixture*> out;
    // Box2D puts a new fixture at the head of the body's list, so the walk runs from newest to
    // oldest; inserting each one at the front turns that round. Tests that index the result rely
    // on it.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);
    return out;  // in the order they were created
}

b2Body* dynamicBody(b2World& world) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    return world.CreateBody(&def);
}

// The shape cache on the fixtures folder, emptied before and after each test, at a chosen design size.
class ShapeCacheTest : public ::testing::Test {
protected:
    // The cache, the search paths and the design size are shared by the whole process, so each
    // test puts them into a known state. The old paths must be read before they are replaced, or
    // TearDown would have nothing to put back.
    void SetUp() override {
        saved_ = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().setSearchPaths({testsupport::fixturesDir() + "/physics"});
        cache()->reset();
        designSize(1024, 768);
    }
    void TearDown() override {
        cache()->reset();
        designSize(1024, 768);
        engine::FileUtils::instance().setSearchPaths(saved_);
    }
    static GB2ShapeCache* cache() { return GB2ShapeCache::sharedGB2ShapeCache(); }
    // ExactFit lets width and height scale independently, so a test can ask for a size of any
    // proportions.
    static void designSize(float w, float h) {
        engine::Director::getInstance()->getView()->setDesignResolutionSize(
            w, h, engine::ResolutionPolicy::ExactFit);
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own empty
    // world, while the cache stays shared.
    b2World world{b2Vec2(0, -10)};

private:
    std::vector<std::string> saved_;
};

}  // namespace

// --- point query -------------------------------------------------------------------------------

TEST(QueryCallback, PicksOnlyTheFirstDynamicFixtureThatContainsThePoint) {
    b2World world(b2Vec2(0, -10));
    b2Body* ground = addBox(world, b2_staticBody, {0, 0}, 1, 1);
    b2Body* left = addBox(world, b2_dynamicBody, {5, 0}, 1, 1);
    b2Body* right = addBox(world, b2_dynamicBody, {6, 0}, 1, 1);  // overlaps left over x 5..6
    addBox(world, b2_kinematicBody, {10, 0}, 1, 1);
    b2BodyDef roundDef;
    roundDef.type = b2_dynamicBody;
    roundDef.position.Set(20, 0);
    b2CircleShape round;
    round.m_radius = 1;
    world.CreateBody(&roundDef)->CreateFixture(&round, 1);
    world.Step(1.0f / 60, 8, 3);  // builds the broad phase

    // Records what the world reports, so "first" can be checked against its own order.
    struct Recording : QueryCallback {
        using QueryCallback::QueryCallback;
        // The fixture is noted before the base class decides, so the one that ends the query is in
        // the list too. The base's answer is passed on unchanged, because Box2D stops a query once
        // this returns false.
        bool ReportFixture(b2Fixture* f) override {
            seen.push_back(f);
            return QueryCallback::ReportFixture(f);
        }
        std::vector<b2Fixture*> seen;
    };
    struct Case {
        const char* what;
        b2Vec2 point;
        std::vector<b2Body*> allowed;  // empty: nothing is picked
    };
    // The bodies' x spans decide the cases: left covers 4..6 and right 5..7, so 4.5 hits one and
    // 5.5 hits both. Either is accepted there, as the order of reports is the broad phase's
    // affair. The circle case lies 0.9 off the centre on both axes, a distance of about 1.27,
    // outside radius 1 but inside the square around it.
    const std::vector<Case> cases = {
        {"static body", {0, 0}, {}},
        {"empty space", {3, 3}, {}},
        {"kinematic body", {10, 0}, {}},
        {"inside the circle's box, outside the circle", {20.9f, 0.9f}, {}},
        {"one dynamic body", {4.5f, 0}, {left}},
        {"two overlapping dynamic bodies", {5.5f, 0}, {left, right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording query(c.point);
        b2AABB box;
        // A box 2 mm wide stands in for the point, as Box2D queries by box. Its broad phase works
        // with enlarged boxes and may report fixtures that do not contain the point, so the
        // callback has to test the point itself.
        box.lowerBound = c.point - b2Vec2(0.001f, 0.001f);
        box.upperBound = c.point + b2Vec2(0.001f, 0.001f);
        world.QueryAABB(&query, box);
        EXPECT_EQ(QueryCallback::pick(world, c.point), query.fixture);
        if (c.allowed.empty()) {
            EXPECT_EQ(query.fixture, nullptr);
            continue;
        }
        ASSERT_NE(query.fixture, nullptr);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), query.fixture->GetBody()), c.allowed.end());
        // The query stopped at the fixture it kept: it is the last one reported.
        EXPECT_EQ(query.seen.back(), query.fixture);
    }
    EXPECT_NE(ground, nullptr);
}

// --- contact recorder ----------------------------------------------------------------------------

TEST(MyContactListener, AContactThatEndsIsRemovedThoughAnotherBeganAfterIt) {
    b2World world(b2Vec2(0, -10));
    MyContactListener contacts;
    world.SetContactListener(&contacts);
    addBox(world, b2_staticBody, {0, 0}, 20, 0.5f);
    b2Body* first = addBox(world, b2_dynamicBody, {-5, 1}, 0.5f, 0.5f);
    // The floor's top is at y 0.5. The first box starts with its bottom on it and touches at once,
    // while this one has 3 m to fall, about 0.77 s. Both contacts therefore exist, in that order,
    // well within the 120 steps (2 s).
    b2Body* second = addBox(world, b2_dynamicBody, {5, 4}, 0.5f, 0.5f);  // lands later
    auto bodiesOf = [](const MyContact& c) {
        return std::vector<b2Body*>{c.fixtureA->GetBody(), c.fixtureB->GetBody()};
    };
    // Which of the two bodies Box2D puts first in a contact is not something to rely on, so both
    // sides are compared.
    auto touches = [&](const MyContact& c, b2Body* body) {
        auto bodies = bodiesOf(c);
        return bodies[0] == body || bodies[1] == body;
    };
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(contacts.contacts().size(), 2u);
    EXPECT_TRUE(touches(contacts.contacts()[0], first));
    EXPECT_TRUE(touches(contacts.contacts()[1], second));

    // The older of the two entries has to go here. Dropping the newest instead would lose the
    // second box's contact and keep an entry whose fixture is destroyed along with its body.
    world.DestroyBody(first);  // its contact ends
    ASSERT_EQ(contacts.contacts().size(), 1u);
    EXPECT_TRUE(touches(contacts.contacts()[0], second));
    // The recorder was declared after the world and is destroyed before it, so it is detached
    // first and the world keeps no pointer to a dead listener.
    world.SetContactListener(nullptr);
}

// --- shape cache ---------------------------------------------------------------------------------

TEST_F(ShapeCacheTest, OnePolygonFixtureOfTwoPolygonsGivesTwoFixturesWithTheSameSettings) {
    cache()->addShapesWithFile("shapes.plist");
    EXPECT_FLOAT_EQ(cache()->getPtmRatio(), 32);
    EXPECT_EQ(cache()->anchorPointForShape("two_polygons"), engine::Vec2(0.5f, 0.25f));
    ASSERT_NE(cache()->bodyDef("two_polygons"), nullptr);
    // The callback data stays in the cache's definition. It is not handed to the Box2D fixtures,
    // whose user data is expected to be 0 below.
    EXPECT_EQ(cache()->bodyDef("two_polygons")->fixtures[0].callbackData, 7);

    b2Body* body = dynamicBody(world);
    cache()->addFixturesToBody(body, "two_polygons");
    std::vector<b2Fixture*> fixtures = fixturesOf(body);
    ASSERT_EQ(fixtures.size(), 2u);
    for (b2Fixture* f : fixtures) {
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 2);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.125f);
        // A sensor gives no collision response but still counts towards the body's mass, which is
        // why the mass check below works on these fixtures.
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 4);
        // 0xFFFB has every one of the 16 bits set except 4, the category these fixtures belong to,
        // so the filter survives only if category and mask are not mixed up.
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFB);
        EXPECT_EQ(f->GetFilterData().groupIndex, -2);
        EXPECT_EQ(f->GetUserData().pointer, 0u);
    }
    // In metres, in file order: the 2 x 1 m box, then the triangle.
    EXPECT_EQ(static_cast<b2PolygonShape*>(fixtures[0]->GetShape())->m_count, 4);
    EXPECT_EQ(static_cast<b2PolygonShape*>(fixtures[1]->GetShape())->m_count, 3);
    EXPECT_TRUE(fixtures[0]->TestPoint(b2Vec2(1.9f, 0.9f)));
    EXPECT_TRUE(fixtures[1]->TestPoint(b2Vec2(3, 1.9f)));
    // Mass from the densities of both pieces: 2 x (2 + 2) kg.
    EXPECT_NEAR(body->GetMass(), 8, 1e-4);
}

// The stretch factors are worked out from 1024 x 768: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375.
// The portrait size 768 x 1024 is expected to give 1 on both axes, not 0.75 and 1.33.
TEST_F(ShapeCacheTest, PolygonsStretchWithTheDesignSizeAndCirclesKeepTheirRadius) {
    cache()->addShapesWithFile("shapes.plist");
    struct Case {
        float w, h, sx, sy;
    };
    for (const Case& c : {Case{1024, 768, 1, 1}, Case{1280, 720, 1.25f, 0.9375f}, Case{768, 1024, 1, 1},
                          Case{568, 320, 568.0f / 1024, 320.0f / 768}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // The file was loaded once, before the loop, so the stretch has to happen when fixtures
        // are added and must leave the cached points alone. Otherwise the factors of one size
        // would carry over into the next.
        designSize(c.w, c.h);
        b2Body* body = dynamicBody(world);
        cache()->addFixturesToBody(body, "circle_and_box");
        std::vector<b2Fixture*> fixtures = fixturesOf(body);
        ASSERT_EQ(fixtures.size(), 2u);
        // A Box2D circle has a single radius and cannot become an ellipse under unequal factors.
        // The expected radius and centre are the same at each size, so the centre is not stretched
        // either.
        auto* circle = static_cast<b2CircleShape*>(fixtures[0]->GetShape());
        EXPECT_FLOAT_EQ(circle->m_radius, 1);
        EXPECT_FLOAT_EQ(circle->m_p.x, 0.5f);
        EXPECT_FLOAT_EQ(circle->m_p.y, -0.25f);
        auto* box = static_cast<b2PolygonShape*>(fixtures[1]->GetShape());
        ASSERT_EQ(box->m_count, 4);
        // Box2D may reorder a polygon's corners when it builds the hull, so only their distances
        // from the axes are compared. At 1280 x 720 each corner must be at 1.25 and 0.46875.
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(std::abs(box->m_vertices[i].x), 1 * c.sx);
            EXPECT_FLOAT_EQ(std::abs(box->m_vertices[i].y), 0.5f * c.sy);
        }
        world.DestroyBody(body);
    }
}

TEST_F(ShapeCacheTest, LoadingAFileTwiceLeavesOneEntryPerName) {
    cache()->addShapesWithFile("shapes.plist");
    const size_t names = cache()->shapeCount();
    cache()->addShapesWithFile("shapes.plist");
    EXPECT_EQ(cache()->shapeCount(), names);
    EXPECT_EQ(names, 3u);
    // The count of names alone would not show a second load that added its polygons to the
    // existing entry; that would give four fixtures here instead of two.
    b2Body* body = dynamicBody(world);
    cache()->addFixturesToBody(body, "two_polygons");
    EXPECT_EQ(fixturesOf(body).size(), 2u);
}

TEST_F(ShapeCacheTest, APolygonOfMoreThanEightPointsIsCutIntoConvexPieces) {
    cache()->addShapesWithFile("shapes.plist");
    b2Body* body = dynamicBody(world);
    cache()->addFixturesToBody(body, "dodecagon");
    std::vector<b2Fixture*> pieces = fixturesOf(body);
    // A cut between two corners gives both corners to each side, so twelve points become fourteen
    // in two pieces, for example 8 and 6. That fits Box2D's limit of eight per polygon without a
    // third piece.
    ASSERT_EQ(pieces.size(), 2u);
    float area = 0;
    for (b2Fixture* f : pieces) {
        auto* polygon = static_cast<b2PolygonShape*>(f->GetShape());
        EXPECT_LE(polygon->m_count, b2_maxPolygonVertices);
        EXPECT_TRUE(polygon->Validate());
        // With a density of 1 the mass equals the area, so the sum over the pieces can be held
        // against the area of the whole: a lost or doubled piece would change it.
        b2MassData mass;
        polygon->ComputeMass(&mass, 1);
        area += mass.mass;
    }
    EXPECT_NEAR(area, 3 * 2 * 2, 1e-3);  // a regular 12-gon of radius r has area 3 r^2 (r = 2 m)
}

TEST_F(ShapeCacheTest, BadPolygonsCirclesAndFixturesAreReportedAndTheGoodOnesLoad) {
    // The capture has to exist before the file is loaded, since the reports are written during
    // loading.
    engine::LogCapture log;
    cache()->addShapesWithFile("bad_shapes.plist");
    struct Report {
        const char* text;
        int count;
    };
    // The counts are exact, so a bad item that is reported twice, or under another reason, fails
    // the test as surely as one that goes unreported.
    for (const Report& r : {Report{"Polygon with fewer than 3 distinct points", 2},
                            Report{"Polygon with collinear points or zero area", 2},
                            Report{"Polygon with a point that is not a finite {x,y} in range", 4},
                            Report{"Polygon of more than 8 points that is not convex", 1},
                            Report{"Assert failed: Unknown fixtureType", 1},
                            Report{"Fixture with a friction, density or restitution that is not finite", 2},
                            Report{"Circle with a radius that is not positive", 1}})
        EXPECT_EQ(log.count(r.text), r.count) << r.text;
    EXPECT_TRUE(log.contains("(body \"mixed\", fixture 0, polygon 9)"));

    b2Body* body = dynamicBody(world);
    cache()->addFixturesToBody(body, "mixed");
    std::vector<b2Fixture*> fixtures = fixturesOf(body);
    ASSERT_EQ(fixtures.size(), 3u);  // polygons 0 and 10, the second circle
    EXPECT_EQ(fixtures[2]->GetType(), b2Shape::e_circle);
    // A second of simulation shows that nothing degenerate got through: a bad mass or normal would
    // soon turn the position into a value that is not finite, which IsValid rejects.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 8, 3);
    EXPECT_TRUE(body->GetPosition().IsValid());

    // A shape whose mass lies far from the body's origin would leave Box2D without rotational
    // inertia: it is reported and adds nothing.
    log.clear();
    b2Body* far = dynamicBody(world);
    cache()->addFixturesToBody(far, "far_away");
    EXPECT_TRUE(
        log.contains("Shape \"far_away\" has its mass out of range or too far from the body's origin"));
    EXPECT_EQ(far->GetFixtureList(), nullptr);

    // Emptied so that only the next call can supply the expected report. An unknown name is logged
    // and leaves the caller running.
    log.clear();
    cache()->addFixturesToBody(body, "no_such_shape");
    EXPECT_TRUE(log.contains("Unknown shape \"no_such_shape\""));
}

TEST_F(ShapeCacheTest, UnreadableEmptyAndOtherFormatFiles) {
    // The smallest body the cache is expected to accept: one circle, with no friction, density,
    // restitution or filter keys. It is spliced into the last case below.
    const std::string body =
        "<key>bodies</key><dict><key>b</key><dict><key>fixtures</key><array><dict>"
        "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>"
        "<key>radius</key><real>8</real><key>position</key><string>{0,0}</string></dict>"
        "</dict></array></dict></dict>";
    struct Case {
        const char* what;
        const char* file;  // read from the fixtures, or null for the text below
        std::string text;
        const char* report;
        size_t shapes;
    };
    const std::vector<Case> cases = {
        {"missing file", "no_such_file.plist", "", "Assert failed: Shape-file not found", 0},
        {"not a property list", nullptr, "this is not a plist",
         "Assert failed: plist file empty or not existing", 0},
        {"empty dictionary", nullptr, "<plist><dict/></plist>",
         "Assert failed: plist file empty or not existing", 0},
        {"format 2 is read all the same", nullptr,
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>ptm_ratio</key><real>8</real></dict>" +
             body + "</dict></plist>",
         "Assert failed: Format not supported", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty cache and a new capture, so neither the shape count nor
        // the report can come from the case before.
        cache()->reset();
        engine::LogCapture log;
        if (c.file)
            cache()->addShapesWithFile(c.file);
        else
            cache()->addShapesWithDictionary(engine::plist::parse(c.text, "inline"));
        EXPECT_TRUE(log.contains(c.report));
        EXPECT_EQ(cache()->shapeCount(), c.shapes);
    }
    // This reads what the last case left in the cache, so the format 2 case must stay at the end
    // of the list.
    ASSERT_NE(cache()->bodyDef("b"), nullptr);
    EXPECT_FLOAT_EQ(cache()->bodyDef("b")->fixtures[0].shape->m_radius, 1);  // 8 px at 8 px per metre
}

// --- debug view ----------------------------------------------------------------------------------

namespace {

// Counts like NullRenderer and keeps the last filled polygon and outline.
class KeepingRenderer : public engine::NullRenderer {
public:
    // The base is called first so that its counts still add up. The points are then copied,
    // because the pointer belongs to the caller and need not stay valid after the call.
    void drawPoly(const engine::Vec2* p, int n, bool closed, engine::Color4F c, float w) override {
        NullRenderer::drawPoly(p, n, closed, c, w);
        outline.assign(p, p + n), outlineColor = c, outlineClosed = closed;
    }
    void drawSolidPoly(const engine::Vec2* p, int n, engine::Color4F c) override {
        NullRenderer::drawSolidPoly(p, n, c);
        filled.assign(p, p + n), fillColor = c;
    }
    std::vector<engine::Vec2> outline, filled;
    engine::Color4F outlineColor, fillColor;
    bool outlineClosed = false;
};

}  // namespace

TEST(GLESDebugDraw, DrawsEveryPrimitiveThroughTheRenderer) {
    const b2Color colour(0.8f, 0.4f, 0.2f, 0.6f);
    const b2Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(2, 1);
    using Counts = engine::NullRenderer::Counts;
    struct Case {
        const char* what;
        std::function<void(GLESDebugDraw&)> draw;
        int lines, polys, solidPolys, points;
    };
    // The four numbers are lines, outlines, fills and points. A solid circle gives 1, 1, 1, 0: its
    // axis as a line, its edge and its fill. Text is expected to reach the renderer as none of
    // them.
    const std::vector<Case> cases = {
        {"polygon", [&](GLESDebugDraw& d) { d.DrawPolygon(square, 4, colour); }, 0, 1, 0, 0},
        {"solid polygon", [&](GLESDebugDraw& d) { d.DrawSolidPolygon(square, 4, colour); }, 0, 1, 1, 0},
        {"circle",
         [&](GLESDebugDraw& d) {
             d.DrawCircle({1, 1}, 1, colour);
         },
         0, 1, 0, 0},
        {"solid circle",
         [&](GLESDebugDraw& d) {
             d.DrawSolidCircle({1, 1}, 1, {1, 0}, colour);
         },
         1, 1, 1, 0},
        {"segment",
         [&](GLESDebugDraw& d) {
             d.DrawSegment({0, 0}, {1, 1}, colour);
         },
         1, 0, 0, 0},
        {"transform",
         [&](GLESDebugDraw& d) {
             d.DrawTransform(b2Transform({1, 1}, b2Rot(0.5f)));
         },
         2, 0, 0, 0},
        {"point",
         [&](GLESDebugDraw& d) {
             d.DrawPoint({1, 1}, 4, colour);
         },
         0, 0, 0, 1},
        {"box", [&](GLESDebugDraw& d) { d.DrawAABB(&box, colour); }, 0, 1, 0, 0},
        {"text", [&](GLESDebugDraw& d) { d.DrawString(5, 5, "%d", 1); }, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new renderer for each case keeps the running totals down to one primitive. The
        // identity transform is enough, as only counts are compared.
        engine::NullRenderer renderer;
        GLESDebugDraw draw(32);
        draw.setTarget(&renderer, engine::AffineTransform::identity());
        c.draw(draw);
        const Counts& n = renderer.totalCounts();
        EXPECT_EQ(n.lines, c.lines);
        EXPECT_EQ(n.polys, c.polys);
        EXPECT_EQ(n.solidPolys, c.solidPolys);
        EXPECT_EQ(n.points, c.points);
    }

    // Metres times the ratio, through the layer's transform; fill at half intensity and alpha,
    // outline in the full colour at alpha 1.
    KeepingRenderer renderer;
    GLESDebugDraw draw(32);
    // The corner (1, 1) shows the order of the steps: 1 m * 32 = 32 px, times 2 = 64, then moved
    // to (74, 84). Moving before scaling would give (84, 104).
    draw.setTarget(&renderer, {2, 0, 0, 2, 10, 20});  // layer scaled 2, moved by (10, 20)
    draw.DrawSolidPolygon(square, 4, colour);
    ASSERT_EQ(renderer.filled.size(), 4u);
    EXPECT_EQ(renderer.filled[2], engine::Vec2(10 + 64, 20 + 64));
    EXPECT_EQ(renderer.outline, renderer.filled);
    EXPECT_TRUE(renderer.outlineClosed);
    // The colour parts are halved, 0.8 to 0.4, but the expected alphas do not follow the 0.6
    // passed in: half of that would be 0.3, while the fill has 0.5 and the outline 1.
    EXPECT_EQ(renderer.fillColor, engine::Color4F(0.4f, 0.2f, 0.1f, 0.5f));
    EXPECT_EQ(renderer.outlineColor, engine::Color4F(0.8f, 0.4f, 0.2f, 1));
}

// --- the layer's world ---------------------------------------------------------------------------

namespace {

// A hanging chain of links on revolute joints, as the vacuum tube is built.
struct Chain {
    // Links are 1.4 m tall but hang 1 m apart, so neighbours overlap by 0.4 m; a revolute joint
    // keeps the bodies it connects from colliding by default. The last link has density 100
    // instead of 5, about 119 kg against 6, and that heavy end is what makes the joints hard to
    // hold together.
    explicit Chain(PhysicsWorld& physics) {
        b2World& world = *physics.world();
        const b2Vec2 top(29, 17);
        b2Body* previous = physics.groundBody();
        for (int k = 0; k < 30; ++k) {
            b2Body* link =
                addBox(world, b2_dynamicBody, top - b2Vec2(0, 0.5f + k), 0.425f, 0.7f, k < 29 ? 5 : 100);
            link->SetLinearDamping(2.5f);
            link->SetAngularDamping(2.5f);
            b2RevoluteJointDef joint;
            // Initialize turns the world point into an anchor on each body from where the bodies
            // are now, so the link must already be in place. The point is the top of the link's 1
            // m slot, and the first one pins the chain to the ground body.
            joint.Initialize(previous, link, top - b2Vec2(0, float(k)));
            joints.push_back(static_cast<b2RevoluteJoint*>(world.CreateJoint(&joint)));
            previous = end = link;
        }
    }
    // The largest gap between the two bodies' anchors of a joint, in metres.
    float widestGap() const {
        float gap = 0;
        // The two anchors of a satisfied revolute joint coincide, so their distance is how far the
        // solver has let the joint come apart.
        for (b2RevoluteJoint* j : joints) gap = std::max(gap, (j->GetAnchorA() - j->GetAnchorB()).Length());
        return gap;
    }
    std::vector<b2RevoluteJoint*> joints;
    b2Body* end = nullptr;
};

}  // namespace

TEST(PhysicsWorld, StepMovesSpritesWithTheirBodies) {
    PhysicsWorld physics;
    physics.create(b2Vec2(0, -10), 8, 3);
    b2Body* body = addBox(*physics.world(), b2_dynamicBody, {2, 3}, 1, 1);
    body->SetTransform({2, 3}, 0.5f);
    b2Body* wall = addBox(*physics.world(), b2_staticBody, {0, 0}, 1, 1);  // no sprite: skipped
    engine::Node* sprite = engine::Node::create();
    setBodySprite(body, sprite);
    EXPECT_EQ(bodySprite(body), sprite);
    EXPECT_EQ(bodySprite(wall), nullptr);

    physics.step(1.0f / 60);
    // Compared with the body after the step, so the sprites have to be placed once the world has
    // moved; placing them earlier would leave them a frame behind. The ratio is 32 px per metre.
    EXPECT_FLOAT_EQ(sprite->getPositionX(), body->GetPosition().x * 32);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), body->GetPosition().y * 32);
    EXPECT_LT(body->GetPosition().y, 3);
    EXPECT_NEAR(sprite->getRotation(), -body->GetAngle() * 180 / b2_pi, 1e-3);
    // Box2D counts radians anticlockwise and the node degrees clockwise, hence the sign: 0.5 * 180
    // / pi = 28.6479. The body falls freely without touching the wall, so the step leaves its
    // angle unchanged.
    EXPECT_NEAR(sprite->getRotation(), -28.6479f, 1e-3);
    // Nothing here retains the sprite, so the pool is drained only after its last use.
    engine::AutoreleasePool::instance().drain();
}

TEST(PhysicsWorld, ALongFrameDoesNotTearAChainAndABadFrameTimeDoesNotStep) {
    PhysicsWorld physics;
    physics.create(b2Vec2(0, -15), 10, 10);
    Chain chain(physics);
    // One second under gravity lets the chain settle before the drag. The drag then begins at the
    // end link's own position, so it does not pull until the target moves.
    for (int i = 0; i < 60; ++i) physics.step(1.0f / 60);
    b2MouseJoint* drag = physics.startDrag(physics.groundBody(), chain.end, chain.end->GetPosition(),
                                           1000 * chain.end->GetMass(), false);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(physics.dragJoint(), drag);
    // Box2D does not simulate a sleeping body, so a drag on one would have no effect until
    // something woke it.
    EXPECT_TRUE(chain.end->IsAwake());
    for (int i = 0; i < 60; ++i) {
        physics.moveDrag(b2Vec2(10 + i * 0.1f, 5));
        physics.step(1.0f / 60);
    }
    // The stretch under ordinary dragging is the yardstick for the long frame. The 0.05 m below
    // keeps the limit reasonable if this gap happens to be tiny.
    const float gapWhileDragged = chain.widestGap();

    // Back from the background: a frame of five seconds, with the finger far away.
    physics.moveDrag(b2Vec2(5, 20));
    // Five seconds is 300 ordinary frames; given to Box2D as one step, it could pull the joints
    // far apart.
    physics.step(5);
    EXPECT_LT(chain.widestGap(), std::max(gapWhileDragged, 0.05f));

    const b2Vec2 before = chain.end->GetPosition();
    // NaN needs its own case because it compares false with everything, so a check such as dt <= 0
    // would let it through. The position is compared exactly, since no step at all may happen.
    for (float dt : {0.0f, -1.0f, std::nanf("")}) physics.step(dt);
    // A target that is not finite is ignored, and the drag keeps the last good one, (5, 20).
    physics.moveDrag(b2Vec2(std::nanf(""), 0));
    EXPECT_EQ(chain.end->GetPosition(), before);
    EXPECT_EQ(drag->GetTarget(), b2Vec2(5, 20));
}

TEST(PhysicsWorld, DestroyingTheDraggedBodyEndsTheDrag) {
    PhysicsWorld physics;
    physics.create(b2Vec2(0, -10), 8, 3);
    b2Body* block = addBox(*physics.world(), b2_dynamicBody, {3, 3}, 1, 1);
    ASSERT_NE(physics.startDrag(physics.groundBody(), block, {3, 3}, 1000 * block->GetMass(), true), nullptr);
    EXPECT_TRUE(physics.dragJoint()->GetCollideConnected());
    // Box2D destroys a body's joints along with it, so the drag joint is already gone. The stored
    // pointer must be cleared at that moment, or endDrag would destroy the joint a second time.
    physics.world()->DestroyBody(block);
    EXPECT_EQ(physics.dragJoint(), nullptr);
    physics.endDrag();  // nothing left to destroy
    // Moving a drag that has ended has to do nothing, as finger events can still arrive after the
    // body is gone.
    physics.moveDrag({1, 1});

    engine::LogCapture log;
    // With the same body given as ground and as the dragged one, the request is logged and null
    // comes back, so callers have to check the result before using the joint.
    EXPECT_EQ(physics.startDrag(physics.groundBody(), physics.groundBody(), {0, 0}, 1, false), nullptr);
    EXPECT_TRUE(log.contains("Assert failed"));
}

TEST(PhysicsWorld, DebugViewDrawsShapesJointsBoxesAndCentresAndTheDesktopDrawsItOnTop) {
    // Declared outside the inner block so that it outlives the world and can still be drawn to
    // once that is destroyed.
    engine::NullRenderer renderer;
    {
        PhysicsWorld physics;
        physics.create(b2Vec2(0, -10), 8, 3);
        // 31 is 1 + 2 + 4 + 8 + 16, Box2D's flags for shapes, joints, boxes, pairs and centres of
        // mass.
        EXPECT_EQ(physics.debugDraw()->GetFlags(), 31u);
        Chain chain(physics);
        physics.step(1.0f / 60);

        physics.drawDebug(renderer, engine::AffineTransform::identity());
        const auto& n = renderer.totalCounts();
        // Exactly one fill per link, so the ground body adds none. The outline and line counts are
        // only lower bounds, because the number of marks drawn for a joint is left open.
        EXPECT_EQ(n.solidPolys, 30);  // each link filled ...
        EXPECT_GE(n.polys, 30 + 30);  // ... and outlined, its box, the joints' marks
        EXPECT_GE(n.lines, 2 * 30);   // the centres of mass (two axes each), the joints

        // The desktop view draws the same again, after the scene, for worlds drawn this frame.
        const int before = renderer.totalCounts().solidPolys;
        // A static call with no world passed in, so the class itself has to remember which worlds
        // were drawn. The totals keep growing, which is why the earlier count is subtracted.
        PhysicsWorld::drawDebugViewsOnTop(renderer);
        EXPECT_EQ(renderer.totalCounts().solidPolys, before + 30);
    }
    // Once the layer and its world are gone there is nothing left to draw.
    const int before = renderer.totalCounts().solidPolys;
    // The destroyed world must have dropped out of what the class remembers, or this call would
    // reach into freed memory.
    PhysicsWorld::drawDebugViewsOnTop(renderer);
    EXPECT_EQ(renderer.totalCounts().solidPolys, before);
}

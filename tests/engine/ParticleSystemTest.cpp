// Particle systems from property lists: emission counts, stopping, position types, modes, looks,
// embedded textures and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Base64.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/Headless.h"
#include "support/TestSupport.h"

using engine::ParticleSystem;
using engine::PlistValue;
using engine::Vec2;

namespace {

// run() and the direct update() calls share this step, so one simulated second is 60 updates and a
// single frame can shift an expected value slightly.
constexpr float kDt = 1.0f / 60;

// Keeps the quads of the last frame.
class RecordingRenderer : public engine::NullRenderer {
public:
    // The four vertices are copied, since the array passed to drawQuad belongs to the caller. The
    // texture pointer is only borrowed.
    struct Quad {
        engine::Texture2D* texture;
        engine::BlendMode blend;
        engine::Vertex v[4];
        // Takes v[0] and v[2] as opposite corners, so their midpoint is the centre even for a
        // turned or scaled quad. This relies on the corners being given in order around the quad.
        Vec2 centre() const { return (v[0].pos + v[2].pos) * 0.5f; }
        // Length of the edge between two neighbouring corners, after all node scaling: a 10-unit
        // particle under a parent scaled by 2 measures 20.
        float width() const { return v[0].pos.distance(v[1].pos); }
    };
    std::vector<Quad> quads;

    // Clearing here keeps one frame in the list, so its size is the number of quads drawn in the
    // last frame. A test that calls draw() itself never gets here and just appends.
    void beginFrame(engine::Color4B clear) override {
        quads.clear();
        NullRenderer::beginFrame(clear);
    }
    void drawQuad(engine::Texture2D* t, engine::BlendMode b, const engine::Vertex c[4]) override {
        quads.push_back({t, b, {c[0], c[1], c[2], c[3]}});
        NullRenderer::drawQuad(t, b, c);
    }
};

// A particle plist: still, white, 10-unit particles unless overridden. Values are plist elements.
std::string particlePlist(const std::map<std::string, std::string>& overrides) {
    // The lifespan of 2 s and the 100 particles give the rate of 50 per second that several tests
    // count with. Zero speed matters too: a particle that moves does so only because the test made
    // it.
    std::map<std::string, std::string> keys{
        {"maxParticles", "<integer>100</integer>"},
        {"duration", "<real>-1</real>"},
        {"emitterType", "<integer>0</integer>"},
        {"particleLifespan", "<real>2</real>"},
        {"particleLifespanVariance", "<real>0</real>"},
        {"angle", "<real>90</real>"},
        {"speed", "<real>0</real>"},
        {"startParticleSize", "<real>10</real>"},
        {"finishParticleSize", "<real>-1</real>"},
        {"startColorRed", "<real>1</real>"},
        {"startColorGreen", "<real>1</real>"},
        {"startColorBlue", "<real>1</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"finishColorRed", "<real>1</real>"},
        {"finishColorGreen", "<real>1</real>"},
        {"finishColorBlue", "<real>1</real>"},
        {"finishColorAlpha", "<real>1</real>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>771</integer>"},
        {"textureFileName", "<string></string>"},
    };
    // An empty override removes the key, and any other value replaces the default or adds a new
    // key.
    for (const auto& [k, v] : overrides) {
        if (v.empty())
            keys.erase(k);
        else
            keys[k] = v;
    }
    // Values go in as raw elements without escaping, which lets a test put a word or a dict where
    // a number belongs. The map iterates in key order, so the same keys give the same text each
    // time.
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (const auto& [k, v] : keys) xml += "<key>" + k + "</key>" + v;
    return xml + "</dict></plist>";
}

std::string real(double v) {
    std::ostringstream out;
    out << "<real>" << v << "</real>";
    return out.str();
}

// Builds the system straight from a parsed dictionary, with no plist file involved. Callers never
// delete the result; the autorelease pool is drained in TearDown.
ParticleSystem* systemFrom(const std::map<std::string, std::string>& overrides) {
    return ParticleSystem::createWithDictionary(engine::plist::parse(particlePlist(overrides)));
}

// Steps the system directly, without a scene or a renderer. Adding 0.5 rounds to the nearest
// frame: 1.0f / kDt may land just below 60, and plain truncation would then drop a frame.
void run(ParticleSystem* system, float seconds) {
    int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) system->update(kDt);
}

class ParticleTest : public ::testing::Test {
protected:
    // A fixed seed makes random values repeat from run to run, so the narrow tolerances below give
    // the same result each time.
    void SetUp() override { engine::seedRandom(1234); }
    // Drains after each test, so objects left in the pool do not carry over into the next one.
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

}  // namespace

// The expected count is the rate (max / life) times the time for which births are still alive. For
// max 100, life 2 and duration 0.5 the rate is 50, so 25 are alive at 1 s. The last of them is
// born at 0.5 s and dead by 2.5 s, hence 0 at 3 s.
TEST_F(ParticleTest, LivingCountFollowsRateLifeAndDuration) {
    struct Case {
        int max;
        float life, duration, seconds;
        int alive;
        bool active;
    } cases[] = {
        {100, 2.0f, -1, 1.0f, 50, true},     // 50 per second, none dead yet
        {100, 2.0f, -1, 4.0f, 100, true},    // steady state: rate x life = capacity
        {30, 0.5f, -1, 3.0f, 30, true},      // 60 per second living half a second
        {100, 2.0f, 0.5f, 1.0f, 25, false},  // emitted for half a second only
        {100, 2.0f, 0.5f, 3.0f, 0, false},   // and those have died
        {10, 0.0f, -1, 1.0f, 0, true},       // no life: nothing is born
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " life " << c.life << " duration " << c.duration
                                        << " after " << c.seconds << " s");
        ParticleSystem* system =
            systemFrom({{"maxParticles", "<integer>" + std::to_string(c.max) + "</integer>"},
                        {"particleLifespan", real(c.life)},
                        {"duration", real(c.duration)}});
        // With no life the rate must be 0; the condition also keeps the test itself from dividing
        // by zero.
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.life > 0 ? c.max / c.life : 0);
        run(system, c.seconds);
        // The margin of 2 allows for births and deaths that fall on one side or the other of a
        // frame boundary. The capacity check after it has no margin.
        EXPECT_NEAR(system->getParticleCount(), c.alive, 2);
        EXPECT_LE(system->getParticleCount(), c.max);
        // Only a finite duration ends a system. The case without life emits nothing and still
        // counts as active, because its duration is -1.
        EXPECT_EQ(system->isActive(), c.active);
    }
}

// Stopping ends births but lets living particles finish their lives, while a reset removes them at
// once and starts emission again.
TEST_F(ParticleTest, StoppedSystemEmitsNothingNewAndEmpties) {
    ParticleSystem* system = systemFrom({});
    run(system, 1.0f);
    int before = system->getParticleCount();
    ASSERT_GT(before, 0);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // Checking every frame for half a second catches a birth that a later death would hide in a
    // single check at the end.
    for (int i = 0; i < 30; ++i) {
        system->update(kDt);
        EXPECT_LE(system->getParticleCount(), before);
    }
    // With the half second above this makes 2.5 s since the stop, longer than the 2 s life, so
    // even the youngest particle is gone.
    run(system, 2.0f);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(system, 0.5f);
    EXPECT_GT(system->getParticleCount(), 0);
    // This reset comes while particles are alive. The count must be 0 straight away, with no
    // update in between.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleTest, SystemCreatedStoppedDrawsNothingUntilReset) {
    testsupport::Headless headless;
    RecordingRenderer renderer;
    headless.director().setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    ParticleSystem* system = systemFrom({});
    // Stopped before it joins the scene, so entering a running scene must not start emission by
    // itself.
    system->stopSystem();
    scene->addChild(system);
    headless.director().runWithScene(scene);
    headless.advance(1.0f);
    EXPECT_TRUE(renderer.quads.empty());
    system->resetSystem();
    headless.advance(0.5f);
    // Half a second at 50 per second gives 25 particles, each drawn as one quad. None has reached
    // its 2 s life yet.
    EXPECT_NEAR(static_cast<int>(renderer.quads.size()), 25, 1);
    // The renderer is a local declared after headless and is destroyed before it, so the director
    // has to let go of the pointer first.
    headless.director().setRenderer(nullptr);
}

// Free particles stay where they were born in the world, relative ones follow the parent but not
// the system's own moves, and grouped ones follow both.
TEST_F(ParticleTest, PositionTypesDecideWhatParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        const char* name;
        Vec2 shift;  // expected move of a living particle
    } cases[] = {
        {ParticleSystem::PositionType::Free, "free", {0, 0}},
        {ParticleSystem::PositionType::Relative, "relative", {0, 30}},
        {ParticleSystem::PositionType::Grouped, "grouped", {50, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::Headless headless;
        RecordingRenderer renderer;
        headless.director().setRenderer(&renderer);
        engine::Scene* scene = engine::Scene::create();
        engine::Node* parent = engine::Node::create();
        parent->setPosition(100, 100);
        // A scale other than 1 makes local and world distances differ, so a mix-up of the two
        // spaces shows in the numbers.
        parent->setScale(2.0f);
        ParticleSystem* system = systemFrom({{"sourcePositionx", real(10)}, {"sourcePositiony", real(20)}});
        system->setPositionType(c.type);
        parent->addChild(system);
        scene->addChild(parent);
        headless.director().runWithScene(scene);
        headless.advance(0.2f);
        ASSERT_FALSE(renderer.quads.empty());
        // The first quad is compared with the first quad of a later frame, so it must be the same
        // particle. That holds because nothing dies here: the life is 2 s and only about 0.2 s
        // pass.
        Vec2 born = renderer.quads[0].centre();
        EXPECT_NEAR(born.x, 120, 0.01);  // parent (100,100) + 2 x source position (10,20)
        EXPECT_NEAR(born.y, 140, 0.01);
        EXPECT_NEAR(renderer.quads[0].width(), 20, 0.01);  // 10 units at scale 2

        // The two moves use different axes so that each can be told apart in the result: x shows
        // whether particles follow the system, y whether they follow the parent. The 25 local
        // units become 50 through the parent's scale.
        system->setPosition(system->getPosition() + Vec2(25, 0));  // 50 in the world
        parent->setPosition(parent->getPosition() + Vec2(0, 30));
        // One frame is enough to redraw. The particles have no speed, so any change in position
        // comes from the two node moves.
        headless.frame();
        Vec2 now = renderer.quads[0].centre();
        EXPECT_NEAR(now.x - born.x, c.shift.x, 0.01);
        EXPECT_NEAR(now.y - born.y, c.shift.y, 0.01);
        // The position reported by the system must agree with the quad really drawn, in all three
        // position types.
        Vec2 reported = system->particleWorldPosition(0);
        EXPECT_NEAR(reported.x, now.x, 0.01);
        EXPECT_NEAR(reported.y, now.y, 0.01);
        headless.director().setRenderer(nullptr);
    }
}

TEST_F(ParticleTest, GravityAndRadiusModesMoveParticles) {
    // Gravity: one particle falls under (0, -100): in one second about 50 units plus the one frame
    // of speed it had gathered when measuring started (100 / 60).
    ParticleSystem* falling = systemFrom(
        {{"maxParticles", "<integer>1</integer>"}, {"particleLifespan", real(5)}, {"gravityy", real(-100)}});
    // The system has no parent and never moves, so the differences measured below are the
    // particle's own motion.
    falling->setPositionType(ParticleSystem::PositionType::Grouped);
    falling->setEmissionRate(1000);  // the plist rate (1 per 5 s) would wait 5 s for the first
    falling->update(kDt);            // born
    ASSERT_EQ(falling->getParticleCount(), 1);
    Vec2 start = falling->particleWorldPosition(0);
    run(falling, 1.0f);
    // Half of 100 x 1 squared is 50, plus 100 / 60 = 1.7 from the earlier frame, which gives 51.7
    // downwards. The margin covers the difference between stepping by frames and the exact
    // formula.
    EXPECT_NEAR(falling->particleWorldPosition(0).y - start.y, -51.7, 1.5);
    // There is no sideways gravity and no starting speed, so x must stay practically unchanged.
    EXPECT_NEAR(falling->particleWorldPosition(0).x, start.x, 1e-3);

    // Speed along the angle: 90 degrees is straight up.
    ParticleSystem* rising = systemFrom(
        {{"maxParticles", "<integer>1</integer>"}, {"particleLifespan", real(5)}, {"speed", real(60)}});
    rising->setPositionType(ParticleSystem::PositionType::Grouped);
    // As above, the raised rate gives a birth in the first update, and maxParticles 1 keeps it the
    // only particle. Index 0 therefore always means the same one.
    rising->setEmissionRate(1000);
    rising->update(kDt);
    start = rising->particleWorldPosition(0);
    run(rising, 1.0f);
    EXPECT_NEAR(rising->particleWorldPosition(0).y - start.y, 60, 1);

    // Radius: the radius shrinks from maxRadius to minRadius over the life while circling.
    ParticleSystem* circling = systemFrom({{"maxParticles", "<integer>1</integer>"},
                                           {"emitterType", "<integer>1</integer>"},
                                           {"particleLifespan", real(2)},
                                           {"maxRadius", real(100)},
                                           {"minRadius", real(0)},
                                           {"rotatePerSecond", real(180)}});
    circling->setPositionType(ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(circling->getEmitterMode(), ParticleSystem::Mode::Radius);
    circling->setEmissionRate(1000);
    circling->update(kDt);
    run(circling, 1.0f);
    // Without a parent the system's position is already in world space, so it can be compared with
    // particleWorldPosition.
    Vec2 centre = circling->getPosition();
    // The radius goes from 100 to 0 in 2 s, so after 1 s it is 50. Measuring the distance leaves
    // out the angle, which turns by 180 degrees meanwhile. The extra birth frame changes the
    // radius by less than 1.
    EXPECT_NEAR(circling->particleWorldPosition(0).distance(centre), 50, 2);
}

TEST_F(ParticleTest, SizesColoursAndBlendFunctions) {
    testsupport::Headless headless;
    RecordingRenderer renderer;
    headless.director().setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    // The overrides make one particle that goes from red (1, 0, 0) to blue (0, 0, 1) and from size
    // 40 to 0 in one second, so size and colour can be checked at the same moments.
    ParticleSystem* shrinking = systemFrom({{"maxParticles", "<integer>1</integer>"},
                                            {"particleLifespan", real(1)},
                                            {"startParticleSize", real(40)},
                                            {"finishParticleSize", real(0)},
                                            {"startColorGreen", real(0)},
                                            {"startColorBlue", real(0)},
                                            {"finishColorRed", real(0)},
                                            {"finishColorGreen", real(0)},
                                            {"blendFuncDestination", "<integer>1</integer>"}});
    shrinking->setEmissionRate(1000);
    scene->addChild(shrinking);
    headless.director().runWithScene(scene);
    headless.frame();
    ASSERT_EQ(renderer.quads.size(), 1u);
    // The particle may already have aged by a frame, which takes 40 / 60 = 0.7 off its width; the
    // margin of 1.5 covers that.
    EXPECT_NEAR(renderer.quads[0].width(), 40, 1.5);
    EXPECT_GT(renderer.quads[0].v[0].color.r, 240);
    EXPECT_LT(renderer.quads[0].v[0].color.b, 15);
    EXPECT_EQ(renderer.quads[0].blend, engine::BlendMode::Additive);
    headless.advance(0.5f);
    EXPECT_NEAR(renderer.quads[0].width(), 20, 1.5);  // halfway from 40 to 0
    // Red falls from 255 to 0 and blue rises from 0 to 255, so both pass 128 at half life. One
    // frame is worth about 4 steps, which fits in the margin of 6.
    EXPECT_NEAR(renderer.quads[0].v[0].color.r, 128, 6);
    EXPECT_NEAR(renderer.quads[0].v[0].color.b, 128, 6);
    // New colours apply to particles born afterwards.
    shrinking->setStartColor({0, 1, 0, 1});
    shrinking->setEndColor({0, 1, 0, 1});
    // The old particle would otherwise keep the single slot, with its old colours, until its life
    // ran out.
    shrinking->resetSystem();
    headless.frame();
    ASSERT_EQ(renderer.quads.size(), 1u);
    // Start and end colours are equal, so the particle's age has no influence and the comparison
    // can be exact.
    EXPECT_EQ(renderer.quads[0].v[2].color, engine::Color4B(0, 255, 0, 255));
    headless.director().setRenderer(nullptr);

    struct Blend {
        int source, destination;
        engine::BlendMode mode;
    } blends[] = {{770, 1, engine::BlendMode::Additive},
                  {1, 1, engine::BlendMode::Additive},
                  {770, 771, engine::BlendMode::Normal},
                  {1, 771, engine::BlendMode::Normal}};
    // In these four pairs the destination factor alone decides: 1 gives Additive and 771 gives
    // Normal, with either source.
    for (const auto& b : blends) {
        ParticleSystem* system = systemFrom(
            {{"blendFuncSource", "<integer>" + std::to_string(b.source) + "</integer>"},
             {"blendFuncDestination", "<integer>" + std::to_string(b.destination) + "</integer>"}});
        EXPECT_EQ(system->getBlendMode(), b.mode) << b.source << "/" << b.destination;
    }
}

TEST_F(ParticleTest, AutoRemoveOnFinishFreesTheSystem) {
    testsupport::Headless headless;
    engine::Scene* scene = engine::Scene::create();
    headless.director().runWithScene(scene);
    headless.frame();
    // Counted after the scene has run a frame, so that objects made by starting the scene are
    // already in the number.
    const size_t before = engine::Ref::liveCount();
    ParticleSystem* burst = systemFrom({{"duration", real(0.1)}, {"particleLifespan", real(0.3)}});
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    // Emission ended at 0.1 s, but particles live for 0.3 s. The system must stay in the scene
    // until the last of them is gone, at about 0.4 s.
    headless.advance(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    headless.advance(1.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    // Leaving the scene is not enough: the count must return to its old value, which a forgotten
    // reference to the system would prevent. This is checked before TearDown drains the pool.
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(ParticleTest, TexturesComeFromTheFileOrTheEmbeddedData) {
    std::string dir = testsupport::testScratchDir("particles");
    // The picture goes into a subfolder so that the lookup beside the plist can be told from a
    // lookup in the search path itself.
    std::filesystem::create_directories(dir + "/fx");
    // A 3 x 2 orange picture, as PNG bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 128, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (dir + "/fx/spark.png").c_str()), 0);
    SDL_FreeSurface(surface);
    std::ifstream in(dir + "/fx/spark.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // gzip it (window bits 15 + 16 write a gzip header), then base64.
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the initialised stream. It gives an upper limit for the compressed size,
    // so a single deflate call with Z_FINISH can complete the stream.
    std::vector<uint8_t> packed(deflateBound(&z, png.size()));
    z.next_in = reinterpret_cast<Bytef*>(png.data());
    z.avail_in = static_cast<uInt>(png.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from the upper limit down to the bytes really written; otherwise unused
    // bytes would be encoded after the gzip stream.
    packed.resize(z.total_out);
    deflateEnd(&z);
    std::string embedded = engine::base64Encode(packed.data(), packed.size());

    auto& files = engine::FileUtils::instance();
    // FileUtils is shared by the whole process, so the old search paths are kept and put back at
    // the end. Clearing the missing list makes the checks below see only names from this test.
    auto saved = files.searchPaths();
    files.setSearchPaths({dir});
    files.resetMissing();
    auto& cache = engine::TextureCache::getInstance();

    // Embedded data when the named file does not exist.
    {
        engine::LogCapture log;
        ParticleSystem* system = systemFrom({{"textureFileName", "<string>not-shipped.png</string>"},
                                             {"textureImageData", "<string>" + embedded + "</string>"}});
        ASSERT_NE(system->getTexture(), nullptr);
        // Damaged data also yields a texture that is not null, so only this check shows that the
        // embedded picture was really used.
        EXPECT_FALSE(cache.isPlaceholder(system->getTexture()));
        EXPECT_EQ(system->getTexture()->pixelsWide(), 3);
        EXPECT_EQ(system->getTexture()->pixelsHigh(), 2);
        const auto* pixel = static_cast<const uint8_t*>(system->getTexture()->surface()->pixels);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 128);
        EXPECT_EQ(pixel[2], 0);
        // A name that is not found does not count as missing when embedded data takes its place,
        // and nothing is logged for it.
        EXPECT_TRUE(files.missingFiles().empty());
        EXPECT_FALSE(log.contains("particles:"));
    }
    // The file next to the plist wins.
    {
        // The temporary stream is closed at the end of this statement, so the plist is complete on
        // disk before create() reads it.
        std::ofstream(dir + "/fx/burst.plist")
            << particlePlist({{"textureFileName", "<string>spark.png</string>"}});
        ParticleSystem* system = ParticleSystem::create("fx/burst.plist");
        ASSERT_NE(system->getTexture(), nullptr);
        // The plist names only spark.png. The cache key fx/spark.png shows that the name was
        // resolved against the plist's own folder.
        EXPECT_EQ(system->getTexture(), cache.textureForKey("fx/spark.png"));
        EXPECT_TRUE(system->isActive());
    }
    // Damaged data: one log line and the placeholder.
    {
        engine::LogCapture log;
        ParticleSystem* system =
            systemFrom({{"textureFileName", "<string>gone.png</string>"},
                        {"textureImageData", "<string>" + embedded.substr(0, 40) + "</string>"}});
        EXPECT_TRUE(cache.isPlaceholder(system->getTexture()));
        EXPECT_EQ(log.count("particles:"), 1);
        // Here nothing could replace the file, so its name is recorded. The list holds just this
        // one, so not-shipped.png from the first block was never added.
        EXPECT_EQ(files.missingFiles(), std::vector<std::string>{"gone.png"});
    }
    files.setSearchPaths(saved);
}

// Without a usable dictionary the system is inactive. With a dictionary that has wrong values it
// still runs, and in each case one log line tells of the problem.
TEST_F(ParticleTest, WronglyTypedOrMissingPlistGivesASafeSystem) {
    struct Case {
        const char* what;
        std::string xml;
        bool active;
    } cases[] = {
        {"root is an array", "<plist><array><integer>1</integer></array></plist>", false},
        {"not xml", "<<<", false},
        {"count is a word", particlePlist({{"maxParticles", "<string>lots</string>"}}), true},
        {"life is a dict", particlePlist({{"particleLifespan", "<dict/>"}}), true},
        {"nan and infinity", particlePlist({{"speed", "<real>nan</real>"}, {"gravityx", "<real>inf</real>"}}),
         true},
        {"absurd count", particlePlist({{"maxParticles", "<integer>4000000000</integer>"}}), true},
        {"unknown emitter type", particlePlist({{"emitterType", "<integer>7</integer>"}}), true},
        {"colour as text", particlePlist({{"startColorRed", "<string>red</string>"}}), true},
    };
    std::string dir = testsupport::testScratchDir("particles-bad");
    auto& files = engine::FileUtils::instance();
    auto saved = files.searchPaths();
    files.setSearchPaths({dir});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, and the temporary stream closes it before create()
        // opens it.
        std::ofstream(dir + "/bad.plist", std::ios::trunc) << c.xml;
        engine::LogCapture log;
        ParticleSystem* system = ParticleSystem::create("bad.plist");
        ASSERT_NE(system, nullptr);
        // One line per plist, not per bad value: the nan and infinity case has two bad keys and
        // still logs once. On failure the last log line is shown.
        EXPECT_EQ(log.count("particles:"), 1) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_EQ(system->isActive(), c.active);
        RecordingRenderer renderer;
        run(system, 2.0f);
        // Draws straight into the recorder, with no scene or director. The list starts empty for
        // each case because the renderer is made anew in the loop.
        system->draw(renderer, engine::AffineTransform::identity());
        EXPECT_LE(system->getParticleCount(), ParticleSystem::kMaxParticles);
        // A nan speed or infinite gravity that got into the simulation would show up in the
        // corners here after 2 s of updates.
        for (const auto& q : renderer.quads)
            for (const auto& v : q.v) EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
    }
    engine::LogCapture log;
    // A file that does not exist gives an inactive system rather than null, and the log names the
    // file.
    ParticleSystem* missing = ParticleSystem::create("nowhere.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isActive());
    EXPECT_TRUE(log.contains("nowhere.plist"));
    files.setSearchPaths(saved);
}

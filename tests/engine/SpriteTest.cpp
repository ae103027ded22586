// Sprites drawn through the director: batching, texture rectangles, mirroring, tint, frame animation.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRender.h"

using namespace engine;
using testsupport::HeadlessRender;

namespace {

// A 64 x 32 texture: red on the left half, green on the right. (The software rasteriser samples a
// texture across w - 1 texels, so edges are checked away from the texel boundaries.)
Texture2D* twoColours() {
    // Starts all red; the loop then repaints columns 32 to 63. The caller has to hold the result
    // in a RefPtr to keep it.
    Texture2D* t = Texture2D::createSolid(64, 32, 255, 0, 0);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) {
            // Rows are found by pitch, as a surface may pad them beyond width x 4 bytes. Only the
            // red and green bytes change, so blue and alpha stay as createSolid() wrote them.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 0;
            p[1] = 255;
        }
    return t;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        // The director is one object shared by all tests in the process, so whatever an earlier
        // test left in it is cleared first.
        d->purge();
        // The design size equals the render size below, so one design unit is one pixel and tests
        // can use the same numbers for both.
        d->getView()->setDesignResolutionSize(100, 100, ResolutionPolicy::ExactFit);
        headless_ = std::make_unique<HeadlessRender>(100, 100);
        scene_ = Scene::create();
        d->runWithScene(scene_);
    }
    void TearDown() override {
        headless_.reset();
        Director* d = Director::getInstance();
        d->purge();
        // The view outlives this test, so its sizes are put back to 1024 x 768 for whichever test
        // runs next.
        d->getView()->setFrameSize(Size(1024, 768));
        d->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        TextureCache::getInstance().purge();
        // Drained last, after the director and the texture cache have been purged.
        AutoreleasePool::instance().drain();
    }
    // Runs one loop with a chosen time step instead of a clock, so timing tests give the same
    // result on each run.
    void frame(float dt = 1.0f / 60) { Director::getInstance()->mainLoop(dt); }
    // Counts the latest frame only, so it has to be read after frame() and before the next one.
    int calls() { return headless_->renderer().drawCallsThisFrame(); }
    Color4B at(float x, float y) { return headless_->pixelAt(Vec2(x, y)); }

    std::unique_ptr<HeadlessRender> headless_;
    // A plain pointer that does not keep the scene alive; it is usable because the director is
    // running the scene until TearDown().
    Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(SpriteTest, AThousandSpritesOfOneTextureDrawInOneCall) {
    RefPtr<Texture2D> a = Texture2D::createSolid(4, 4, 255, 0, 0);
    RefPtr<Texture2D> b = Texture2D::createSolid(4, 4, 0, 0, 255);
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createWithTexture(a.get());
        // Integer division puts ten sprites on each row, and all positions fall within 0..99. Each
        // sprite also has its own rotation, so one call must serve many different transforms.
        s->setPosition(float(i % 100), float(i / 10));
        s->setRotation(float(i));
        scene_->addChild(s);
    }
    frame();
    EXPECT_EQ(calls(), 1);

    // Alternating textures: one call per run of equal textures.
    scene_->removeAllChildren();
    // Reads as aa, b, aaa, bbb, a: five runs, hence five calls. Sorting by texture would give two
    // but would change which sprite covers which.
    const char* runs = "aabaaabbba";
    for (const char* k = runs; *k; ++k)
        scene_->addChild(Sprite::createWithTexture(*k == 'a' ? a.get() : b.get()));
    frame();
    EXPECT_EQ(calls(), 5);
}

TEST_F(SpriteTest, AnchorTextureRectFlipTintAndOpacity) {
    RefPtr<Texture2D> t = twoColours();
    Sprite* s = Sprite::createWithTexture(t.get());
    s->setPosition(50, 50);
    scene_->addChild(s);
    // The anchor is the middle, so the 64 x 32 box starts at 50 - 32 = 18 and 50 - 16 = 34. It
    // ends at y 66, which is why (50, 70) shows the background.
    EXPECT_EQ(s->boundingBox(), Rect(18, 34, 64, 32));
    frame();
    EXPECT_EQ(at(25, 50), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(75, 50), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(50, 70), Color4B(0, 0, 0, 255));

    s->setFlipX(true);
    frame();
    EXPECT_EQ(at(25, 50), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(75, 50), Color4B(255, 0, 0, 255));
    EXPECT_EQ(s->boundingBox(), Rect(18, 34, 64, 32));  // the box does not move

    s->setFlipX(false);
    // The content size follows the rectangle, so the sprite now covers 34..66 and x = 25 falls on
    // the background.
    s->setTextureRect(Rect(32, 0, 32, 32));  // only the green half
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
    frame();
    EXPECT_EQ(at(50, 50), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(25, 50), Color4B(0, 0, 0, 255));

    // The tint multiplies the texture, so on white the tint colour itself can be read back.
    RefPtr<Texture2D> white = Texture2D::createSolid(4, 4, 255, 255, 255);
    s->setTexture(white.get());
    s->setColor(Color3B{255, 128, 0});
    frame();
    EXPECT_EQ(at(50, 50), Color4B(255, 128, 0, 255));
    s->setOpacity(0);
    frame();
    EXPECT_EQ(at(50, 50), Color4B(0, 0, 0, 255));
}

TEST_F(SpriteTest, TurnedAndMirroredSpritesShowTheirPictureTheRightWayRound) {
    // A 40 x 40 picture in four colours, one per quarter, so that every turn and mirror differs.
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
    RefPtr<Texture2D> t = Texture2D::createSolid(40, 40, 0, 0, 0);
    SDL_Surface* surface = t->surface();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Row 0 is the top of the picture, so red is the upper left quarter, matching its
            // offset of (-10, 10) with y up.
            const Color4B c = y < 20 ? (x < 20 ? red : green) : (x < 20 ? blue : white);
            uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    struct Case {
        float degrees;  // clockwise
        bool flipX, flipY;
    } cases[] = {{0, false, false},   {30, false, false},  {90, false, false},
                 {-90, false, false}, {180, false, false}, {270, false, false},
                 {0, true, false},    {90, true, false},   {-90, false, true}};
    // Each quarter's centre in the unturned picture, design units from its middle (y up).
    const struct {
        // Each centre is 10 units from the nearest colour edge, and it turns with the picture, so
        // a sample stays clear of the edges at any angle.
        Vec2 offset;
        Color4B colour;
    } quarters[] = {
        {Vec2(-10, 10), red}, {Vec2(10, 10), green}, {Vec2(-10, -10), blue}, {Vec2(10, -10), white}};
    Sprite* s = Sprite::createWithTexture(t.get());
    s->setPosition(50, 50);
    scene_->addChild(s);
    for (const Case& c : cases) {
        // The same sprite is used for all cases, so the turn and both mirrors are set each time,
        // or a value from the case before would carry over.
        s->setRotation(c.degrees);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        frame();
        const float a = c.degrees * float(M_PI) / 180, ca = std::cos(a), sa = std::sin(a);
        for (const auto& q : quarters) {
            // The mirror comes before the turn, and swapping them would give other places. With
            // flipX at 90 degrees, red's (-10, 10) becomes (10, 10) and then turns clockwise to
            // (10, -10), so it shows at (60, 40).
            Vec2 o(c.flipX ? -q.offset.x : q.offset.x, c.flipY ? -q.offset.y : q.offset.y);
            Vec2 shown = Vec2(50, 50) + Vec2(o.x * ca + o.y * sa, -o.x * sa + o.y * ca);
            EXPECT_EQ(at(shown.x, shown.y), q.colour)
                << c.degrees << " degrees" << (c.flipX ? ", mirrored in x" : "")
                << (c.flipY ? ", mirrored in y" : "") << ": quarter at " << q.offset.x << "," << q.offset.y;
        }
    }
}

TEST_F(SpriteTest, MissingPictureShowsTheMagentaPlaceholder) {
    Sprite* s = Sprite::create("no-such-picture.png");
    // A missing file does not make create() fail: the sprite exists and can be placed and drawn
    // like another.
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(TextureCache::getInstance().isPlaceholder(s->getTexture()));
    s->setPosition(50, 50);
    scene_->addChild(s);
    frame();
    EXPECT_EQ(at(50, 50), Color4B(255, 0, 255, 255));
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelayAndRepeats) {
    RefPtr<Texture2D> first = Texture2D::createSolid(1, 1, 9, 9, 9);
    RefPtr<Animation> animation = Animation::create();
    // Keeps the frame textures alive for the whole test, since they are compared by address and
    // not by colour.
    std::vector<RefPtr<Texture2D>> frames;
    for (int i = 0; i < 3; ++i) {
        frames.emplace_back(Texture2D::createSolid(1, 1, uint8_t(i), 0, 0));
        animation->addFrame(frames.back().get());
    }
    animation->setDelayPerUnit(0.2f);
    // Three frames of one unit each at 0.2 s a unit.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);

    Sprite* s = Sprite::createWithTexture(first.get());
    scene_->addChild(s);
    s->runAction(RepeatForever::create(Animate::create(animation.get())));
    // Sampled at 0.05, 0.15, ... 0.75 s: frames 0,0,1,1,2,2 then again from 0.
    std::vector<Texture2D*> seen;
    for (int i = 0; i < 8; ++i) {
        // The short first step puts the samples in between the frame changes at multiples of 0.2
        // s, where rounding could pick either neighbour.
        frame(i == 0 ? 0.05f : 0.1f);
        seen.push_back(s->getTexture());
    }
    std::vector<Texture2D*> expected = {frames[0].get(), frames[0].get(), frames[1].get(), frames[1].get(),
                                        frames[2].get(), frames[2].get(), frames[0].get(), frames[0].get()};
    EXPECT_EQ(seen, expected);

    // One play with restore puts the sprite's own picture back at the end.
    s->stopAllActions();
    // Needed because stopping the action does not bring the old picture back, and the picture
    // shown when the next play starts is the one it restores.
    s->setTexture(first.get());
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation.get()));
    // Seven steps make 0.7 s, just past the 0.6 s play, so the restore has happened.
    for (int i = 0; i < 7; ++i) frame(0.1f);
    EXPECT_EQ(s->getTexture(), first.get());

    // A loop count as large as it gets still starts on the first frame.
    animation->setLoops(UINT_MAX);
    // At 0.6 s a play the whole run lasts about 2.6 billion seconds, so 0.1 s is a fraction of
    // roughly 4e-11 of it. The sprite still shows its own picture before this, so seeing frame 0
    // proves that the play began.
    s->runAction(Animate::create(animation.get()));
    frame(0.1f);
    EXPECT_EQ(s->getTexture(), frames[0].get());
}

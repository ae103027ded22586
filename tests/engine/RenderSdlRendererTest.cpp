// The SDL renderer: batching into draw calls, blending, the view mapping, primitives, screenshots.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/HeadlessRender.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::HeadlessRender;

namespace {

// A quad over the design rectangle r with the whole texture and one colour.
void quad(Renderer& r, Texture2D* t, Rect rect, Color4B c = Color4B(255, 255, 255, 255),
          BlendMode blend = BlendMode::Normal) {
    // Corners run bottom left, bottom right, top right, top left. Design y grows upwards while
    // picture rows run downwards, so the lower corners take texture v 1 and the upper ones v 0,
    // which keeps the picture upright.
    Vertex v[4] = {{Vec2(rect.getMinX(), rect.getMinY()), c, Vec2(0, 1)},
                   {Vec2(rect.getMaxX(), rect.getMinY()), c, Vec2(1, 1)},
                   {Vec2(rect.getMaxX(), rect.getMaxY()), c, Vec2(1, 0)},
                   {Vec2(rect.getMinX(), rect.getMaxY()), c, Vec2(0, 0)}};
    r.drawQuad(t, blend, v);
}

// Fixture for tests that share the Director's one view. With the 100 x 100 design size set here
// and a 100 x 100 headless frame, a design unit is exactly one pixel, and design y 0 is the bottom
// edge of the frame.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->purge();
        view()->setDesignResolutionSize(100, 100, ResolutionPolicy::ExactFit);
    }
    void TearDown() override {
        // The view outlives the test, so the frame and design sizes that a test changed are put
        // back for whatever runs next in the same process.
        view()->setFrameSize(Size(1024, 768));
        view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        AutoreleasePool::instance().drain();
    }
    static View* view() { return Director::getInstance()->getView(); }
};

}  // namespace

// Each case is drawn as one frame and checked in two ways: the number of draw calls, and the
// colours left on screen. The second check catches a batcher that saves calls by changing what
// ends up on top.
TEST_F(RendererTest, QuadsOfOneTextureAndBlendShareACallUnlessSomethingDrawnBetweenOverlaps) {
    HeadlessRender headless(100, 100);
    SdlRenderer& r = headless.renderer();
    RefPtr<Texture2D> a = Texture2D::createSolid(2, 2, 255, 0, 0);
    RefPtr<Texture2D> b = Texture2D::createSolid(2, 2, 0, 255, 0);
    auto same = [](const std::string& kinds) {  // every quad on the same square
        std::string quads;
        for (char k : kinds) quads += std::string{k, '1'};
        return quads;
    };
    // A quad may join an earlier batch if nothing drawn since overlaps it. In a0b2a4b4a2, a4 joins
    // a0 and b4 joins b2, but a2 lies over b2 and needs a third call. A whole batch may also move
    // later: in a0b0n2b2a4b4 the batch of b0 passes n2, which it does not touch, so b2 can join it
    // above n2. In bnb the first b lies under n and has to stay there.
    struct Case {
        const char* what;
        // Pairs: a kind (a, b: textures; A: a added; n: no texture; h, H: b wholly transparent, blended
        // and added) and a column 0-9 of 10 x 10 squares.
        std::string quads;
        int calls;
    } cases[] = {
        {"one texture, 1000 quads", same(std::string(1000, 'a')), 1},
        {"alternating textures", same("abababab"), 8},
        {"runs", same("aaabbbbaa"), 3},
        {"blend change splits a run", same("aaAAaa"), 3},
        {"untextured quads batch too", same("nnnann"), 3},
        {"nothing drawn", "", 0},
        {"a label on each of a row of buttons", "a0b0a2b2a4b4a6b6", 2},
        {"only the last overlaps", "a0b2a4b4a2", 3},
        {"untextured in between", "a0n2a4n6", 2},
        {"joins across several batches", "a0b2n4a6b8", 3},
        {"wholly transparent quads draw nothing", same("ahaHa") + "h5", 1},
        {"a label on each of a row of characters, one of another texture", "a0b0n2b2a4b4", 3},
        {"a batch does not move past what it overlaps", same("bnb"), 3},
    };
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), white(255, 255, 255, 255);
    for (const Case& c : cases) {
        r.beginFrame(Color4B(0, 0, 0, 255));
        // A model of the picture in painter's order: for each column, the colour of the last
        // visible quad, or the black of the clear if none came.
        Color4B top[10];
        std::fill(std::begin(top), std::end(top), Color4B(0, 0, 0, 255));
        // Steps over pairs. Writing the bound as i + 1 keeps the empty case out of the loop
        // without the unsigned wrap that size() - 1 would give.
        for (size_t i = 0; i + 1 < c.quads.size(); i += 2) {
            const char k = c.quads[i];
            const int column = c.quads[i + 1] - '0';
            const bool hidden = k == 'h' || k == 'H';
            // The hidden kinds use texture b on purpose: if a transparent quad were batched like
            // the others, it would split the run of a quads and raise the call count.
            Texture2D* t = k == 'n' ? nullptr : k == 'b' || hidden ? b.get() : a.get();
            quad(r, t, Rect(float(column * 10), 40, 10, 10), hidden ? Color4B(255, 255, 255, 0) : white,
                 k == 'A' || k == 'H' ? BlendMode::Additive : BlendMode::Normal);
            // A wholly transparent quad changes no pixel, in either blend mode, so the model keeps
            // the colour below it.
            if (!hidden) top[column] = k == 'n' ? white : k == 'b' ? green : red;
        }
        r.endFrame();
        EXPECT_EQ(r.drawCallsThisFrame(), c.calls) << c.what;
        // Starts at 1 to visit the column digits. Cases with an added quad are judged by their
        // call count alone, because the model replaces colours and does not add them.
        for (size_t i = 1; i < c.quads.size() && c.quads.find('A') == std::string::npos; i += 2) {
            const int column = c.quads[i] - '0';
            // Samples the middle of a square: design y 40 to 50 is window rows 50 to 60 counted
            // from the top, and column 4, for example, is read at x 45.
            EXPECT_EQ(headless.pixel(column * 10 + 5, 55), top[column]) << c.what << ", column " << column;
        }
    }
}

// Draws one effect in each quarter of the frame, then compares the saved PNG with the expected
// colours, so drawing, reading back and writing the file are tested together.
TEST_F(RendererTest, ScreenshotOfAKnownSceneHasTheExpectedColours) {
    // Textures made before any renderer exists are uploaded when first drawn.
    RefPtr<Texture2D> blue = Texture2D::createSolid(4, 4, 0, 0, 255);
    // White texels times the vertex colour give the vertex colour itself, so the tinted quarters
    // show whether the tint reaches the texture.
    RefPtr<Texture2D> white = Texture2D::createSolid(4, 4, 255, 255, 255);
    HeadlessRender headless(100, 100);
    SdlRenderer& r = headless.renderer();
    r.beginFrame(Color4B(40, 40, 40, 255));
    quad(r, blue.get(), Rect(0, 0, 50, 50));                               // bottom left
    quad(r, white.get(), Rect(50, 0, 50, 50), Color4B(255, 128, 0, 255));  // tinted, bottom right
    quad(r, nullptr, Rect(0, 50, 50, 50), Color4B(255, 0, 0, 255));        // untextured, top left
    quad(r, nullptr, Rect(0, 50, 50, 50), Color4B(0, 0, 255, 128));        // half over it
    quad(r, nullptr, Rect(50, 50, 50, 50), Color4B(255, 0, 0, 255));       // top right:
    quad(r, white.get(), Rect(50, 50, 50, 50), Color4B(0, 255, 0, 255), BlendMode::Additive);  // + green
    r.endFrame();

    std::string path = testsupport::scratchDir("render-screenshot") + "/frame.png";
    ASSERT_TRUE(r.screenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // RGBA32 means the bytes r, g, b, a in memory order on any machine, whatever format the PNG
    // was loaded in, and the byte indexing below depends on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond w * 4.
        uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(rgba->w, 100);
    // Image rows count from the top, so the bottom left quarter of the design is found at row 75
    // and not at row 25.
    EXPECT_EQ(at(25, 75), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(75, 75), Color4B(255, 128, 0, 255));
    Color4B mixed = at(25, 25);
    // Blue with alpha 128 over red keeps 255 * (1 - 128 / 255) = 127 of the red and adds 128 of
    // blue. The tolerance of 2 allows for rounding in the blend.
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(at(75, 25), Color4B(255, 255, 0, 255));
    SDL_FreeSurface(rgba);
    // The frame must still be readable after the screenshot, with the same colour that went into
    // the file.
    EXPECT_EQ(headless.pixel(75, 25), Color4B(255, 255, 0, 255));
}

// Uses a window twice as wide as the design area, so that the two policies differ: one leaves bars
// at the sides, the other stretches.
TEST_F(RendererTest, ShowAllLetterboxPutsTheDesignOriginWhereTheViewSays) {
    HeadlessRender headless(200, 100);
    view()->setDesignResolutionSize(100, 100, ResolutionPolicy::ShowAll);
    Vec2 origin = view()->convertToWindow(Vec2(0, 0));
    // The scale is the smaller of 200 / 100 and 100 / 100, so the area is 100 pixels wide with a
    // bar of 50 on each side. Window y runs downwards, which puts the design's bottom edge at 100
    // and its lowest pixel row at 99.
    ASSERT_EQ(origin, Vec2(50, 100));
    SdlRenderer& r = headless.renderer();
    r.beginFrame(Color4B(0, 0, 255, 255));
    quad(r, nullptr, Rect(0, 0, 1, 1), Color4B(255, 255, 255, 255));
    // Unclipped, this quad would cover window x 20 to 40 and rows 40 to 60, inside the left bar.
    // The check at (30, 50) looks there.
    quad(r, nullptr, Rect(-30, 40, 20, 20), Color4B(255, 0, 0, 255));  // outside the design area: clipped
    r.endFrame();
    EXPECT_EQ(headless.pixel(50, 99), Color4B(255, 255, 255, 255));
    // One pixel right of and above the unit square the blue clear colour shows, so the square is
    // no larger than one pixel.
    EXPECT_EQ(headless.pixel(51, 98), Color4B(0, 0, 255, 255));
    EXPECT_EQ(headless.pixel(49, 99), Color4B(0, 0, 0, 255));  // the bar stays black
    EXPECT_EQ(headless.pixel(30, 50), Color4B(0, 0, 0, 255));
    // Exact fit stretches instead: the same square covers two pixels across.
    view()->setDesignResolutionSize(100, 100, ResolutionPolicy::ExactFit);
    r.beginFrame(Color4B(0, 0, 255, 255));
    quad(r, nullptr, Rect(0, 0, 1, 1), Color4B(255, 255, 255, 255));
    r.endFrame();
    // The width is scaled by 200 / 100 = 2 and the height by 1: the unit square fills pixels 0 and
    // 1 of the bottom row, and pixel 2 is background again.
    EXPECT_EQ(headless.pixel(0, 99), Color4B(255, 255, 255, 255));
    EXPECT_EQ(headless.pixel(1, 99), Color4B(255, 255, 255, 255));
    EXPECT_EQ(headless.pixel(2, 99), Color4B(0, 0, 255, 255));
}

// The colours travel with the vertices, so a line, a filled polygon, an outline and a point in
// four colours can share one batch as long as they have no texture and the same blending.
TEST_F(RendererTest, PrimitivesDrawInOneColourAndBatchTogether) {
    HeadlessRender headless(100, 100);
    SdlRenderer& r = headless.renderer();
    r.beginFrame(Color4B(0, 0, 0, 255));
    // With a width of 2 the line covers design y 89 to 91. The check at y 95 would catch one drawn
    // much too thick.
    r.drawLine(Vec2(10, 90), Vec2(90, 90), Color4F(1, 0, 0, 1), 2);
    Vec2 square[4] = {Vec2(10, 10), Vec2(40, 10), Vec2(40, 40), Vec2(10, 40)};
    r.drawSolidPoly(square, 4, Color4F(0, 1, 0, 1));
    // The true passed to drawPoly closes the loop with an edge from (90, 40) back to (60, 10). On
    // that edge x is y + 50, hence x 75 at y 25.
    Vec2 loop[3] = {Vec2(60, 10), Vec2(90, 10), Vec2(90, 40)};
    r.drawPoly(loop, 3, true, Color4F(0, 0, 1, 1), 2);
    r.drawPoint(Vec2(70, 70), 6, Color4F(1, 1, 1, 1));
    r.endFrame();
    EXPECT_EQ(r.drawCallsThisFrame(), 1);
    // pixelAt takes a design point with y upwards, unlike pixel, which takes a window column and a
    // row counted from the top.
    EXPECT_EQ(headless.pixelAt(Vec2(50, 90)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(headless.pixelAt(Vec2(50, 95)), Color4B(0, 0, 0, 255));
    EXPECT_EQ(headless.pixelAt(Vec2(25, 25)), Color4B(0, 255, 0, 255));
    EXPECT_EQ(headless.pixelAt(Vec2(75, 10)), Color4B(0, 0, 255, 255));  // bottom edge
    // The closing diagonal crosses the row at design y 25 near x 75 (the software rasteriser
    // places thin slanted quads a pixel or two off).
    bool diagonal = false;
    // Accepts the edge anywhere from x 68 to 82, on either side of the exact crossing, so the test
    // does not hang on how one rasteriser rounds.
    for (float x = 68; x <= 82; ++x) diagonal |= headless.pixelAt(Vec2(x, 25.5f)) == Color4B(0, 0, 255, 255);
    EXPECT_TRUE(diagonal);
    EXPECT_EQ(headless.pixelAt(Vec2(85, 20)), Color4B(0, 0, 0, 255));  // a loop is not filled
    EXPECT_EQ(headless.pixelAt(Vec2(70.5f, 70.5f)), Color4B(255, 255, 255, 255));
}

// The texture is held outside the loop while each round builds and destroys its own renderer. SDL
// textures die with the renderer that made them, so the second round passes only if the picture is
// uploaded again from pixels the texture still has.
TEST_F(RendererTest, TexturesSurviveTheirRendererAndUploadToTheNextOne) {
    RefPtr<Texture2D> red = Texture2D::createSolid(4, 4, 255, 0, 0);
    for (int round = 0; round < 2; ++round) {
        HeadlessRender headless(100, 100);
        SdlRenderer& r = headless.renderer();
        r.beginFrame(Color4B(0, 0, 0, 255));
        quad(r, red.get(), Rect(0, 0, 100, 100));
        r.endFrame();
        EXPECT_EQ(headless.pixel(50, 50), Color4B(255, 0, 0, 255)) << "round " << round;
    }
}

// The first round covers a change announced with updatePixels while a renderer already has its
// copy. The second makes no further change and shows that a new renderer starts from the altered
// pixels, not from the original red.
TEST_F(RendererTest, PixelsChangedAfterTheUploadShowAtTheNextDrawAndInTheNextRenderer) {
    RefPtr<Texture2D> picture = Texture2D::createSolid(4, 4, 255, 0, 0);
    auto paintRightHalfBlue = [&] {
        SDL_Surface* s = picture->surface();
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x) {
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // Red goes to 0 and blue to 255; green is 0 already and alpha stays 255, so the
                // texel remains opaque.
                p[0] = 0, p[2] = 255;
            }
    };
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    for (int round = 0; round < 2; ++round) {
        HeadlessRender headless(100, 100);
        SdlRenderer& r = headless.renderer();
        auto draw = [&] {
            r.beginFrame(Color4B(0, 0, 0, 255));
            quad(r, picture.get(), Rect(0, 0, 100, 100));
            r.endFrame();
        };
        draw();
        if (round == 0) {
            // This first draw has to come before the painting: without it the texture would not
            // have been uploaded yet and the later update would have no old copy to replace.
            EXPECT_EQ(headless.pixel(80, 50), red);
            paintRightHalfBlue();
            // The rectangle spans x 2 to 11 and y -3 to 6. Cut to the 4 x 4 picture it leaves
            // columns 2 and 3 of all four rows, exactly the texels that were painted.
            picture->updatePixels(Rect(2, -3, 9, 9));   // reaching past the picture: clipped to it
            picture->updatePixels(Rect(50, 50, 2, 2));  // wholly outside: nothing
            draw();
        }
        EXPECT_EQ(headless.pixel(10, 50), red) << "round " << round;
        // Each texel is 25 pixels wide here, so x 80 falls in texel column 3, which was repainted,
        // and x 10 in column 0, which was not.
        EXPECT_EQ(headless.pixel(80, 50), blue) << "round " << round;
    }
}

TEST_F(RendererTest, WindowRendererKeepsFramesForScreenshotsOnlyWhenAsked) {
    // A machine without a usable video driver skips the test instead of failing it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // No HeadlessRender is used here, so the view is told the window's size by hand to keep one
    // design unit to a pixel.
    view()->setFrameSize(Size(100, 100));
    {
        // The renderer lives in an inner block so that it is destroyed before the window it draws
        // to.
        SdlRenderer r(window);
        ASSERT_TRUE(r.isValid());
        EXPECT_EQ(r.pixelWidth(), 100);
        r.beginFrame(Color4B(0, 0, 0, 255));
        r.endFrame();
        // Nothing kept yet: a screenshot says so instead of writing garbage.
        std::string path = testsupport::scratchDir("render-window") + "/frame.png";
        EXPECT_FALSE(r.screenshot(path));
        // The setting comes before beginFrame, so the next frame is drawn from its start with
        // keeping switched on. Only that frame is read back and saved.
        r.setKeepLastFrame(true);
        r.beginFrame(Color4B(0, 0, 0, 255));
        quad(r, nullptr, Rect(0, 0, 50, 100), Color4B(0, 255, 0, 255));
        r.endFrame();
        EXPECT_EQ(r.readPixel(25, 50), Color4B(0, 255, 0, 255));
        EXPECT_EQ(r.readPixel(75, 50), Color4B(0, 0, 0, 255));
        EXPECT_TRUE(r.screenshot(path));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// A w x h picture whose red and green say the texel column and row (0 at one edge, 255 at the other).
Texture2D* gradientTexture(int w, int h) {
    // Both sides must be at least 2 texels, as the ramps below divide by w - 1 and h - 1.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = uint8_t(x * 255 / (w - 1));
            row[x * 4 + 1] = uint8_t(y * 255 / (h - 1));
            // A constant blue of 128 tells a pixel of the picture from the black frame behind it,
            // even where red and green are both 0.
            row[x * 4 + 2] = 128;
            row[x * 4 + 3] = 255;
        }
    }
    return Texture2D::createWithSurface(s);
}

}  // namespace

// The colours of the gradient name the texel they came from, so each sampled pixel can be compared
// with the place in the picture that its position calls for. Quads cut or clipped at the window
// with wrongly adjusted texture coordinates show up as a shifted colour.
TEST_F(RendererTest, LargePicturesReachingPastTheWindowShowTheRightTexels) {
    HeadlessRender headless(1024, 768);
    view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    SdlRenderer& r = headless.renderer();
    RefPtr<Texture2D> picture = gradientTexture(1024, 1536);
    // The turned case keeps the picture's size at an angle of 30 degrees: its sides are about 1024
    // and 1536 long and meet at a right angle.
    struct Case {
        const char* what;
        Vec2 bottomLeft, right, up;  // a parallelogram: bottom-left corner and its two sides
    } cases[] = {
        {"tall background, top half above the window", Vec2(0, 0), Vec2(1024, 0), Vec2(0, 1536)},
        {"pushed left and down", Vec2(-400, -900), Vec2(1024, 0), Vec2(0, 1536)},
        {"scaled up three times", Vec2(-1000, -1500), Vec2(3072, 0), Vec2(0, 4608)},
        {"turned", Vec2(300, -700), Vec2(887, 512), Vec2(-768, 1330)},
        {"corners thousands of pixels out", Vec2(-30000, -30000), Vec2(61000, 0), Vec2(0, 61000)},
    };
    for (const auto& c : cases) {
        Vec2 bl = c.bottomLeft, br = bl + c.right, tr = br + c.up, tl = bl + c.up;
        Color4B white(255, 255, 255, 255);
        Vertex v[4] = {{bl, white, Vec2(0, 1)},
                       {br, white, Vec2(1, 1)},
                       {tr, white, Vec2(1, 0)},
                       {tl, white, Vec2(0, 0)}};
        r.beginFrame(Color4B(0, 0, 0, 255));
        // Drawn twice to show that two such quads with one texture still go out in a single call.
        // The picture is opaque, so the second copy leaves the colours as they were.
        r.drawQuad(picture.get(), BlendMode::Normal, v);
        r.drawQuad(picture.get(), BlendMode::Normal, v);
        r.endFrame();
        EXPECT_EQ(r.drawCallsThisFrame(), 1) << c.what;
        int wrong = 0, checked = 0;
        // The cross product of the two sides. Dividing by it solves d = s * right + t * up, which
        // works for turned quads as well as upright ones.
        const float det = c.right.x * c.up.y - c.up.x * c.right.y;
        // The steps of 23 and 29 give 34 rows of 36 samples, 1224 in all, enough to cover the
        // window without reading every pixel.
        for (int py = 4; py < 768; py += 23) {
            for (int px = 3; px < 1024; px += 29) {
                // Design point at the pixel centre, then its place (s along right, t along up).
                Vec2 d(px + 0.5f - bl.x, 768 - (py + 0.5f) - bl.y);
                float s = (d.x * c.up.y - c.up.x * d.y) / det, t = (c.right.x * d.y - d.x * c.right.y) / det;
                // Leaves out samples outside the picture and the outer hundredth of it, where the
                // edge may mix with the background.
                if (s < 0.01f || s > 0.99f || t < 0.01f || t > 0.99f) continue;
                // Row 0 of the picture is at the top while t grows upwards, hence 1 - t. In the
                // first case pixel (496, 4) has s 0.485 and t 0.497, so red 124 and green 128 are
                // wanted.
                Color4B want(uint8_t(std::lround(s * 255)), uint8_t(std::lround((1 - t) * 255)), 128, 255);
                Color4B got = headless.pixel(px, py);
                ++checked;
                if (std::abs(got.r - want.r) > 3 || std::abs(got.g - want.g) > 3 || got.b != 128) {
                    // Spells out the first three wrong pixels of a case and merely counts the
                    // others, to keep a failing run readable.
                    if (++wrong <= 3)
                        ADD_FAILURE() << c.what << ": pixel " << px << "," << py << " is " << int(got.r)
                                      << "," << int(got.g) << "," << int(got.b) << ", want " << int(want.r)
                                      << "," << int(want.g) << ",128";
                }
            }
        }
        // Guards against a case that passes because nearly all its samples were skipped.
        EXPECT_GT(checked, 200) << c.what;
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(RendererTest, BigPicturesCutIntoPiecesLeaveNoSeams) {
    // A picture far larger than the window, as the round-fade iris is while it opens: the software
    // path cuts it into pieces, and every pixel around the hole must still show the black frame.
    HeadlessRender headless(1024, 768);
    view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    SdlRenderer& r = headless.renderer();
    // Black with a transparent round hole of radius 40 in the middle.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1088, 816, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 816; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 1088; ++x) {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
            // Distances are taken from texel centres, hence the 0.5, to the middle of the picture
            // at half of 1088 x 816.
            row[x * 4 + 3] = std::hypot(x + 0.5 - 544, y + 0.5 - 408) < 40 ? 0 : 255;
        }
    }
    RefPtr<Texture2D> iris = Texture2D::createWithSurface(s);
    struct Case {
        Vec2 centre;
        float scale, degrees;
    };
    std::vector<Case> cases;
    // Steps of 0.5 are exact in a float, so the loop reaches 17 itself. Even the smallest scale
    // gives 1632 x 1224 pixels, more than the window, so any white outside the hole is a gap.
    for (float scale = 1.5f; scale <= 17; scale += 0.5f) cases.push_back({Vec2(512, 384), scale, 0});
    cases.push_back({Vec2(300.5f, 611.25f), 6.7f, 0});
    cases.push_back({Vec2(512, 384), 12, 17});
    for (const auto& c : cases) {
        char what[80];
        std::snprintf(what, sizeof what, "scale %g at %g,%g turned %g", c.scale, c.centre.x, c.centre.y,
                      c.degrees);
        const float hw = 544 * c.scale, hh = 408 * c.scale;
        const float a = c.degrees * float(M_PI) / 180, ca = std::cos(a), sa = std::sin(a);
        // Turns an offset from the centre clockwise for positive degrees, with y upwards: at 90
        // degrees the offset (1, 0) becomes (0, -1).
        auto corner = [&](float x, float y) { return c.centre + Vec2(x * ca + y * sa, -x * sa + y * ca); };
        Color4B white(255, 255, 255, 255);
        Vertex v[4] = {{corner(-hw, -hh), white, Vec2(0, 1)},
                       {corner(hw, -hh), white, Vec2(1, 1)},
                       {corner(hw, hh), white, Vec2(1, 0)},
                       {corner(-hw, hh), white, Vec2(0, 0)}};
        // The clear is white and the picture black, so a seam of a single pixel between two pieces
        // is visible.
        r.beginFrame(Color4B(255, 255, 255, 255));
        r.drawQuad(iris.get(), BlendMode::Normal, v);
        r.endFrame();
        int uncovered = 0;
        for (int py = 0; py < 768; ++py) {
            for (int px = 0; px < 1024; ++px) {
                // Texels near the hole's rim may blend; seams are what is looked for.
                Vec2 d = Vec2(px + 0.5f, 768 - (py + 0.5f)) - c.centre;
                // Skips the hole and 4 texels around its rim, scaled to the screen: at scale 1.5
                // that is everything within 66 pixels of the centre.
                if (d.length() < (40 + 4) * c.scale || headless.pixel(px, py) == Color4B(0, 0, 0, 255))
                    continue;
                if (++uncovered <= 3)
                    ADD_FAILURE() << what << ": pixel " << px << "," << py << " shows through";
            }
        }
        EXPECT_EQ(uncovered, 0) << what;
    }
}

TEST_F(RendererTest, SpritesShownOneTexelAPixelShowEveryTexelOfTheirFrameAndNothingElse) {
    // A 41 x 37 page whose every texel has its own colour; frames of it, and the whole of it,
    // drawn unturned and unscaled (the software renderer blits these) at whole pixels. In a page
    // this wide and high, 1/41 and 3/37 times the size come out a hair below 1 and 3 in floats.
    RefPtr<Texture2D> page = Texture2D::createSolid(41, 37, 0, 0, 0);
    SDL_Surface* s = page->surface();
    auto texel = [](int x, int y) {
        // The largest values are 240 and 216 and the smallest blue is 179, so nothing wraps in a
        // byte. Neighbouring texels differ by 6 in red or green, which makes a fetch that is one
        // texel off fail the exact comparison.
        return Color4B(uint8_t(x * 6), uint8_t(y * 6), uint8_t(255 - x - y), 255);
    };
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 41; ++x) {
            const Color4B c = texel(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    // The whole page, frames inside it, and one that ends exactly at the page's right and bottom
    // edges, 18 + 23 = 41 and 26 + 11 = 37.
    const Rect frames[] = {Rect(0, 0, 41, 37), Rect(1, 3, 13, 9), Rect(2, 6, 23, 21), Rect(4, 12, 5, 11),
                           Rect(18, 26, 23, 11)};
    for (const Rect& frame : frames) {
        HeadlessRender headless(100, 100);
        view()->setFrameSize(Size(100, 100));
        RefPtr<Texture2D> picture = Texture2D::createFrame(page.get(), frame);
        SdlRenderer& r = headless.renderer();
        r.beginFrame(Color4B(0, 0, 0, 255));
        quad(r, picture.get(), Rect(30, 20, frame.size.width, frame.size.height));
        r.endFrame();
        // Design y 20 is the bottom of the sprite, so its top row in the window depends on its
        // height: 71 for the frame that is 9 high.
        const int left = 30, top = 100 - 20 - int(frame.size.height);
        // Runs one pixel beyond the frame on each side. That border must stay black, which catches
        // a blit that is a row or column too large or takes in the frame's neighbours on the page.
        for (int y = -1; y <= int(frame.size.height); ++y)
            for (int x = -1; x <= int(frame.size.width); ++x) {
                const bool inside = x >= 0 && y >= 0 && x < frame.size.width && y < frame.size.height;
                const Color4B want =
                    inside ? texel(int(frame.origin.x) + x, int(frame.origin.y) + y) : Color4B(0, 0, 0, 255);
                ASSERT_EQ(headless.pixel(left + x, top + y), want)
                    << "frame at " << frame.origin.x << "," << frame.origin.y << ", pixel " << x << "," << y;
            }
    }
}

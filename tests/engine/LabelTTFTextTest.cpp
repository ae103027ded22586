// TrueType text rasterisation: font fallback and the stroke under the fill.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/render/TrueTypeText.h"

using namespace engine;

namespace {

// Counts only fully opaque pixels of exactly this colour, so smoothed edge pixels are left out.
// Rows are found through the pitch in bytes because a row may be padded, and reading them as
// uint32_t needs a surface with four bytes per pixel.
int countPixels(SDL_Surface* s, Color3B colour) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a == 255 && r == colour.r && g == colour.g && b == colour.b) ++n;
        }
    }
    return n;
}

}  // namespace

TEST(TrueTypeText, FontNameThatIsNotTrueTypeFallsBackToTheDefaultOnce) {
    closeFonts();
    // Capturing starts after closeFonts, so the count below covers just the two look-ups, which
    // must share a single warning.
    LogCapture log;
    std::string a = resolveFontFile("font.fnt");
    std::string b = resolveFontFile("font.fnt");
    EXPECT_NE(a.find("DejaVuSans-Bold.ttf"), std::string::npos) << a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.count("\"font.fnt\" is not a TrueType font"), 1);
}

TEST(TrueTypeText, StrokeSurroundsTheFillInTheStrokeColour) {
    TextStyle plain;
    plain.fontName = "font.fnt";
    plain.fontSize = 40;
    plain.fill = Color3B{255, 255, 255};
    SDL_Surface* fillOnly = renderText("8", plain);
    ASSERT_NE(fillOnly, nullptr);
    EXPECT_EQ(countPixels(fillOnly, Color3B{0, 0, 0}), 0);

    // A copy, so the stroke is the only difference and the growth of 2 * 3 = 6 pixels comes from
    // it alone.
    TextStyle stroked = plain;
    stroked.stroke = true;
    stroked.strokeColor = Color3B{0, 0, 0};
    stroked.strokeWidth = 3;
    SDL_Surface* withStroke = renderText("8", stroked);
    ASSERT_NE(withStroke, nullptr);
    // The outline makes the picture 2 * width larger each way and leaves black pixels around white ones.
    EXPECT_EQ(withStroke->w, fillOnly->w + 6);
    EXPECT_EQ(withStroke->h, fillOnly->h + 6);
    EXPECT_GT(countPixels(withStroke, Color3B{0, 0, 0}), 50);
    EXPECT_GT(countPixels(withStroke, Color3B{255, 255, 255}), 50);
    // The middle column of the picture, scanned from the left edge, meets stroke before fill.
    int y = withStroke->h / 2;
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(withStroke->pixels) + y * withStroke->pitch);
    // -1 means not met yet, and the loop keeps only the first hit of each kind.
    int firstBlack = -1, firstWhite = -1;
    for (int x = 0; x < withStroke->w; ++x) {
        uint8_t r, g, b, a;
        SDL_GetRGBA(row[x], withStroke->format, &r, &g, &b, &a);
        if (a == 255 && r == 0 && firstBlack < 0) firstBlack = x;
        if (a == 255 && r == 255 && firstWhite < 0) firstWhite = x;
    }
    // Needed beside the next check: with no black at all, -1 would still be less than firstWhite
    // and pass.
    EXPECT_GE(firstBlack, 0);
    EXPECT_LT(firstBlack, firstWhite);
    SDL_FreeSurface(fillOnly);
    SDL_FreeSurface(withStroke);

    // Empty text gives no surface, so callers must expect null here and have nothing to free.
    EXPECT_EQ(renderText("", plain), nullptr);
}

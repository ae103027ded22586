// Bitmap-font parsing and layout against a small hand-written font.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/BMFont.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

BMFont fixtureFont() {
    std::ifstream in(testsupport::fixturesDir() + "/bmfont/fixture.fnt");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto font = parseBMFont(text.str(), &error);
    EXPECT_TRUE(font) << error;
    return font.value_or(BMFont{});
}

std::vector<float> xs(const BMFontLayout& layout) {
    std::vector<float> out;
    for (const auto& g : layout.glyphs) out.push_back(g.dest.origin.x);
    return out;
}

}  // namespace

TEST(BMFontParse, ReadsCommonPageGlyphsAndKerning) {
    BMFont font = fixtureFont();
    EXPECT_EQ(font.face, "Fixture");
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.base, 16);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "fixture.png");
    const BMFontGlyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->xoffset, 1);
    EXPECT_EQ(a->yoffset, 4);
    EXPECT_EQ(a->xadvance, 12);
    EXPECT_EQ(font.glyph('Z'), nullptr);
    EXPECT_EQ(font.kerning('A', 'V'), -3);
    EXPECT_EQ(font.kerning('V', 'A'), 0);
}

TEST(BMFontParse, RejectsUnusableFiles) {
    const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"binary form", std::string("BMF\x03\x01", 5)},
        {"empty", ""},
        {"no common line",
         page + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
        {"no page", common},
        {"page id far out", common + "page id=100000 file=\"p.png\"\n"},
        {"glyph on a missing page",
         common + page + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n"},
        {"negative width",
         common + page + "char id=65 x=0 y=0 width=-4 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
        {"not a number",
         common + page + "char id=65 x=zero y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
        {"huge number",
         common + page +
             "char id=65 x=99999999999999999999 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseBMFont(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Windows line ends and unknown tags are fine.
    EXPECT_TRUE(parseBMFont("info face=\"x y\" size=3\r\n" + common + page + "extra a=b\r\n"));
}

TEST(BMFontLayout, AdvancesAppliesKerningAndPlacesGlyphsFromTheTop) {
    BMFont font = fixtureFont();
    BMFontLayout layout = layoutBMFont(font, "AV1", 0, TextAlignment::Left);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // A at its x offset; V after A's advance minus the A-V kerning; 1 after V's advance.
    EXPECT_EQ(xs(layout), (std::vector<float>{1, 12 - 3 + 0, 12 - 3 + 11 + 2}));
    EXPECT_EQ(layout.contentSize, Size(12 - 3 + 11 + 10, 20));
    // Top of the line is the top of the box; the glyph hangs yoffset below it.
    EXPECT_EQ(layout.glyphs[0].dest, Rect(1, 20 - 4 - 12, 10, 12));
    EXPECT_EQ(layout.glyphs[1].source, Rect(10, 0, 10, 12));
    // Unknown characters are skipped, invalid UTF-8 bytes too.
    EXPECT_EQ(layoutBMFont(font, "A\xff?A", 0, TextAlignment::Left).glyphs.size(), 2u);
}

TEST(BMFontLayout, WrapsAtSpacesAndAligns) {
    BMFont font = fixtureFont();
    // "AV" is 20 wide, "AV AV" 45: a line width of 30 makes two lines.
    BMFontLayout left = layoutBMFont(font, "AV AV", 30, TextAlignment::Left);
    EXPECT_EQ(left.lineCount, 2);
    EXPECT_EQ(left.contentSize, Size(20, 40));
    ASSERT_EQ(left.glyphs.size(), 4u);
    EXPECT_EQ(left.glyphs[0].dest.origin.y, 40 - 4 - 12);
    EXPECT_EQ(left.glyphs[2].dest.origin.y, 20 - 4 - 12);
    EXPECT_EQ(xs(left), (std::vector<float>{1, 9, 1, 9}));

    BMFontLayout centre = layoutBMFont(font, "AV AV", 30, TextAlignment::Center);
    EXPECT_EQ(centre.contentSize.width, 30);
    EXPECT_EQ(xs(centre), (std::vector<float>{6, 14, 6, 14}));
    BMFontLayout right = layoutBMFont(font, "AV AV", 30, TextAlignment::Right);
    EXPECT_EQ(xs(right), (std::vector<float>{11, 19, 11, 19}));

    // Everything fits on one line when it can; a word wider than the line is not split.
    EXPECT_EQ(layoutBMFont(font, "AV AV", 45, TextAlignment::Left).lineCount, 1);
    EXPECT_EQ(layoutBMFont(font, "AVAVAV", 10, TextAlignment::Left).lineCount, 1);
    // Newlines always break.
    EXPECT_EQ(layoutBMFont(font, "A\nV\n1", 0, TextAlignment::Left).lineCount, 3);
}

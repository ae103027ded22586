// Bitmap fonts in the text form of the BMFont format, and their layout.
//
// Lines: "info face=.. size=N", "common lineHeight=N base=N scaleW=W scaleH=H pages=P",
// "page id=I file=\"name.png\"", "chars count=N", "char id=C x= y= width= height= xoffset= yoffset=
// xadvance= page= chnl=", "kernings count=N", "kerning first=A second=B amount=K". Unknown tags and
// keys are ignored. Glyph rectangles are in page pixels from the top-left corner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BMFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // file names by page id
    std::unordered_map<uint32_t, BMFontGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings;  // (first << 32 | second) -> amount

    const BMFontGlyph* glyph(uint32_t id) const;
    // Extra advance between first and second (0 when the pair has none).
    int kerning(uint32_t first, uint32_t second) const;
};

// Parses the text form; nullopt (reason in *error when given) when it is not a usable font: no
// "common" line, no page, a binary file, or out-of-range numbers.
std::optional<BMFont> parseBMFont(std::string_view text, std::string* error = nullptr);

enum class TextAlignment : uint8_t { Left, Center, Right };

// One glyph of laid-out text: where it goes (label space, bottom-left origin, design units) and
// which page pixels it shows (top-left origin).
struct PlacedGlyph {
    Rect dest;
    Rect source;
    int page = 0;
};

struct BMFontLayout {
    std::vector<PlacedGlyph> glyphs;
    Size contentSize;
    int lineCount = 0;
};

// Lays text (UTF-8) out in lines: '\n' breaks a line; with lineWidth > 0 lines are also broken at
// spaces so that they fit (a single word wider than the line overflows). Lines are aligned inside
// the wider of lineWidth and the longest line; a left-aligned label's box hugs its text.
BMFontLayout layoutBMFont(const BMFont& font, std::string_view text, float lineWidth,
                          TextAlignment alignment);

// Decodes UTF-8 into code points (invalid bytes are skipped).
std::u32string decodeUtf8(std::string_view text);

// Parsed fonts with their page textures, by .fnt file name (resolved through FileUtils).
class BMFontCache {
public:
    struct Entry {
        std::shared_ptr<const BMFont> font;
        std::vector<RefPtr<Texture2D>> pages;
    };
    static BMFontCache& getInstance();
    // The font for a file name, shared with its users; null (logged once per name) when it is
    // missing or unusable.
    std::shared_ptr<const Entry> get(const std::string& fntName);
    // Forgets the fonts (labels keep theirs).
    void purge() { entries_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const Entry>> entries_;
};

}  // namespace engine

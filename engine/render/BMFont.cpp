/*
 * Parses text BMFont files, lays text out with the result and caches fonts together with their
 * page textures. BMFontCache::get reads a file, has parseBMFont build the font and asks for one
 * texture per page name, in page order, because a glyph's page number indexes that list.
 * layoutBMFont decodes the text, splits it at newlines, wraps each paragraph, measures the lines
 * and then places the glyphs. Measuring and placing step the pen by the same rules, and they have
 * to stay alike or aligned lines would drift from their box.
 */
#include "engine/render/BMFont.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr int kMaxPages = 64;
constexpr int kMaxCoordinate = 1 << 16;

struct Pair {
    std::string_view key, value;
};

// Splits "tag key=value key="quoted value" ..." into its tag and pairs.
std::string_view splitLine(std::string_view line, std::vector<Pair>& pairs) {
    // Keys and values are views into the line, so they are valid only as long as the text being
    // parsed.
    pairs.clear();
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string_view tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        std::string_view value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                size_t end = line.find('"', i + 1);
                // An unclosed quote takes the rest of the line as its value, and the min below
                // keeps i from passing the end.
                if (end == std::string_view::npos) end = line.size();
                value = line.substr(i + 1, end - i - 1);
                i = std::min(end + 1, line.size());
            } else {
                size_t valueStart = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        pairs.push_back({key, value});
    }
    return tag;
}

// A number in range, or false when the value is not one.
bool readInt(std::string_view value, long long& out) {
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && ptr == value.data() + value.size() && out >= -kMaxCoordinate * 16LL &&
           out <= kMaxCoordinate * 16LL;
}

// The first id fills the high half, so (1, 2) and (2, 1) get different keys. Parsing and lookup
// both build their keys here and so agree.
uint64_t pairKey(uint32_t first, uint32_t second) {
    return (uint64_t(first) << 32) | second;
}

}  // namespace

const BMFontGlyph* BMFont::glyph(uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFont::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings.find(pairKey(first, second));
    return it == kernings.end() ? 0 : it->second;
}

std::optional<BMFont> parseBMFont(std::string_view text, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<BMFont> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.substr(0, 3) == "BMF") return fail("binary BMFont files are not supported");
    BMFont font;
    bool haveCommon = false;
    std::vector<Pair> pairs;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        std::string_view tag = splitLine(line, pairs);
        // Succeeds without touching out when the key is absent, so a caller's initial value acts
        // as the default; -1 marks ids that have to be given. When a key is repeated the last
        // value wins, and one unreadable value fails the line.
        auto number = [&](std::string_view key, int& out) {
            for (const Pair& p : pairs) {
                if (p.key != key) continue;
                long long v;
                if (!readInt(p.value, v)) return false;
                out = int(v);
            }
            return true;
        };
        auto bad = [&](const char* what) {
            return fail("line " + std::to_string(lineNumber) + ": bad " + what);
        };
        if (tag == "info") {
            for (const Pair& p : pairs)
                if (p.key == "face") font.face = std::string(p.value);
            if (!number("size", font.size)) return bad("info");
        } else if (tag == "common") {
            if (!number("lineHeight", font.lineHeight) || !number("base", font.base) ||
                !number("scaleW", font.scaleW) || !number("scaleH", font.scaleH))
                return bad("common");
            if (font.lineHeight < 0) return bad("lineHeight");
            haveCommon = true;
        } else if (tag == "page") {
            int id = -1;
            if (!number("id", id) || id < 0 || id >= kMaxPages) return bad("page");
            std::string file;
            for (const Pair& p : pairs)
                if (p.key == "file") file = std::string(p.value);
            if (file.empty()) return bad("page file");
            // Pages may come in any order. Page 2 arriving first makes the list three long with
            // names 0 and 1 empty, and the check after the loop rejects the font if they stay so.
            if (font.pages.size() <= size_t(id)) font.pages.resize(id + 1);
            font.pages[id] = file;
        } else if (tag == "char") {
            int id = -1;
            BMFontGlyph g;
            if (!number("id", id) || !number("x", g.x) || !number("y", g.y) || !number("width", g.width) ||
                !number("height", g.height) || !number("xoffset", g.xoffset) ||
                !number("yoffset", g.yoffset) || !number("xadvance", g.xadvance) || !number("page", g.page))
                return bad("char");
            // The page number is held against the fixed limit only, as page lines may still
            // follow; the real count is compared at the end.
            if (id < 0 || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.page < 0 ||
                g.page >= kMaxPages)
                return bad("char");
            font.glyphs[uint32_t(id)] = g;
        } else if (tag == "kerning") {
            int first = -1, second = -1, amount = 0;
            if (!number("first", first) || !number("second", second) || !number("amount", amount) ||
                first < 0 || second < 0)
                return bad("kerning");
            font.kernings[pairKey(uint32_t(first), uint32_t(second))] = amount;
        }
    }
    if (!haveCommon) return fail("no common line");
    if (font.pages.empty() ||
        std::any_of(font.pages.begin(), font.pages.end(), [](auto& f) { return f.empty(); }))
        return fail("missing page");
    // Layout hands the page number on without checking it, so each glyph has to name an existing
    // page before the font is returned.
    for (const auto& [id, g] : font.glyphs)
        if (size_t(g.page) >= font.pages.size())
            return fail("glyph " + std::to_string(id) + " on a missing page");
    return font;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The leading bits tell how many bytes follow: 0xxxxxxx none, 110xxxxx one, 1110xxxx two,
        // 11110xxx three. Other bytes, such as a lone continuation byte, give -1 and are skipped,
        // as is the lead byte of a sequence cut off by the end of the text.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            ++i;
            continue;
        }
        // The shifted mask leaves the payload bits of the lead byte. For the bytes C3 A9 the mask
        // is 1F and gives 3; the second byte adds 41, so the result is 3 * 64 + 41 = 233, the
        // letter é.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            // Only the lead byte is dropped, so a valid character right after it is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// Width of a line as pen travel, not as the extent of its drawn pixels. A character without a
// glyph adds no advance but still counts as the previous one for kerning.
float advanceOf(const BMFont& font, std::u32string_view line) {
    float pen = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
        if (previous) pen += float(font.kerning(previous, c));
        if (const BMFontGlyph* g = font.glyph(c)) pen += float(g->xadvance);
        previous = c;
    }
    return pen;
}

// Breaks one paragraph at spaces so that each piece fits lineWidth.
void wrapParagraph(const BMFont& font, std::u32string_view paragraph, float lineWidth,
                   std::vector<std::u32string>& lines) {
    if (lineWidth <= 0) {
        lines.emplace_back(paragraph);
        return;
    }
    std::u32string current;
    // Tells the first word from an empty current, which leading spaces also produce; without it
    // those spaces would be lost.
    bool first = true;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t space = paragraph.find(U' ', start);
        std::u32string_view word = paragraph.substr(
            start, space == std::u32string_view::npos ? std::u32string_view::npos : space - start);
        std::u32string candidate = first ? std::u32string(word) : current + U' ' + std::u32string(word);
        // The first word is taken whatever its width, which avoids a blank line before a word that
        // is too wide. With every advance 10, no kerning and lineWidth 60, "aa bb" measures 50 and
        // "aa bb cc" 80, so "cc" starts a new line and the space before it is dropped.
        if (!first && advanceOf(font, candidate) > lineWidth) {
            lines.push_back(current);
            current = std::u32string(word);
        } else {
            current = std::move(candidate);
        }
        first = false;
        if (space == std::u32string_view::npos) break;
        start = space + 1;
    }
    lines.push_back(current);
}

}  // namespace

BMFontLayout layoutBMFont(const BMFont& font, std::string_view text, float lineWidth,
                          TextAlignment alignment) {
    BMFontLayout layout;
    std::u32string all = decodeUtf8(text);
    std::vector<std::u32string> lines;
    size_t start = 0;
    // Runs at least once, so empty text gives one blank line and a height of one lineHeight, and a
    // newline at the end adds a blank line.
    while (true) {
        size_t nl = all.find(U'\n', start);
        wrapParagraph(font,
                      std::u32string_view(all).substr(start, nl == std::u32string::npos ? nl : nl - start),
                      lineWidth, lines);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    std::vector<float> widths;
    float longest = 0;
    for (const auto& line : lines) {
        widths.push_back(advanceOf(font, line));
        longest = std::max(longest, widths.back());
    }
    float boxWidth =
        (alignment != TextAlignment::Left && lineWidth > 0) ? std::max(lineWidth, longest) : longest;
    float lineHeight = float(font.lineHeight);
    layout.lineCount = int(lines.size());
    layout.contentSize = Size(boxWidth, lineHeight * float(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        // floor keeps a centred line at a whole offset: a box of 200 and a line of 101 give 49,
        // not 49.5.
        float x = alignment == TextAlignment::Left     ? 0
                  : alignment == TextAlignment::Center ? std::floor((boxWidth - widths[i]) / 2)
                                                       : boxWidth - widths[i];
        // y grows upwards here, while yoffset counts down from the line's top. With three lines of
        // height 20 the first top is 60, and a glyph with yoffset 4 and height 12 has its bottom
        // at 60 - 4 - 12 = 44.
        float top = layout.contentSize.height - lineHeight * float(i);
        char32_t previous = 0;
        for (char32_t c : lines[i]) {
            if (previous) x += float(font.kerning(previous, c));
            previous = c;
            const BMFontGlyph* g = font.glyph(c);
            if (!g) continue;
            if (g->width > 0 && g->height > 0) {
                PlacedGlyph placed;
                placed.dest = Rect(x + float(g->xoffset), top - float(g->yoffset) - float(g->height),
                                   float(g->width), float(g->height));
                placed.source = Rect(float(g->x), float(g->y), float(g->width), float(g->height));
                placed.page = g->page;
                layout.glyphs.push_back(placed);
            }
            x += float(g->xadvance);
        }
    }
    return layout;
}

BMFontCache& BMFontCache::getInstance() {
    static BMFontCache cache;
    return cache;
}

std::shared_ptr<const BMFontCache::Entry> BMFontCache::get(const std::string& fntName) {
    if (auto it = entries_.find(fntName); it != entries_.end()) return it->second;
    // The slot is made before anything is loaded, so a failure leaves a null entry that later
    // calls return at once, without reading or logging again until purge. The reference survives
    // growth of the map, since unordered_map does not move its elements.
    std::shared_ptr<const Entry>& slot = entries_[fntName];
    // A missing file is logged by FileUtils' missing report.
    std::string path = FileUtils::instance().fullPathForFilename(fntName);
    std::optional<std::string> data = path.empty() ? std::nullopt : FileUtils::instance().readFile(path);
    if (!data) return nullptr;
    std::string error;
    std::optional<BMFont> font = parseBMFont(*data, &error);
    if (!font) {
        log("LabelBMFont: bad font \"%s\": %s", fntName.c_str(), error.c_str());
        return nullptr;
    }
    Entry entry;
    // A page is named beside the font's own name, so that the cache can serve it from the atlas or
    // from an override folder; failing that, by its bare name.
    TextureCache& cache = TextureCache::getInstance();
    const std::filesystem::path folder = std::filesystem::path(fntName).parent_path();
    for (const std::string& page : font->pages) {
        std::string name = (folder / page).string();
        if (!folder.empty() && FileUtils::instance().findFile(name).empty() && !cache.servesFromAtlas(name))
            name = page;
        entry.pages.emplace_back(cache.addImage(name));
    }
    // The font is moved only now, as the loop above still reads its page names.
    entry.font = std::make_shared<const BMFont>(std::move(*font));
    slot = std::make_shared<const Entry>(std::move(entry));
    return slot;
}

}  // namespace engine

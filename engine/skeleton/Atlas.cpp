/*
 * Turns atlas text into page and region lists in one pass over its lines. A line without a colon
 * names a new page or region, and a line with one sets a field on whichever was named last. The
 * first error stops the reading: fail() stores the reason and its false travels up through the
 * field methods to read(). Atlas::parse() moves the lists out only on success, so a failed atlas
 * carries an error and no pages.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::skeleton {

namespace {

// The result is a view into the caller's text, which must outlive it. Dropping '\r' lets files
// with CRLF line ends parse.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "a, b, c" -> exactly count integers, or nullopt.
std::optional<std::vector<int>> integers(std::string_view value, size_t count) {
    std::vector<int> out;
    while (out.size() < count) {
        const size_t comma = value.find(',');
        const std::string_view part = trim(value.substr(0, comma));
        int n = 0;
        // from_chars skips no spaces, hence the trim, and needs no terminator. The end check
        // rejects trailing text such as "12px", and ec refuses a number too large for int.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        out.push_back(n);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// Two comma-separated words ("Linear,Linear").
std::pair<std::string, std::string> pairOfWords(std::string_view value) {
    const size_t comma = value.find(',');
    // One word serves for both: "Linear" gives Linear, Linear.
    if (comma == std::string_view::npos) return {std::string(trim(value)), std::string(trim(value))};
    return {std::string(trim(value.substr(0, comma))), std::string(trim(value.substr(comma + 1)))};
}

class AtlasReader {
public:
    bool read(std::string_view text);
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    std::string error;

private:
    bool fail(std::string what) {
        error = std::move(what);
        return false;
    }
    bool pageField(std::string_view key, std::string_view value);
    bool regionField(std::string_view key, std::string_view value);
    bool sizeField(std::string_view key, std::string_view value, size_t count, std::vector<int>& out);
};

bool AtlasReader::sizeField(std::string_view key, std::string_view value, size_t count,
                            std::vector<int>& out) {
    auto numbers = integers(value, count);
    if (!numbers) return fail("\"" + std::string(key) + "\" needs " + std::to_string(count) + " integers");
    out = std::move(*numbers);
    return true;
}

bool AtlasReader::pageField(std::string_view key, std::string_view value) {
    // read() lets no field through before a page exists, so back() is valid.
    AtlasPage& page = pages.back();
    std::vector<int> n;
    if (key == "size") {
        if (!sizeField(key, value, 2, n)) return false;
        if (n[0] < 0 || n[1] < 0) return fail("page \"" + page.name + "\" has a negative size");
        page.width = n[0], page.height = n[1];
    } else if (key == "format") {
        page.format = value;
    } else if (key == "filter") {
        std::tie(page.minFilter, page.magFilter) = pairOfWords(value);
    } else if (key == "repeat") {
        page.repeat = value;
    } else if (key == "pma") {
        page.premultipliedAlpha = value == "true";
    } else if (key == "xy" || key == "orig" || key == "offset" || key == "rotate" || key == "bounds" ||
               key == "index") {
        // These keys belong to regions. Getting them here means a name after a blank line, or at
        // the start of the text, was taken for a page.
        return fail("\"" + page.name + "\" has region fields but no page line before it");
    }
    // A key not known here is ignored, so extra fields do not make the atlas fail.
    return true;
}

bool AtlasReader::regionField(std::string_view key, std::string_view value) {
    AtlasRegion& region = regions.back();
    std::vector<int> n;
    if (key == "rotate") {
        int degrees = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), degrees);
        // "90" marks the region as rotated, "0" and "360" do not, and "false" does not parse as a
        // number and so means not rotated.
        region.rotate = value == "true" ||
                        (ec == std::errc() && end == value.data() + value.size() && degrees % 360 != 0);
    } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
        if (!sizeField(key, value, 2, n)) return false;
        if (key == "xy") region.x = n[0], region.y = n[1];
        if (key == "size") region.width = n[0], region.height = n[1];
        if (key == "orig") region.originalWidth = n[0], region.originalHeight = n[1];
        if (key == "offset") region.offsetX = n[0], region.offsetY = n[1];
    } else if (key == "bounds") {
        if (!sizeField(key, value, 4, n)) return false;
        region.x = n[0], region.y = n[1], region.width = n[2], region.height = n[3];
    } else if (key == "offsets") {
        // The last two numbers are the original size: "1,2,30,40" gives offset 1,2 and an original
        // of 30 x 40.
        if (!sizeField(key, value, 4, n)) return false;
        region.offsetX = n[0], region.offsetY = n[1], region.originalWidth = n[2],
        region.originalHeight = n[3];
    } else if (key == "index") {
        if (!sizeField(key, value, 1, n)) return false;
        region.index = n[0];
    }
    // Checked after each field, so reading stops at the bad one. Position, offsets and index may
    // be negative.
    if (region.width < 0 || region.height < 0 || region.originalWidth < 0 || region.originalHeight < 0)
        return fail("region \"" + region.name + "\" has a negative size");
    return true;
}

bool AtlasReader::read(std::string_view text) {
    bool expectPage = true;  // at the start and after a blank line the next name is a page's image
    bool inRegion = false;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = trim(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        // Only the first colon splits, so a value may contain more; a name with a colon would be
        // read as a field.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (expectPage) {
                pages.push_back({});
                pages.back().name = line;
                inRegion = false;
            } else {
                regions.push_back({});
                regions.back().name = line;
                // At least 0, because the first name in the text is taken as a page.
                regions.back().page = static_cast<int>(pages.size()) - 1;
                inRegion = true;
            }
            expectPage = false;
            continue;
        }
        const std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        // After a blank line a field has no owner yet; without this test it would land on the
        // previous page or region.
        if (pages.empty() || expectPage)
            return fail("\"" + std::string(key) + "\" comes before any page line");
        if (!(inRegion ? regionField(key, value) : pageField(key, value))) return false;
    }
    if (pages.empty()) return fail("no pages");
    // Done at the end because the original size may come after the size or not at all: a 32 x 16
    // region without one gets 32 x 16. A region with either value set is left alone.
    for (AtlasRegion& region : regions) {
        if (region.originalWidth == 0 && region.originalHeight == 0)
            region.originalWidth = region.width, region.originalHeight = region.height;
    }
    return true;
}

}  // namespace

Atlas Atlas::parse(std::string_view text, const std::string& source) {
    AtlasReader reader;
    Atlas atlas;
    if (!reader.read(text)) {
        log("Atlas: cannot read \"%s\": %s", source.c_str(), reader.error.c_str());
        atlas.error_ = reader.error;
        return atlas;
    }
    atlas.pages_ = std::move(reader.pages);
    atlas.regions_ = std::move(reader.regions);
    return atlas;
}

Atlas Atlas::load(const std::string& file) {
    const std::optional<std::string> text = FileUtils::instance().readFile(file);
    if (!text) {
        log("Atlas: cannot read \"%s\": file not found", file.c_str());
        Atlas atlas;
        atlas.error_ = "file not found";
        return atlas;
    }
    return parse(*text, file);
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    // The pointer refers into regions_, so it is valid only while this atlas keeps them.
    for (const AtlasRegion& region : regions_)
        if (region.name == name) return &region;
    return nullptr;
}

}  // namespace engine::skeleton

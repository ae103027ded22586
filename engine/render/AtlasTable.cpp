/*
 * Turns the text of an atlas table into pages and frames, then answers lookups by picture name.
 * parse goes through the text once, top to bottom: a page line becomes the current page, and the
 * frame lines after it are checked against that page and stored with its index. The first frame of
 * a name goes into frames_, copies for other groups into copies_, and the two find methods read
 * those maps.
 */
#include "engine/render/AtlasTable.h"

#include <charconv>
#include <string>

namespace engine {

namespace {

// Bounding every number here also keeps sums such as x + w far from int overflow.
constexpr int kMaxPageSide = 16384;

// Reads a whole number in 0..kMaxPageSide and the spaces after it from the front of text.
bool number(std::string_view& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || out < 0 || out > kMaxPageSide) return false;
    text.remove_prefix(size_t(end - text.data()));
    // A number that ends the line fails, since a further field must follow. After trailing spaces
    // text may be empty, which parse checks for.
    if (text.empty() || text.front() != ' ') return false;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return true;
}

// GROUP of a page file "atlas-GROUP-N.EXT", or "".
std::string groupOf(std::string_view file) {
    constexpr std::string_view prefix = "atlas-";
    if (!file.starts_with(prefix)) return {};
    file.remove_prefix(prefix.size());
    // The last dash counts, so a group may hold dashes itself: "atlas-old-town-2.png" gives
    // "old-town", while "atlas-2.png" has no second dash and gives "".
    const size_t dash = file.rfind('-');
    if (dash == 0 || dash == std::string_view::npos) return {};
    return std::string(file.substr(0, dash));
}

}  // namespace

AtlasTable AtlasTable::parse(std::string_view text, std::vector<std::string>* problems) {
    AtlasTable table;
    int lineNumber = 0;
    auto problem = [&](const char* what) {
        if (problems) problems->push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("page ")) {
            line.remove_prefix(5);
            AtlasPage page;
            if (!number(line, page.width) || !number(line, page.height) || page.width == 0 ||
                page.height == 0 || line.empty()) {
                problem("a page wants WIDTH HEIGHT FILE");
                continue;
            }
            page.file = std::string(line);
            page.group = groupOf(line);
            table.pages_.push_back(std::move(page));
            continue;
        }
        int x = 0, y = 0, w = 0, h = 0;
        if (!number(line, x) || !number(line, y) || !number(line, w) || !number(line, h) || line.empty() ||
            w == 0 || h == 0) {
            problem("a frame wants X Y WIDTH HEIGHT NAME");
            continue;
        }
        if (table.pages_.empty()) {
            problem("a frame before any page");
            continue;
        }
        const AtlasPage& page = table.pages_.back();
        if (x + w > page.width || y + h > page.height) {
            problem("a frame outside its page");
            continue;
        }
        AtlasFrame frame{int(table.pages_.size()) - 1, Rect(float(x), float(y), float(w), float(h))};
        // emplace leaves an existing entry alone, so the first frame of a name stays in place.
        auto [first, added] = table.frames_.emplace(std::string(line), frame);
        if (added) continue;
        const std::string& firstGroup = table.pages_[size_t(first->second.page)].group;
        // With a name first seen in group a, a frame on a page of group b becomes b's copy.
        // Another one in b fails the emplace and is reported, as is a repeat in a or on a page
        // without a group.
        if (page.group.empty() || page.group == firstGroup ||
            !table.copies_[page.group].emplace(std::string(line), frame).second)
            problem("a second frame of one name");
    }
    return table;
}

const AtlasFrame* AtlasTable::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

const AtlasFrame* AtlasTable::find(const std::string& name, const std::string& group) const {
    if (auto copies = copies_.find(group); copies != copies_.end()) {
        if (auto it = copies->second.find(name); it != copies->second.end()) return &it->second;
    }
    return find(name);
}

}  // namespace engine

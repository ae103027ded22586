/*
 * Converts the settings map to text and back, refusing a damaged file as a whole rather than
 * keeping part of it. Escaping keeps raw tabs and newlines out of written keys and values, which
 * lets the parser split on them before it unescapes. A change to one direction needs the matching
 * change in the other, or files already written no longer load.
 */
#include "engine/platform/SettingsFile.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kHeader = "# tumbleroo settings 1";
constexpr const char* kTrailer = "# end ";

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash with nothing after it is an error, as is an unknown escape below.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

bool parseDecimal(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr to reach the end refuses "12x", although value is already 12 by then, so use
    // value only on true. A leading '+', spaces and numbers too large for long long fail as well.
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string formatSettings(const SettingValues& values) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, entry] : values) {
        // The enumerator's own character is the line's first byte: a Bool "music" set to true
        // becomes "b music", a tab and "1". The map is ordered by key, so equal values give equal
        // text.
        out += static_cast<char>(entry.kind);
        out += ' ';
        out += escape(key);
        out += '\t';
        out += escape(entry.text);
        out += '\n';
    }
    out += kTrailer + std::to_string(values.size()) + "\n";
    return out;
}

bool parseSettings(const std::string& content, SettingValues& out) {
    out.clear();
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return false;  // nothing may follow the trailer
        if (line.rfind(kTrailer, 0) == 0) {
            long long count = -1;
            // The count is compared with the distinct keys read so far: two lines for the same key
            // under "# end 2" leave one entry and are refused. A cut inside the number, such as 12
            // becoming 1, is caught too.
            if (!parseDecimal(line.substr(std::strlen(kTrailer)), count) ||
                count != static_cast<long long>(out.size()))
                return false;
            ended = true;
            continue;
        }
        // The shortest entry is three characters: kind, space and tab, with both key and value
        // empty.
        if (line.size() < 3 || line[1] != ' ') return false;
        // Any byte may end up here; the default case of the switch turns away unknown kinds.
        SettingKind kind = static_cast<SettingKind>(line[0]);
        // The first tab is the separator, since a tab within a key was written as a backslash and
        // 't'.
        size_t tab = line.find('\t', 2);
        if (tab == std::string::npos) return false;
        std::string key, value;
        if (!unescape(line.substr(2, tab - 2), key) || !unescape(line.substr(tab + 1), value)) return false;
        long long number = 0;
        switch (kind) {
            case SettingKind::Bool:
                if (value != "0" && value != "1") return false;
                break;
            case SettingKind::Integer:
                if (!parseDecimal(value, number) || number < INT32_MIN || number > INT32_MAX) return false;
                break;
            case SettingKind::String:
                break;
            default:
                return false;
        }
        out[key] = SettingValue{kind, value};
    }
    // Without a trailer the text was cut off, even if each line read so far was well formed.
    return ended;
}

}  // namespace engine

// The text of the settings file (what UserDefault writes and reads).
//
// A header line, one "<kind> <key>\t<value>" line per entry (kind b, i or s; backslash, newline,
// carriage return and tab in keys and values escaped), and a trailer "# end <count>" that tells a
// complete file from a truncated one.
#pragma once

#include <map>
#include <string>

namespace engine {

enum class SettingKind : char { Bool = 'b', Integer = 'i', String = 's' };

struct SettingValue {
    SettingKind kind;
    std::string text;  // "0" or "1", a decimal int32, or the string itself
    bool operator==(const SettingValue&) const = default;
};

using SettingValues = std::map<std::string, SettingValue>;

// The file's text for values.
std::string formatSettings(const SettingValues& values);

// Reads a whole file's text into out; false when it is not a complete, well-formed file (out is
// then unspecified). Any bytes may be given.
bool parseSettings(const std::string& content, SettingValues& out);

// A whole decimal number ("-" allowed, nothing else around it) into value; false otherwise.
bool parseDecimal(const std::string& text, long long& value);

}  // namespace engine

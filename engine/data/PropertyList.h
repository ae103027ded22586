// XML property lists read into a value tree.
//
// Supported elements: dict, array, string, integer, real, true, false, data (base64, decoded to
// bytes) and date (kept as its text). A file that is not a well-formed property list gives one log
// line and an empty (None) value; it never throws. Numbers can be read leniently: a key meant to
// hold a number may be written as integer, real or a string holding a number.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Dict = std::map<std::string, PlistValue, std::less<>>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict(Dict dict);
    static PlistValue makeArray(Array array);
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeDate(std::string text);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Typed access; the empty value of the type when this holds another type.
    const Dict& dict() const;
    const Array& array() const;
    // Text of a string or date.
    const std::string& string() const;
    int64_t integer() const { return type_ == Type::Integer ? integer_ : 0; }
    double real() const { return type_ == Type::Real ? real_ : 0.0; }
    bool boolean() const { return type_ == Type::Bool && integer_ != 0; }
    const std::vector<uint8_t>& data() const;

    // Lenient readings: integer, real, bool or a string that is wholly a number.
    bool isNumber() const;
    double asDouble(double def = 0.0) const;
    float asFloat(float def = 0.0f) const { return static_cast<float>(asDouble(def)); }
    // Rounded toward zero, clamped to the int range.
    int asInt(int def = 0) const;
    // true/false, or a number (non-zero = true), or the strings "true"/"false"/"yes"/"no".
    bool asBool(bool def = false) const;
    // A string or date as it is, a number as text, otherwise def.
    std::string asString(const std::string& def = {}) const;

    // Dict lookup; null when this is not a dict or the key is absent.
    const PlistValue* find(std::string_view key) const;
    // Dict helpers over the lenient readings; def when the key is absent or not of that kind.
    double numberForKey(std::string_view key, double def = 0.0) const;
    std::string stringForKey(std::string_view key, const std::string& def = {}) const;

private:
    Type type_ = Type::None;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::string text_;
    std::vector<uint8_t> bytes_;
    Dict dict_;
    Array array_;
};

namespace plist {

// Parses XML property-list text; on failure logs "plist: <name>: <reason>" and returns None.
// error (optional) receives the reason, empty on success.
PlistValue parse(std::string_view xml, const std::string& name = "plist", std::string* error = nullptr);

// Reads and parses an asset file through FileUtils (a missing file is reported and gives None).
PlistValue parseFile(const std::string& file, std::string* error = nullptr);

}  // namespace plist

}  // namespace engine

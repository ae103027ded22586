/*
 * Turns XML property-list text into a tree of PlistValue and reads that tree back, strictly or
 * leniently. Text goes from parseFile to parse, where pugixml builds a document, and on through
 * the recursive Converter, which makes one value per element. The type tag of a value decides
 * which storage field counts, and the readers check it before using the field. The converter and
 * the lenient readings share the same number parsers, so a number inside a string element obeys
 * the same syntax as a real element. Failure travels as a false return plus one stored reason.
 */
#include "engine/data/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/Base64.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// --- values ----------------------------------------------------------------------------------------

PlistValue PlistValue::makeDict(Dict dict) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(dict);
    return v;
}

PlistValue PlistValue::makeArray(Array array) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::move(array);
    return v;
}

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v.type_ = Type::String;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v.type_ = Type::Bool;
    // A bool is stored in integer_ as 0 or 1; boolean(), asDouble() and asString() read it from
    // there.
    v.integer_ = value ? 1 : 0;
    return v;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    v.bytes_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::makeDate(std::string text) {
    PlistValue v;
    v.type_ = Type::Date;
    v.text_ = std::move(text);
    return v;
}

const PlistValue::Dict& PlistValue::dict() const {
    // The static gives the returned reference something that outlives the call, so a value of
    // another type reads as an empty dict.
    static const Dict empty;
    return type_ == Type::Dict ? dict_ : empty;
}

const PlistValue::Array& PlistValue::array() const {
    static const Array empty;
    return type_ == Type::Array ? array_ : empty;
}

const std::string& PlistValue::string() const {
    static const std::string empty;
    return type_ == Type::String || type_ == Type::Date ? text_ : empty;
}

const std::vector<uint8_t>& PlistValue::data() const {
    static const std::vector<uint8_t> empty;
    return type_ == Type::Data ? bytes_ : empty;
}

namespace {

// Returns a view into the caller's characters, valid only as long as they are.
std::string_view trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has no first character to keep, and substr would throw on npos.
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// After trimming and dropping one plus sign, all that is left must be a decimal number that fits
// int64_t: " +42 " gives 42, "42px" and "" fail. Use value only when the result is true, since
// trailing junk is noticed after value has been written.
bool parseInteger(std::string_view text, int64_t& value) {
    text = trim(text);
    // std::from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Same rules as parseInteger, for doubles: "1.5e3" gives 1500, and "inf" and "nan" are accepted
// too, so callers must expect values that are not finite.
bool parseReal(std::string_view text, double& value) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// A string counts only when parseReal accepts all of it, so the answer depends on the text and not
// on the type alone.
bool PlistValue::isNumber() const {
    double ignored = 0;
    switch (type_) {
        case Type::Integer:
        case Type::Real:
        case Type::Bool:
            return true;
        case Type::String:
            return parseReal(text_, ignored);
        default:
            return false;
    }
}

double PlistValue::asDouble(double def) const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Real:
            return real_;
        case Type::Bool:
            return integer_ ? 1.0 : 0.0;
        case Type::String: {
            double value = 0;
            return parseReal(text_, value) ? value : def;
        }
        default:
            return def;
    }
}

int PlistValue::asInt(int def) const {
    // Clamped while still 64 bits wide, so 3000000000 becomes INT_MAX and does not wrap.
    if (type_ == Type::Integer) return static_cast<int>(std::clamp<int64_t>(integer_, INT_MIN, INT_MAX));
    if (!isNumber()) return def;
    double value = asDouble();
    // A string or real may hold NaN, which std::clamp passes through and which has no defined
    // conversion to int.
    if (std::isnan(value)) return def;
    // Clamping comes before the cast because converting an out-of-range double is undefined;
    // infinity ends up as INT_MAX, and "-2.9" gives -2.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The words are matched exactly, without trimming or case folding. Other strings must be numbers,
// so "0" is false, "2" is true and "Yes" gives def.
bool PlistValue::asBool(bool def) const {
    if (type_ == Type::String) {
        if (text_ == "true" || text_ == "yes" || text_ == "YES") return true;
        if (text_ == "false" || text_ == "no" || text_ == "NO") return false;
    }
    if (!isNumber()) return def;
    return asDouble() != 0.0;
}

std::string PlistValue::asString(const std::string& def) const {
    switch (type_) {
        case Type::String:
        case Type::Date:
            return text_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real: {
            char buffer[64];
            // std::to_chars writes the shortest text that reads back as the same double and adds
            // no terminator, so the string is cut at ptr.
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, real_);
            return ec == std::errc() ? std::string(buffer, ptr) : def;
        }
        case Type::Bool:
            return integer_ ? "true" : "false";
        default:
            return def;
    }
}

// The pointer leads into this value's own map, so it must not be kept after the value is changed
// or destroyed. The map's transparent comparison lets a string_view be looked up without building
// a string.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (type_ != Type::Dict) return nullptr;
    auto found = dict_.find(key);
    return found == dict_.end() ? nullptr : &found->second;
}

double PlistValue::numberForKey(std::string_view key, double def) const {
    const PlistValue* value = find(key);
    return value ? value->asDouble(def) : def;
}

std::string PlistValue::stringForKey(std::string_view key, const std::string& def) const {
    const PlistValue* value = find(key);
    return value ? value->asString(def) : def;
}

// --- parsing ---------------------------------------------------------------------------------------

namespace plist {

namespace {

// Deeper nesting than this is treated as damage (it also bounds the recursion).
constexpr int kMaxDepth = 256;

// Walks the element tree recursively. Each convert function assigns out only on success, so a
// failure deep inside drops the half-built containers around it as the calls return.
struct Converter {
    std::string error;

    bool fail(std::string reason) {
        // The first reason is kept.
        if (error.empty()) error = std::move(reason);
        return false;
    }

    bool convert(const pugi::xml_node& node, PlistValue& out, int depth) {
        // The outermost value has depth 0, so a value at depth 256 is still read and one at 257
        // fails.
        if (depth > kMaxDepth) return fail("nesting too deep");
        std::string_view name = node.name();
        // This view points into the pugixml document and is empty for an element without text, so
        // whatever must outlive the document is copied out of it.
        std::string_view text = node.text().get();
        if (name == "dict") return convertDict(node, out, depth);
        if (name == "array") return convertArray(node, out, depth);
        if (name == "string") {
            out = PlistValue::makeString(std::string(text));
            return true;
        }
        if (name == "integer") {
            int64_t value = 0;
            if (!parseInteger(text, value)) return fail("bad integer \"" + std::string(text) + "\"");
            out = PlistValue::makeInteger(value);
            return true;
        }
        if (name == "real") {
            double value = 0;
            if (!parseReal(text, value)) return fail("bad real \"" + std::string(text) + "\"");
            out = PlistValue::makeReal(value);
            return true;
        }
        if (name == "true" || name == "false") {
            out = PlistValue::makeBool(name == "true");
            return true;
        }
        if (name == "data") {
            auto bytes = base64Decode(text);
            if (!bytes) return fail("bad base64 data");
            out = PlistValue::makeData(std::move(*bytes));
            return true;
        }
        if (name == "date") {
            out = PlistValue::makeDate(std::string(trim(text)));
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    // Keys and values must alternate. A key "a", an integer, then a key "b" at the end fails with
    // b having no value.
    bool convertDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        PlistValue::Dict dict;
        std::string key;
        // A separate flag is needed because an empty key is accepted, so an empty string cannot
        // mean that no key is waiting.
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text between the elements is skipped.
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "key") {
                if (haveKey) return fail("key \"" + key + "\" has no value");
                key = child.text().get();
                haveKey = true;
                continue;
            }
            if (!haveKey) return fail("value without a key in a dict");
            PlistValue value;
            if (!convert(child, value, depth + 1)) return false;
            // When a key occurs twice, the later value replaces the earlier one.
            dict.insert_or_assign(key, std::move(value));
            haveKey = false;
        }
        if (haveKey) return fail("key \"" + key + "\" has no value");
        out = PlistValue::makeDict(std::move(dict));
        return true;
    }

    // Keeps document order; an element without children gives an empty array, which is still of
    // type Array and not None.
    bool convertArray(const pugi::xml_node& node, PlistValue& out, int depth) {
        PlistValue::Array array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value;
            if (!convert(child, value, depth + 1)) return false;
            array.push_back(std::move(value));
        }
        out = PlistValue::makeArray(std::move(array));
        return true;
    }
};

}  // namespace

// Syntax errors, a missing value and conversion errors all end in converter.error, so logging and
// reporting happen once, at the end.
PlistValue parse(std::string_view xml, const std::string& name, std::string* error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    Converter converter;
    PlistValue result;
    if (!parsed) {
        converter.fail(std::string("not well-formed XML (") + parsed.description() + ")");
    } else {
        pugi::xml_node root = document.document_element();
        pugi::xml_node value = root;
        if (root && std::string_view(root.name()) == "plist") {
            // Cleared so that an empty plist element is reported as having no value. The wrapper
            // is optional: with any other root, the root itself is converted. Inside a wrapper
            // only the first element is read.
            value = pugi::xml_node();
            for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
                if (child.type() == pugi::node_element) {
                    value = child;
                    break;
                }
        }
        if (!value) {
            converter.fail("no value in the property list");
        } else if (!converter.convert(value, result, 0)) {
            result = PlistValue();
        }
    }
    if (!converter.error.empty()) log("plist: %s: %s", name.c_str(), converter.error.c_str());
    // Written on success as well, which clears text left from an earlier call.
    if (error) *error = converter.error;
    return result;
}

// A read failure is reported here and never reaches parse; otherwise the file name becomes the
// name in parse's log line.
PlistValue parseFile(const std::string& file, std::string* error) {
    auto content = FileUtils::instance().readFile(file);
    if (!content) {
        log("plist: cannot read \"%s\"", file.c_str());
        if (error) *error = "cannot read the file";
        return {};
    }
    return parse(*content, file, error);
}

}  // namespace plist

}  // namespace engine

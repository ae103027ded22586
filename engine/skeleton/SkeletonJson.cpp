/*
 * Converts JSON text into SkeletonData in a single pass over the parsed document. A Reader fills
 * the data in dependency order: bones, then slots that refer to bones, then the skin and the
 * animations that refer to both by name. Errors are not thrown but kept in one string, which the
 * reading steps check before they store a result. If that string is set at the end, parse() drops
 * the partly filled data and hands back an empty object instead, so callers see either a complete
 * skeleton or none.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::skeleton {

namespace {

using Json = nlohmann::json;

// Gives 0..15 for a hex digit in either case and -1 for another character, which color() reports
// as a failure.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Checked access to a parsed document: every accessor tolerates missing keys and records the first
// type error instead of throwing. After a failure the caller stops and the result is discarded.
class Reader {
public:
    // Keeps a reference to data, which must outlive the reader and should start empty, since
    // bones, slots and animations are appended.
    Reader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    bool read(const Json& root);
    const std::string& error() const { return error_; }

private:
    // Keeps the first message, because later ones are often just consequences of it. The constant
    // false lets callers write "return fail(...)".
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    // A JSON null counts as absent, and so does a key looked up in something that is not an
    // object. Callers therefore need a single null test before they use a default.
    static const Json* find(const Json& object, const char* key) {
        if (!object.is_object()) return nullptr;
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    float number(const Json& object, const char* key, float fallback);
    std::string string(const Json& object, const char* key, const std::string& fallback);
    Color4F color(const Json& object, const char* key);
    // The value at key if it has the wanted kind (null when absent); a wrong kind fails.
    const Json* array(const Json& object, const char* key);
    const Json* map(const Json& object, const char* key);

    bool readHeader(const Json& root);
    bool readBones(const Json& root);
    bool readSlots(const Json& root);
    bool readSkins(const Json& root);
    bool readSkinSlots(const Json& skin);
    void readRegion(const Json& value, const std::string& key, int slot);
    bool readAnimation(const std::string& name, const Json& value);
    bool readBoneTimelines(const Json& bones, Animation& animation);
    bool readSlotTimelines(const Json& slots, Animation& animation);
    bool readCurveKeys(const Json& keys, CurveTimeline& timeline, const std::string& where);
    bool readCurve(const Json& key, Curve& curve);

    SkeletonData& data_;
    // Applied to lengths and positions only; angles, shear and scale factors are stored as the
    // file has them.
    float scale_;
    // Empty means no failure so far. The accessors return plain values, so this string is the only
    // sign that one of them failed.
    std::string error_;
};

float Reader::number(const Json& object, const char* key, float fallback) {
    const Json* value = find(object, key);
    if (!value) return fallback;
    // The comma expression records the failure and still returns a usable value. Callers can read
    // several fields in a row and test error_ once afterwards.
    if (!value->is_number()) return fail(std::string("\"") + key + "\" is not a number"), fallback;
    const double d = value->get<double>();
    // The limit lies just under the largest float, about 3.4e38, so the cast below cannot
    // overflow. Writing the test as a negation makes a NaN fail too, since comparisons with NaN
    // are false.
    if (!(std::fabs(d) <= 3.0e38)) return fail(std::string("\"") + key + "\" is out of range"), fallback;
    return static_cast<float>(d);
}

std::string Reader::string(const Json& object, const char* key, const std::string& fallback) {
    const Json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_string()) return fail(std::string("\"") + key + "\" is not a string"), fallback;
    return value->get<std::string>();
}

// Accepts RRGGBB or RRGGBBAA without a prefix. A missing key reads as opaque white, and six digits
// leave alpha at 1. For example, "ff8000" gives 1, 0.502, 0 and alpha 1.
Color4F Reader::color(const Json& object, const char* key) {
    const std::string text = string(object, key, "ffffffff");
    if (text.size() != 8 && text.size() != 6)
        return fail(std::string("\"") + key + "\" is not a colour"), Color4F();
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int byte = 0;
        for (char ch : text.substr(i * 2, 2)) {
            const int digit = hexDigit(ch);
            if (digit < 0) return fail(std::string("\"") + key + "\" is not a colour"), Color4F();
            // Shifts the earlier digit up by one hex place: "80" goes from 0 to 8 to 8 * 16 + 0 =
            // 128, which becomes 128 / 255 = 0.502 below.
            byte = byte * 16 + digit;
        }
        channels[i] = byte / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

const Json* Reader::array(const Json& object, const char* key) {
    const Json* value = find(object, key);
    // A wrong kind returns null just as a missing key does, so a caller that gets null has to look
    // at error_ to tell the two apart.
    if (value && !value->is_array()) return fail(std::string("\"") + key + "\" is not an array"), nullptr;
    return value;
}

const Json* Reader::map(const Json& object, const char* key) {
    const Json* value = find(object, key);
    if (value && !value->is_object()) return fail(std::string("\"") + key + "\" is not an object"), nullptr;
    return value;
}

// The && chain stops at the first step that fails and fixes the order the name lookups depend on:
// slots need bones, skins need slots, and timelines need both. The lambda lets the optional
// animations be the last link of the chain; a file without them succeeds.
bool Reader::read(const Json& root) {
    if (!root.is_object()) return fail("not a JSON object");
    return readHeader(root) && readBones(root) && readSlots(root) && readSkins(root) && [&] {
        const Json* animations = map(root, "animations");
        if (!animations) return error_.empty();
        for (const auto& [name, value] : animations->items())
            if (!readAnimation(name, value)) return false;
        return true;
    }();
}

bool Reader::readHeader(const Json& root) {
    const Json* header = map(root, "skeleton");
    // The header is optional. Without it hash and version stay empty and the size stays 0.
    if (header) {
        data_.hash = string(*header, "hash", "");
        data_.version = string(*header, "spine", "");
        data_.width = number(*header, "width", 0) * scale_;
        data_.height = number(*header, "height", 0) * scale_;
    }
    return error_.empty();
}

bool Reader::readBones(const Json& root) {
    const Json* bones = array(root, "bones");
    // Bones are required, unlike slots, skins and animations. A wrong type has already left its
    // own message, so "no bones" is used only when the key is absent.
    if (!bones) return error_.empty() ? fail("no bones") : false;
    for (const Json& value : *bones) {
        if (!value.is_object()) return fail("a bone is not an object");
        BoneData bone;
        bone.name = string(value, "name", "");
        if (bone.name.empty()) return fail("a bone has no name");
        const std::string parent = string(value, "parent", "");
        if (!parent.empty()) {
            // Searches only the bones read so far, so a bone listed before its parent is rejected,
            // and so is one that names itself, unless an earlier bone has the same name. This
            // guarantees the parents-first order that Skeleton::updateWorldTransform() needs.
            bone.parent = data_.findBone(parent);
            if (bone.parent < 0)
                return fail("bone \"" + bone.name + "\" has an unknown parent \"" + parent + "\"");
        }
        bone.length = number(value, "length", 0) * scale_;
        bone.x = number(value, "x", 0) * scale_;
        bone.y = number(value, "y", 0) * scale_;
        bone.rotation = number(value, "rotation", 0);
        bone.scaleX = number(value, "scaleX", 1);
        bone.scaleY = number(value, "scaleY", 1);
        bone.shearX = number(value, "shearX", 0);
        bone.shearY = number(value, "shearY", 0);
        // One test covers all the fields above; a bone with a bad value is never stored.
        if (!error_.empty()) return false;
        data_.bones.push_back(std::move(bone));
    }
    // An empty array is refused as well, so a successful read has at least one bone. That lets
    // SkeletonData::empty() stand for a failed load.
    return data_.bones.empty() ? fail("no bones") : true;
}

bool Reader::readSlots(const Json& root) {
    const Json* slots = array(root, "slots");
    // Slots are optional: a missing key is a success, a wrong type is not.
    if (!slots) return error_.empty();
    for (const Json& value : *slots) {
        if (!value.is_object()) return fail("a slot is not an object");
        SlotData slot;
        slot.name = string(value, "name", "");
        if (slot.name.empty()) return fail("a slot has no name");
        const std::string bone = string(value, "bone", "");
        slot.bone = data_.findBone(bone);
        // A slot without a "bone" key ends here too, since the lookup of an empty name finds
        // nothing: readBones() refuses unnamed bones. Stored slots therefore have a valid bone
        // index.
        if (slot.bone < 0) return fail("slot \"" + slot.name + "\" has an unknown bone \"" + bone + "\"");
        slot.attachment = string(value, "attachment", "");
        slot.color = color(value, "color");
        // Any blend name other than "additive" falls back to normal blending instead of failing.
        slot.blend = string(value, "blend", "normal") == "additive" ? SlotBlend::Additive : SlotBlend::Normal;
        if (!error_.empty()) return false;
        data_.slots.push_back(std::move(slot));
    }
    return true;
}

bool Reader::readSkins(const Json& root) {
    // Makes one map per slot before anything can return early, so readRegion() can index the skin
    // by slot without a check.
    data_.skin.assign(data_.slots.size(), {});
    // Uses the untyped lookup because both an object and an array are valid here; array() or map()
    // would report one of the two as an error.
    const Json* skins = find(root, "skins");
    if (!skins) return true;
    if (skins->is_object()) {  // {"default": {SLOT: {...}}}
        const Json* skin = map(*skins, "default");
        return skin ? readSkinSlots(*skin) : error_.empty();
    }
    if (!skins->is_array()) return fail("\"skins\" is neither an object nor an array");
    for (const Json& skin : *skins) {  // [{"name": "default", "attachments": {SLOT: {...}}}]
        if (!skin.is_object()) return fail("a skin is not an object");
        // Other skins are passed over without looking at their attachments. The loop ends at the
        // first default skin, so a second one of that name has no effect.
        if (string(skin, "name", "") != "default") continue;
        const Json* attachments = map(skin, "attachments");
        if (attachments && !readSkinSlots(*attachments)) return false;
        // Also reached when "attachments" is absent, which is fine, or has the wrong type, which
        // has set error_.
        return error_.empty();
    }
    // No default skin was found. That is no failure in itself, but a skin name of the wrong type
    // read in the loop is.
    return error_.empty();
}

bool Reader::readSkinSlots(const Json& skin) {
    for (const auto& [slotName, attachments] : skin.items()) {
        const int slot = data_.findSlot(slotName);
        // An unknown slot fails the whole file, even if its attachments are of a kind that would
        // be skipped.
        if (slot < 0) return fail("the skin names an unknown slot \"" + slotName + "\"");
        if (!attachments.is_object()) return fail("skin slot \"" + slotName + "\" is not an object");
        for (const auto& [key, value] : attachments.items()) {
            if (!value.is_object()) return fail("attachment \"" + key + "\" is not an object");
            readRegion(value, key, slot);
            if (!error_.empty()) return false;
        }
    }
    return true;
}

// Stores one region attachment under its skin key. It returns nothing; the caller checks error_
// after each call.
void Reader::readRegion(const Json& value, const std::string& key, int slot) {
    if (string(value, "type", "region") != "region") return;  // meshes, paths, clipping...: not drawn
    RegionAttachment at;
    // The names fall back in a chain: the name defaults to the key, and the path to the name. With
    // key "arm" alone the path is "arm"; with name "arm2" added it is "arm2". The key stays the
    // name that slots and animations use, while the path is what bindAtlas() looks up.
    at.name = string(value, "name", key);
    at.path = string(value, "path", at.name);
    at.x = number(value, "x", 0) * scale_;
    at.y = number(value, "y", 0) * scale_;
    at.rotation = number(value, "rotation", 0);
    at.scaleX = number(value, "scaleX", 1);
    at.scaleY = number(value, "scaleY", 1);
    // A region without a size gets 32 file units, scaled like other lengths: at scale 0.5 it
    // becomes 16.
    at.width = number(value, "width", 32) * scale_;
    at.height = number(value, "height", 32) * scale_;
    at.color = color(value, "color");
    // Has to follow the assignments above so that it works from the final position, rotation,
    // scale and size.
    at.updateOffsets();
    if (error_.empty()) data_.skin[slot].insert_or_assign(key, std::move(at));
}

// Reads the easing of one key in any of its accepted forms. Without a "curve" entry the key's
// curve is left as it was constructed.
bool Reader::readCurve(const Json& key, Curve& curve) {
    const Json* value = find(key, "curve");
    if (!value) return true;
    if (value->is_string()) {
        // Any string other than "stepped" is taken as linear.
        curve = value->get<std::string>() == "stepped" ? Curve::stepped() : Curve::linear();
        return true;
    }
    if (value->is_number()) {  // "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2
        // Reads the value again through number() to get its range check. The missing parts default
        // to 0, 1 and 1: "curve": 0.25 with "c3": 0.75 gives bezier(0.25, 0, 0.75, 1).
        const float cx1 = number(key, "curve", 0);
        curve = Curve::bezier(cx1, number(key, "c2", 0), number(key, "c3", 1), number(key, "c4", 1));
        return error_.empty();
    }
    if (value->is_array() && value->size() == 4) {
        float c[4];
        for (int i = 0; i < 4; ++i) {
            const Json& n = (*value)[i];
            // Array elements have no key, so number() cannot read them and its type and range
            // tests are repeated here. The type test comes first because get<double>() throws on a
            // non-number.
            if (!n.is_number() || !(std::fabs(n.get<double>()) <= 3.0e38))
                return fail("a curve is not four numbers");
            c[i] = static_cast<float>(n.get<double>());
        }
        curve = Curve::bezier(c[0], c[1], c[2], c[3]);
        return true;
    }
    return fail("a curve is neither \"stepped\", a number nor four numbers");
}

// Fills a timeline whose kind is already set; the kind decides which fields are read and how they
// are scaled. The \"where\" text only serves the messages.
bool Reader::readCurveKeys(const Json& keys, CurveTimeline& timeline, const std::string& where) {
    if (!keys.is_array()) return fail(where + " is not an array");
    const bool bone = timeline.kind != TimelineKind::Color;
    // A component left out must have no effect: 1 for a scale, 0 for a translation or shear. Only
    // translations are lengths, so only they take the load scale: at scale 0.5 an x of 10 is
    // stored as 5.
    const float defaultValue = timeline.kind == TimelineKind::Scale ? 1.0f : 0.0f;
    const float valueScale = timeline.kind == TimelineKind::Translate ? scale_ : 1.0f;
    for (const Json& value : keys) {
        if (!value.is_object()) return fail(where + " has a key that is not an object");
        Keyframe key;
        key.time = number(value, "time", 0);
        if (timeline.kind == TimelineKind::Rotate) {
            // "angle" wins over "value" when both are present. The inner call is evaluated first
            // in either case, so a "value" of the wrong type fails the file even beside a good
            // "angle".
            key.values[0] = number(value, "angle", number(value, "value", 0));
        } else if (bone) {
            key.values[0] = number(value, "x", defaultValue) * valueScale;
            key.values[1] = number(value, "y", defaultValue) * valueScale;
        } else {
            const Color4F c = color(value, "color");
            key.values = {c.r, c.g, c.b, c.a};
        }
        // The second test catches failures from number() and color() above, which readCurve() does
        // not report when the key has no curve.
        if (!readCurve(value, key.curve) || !error_.empty()) return false;
        timeline.keys.push_back(key);
    }
    // Puts the keys in time order, so that the last one marks the end of the timeline. The sort is
    // stable: keys with equal times keep their order in the file.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const Keyframe& l, const Keyframe& r) { return l.time < r.time; });
    return true;
}

bool Reader::readBoneTimelines(const Json& bones, Animation& animation) {
    // The order of this table, not that of the file, sets the order in which one bone's timelines
    // are added to the animation.
    static const std::pair<const char*, TimelineKind> kinds[] = {{"rotate", TimelineKind::Rotate},
                                                                 {"translate", TimelineKind::Translate},
                                                                 {"scale", TimelineKind::Scale},
                                                                 {"shear", TimelineKind::Shear}};
    for (const auto& [boneName, timelines] : bones.items()) {
        const int bone = data_.findBone(boneName);
        if (bone < 0)
            return fail("animation \"" + animation.name + "\" names an unknown bone \"" + boneName + "\"");
        if (!timelines.is_object()) return fail("animation \"" + animation.name + "\" bone is not an object");
        for (const auto& [key, kind] : kinds) {
            const Json* keys = find(timelines, key);
            if (!keys) continue;
            CurveTimeline timeline{kind, bone, {}};
            if (!readCurveKeys(*keys, timeline, std::string("\"") + key + "\"")) return false;
            // Empty timelines are dropped, because readAnimation() calls keys.back() on each
            // stored one.
            if (!timeline.keys.empty()) animation.curves.push_back(std::move(timeline));
        }
    }
    return true;
}

bool Reader::readSlotTimelines(const Json& slots, Animation& animation) {
    for (const auto& [slotName, timelines] : slots.items()) {
        const int slot = data_.findSlot(slotName);
        if (slot < 0)
            return fail("animation \"" + animation.name + "\" names an unknown slot \"" + slotName + "\"");
        if (!timelines.is_object()) return fail("animation \"" + animation.name + "\" slot is not an object");
        // Uses find() because readCurveKeys() checks for an array itself and names the timeline in
        // its message.
        if (const Json* keys = find(timelines, "color")) {
            CurveTimeline timeline{TimelineKind::Color, slot, {}};
            if (!readCurveKeys(*keys, timeline, "\"color\"")) return false;
            if (!timeline.keys.empty()) animation.curves.push_back(std::move(timeline));
        }
        const Json* keys = array(timelines, "attachment");
        // A slot without attachment keys is normal, so the loop goes on to the next slot unless
        // the type was wrong.
        if (!keys) {
            if (!error_.empty()) return false;
            continue;
        }
        // Time and name are held together while sorting and split into two parallel arrays
        // afterwards. Sorting the arrays separately would lose the match between them.
        std::vector<std::pair<float, std::optional<std::string>>> switches;
        for (const Json& value : *keys) {
            if (!value.is_object()) return fail("an attachment key is not an object");
            const float time = number(value, "time", 0);
            const Json* name = find(value, "name");
            if (name && !name->is_string()) return fail("an attachment key's name is not a string");
            // A missing or null name becomes nullopt, which keeps it distinct from a name that is
            // an empty string.
            switches.emplace_back(time, name ? std::optional(name->get<std::string>()) : std::nullopt);
            if (!error_.empty()) return false;
        }
        std::stable_sort(switches.begin(), switches.end(),
                         [](auto& l, auto& r) { return l.first < r.first; });
        AttachmentTimeline timeline;
        timeline.slot = slot;
        for (auto& [time, name] : switches) {
            timeline.times.push_back(time);
            timeline.names.push_back(std::move(name));
        }
        if (!timeline.times.empty()) animation.attachments.push_back(std::move(timeline));
    }
    return true;
}

// Builds the animation in a local object and adds it to the data only once both groups of
// timelines have been read without an error.
bool Reader::readAnimation(const std::string& name, const Json& value) {
    if (!value.is_object()) return fail("animation \"" + name + "\" is not an object");
    Animation animation;
    animation.name = name;
    if (const Json* bones = map(value, "bones"); bones && !readBoneTimelines(*bones, animation)) return false;
    if (const Json* slots = map(value, "slots"); slots && !readSlotTimelines(*slots, animation)) return false;
    if (!error_.empty()) return false;
    // The duration is raised to the latest final key of any timeline. Since the keys are sorted,
    // the last one is enough: curves ending at 1.0 and an attachment switch at 1.5 give at least
    // 1.5. back() is valid because empty timelines were never stored.
    for (const CurveTimeline& timeline : animation.curves)
        animation.duration = std::max(animation.duration, timeline.keys.back().time);
    for (const AttachmentTimeline& timeline : animation.attachments)
        animation.duration = std::max(animation.duration, timeline.times.back());
    data_.animations.push_back(std::move(animation));
    return true;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::parse(std::string_view text, const std::string& source,
                                                  float scale, std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    // With exceptions off, malformed text gives a discarded value, which is tested below.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    std::string reason;
    if (root.is_discarded()) {
        reason = "the JSON does not parse";
    } else {
        // An infinite or NaN scale would spread into the scaled lengths and positions, so 1 is
        // used instead.
        Reader reader(*data, std::isfinite(scale) ? scale : 1.0f);
        if (!reader.read(root)) reason = reader.error();
    }
    if (!reason.empty()) {
        log("Skeleton: cannot read \"%s\": %s", source.c_str(), reason.c_str());
        // The reader may have filled in bones or slots before it failed; a fresh object keeps such
        // half-read data from callers.
        data = std::make_shared<SkeletonData>();
    }
    data->name = source;
    // Written on success too, as an empty string, so a message left from an earlier call does not
    // remain.
    if (error) *error = reason;
    return data;
}

// A missing file is reported here without calling parse(), so there is one log line. The empty
// data still carries the file name, as it does after a parse failure.
std::shared_ptr<SkeletonData> SkeletonJson::load(const std::string& file, float scale, std::string* error) {
    const std::optional<std::string> text = FileUtils::instance().readFile(file);
    if (!text) {
        log("Skeleton: cannot read \"%s\": file not found", file.c_str());
        if (error) *error = "file not found";
        auto data = std::make_shared<SkeletonData>();
        data->name = file;
        return data;
    }
    return parse(*text, file, scale, error);
}

}  // namespace engine::skeleton

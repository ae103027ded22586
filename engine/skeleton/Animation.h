// Keyframed animations: bone rotate/translate/scale/shear and slot colour/attachment timelines.
//
// Times are in seconds. A key's curve shapes the motion from that key to the next one: linear,
// stepped (hold until the next key) or a cubic bezier from (0,0) to (1,1) through two control
// points. Rotation keys are angles in degrees (counter-clockwise) added to the setup rotation and
// are interpolated the short way round, so keys more than 180 degrees apart turn backwards.
// Translation and shear are added to the setup values, scale multiplies them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine::skeleton {

class Skeleton;

// How a key moves to the next key.
struct Curve {
    enum class Type : unsigned char { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve linear() { return {}; }
    static Curve stepped() { return {Type::Stepped}; }
    // Control points; x is clamped to 0..1 so the curve stays a function of time.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
    // Progress (0..1 for linear and stepped, may overshoot for bezier) at fraction t (0..1) of the span.
    float apply(float t) const;
};

// One key of a numeric timeline (up to four values: angle, x/y, or r/g/b/a).
struct Keyframe {
    float time = 0;
    std::array<float, 4> values{};
    Curve curve;
};

enum class TimelineKind : unsigned char { Rotate, Translate, Scale, Shear, Color };

// A numeric timeline on one bone (rotate, translate, scale, shear) or one slot (colour).
struct CurveTimeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0;              // bone index, or slot index for colour
    std::vector<Keyframe> keys;  // sorted by time

    // Number of values a key of this kind carries.
    int valueCount() const;
    // The interpolated values at time; false (out untouched) before the first key or when empty.
    bool sample(float time, std::array<float, 4>& out) const;
};

// Switches a slot's attachment at each key (no name = no attachment).
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;                       // sorted
    std::vector<std::optional<std::string>> names;  // one per time

    // Index of the key in force at time, or -1 before the first key.
    int keyAt(float time) const;
};

class Animation {
public:
    std::string name;
    float duration = 0;  // seconds: the time of the last key
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;

    // Poses the skeleton at time (seconds, already wrapped for loops). Properties whose timelines
    // have not reached their first key keep their value, or return to setup when setupBeforeFirst.
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirst) const;
    // Puts every property this animation keys back to its setup value.
    void resetKeyedToSetup(Skeleton& skeleton) const;
};

}  // namespace engine::skeleton

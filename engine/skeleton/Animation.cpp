/*
 * Samples keyed timelines at a given time and writes the result into a skeleton's bones and slots.
 * For each curve timeline, Animation::apply has sample find the surrounding keys and blend them
 * through the earlier key's Curve, then applyValues combines the result with the setup pose.
 * Attachment timelines switch at their keys without blending. Both searches use upper_bound, so
 * keys and times must be in ascending order.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {

// One coordinate of a cubic Bezier whose end points are fixed at 0 and 1; the term for the first
// end point is zero and so is absent.
float bezierAxis(float t, float p1, float p2) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

bool inRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// Shortest signed turn from one angle to another, degrees in [-180, 180).
float shortestTurn(float from, float to) {
    const float d = to - from;
    // From 170 to -170, d is -340, the floor gives -1 and the result is 20, not a turn of -340.
    return d - 360.0f * std::floor(d / 360.0f + 0.5f);
}

// Restores just the property this timeline drives; a target index outside the skeleton is ignored.
void setToSetup(const CurveTimeline& timeline, Skeleton& skeleton) {
    if (timeline.kind == TimelineKind::Color) {
        if (inRange(timeline.target, skeleton.slots().size())) {
            Slot& slot = skeleton.slots()[timeline.target];
            slot.color = slot.data().color;
        }
        return;
    }
    if (!inRange(timeline.target, skeleton.bones().size())) return;
    Bone& bone = skeleton.bones()[timeline.target];
    const BoneData& setup = bone.data();
    switch (timeline.kind) {
        case TimelineKind::Rotate:
            bone.rotation = setup.rotation;
            break;
        case TimelineKind::Translate:
            bone.x = setup.x, bone.y = setup.y;
            break;
        case TimelineKind::Scale:
            bone.scaleX = setup.scaleX, bone.scaleY = setup.scaleY;
            break;
        case TimelineKind::Shear:
            bone.shearX = setup.shearX, bone.shearY = setup.shearY;
            break;
        case TimelineKind::Color:
            break;
    }
}

// Bone values are relative to the setup pose, not to the bone's current state, so repeated calls
// do not accumulate. Colours replace the slot's colour outright.
void applyValues(const CurveTimeline& timeline, const std::array<float, 4>& v, Skeleton& skeleton) {
    if (timeline.kind == TimelineKind::Color) {
        if (inRange(timeline.target, skeleton.slots().size()))
            skeleton.slots()[timeline.target].color = Color4F(v[0], v[1], v[2], v[3]);
        return;
    }
    if (!inRange(timeline.target, skeleton.bones().size())) return;
    Bone& bone = skeleton.bones()[timeline.target];
    const BoneData& setup = bone.data();
    switch (timeline.kind) {
        case TimelineKind::Rotate:
            bone.rotation = setup.rotation + v[0];
            break;
        case TimelineKind::Translate:
            bone.x = setup.x + v[0], bone.y = setup.y + v[1];
            break;
        case TimelineKind::Scale:
            // Scale keys are factors: a setup scale of 2 with a key of 1.5 gives 3, and a key of 1
            // leaves the setup scale.
            bone.scaleX = setup.scaleX * v[0], bone.scaleY = setup.scaleY * v[1];
            break;
        case TimelineKind::Shear:
            bone.shearX = setup.shearX + v[0], bone.shearY = setup.shearY + v[1];
            break;
        case TimelineKind::Color:
            break;
    }
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    // Only x is clamped, which keeps x(s) monotonic for the search in apply; y may leave 0..1, so
    // a curve can overshoot.
    return {Type::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2};
}

float Curve::apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            return t >= 1 ? 1.0f : 0.0f;
        case Type::Bezier:
            break;
    }
    // x(s) is monotonic for control x in 0..1: find s with x(s) = t by bisection, then read y(s).
    float lo = 0, hi = 1;
    // Each pass halves the interval, so 24 passes narrow it to about 2^-24, near float precision.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (bezierAxis(mid, cx1, cx2) < t ? lo : hi) = mid;
    }
    return bezierAxis((lo + hi) / 2, cy1, cy2);
}

int CurveTimeline::valueCount() const {
    switch (kind) {
        case TimelineKind::Rotate:
            return 1;
        case TimelineKind::Color:
            return 4;
        default:
            return 2;
    }
}

// Returns false, leaving out untouched, when there are no keys or time precedes the first one.
// Past the last key its values are held.
bool CurveTimeline::sample(float time, std::array<float, 4>& out) const {
    if (keys.empty() || time < keys.front().time) return false;
    // Finds the first key strictly later than time, so a time exactly on a key starts from that
    // key, and among keys of equal time the last wins. The check above ensures next - 1 exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& from = *(next - 1);
    if (next == keys.end()) {
        out = from.values;
        return true;
    }
    const float span = next->time - from.time;
    const float f = from.curve.apply(span > 0 ? (time - from.time) / span : 1.0f);
    const int n = valueCount();
    for (int i = 0; i < n; ++i) {
        // Rotation takes the short way round: halfway from 170 to -170 is 170 + 20 * 0.5 = 180.
        const float delta = kind == TimelineKind::Rotate ? shortestTurn(from.values[i], next->values[i])
                                                         : next->values[i] - from.values[i];
        out[i] = from.values[i] + delta * f;
    }
    return true;
}

int AttachmentTimeline::keyAt(float time) const {
    auto next = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(next - times.begin()) - 1;
}

void Animation::apply(Skeleton& skeleton, float time, bool setupBeforeFirst) const {
    // Shared by all curve timelines: sample may leave later entries from a previous timeline, but
    // applyValues reads only those its kind uses.
    std::array<float, 4> values{};
    for (const CurveTimeline& timeline : curves) {
        if (timeline.sample(time, values))
            applyValues(timeline, values, skeleton);
        else if (setupBeforeFirst)
            setToSetup(timeline, skeleton);
    }
    for (const AttachmentTimeline& timeline : attachments) {
        if (!inRange(timeline.slot, skeleton.slots().size())) continue;
        const int key = timeline.keyAt(time);
        if (key >= 0)
            skeleton.setAttachment(timeline.slot, timeline.names[key].value_or(std::string()));
        else if (setupBeforeFirst)
            skeleton.setAttachment(timeline.slot, skeleton.slots()[timeline.slot].data().attachment);
    }
}

// Resets whatever has a timeline here, regardless of key times; bones and slots without one keep
// their current state.
void Animation::resetKeyedToSetup(Skeleton& skeleton) const {
    for (const CurveTimeline& timeline : curves) setToSetup(timeline, skeleton);
    for (const AttachmentTimeline& timeline : attachments)
        if (inRange(timeline.slot, skeleton.slots().size()))
            skeleton.setAttachment(timeline.slot, skeleton.slots()[timeline.slot].data().attachment);
}

}  // namespace engine::skeleton

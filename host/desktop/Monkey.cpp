/*
 * Builds the whole plan up front from the caller's random source, so the same sequence of numbers
 * gives the same actions.
 */
#include "host/desktop/Monkey.h"

namespace desktop {

namespace {
// The modulus is 10001 so that both 0 and 1 can come up.
float fraction(const std::function<uint32_t()>& random) { return float(random() % 10001u) / 10000.0f; }
}  // namespace

std::vector<MonkeyAction> planMonkey(int count, int totalFrames, const std::function<uint32_t()>& random) {
    std::vector<MonkeyAction> plan;
    if (count <= 0) return plan;
    plan.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        MonkeyAction a;
        // Both ends use the same formula, so slots meet without gaps: 3 actions over 10 frames
        // start at 0, 3 and 6 and last 3, 3 and 4. The 64-bit product keeps long runs from
        // overflowing.
        a.startFrame = int(int64_t(i) * totalFrames / count);
        a.frames = int(int64_t(i + 1) * totalFrames / count) - a.startFrame;
        uint32_t pick = random() % 10u;
        a.kind = pick == 0 ? MonkeyAction::Kind::Back : pick <= 3 ? MonkeyAction::Kind::Drag : MonkeyAction::Kind::Tap;
        if (a.kind != MonkeyAction::Kind::Back) {
            a.fromX = fraction(random);
            a.fromY = fraction(random);
        }
        if (a.kind == MonkeyAction::Kind::Drag) {
            a.toX = fraction(random);
            a.toY = fraction(random);
        }
        plan.push_back(a);
    }
    return plan;
}

}  // namespace desktop

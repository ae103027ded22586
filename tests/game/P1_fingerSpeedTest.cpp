// A child who drags the guide exactly along the dots at finger speed is never told "wrong way": the
// current checkpoint never runs so far ahead of the finger that the finger leaves its zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "P1_Child.h"

namespace {

using engine::Vec2;
using p1test::P1Test;

constexpr const char* kWrongWay = "that's a wrong way.mp3";

class P1FingerSpeed : public P1Test {
protected:
    // Drags from the guide along the polyline through the current digit's checkpoints, `step`
    // design units per movement (one movement per frame), starting `phase` units in; after the
    // last checkpoint the finger keeps moving at the end until the digit completes.
    // Returns false when the digit did not complete.
    bool dragAlongDots(float step, float phase) {
        const int n = view->getCheckpointCount();
        std::vector<Vec2> line;
        for (int i = 0; i < n; ++i) line.push_back(view->getCheckpoint(i));
        touchGuide();
        float along = phase;
        for (int i = 0; i + 1 < n; ++i) {
            const Vec2 a = line[i], b = line[i + 1];
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            for (; along < length; along += step) {
                const float t = along / length;
                move(Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
                if (!boll_touch) return !view->isTouchEnabled();
            }
            along -= length;
        }
        for (int i = 0; i < 10 && boll_touch; ++i) move(line.back());
        return !boll_touch && !view->isTouchEnabled();
    }
};

TEST_F(P1FingerSpeed, FollowingTheDotsNeverSoundsTheWrongWay) {
    open();
    for (int digit : {2, 3, 5, 6, 7, 8, 9}) {
        goToDigit(digit);
        // slow and quick fingers, starting at different points of the first segment
        const struct { float step, phase; } fingers[] = {{4.0f, 1.0f}, {6.0f, 3.5f}, {8.0f, 5.0f}};
        for (const auto& f : fingers) {
            sounds.clear();
            EXPECT_TRUE(dragAlongDots(f.step, f.phase)) << "digit " << digit << " step " << f.step;
            EXPECT_EQ(timesPlayed(kWrongWay), 0) << "digit " << digit << " step " << f.step;
            up();
            waitForReveal();
            EXPECT_EQ(timesPlayed("p1_" + std::to_string(digit) + ".mp3"), 1) << "digit " << digit;
            if (&f != &fingers[2]) pressReset();
        }
    }
    EXPECT_TRUE(missing.names().empty()) << "the zones are the guide picture's size: the pack must be there";
}

}  // namespace

// A child who drags the guide along the dots of any digit, at any finger speed from slow to quick, is
// never told "wrong way" and finishes the digit: the current checkpoint never runs so far ahead of
// the finger, nor lags so far behind it, that the finger leaves its zone. Digit 4 restarts its
// second stroke with the movement tested against the last checkpoint of the first, which sounds the
// wrong way once by design.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "P1_Child.h"

namespace {

using engine::Vec2;
using p1test::P1Test;

constexpr const char* kWrongWay = "that's a wrong way.mp3";

struct Drag {
    bool completed = false;
    // (stroke, movement within the stroke) of every movement that sounded the wrong way
    std::vector<std::pair<int, int>> wrongWays;
};

class P1FingerSpeed : public P1Test {
protected:
    // Drags from the guide along the polyline through the checkpoints after the current one, `step`
    // design units per movement (one movement per frame), the first movement `phase` units in. Where
    // a stroke breaks the finger lifts, touches the guide at its new place and goes on the same way;
    // after the last checkpoint it keeps moving at the end until the digit completes.
    Drag dragAlongDots(float step, float phase) {
        Drag drag;
        for (int stroke = 0; stroke < 3; ++stroke) {
            touchGuide();
            std::vector<Vec2> line{view->getGuide()->getPosition()};
            for (int i = check_point + 1; i < view->getCheckpointCount(); ++i)
                line.push_back(view->getCheckpoint(i));
            int moves = 0;
            auto moveTo = [&](Vec2 p) {
                const int before = timesPlayed(kWrongWay);
                move(p);
                if (timesPlayed(kWrongWay) != before) drag.wrongWays.emplace_back(stroke, moves);
                ++moves;
                return boll_touch;
            };
            bool tracing = true;
            float along = phase;
            for (size_t i = 0; tracing && i + 1 < line.size(); ++i) {
                const Vec2 a = line[i], b = line[i + 1];
                const float length = std::hypot(b.x - a.x, b.y - a.y);
                for (; tracing && along < length; along += step)
                    tracing = moveTo(a + (b - a) * (along / length));
                along -= length;
            }
            for (int i = 0; tracing && i < 10; ++i) tracing = moveTo(line.back());
            up();
            if (tracing || !view->isTouchEnabled()) break;  // stuck, or complete (touches off)
        }
        drag.completed = !boll_touch && !view->isTouchEnabled();
        return drag;
    }
};

TEST_F(P1FingerSpeed, FollowingTheDotsNeverSoundsTheWrongWay) {
    open();
    for (int digit = 0; digit <= 9; ++digit) {
        goToDigit(digit);
        const std::vector<std::pair<int, int>> expected =
            digit == 4 ? std::vector<std::pair<int, int>>{{1, 0}} : std::vector<std::pair<int, int>>{};
        // Design units per second, slow to quick, each starting at two points of its first step.
        for (float speed : {100.0f, 250.0f, 400.0f, 550.0f, 700.0f, 900.0f}) {
            for (float phase : {0.0f, 0.7f}) {
                const float step = speed / 60;
                const std::string what =
                    "digit " + std::to_string(digit) + " at " + std::to_string(int(speed)) + " units/s";
                sounds.clear();
                const Drag drag = dragAlongDots(step, phase * step);
                EXPECT_TRUE(drag.completed) << what;
                EXPECT_EQ(drag.wrongWays, expected) << what << " (stroke, movement)";
                waitForReveal();
                EXPECT_EQ(timesPlayed("p1_" + std::to_string(digit) + ".mp3"), 1) << what;
                pressReset();
            }
        }
    }
    EXPECT_TRUE(missing.names().empty()) << "the zones are the guide picture's size: the pack must be there";
}

}  // namespace

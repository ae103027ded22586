// Easing curves against values computed independently from the published formulas, and the
// reverse of every ease retracing the original backwards in time.
#include <functional>
#include <string>

#include "ActionTestSupport.h"

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Probe;

namespace {

using EaseFactory = std::function<ActionEase*(ActionInterval*)>;

// Holds a factory instead of an action because every use needs a fresh ease around an inner action
// of its own. The name ties an entry to its row in the curve table and labels failures.
struct NamedEase {
    std::string name;
    EaseFactory make;
};

// Built on the first call and kept for the whole program, so references into the list, such as
// those easeNamed returns, stay valid.
const std::vector<NamedEase>& allEases() {
    static const std::vector<NamedEase> eases = {
        {"EaseIn rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }},
        {"EaseIn rate 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }},
        {"EaseOut rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }},
        {"EaseInOut rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"EaseElasticOut period 0.45", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
    };
    return eases;
}

// An unknown name is recorded as a failure, but the first ease is still returned so that the
// caller has something to run. A row whose name is misspelt therefore fails with its name instead
// of crashing.
const EaseFactory& easeNamed(const std::string& name) {
    for (const NamedEase& e : allEases())
        if (e.name == name) return e.make;
    ADD_FAILURE() << "no ease " << name;
    return allEases().front().make;
}

// Expected values at t = 0.1, 0.25, 0.5, 0.8 (double-precision evaluation of the formulas).
struct CurveCase {
    // Must match a name in allEases exactly, including the rate or period, because the lookup
    // compares whole strings.
    const char* ease;
    float expected[4];
};

// Two rows worked out: EaseIn rate 2 at 0.8 is 0.8 squared, 0.64, and EaseOut rate 2 at 0.25 is
// the square root, 0.5. Elastic and back curves leave the range from 0 to 1 on purpose, so code
// that clamped the progress would fail here.
const CurveCase kCurves[] = {
    {"EaseIn rate 2", {0.010000f, 0.062500f, 0.250000f, 0.640000f}},
    {"EaseIn rate 3", {0.001000f, 0.015625f, 0.125000f, 0.512000f}},
    {"EaseOut rate 2", {0.316228f, 0.500000f, 0.707107f, 0.894427f}},
    {"EaseInOut rate 2", {0.020000f, 0.125000f, 0.500000f, 0.920000f}},
    {"EaseSineIn", {0.012312f, 0.076120f, 0.292893f, 0.690983f}},
    {"EaseSineOut", {0.156434f, 0.382683f, 0.707107f, 0.951057f}},
    {"EaseSineInOut", {0.024472f, 0.146447f, 0.500000f, 0.904508f}},
    {"EaseExponentialIn", {0.001953f, 0.005524f, 0.031250f, 0.250000f}},
    {"EaseExponentialOut", {0.500000f, 0.823223f, 0.968750f, 0.996094f}},
    {"EaseExponentialInOut", {0.001953f, 0.015625f, 0.500000f, 0.992188f}},
    {"EaseBounceIn", {0.011875f, 0.027344f, 0.234375f, 0.697500f}},
    {"EaseBounceOut", {0.075625f, 0.472656f, 0.765625f, 0.940000f}},
    {"EaseBounceInOut", {0.030000f, 0.117188f, 0.500000f, 0.886250f}},
    {"EaseElasticIn", {0.001953f, -0.005524f, -0.015625f, -0.125000f}},
    {"EaseElasticOut", {1.250000f, 0.911612f, 1.015625f, 1.001953f}},
    {"EaseElasticInOut", {-0.000977f, -0.007813f, 0.500000f, 0.992188f}},
    {"EaseElasticOut period 0.45", {0.913176f, 1.166116f, 0.976061f, 0.999322f}},
    {"EaseBackIn", {-0.014314f, -0.064137f, -0.087698f, 0.294198f}},
    {"EaseBackOut", {0.408828f, 0.817410f, 1.087697f, 1.046451f}},
    {"EaseBackInOut", {-0.037519f, -0.099682f, 0.500000f, 1.092556f}},
};

// Has to rise, because the test steps by the difference between neighbours, and has to keep the
// order of the columns above.
const float kTimes[4] = {0.1f, 0.25f, 0.5f, 0.8f};

}  // namespace

using Easing = ActionFixture;

// The probe is the inner action and records the last progress it was given, so the curve is
// checked as it arrives through a running ease and not by calling the formula directly.
TEST_F(Easing, CurvesMatchThePublishedFormulasAndEndOnOne) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.ease);
        // A 1 s ease: the inner action sees the eased progress of each frame's end.
        Probe* probe = Probe::create(1);
        run(easeNamed(c.ease)(probe));
        float elapsed = 0;
        for (int i = 0; i < 4; ++i) {
            // One frame covers the gap to the next sample: 0.1, 0.15, 0.25 and 0.3 s. The duration
            // is 1 s, so elapsed seconds and progress are the same number.
            frames(1, kTimes[i] - elapsed);
            elapsed = kTimes[i];
            EXPECT_NEAR(probe->lastT, c.expected[i], 2e-5f) << "at t=" << kTimes[i];
        }
        // 0.8 + 0.25 passes the end by 0.05 s. The overshoot must still give a progress of exactly
        // 1, a single stop and an empty manager, so the next curve starts clean.
        frames(1, 0.25f);
        EXPECT_EQ(probe->lastT, 1.0f);
        EXPECT_EQ(probe->stops, 1);
        EXPECT_EQ(running(), 0);
    }
}

// Both moves run side by side on nodes of their own, and the reverse is compared at each step with
// the forward curve read at the mirrored time.
TEST_F(Easing, ReverseRetracesTheOriginalBackwards) {
    for (const NamedEase& e : allEases()) {
        SCOPED_TRACE(e.name);
        ActionEase* forward = e.make(MoveBy::create(1, Vec2(100, 0)));
        ActionEase* backward = forward->reverse();
        EXPECT_FLOAT_EQ(backward->getDuration(), 1);
        EXPECT_FLOAT_EQ(forward->clone()->getDuration(), 1);

        Node* a = Node::create();
        Node* b = Node::create();
        // MoveBy is relative, so the reversed move only comes back to 0 if its node starts where
        // the forward move ends.
        b->setPosition(100, 0);
        run(forward, a);
        run(backward, b);
        for (int i = 1; i <= 10; ++i) {
            frames(1, 0.1f);
            const float u = 1 - 0.1f * static_cast<float>(i);
            // Where the forward move was at 1 - t is where the reverse is at t.
            const float forwardAtU = 100 * e.make(Probe::create(1))->ease(u);
            // At the last step rounding may leave u slightly off zero, and a steep curve magnifies
            // that: a square root turns 0.0000001 into about 0.0003, or 0.03 of the 100 units, far
            // beyond the tolerance. The end is therefore expected to be exactly 0.
            EXPECT_NEAR(b->getPositionX(), u <= 1e-6f ? 0 : forwardAtU, 1e-3f) << "step " << i;
        }
        EXPECT_FLOAT_EQ(a->getPositionX(), 100);
        EXPECT_FLOAT_EQ(b->getPositionX(), 0);
    }
}

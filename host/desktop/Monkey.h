// The scripted monkey test: a plan of random taps, drags and back presses.
//
// The plan cuts the given number of frames into one slot per action, in order, so actions never
// overlap (one finger). Points are fractions of the design space (0..1 from the bottom left), scaled
// when the action is played, so the plan stays valid when the design resolution changes mid-run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace desktop {

struct MonkeyAction {
    enum class Kind { Tap, Drag, Back };
    Kind kind = Kind::Tap;
    int startFrame = 0;  // first frame of the slot, counted from the start of the monkey run
    int frames = 0;      // length of the slot (0 when there are more actions than frames)
    float fromX = 0, fromY = 0;  // design-space fractions; taps use from only
    float toX = 0, toY = 0;
};

// Draws count actions over totalFrames frames from random (uniform 32-bit values, reduced modulo n):
// about six taps, three drags and one back press in every ten.
std::vector<MonkeyAction> planMonkey(int count, int totalFrames, const std::function<uint32_t()>& random);

}  // namespace desktop

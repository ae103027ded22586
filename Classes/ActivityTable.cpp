/*
 * Looks activities up in both directions, from number to constant row and from scene class name to
 * number, over one static table that is indexed by the number minus one.
 */
#include "Classes/ActivityTable.h"

namespace {
// The row order is the numbering: activity 4 is read from index 3. Rows must stay in order, and
// their count must match kFirstActivity to kLastActivity.
constexpr ActivityInfo kActivities[] = {
    {"P1_number_view", "Number View", 50, -150, true, 0, false, 1134, false},
    {"P2_water_random_view", "Water Random View", 100, -150, true, 0, false, 1134, false},
    {"Phase3_candies", "Collect Candies View", 10000, -150, true, -185, true, 1134, false},
    {"ArrangeBlocks", "Arrange Block View", 50, -150, false, -185, true, 1134, true},
    {"P5_water_view", "Water Fish Food View", 50, -150, true, 0, false, 1134, false},
    {"Phase6_PaintView", "Paint View", 100, -150, true, 0, false, 1134, false},
    {"P7_food_view", "Food View", 50, -5, true, 0, false, 985, false},
    {"P8_sea_saw_view", "Sea Saw View", 50, -153, true, 0, false, 1134, false},
    {"Phase9_Ice_Sketing", "Ice Sliding View", 10000, -150, true, 0, false, 1134, false},
};
}  // namespace

const ActivityInfo* activityInfo(int n) {
    if (n < kFirstActivity || n > kLastActivity) return nullptr;
    return &kActivities[n - kFirstActivity];
}

int activityNumber(const std::string& sceneClass) {
    for (int n = kFirstActivity; n <= kLastActivity; ++n)
        if (sceneClass == activityInfo(n)->sceneClass) return n;
    return 0;
}

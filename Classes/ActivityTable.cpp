#include "Classes/ActivityTable.h"

namespace {
constexpr ActivityInfo kActivities[] = {
    {"P1_number_view", "Number View", 50, -150, true, 0},
    {"P2_water_random_view", "Water Random View", 100, -150, true, 0},
    {"Phase3_candies", "Collect Candies View", 10000, -150, true, -185},
    {"ArrangeBlocks", "Arrange Block View", 50, -150, false, -185},
    {"P5_water_view", "Water Fish Food View", 50, -150, true, 0},
    {"Phase6_PaintView", "Paint View", 100, -150, true, 0},
    {"P7_food_view", "Food View", 50, -5, true, 0},
    {"P8_sea_saw_view", "Sea Saw View", 50, -153, true, 0},
    {"Phase9_Ice_Sketing", "Ice Sliding View", 10000, -150, true, 0},
};
}  // namespace

const ActivityInfo* activityInfo(int n) {
    if (n < kFirstActivity || n > kLastActivity) return nullptr;
    return &kActivities[n - kFirstActivity];
}

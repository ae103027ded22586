// The tables of the food activity: the bread's slots, the food panel's rows and the three animals
// (their skeletons, places, mouths and animation names). Read by the scene and by the asset
// generator, which puts each animal's mouth and head where the scene feeds it. Plain data, no engine
// dependency. Points are design units of the 1024 x 768 layout, y up, unless said otherwise.
#pragma once

namespace P7_food_tables {

struct Point {
    float x;
    float y;
};

inline constexpr int kFoods = 6;    // foods 1 to 6, bread slots 1 to 6
inline constexpr int kAnimals = 3;  // `animal` 1 fox, 2 zebra, 3 bear
inline constexpr int kExpressions = 5;

// Bread slots 1 to 6 (index 0 to 5), in the bread's own node space (pixels of "bread-1.png").
inline constexpr Point kSlots[kFoods] = {{74, 83}, {170, 74}, {268, 69}, {305, 136}, {213, 135}, {119, 142}};
// The bread picture's size: the slots and the small foods sit on it.
inline constexpr int kBreadWidth = 380;
inline constexpr int kBreadHeight = 210;

// The food panel's rows, top to bottom, at x = kPanelX - I5_Width.
inline constexpr float kPanelX = 85;
inline constexpr float kPanelRowY[kFoods] = {666, 567, 463, 358, 254, 154};

// "fullBlocker_new.png" is a kMarkerPixels square; the mouth point shows it at kMouthPointScale and
// the mouth zone, the bread's target, at kMouthZoneScale (about the size of an animal's head).
inline constexpr int kMarkerPixels = 3;
inline constexpr float kMouthPointScale = 10;
inline constexpr float kMouthZoneScale = 60;

struct Animal {
    const char* skeleton;  // NAME.json + NAME.atlas
    float scale;
    Point start;  // where it waits off-screen
    Point rest;   // where it stands at the table
    const char* baseLoop;
    Point mouth;                            // mouth point: where the bread is eaten
    Point mouthZone;                        // centre of the mouth zone
    int panelFoods[kFoods];                 // food numbers of the panel rows, top to bottom
    const char* expressions[kExpressions];  // random expressions 1 to 5
    const char* eating;
    const char* refusal;
    const char* refusalLoop;  // played after the refusal
    float leaveDelay;         // seconds after the eating starts before it walks off
};

inline constexpr Animal kAnimalTable[kAnimals] = {
    {"fox",
     1.15f,
     {1739, 60},
     {739, 60},
     "idle",
     {747, 418},
     {733, 518},
     {1, 2, 3, 4, 5, 6},
     {"happy", "down", "left", "right", "up"},
     "eat",
     "ignore_food_sad",
     "idle",
     3.0f},
    {"zebra",
     1.5f,
     {1819, 60},
     {819, 60},
     "Idle",
     {663, 436},
     {662, 540},
     {6, 5, 4, 3, 2, 1},
     {"Idle_Down", "Idle_Left", "Idle_Right", "Idle_Up", "Sad_Idle_Right"},
     "Eat",
     "ingnor_food_sad",
     "Idle",
     3.5f},
    {"bear",
     0.6f,
     {1739, 84},
     {739, 69},
     "normal",
     {737, 434},
     {755, 530},
     {6, 1, 2, 3, 4, 5},
     {"down", "happy", "left", "right", "up"},
     "eating",
     "ignore_food_sad",
     "idle",
     3.0f},
};

// The bear greets once after its first loop.
inline constexpr const char* kBearGreeting = "hi";
// Every animal plays it after its eating animation.
inline constexpr const char* kHappy = "happy";

// Animal 1 to 3; any other number gives the fox.
constexpr const Animal& animalOf(int animal) {
    return kAnimalTable[animal >= 1 && animal <= kAnimals ? animal - 1 : 0];
}
// A point of the layer in the skeleton's own space when the animal stands at its rest point.
constexpr Point inSkeleton(const Animal& a, Point layerPoint) {
    return {(layerPoint.x - a.rest.x) / a.scale, (layerPoint.y - a.rest.y) / a.scale};
}

}  // namespace P7_food_tables

// The seesaw activity's layout and characters as data: the one source of the plank's seat points,
// the row slots, the characters' animation names, scales, places on the board and the offsets of
// their number tags. Read by the scene and by the asset generator, which draws the plank and the
// drop zone to these points and poses each character's bone "Body" for its tag. Plain data, no
// engine dependency. Design-space units of the 1024 x 768 layout, y up; plank points are in the
// plank's own node space (not scaled).
#pragma once

namespace P8_sea_saw_layout {

struct Point {
    float x;
    float y;
};

// One character of the eight: the number it carries is its index.
struct Character {
    const char* skeleton;  // "charN.json" with its atlas "charN.atlas"
    const char* atlas;
    // Animations 1 to 5 (the idle animations draw among them); element 0 is never played.
    const char* animations[6];
    Point seatScale;        // on a seat (a child of the plank); a negative x mirrors
    Point boardScale;       // as the board character
    Point boardRest;        // where the board character lands on the plank
    float boardRotation;    // turned to this once it has landed (0: stays as it is)
    Point numberOffset;     // of the number tag from the bone "Body", skeleton units
    const char* seatSound;  // played when it is seated; null for none
};

inline constexpr int kCharacters = 8;

// Characters 1 to 8 (element 0 is unused).
inline constexpr Character kCharacter[kCharacters + 1] = {
    {},
    {"char1.json",
     "char1.atlas",
     {"squirrel", "Ideal", "Ideal_Happy", "Ideal_left_side_EB", "Ideal_movement_Happy_EB", "hello"},
     {0.3f, 0.3f},
     {-0.3f, 0.3f},
     {610, 120},
     0,
     {-15, 75},
     "squirrel.mp3"},
    {"char2.json",
     "char2.atlas",
     {"char2", "hi", "idle", "looking_down_side", "looking_right_side", "looking_up_side"},
     {0.36f, 0.36f},
     {-0.36f, 0.36f},
     {610, 120},
     0,
     {-20, 75},
     "rabbit.mp3"},
    {"char3.json",
     "char3.atlas",
     {"char3", "Idle_EB_Happy", "Looking_Down_Happy", "animation_1", "Looking_Right_Happy",
      "Looking_Up_Happy"},
     {-0.62f, 0.62f},
     {0.62f, 0.62f},
     {610, 128},
     0,
     {-85, -5},
     "cat.mp3"},
    {"char4.json",
     "char4.atlas",
     {"char4", "happy", "up", "idle", "left", "down"},
     {0.48f, 0.48f},
     {0.48f, 0.48f},
     {595, 105},
     0,
     {-20, 75},
     "Fox.mp3"},
    {"char5.json",
     "char5.atlas",
     {"char5", "Right_side", "fast", "idle", "normal", "down_side"},
     {0.57f, 0.57f},
     {0.57f, 0.57f},
     {585, 125},
     0,
     {-25, 85},
     nullptr},
    {"char6.json",
     "char6.atlas",
     {"char6", "Hand_movment", "Idle", "eye_rotation_R", "say_yes", "eye_rotation_up"},
     {0.63f, 0.63f},
     {-0.63f, 0.63f},
     {570, 115},
     -10,
     {-20, 100},
     "Panda.mp3"},
    {"char7.json",
     "char7.atlas",
     {"char7", "idle", "idle_Right", "normal", "idle_up", "idle_left"},
     {0.46f, 0.46f},
     {-0.46f, 0.46f},
     {615, 110},
     0,
     {70, 125},
     "elephant.mp3"},
    {"char8.json",
     "char8.atlas",
     {"char8", "Down", "Right", "hi", "idle", "up"},
     {-0.52f, 0.52f},
     {0.52f, 0.52f},
     {580, 100},
     -10,
     {-25, 105},
     nullptr},
};

// Uniform scale of a character standing in the row.
constexpr float rowScale(int number) {
    return number == 3 ? 0.5f : 0.3f;
}

// The number label on a tag: font sizes, and the turn that makes it read upright on a bone "Body"
// posed at that same angle (the tag turns by minus the bone's angle).
inline constexpr float kLabelFontSize = 130;
inline constexpr float kBoardLabelFontSize = 150;
inline constexpr float kLabelRotation = 90;
inline constexpr float kLabel3Rotation = 170;  // number 3's label, in every place
constexpr float labelRotation(int number) {
    return number == 3 ? kLabel3Rotation : kLabelRotation;
}
// The larger label of numbers 2 and 3 in the row and on a seat.
inline constexpr float kLabelLargeScale = 1.7f;
constexpr float labelRowScale(int number) {
    return number == 2 || number == 3 ? kLabelLargeScale : 1.0f;
}
// Side of the tag picture ("Icon-72.png"); the label sits at its lower-left corner.
inline constexpr int kTagPictureSize = 72;

// --- places --------------------------------------------------------------------------------------
inline constexpr Point kRowSlots[4] = {{152, 63}, {408, 63}, {640, 63}, {860, 63}};
inline constexpr Point kSeats[2] = {{65, 40}, {160, 67}};  // plank space; seat 1 is filled first
inline constexpr Point kPlankAt = {484, 371};              // the plank turns about its centre
inline constexpr Point kSeesawBackAt = {486, 341};
inline constexpr Point kSeesawFrontAt = {487, 313};
inline constexpr Point kRowPanelAt = {517, 85};
// The drop zone: an unseen picture whose box, at this scale, covers the seats' end of the plank.
inline constexpr Point kDropZoneAt = {215, 550};
inline constexpr float kDropZoneScale = 1.4f;
// The plank's turn: tipped to the board's side when a turn starts, balanced at the end.
inline constexpr float kPlankTipped = 25;
inline constexpr float kPlankBalanced = 8.5f;

}  // namespace P8_sea_saw_layout

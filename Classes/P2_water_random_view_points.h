// Where the seven characters of the spot-the-numbers activity live, read by the scene (layout,
// appearances) and by the asset generator (the parts in front of the characters are drawn so that a
// character at its home point is hidden and one that has come up shows its number above the part).
// Plain data, no engine dependency. Points are design-space units of the 1024 x 768 layout, y up.
#pragma once

namespace P2_water_random_view_points {

struct Point {
    float x;
    float y;
};

inline constexpr int kCharacters = 7;

// Where character i + 1 rests, hidden behind its part.
inline constexpr Point kHome[kCharacters] = {{179, 335}, {222, 115}, {410, 245}, {603, 115},
                                             {644, 347}, {847, 295}, {883, 120}};
// The centre of part i + 1, the piece of scenery in front of the character.
inline constexpr Point kPart[kCharacters] = {{172, 368}, {228, 157}, {400, 242}, {598, 145},
                                             {642, 391}, {859, 321}, {903, 156}};
// The centre of dig i + 1, the burrow behind the character.
inline constexpr Point kDig[kCharacters] = {{179, 482}, {223, 259}, {409, 380}, {592, 241},
                                            {638, 505}, {853, 423}, {881, 256}};
// The seventh part is drawn squashed to this share of its height.
inline constexpr float kPart7ScaleY = 0.82f;

// How far an appearance lifts a character above its home point.
inline constexpr float kRise = 80;

// The characters' drawn extent around their origin (skeleton units, y up), every animation included
// except the flight of a found one: the parts cover it at the home point, including the dip of the
// eased rise.
inline constexpr float kCharacterHalfWidth = 62;
inline constexpr float kCharacterTop = 100;
inline constexpr float kCharacterBottom = -56;
// The number label's place on the character, and the band its digits take (skeleton units): above
// the part once the character has come up kRise.
inline constexpr Point kLabel = {0, 50};
inline constexpr float kLabelBottom = 30;
// The top edge of every part above its character's home point: over kCharacterTop, under
// kRise + kLabelBottom.
inline constexpr float kPartTop = 104;

}  // namespace P2_water_random_view_points

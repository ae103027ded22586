// The slingshot's and the hens' numbers in feed-the-whale: where the pellets rest, where the finger
// pulls them to frame by frame, where thrown pellets land, where the hens sit. One source for the
// scene and for the asset generator, which draws every band frame around these pellet points.
// Plain data, no engine dependency.
//
// Band points are pixels of the rubber-band picture (origin bottom left, y up, unscaled): the pellets
// are children of the band. Other points are design units of the 1024 x 768 layout.
#pragma once

namespace P5_water_view_tables {

struct Point {
    float x;
    float y;
};

// A hop of a thrown pellet: where it lands (band pixels) and how high it jumps on the way.
struct Hop {
    Point to;
    float height;
};

inline constexpr int kPellets = 7;
inline constexpr int kHens = 10;

// The band picture: its size in pixels and the two points where it is tied to the fork.
inline constexpr float kBandWidth = 180, kBandHeight = 136;
inline constexpr Point kBandTies[2] = {{5.708f, 42.078f}, {182.427f, 125.979f}};

// Band frames: down frames 1 to 11, up frames 13 to 17, every one the finger or a release can show.
inline constexpr int kFirstDownFrame = 1, kLastDownFrame = 11;
inline constexpr int kFirstUpFrame = 13, kLastUpFrame = 17;
// Down frame f is kDownFrames[f - 1], up frame f is kUpFrames[f - 13].
inline constexpr const char* kDownFrames[kLastDownFrame] = {
    "p5_rubber_1 (1).png", "p5_rubber_1 (2).png",  "p5_rubber_1 (3).png", "p5_rubber_1 (4).png",
    "p5_rubber_1 (5).png", "p5_rubber_1 (6).png",  "p5_rubber_1 (7).png", "p5_rubber_1 (8).png",
    "p5_rubber_1 (9).png", "p5_rubber_1 (10).png", "p5_rubber_1 (11).png"};
inline constexpr const char* kUpFrames[kLastUpFrame - kFirstUpFrame + 1] = {
    "p5_rubber_up_1 (13).png", "p5_rubber_up_1 (14).png", "p5_rubber_up_1 (15).png",
    "p5_rubber_up_1 (16).png", "p5_rubber_up_1 (17).png"};
// The up frame a pull starts from, and the one after any downward step.
inline constexpr int kUpStart = 14, kUpAfterDownStep = 15;
// The first down frame a release counts as a full pull (the whale is fed).
inline constexpr int kFullPull = 10;

// Pellet n in the basket.
inline constexpr Point kBasket[kPellets] = {{-99, 0},   {-81, -34},  {-134, -54}, {-132, -15},
                                            {-57, -34}, {-104, -39}, {-160, -31}};
// The pellet on the band, at rest.
inline constexpr Point kOnBand = {87, 89};

// The pellet while down frame f (1 to 11) shows: kDownPellet[f - 1].
inline constexpr Point kDownPellet[kLastDownFrame] = {{87, 89},  {91, 81},  {102, 77}, {106, 70},
                                                      {114, 63}, {119, 59}, {124, 52}, {134, 50},
                                                      {140, 46}, {141, 34}, {143, 28}};
// The pellet while up frame f (13 to 16) shows: kUpPellet[f - 13]. Frame 17 only shows while the
// band snaps back, with the pellet already thrown; the art draws its pouch at kUpPelletLast.
inline constexpr Point kUpPellet[4] = {{87, 89}, {87, 89}, {84, 95}, {76, 105}};
inline constexpr Point kUpPelletLast = {68, 116};

// An upward throw from up frame U (14 to 17): the hop, kUpThrow[U - 14], and where the pellet then
// vanishes, kUpVanish[U - 14].
inline constexpr Hop kUpThrow[4] = {
    {{139, -141}, 50}, {{205, -143}, 80}, {{400, -300}, 100}, {{400, -300}, 150}};
inline constexpr Point kUpVanish[4] = {{139, -146}, {205, -149}, {400, -306}, {400, -307}};

// A weak pull released at down frame D (1 to 9): the hop into the water, kWeakDrop[D - 1], and the
// splash there (design units), kSplash[D - 1].
inline constexpr Hop kWeakDrop[9] = {{{41, 26}, 50},    {{41, 26}, 50},     {{41, 26}, 50},
                                     {{-48, 75}, 70},   {{-66, 83}, 90},    {{-105, 93}, 100},
                                     {{-131, 99}, 120}, {{-190, 105}, 140}, {{-225, 114}, 150}};
inline constexpr Point kSplash[9] = {{779.673f, 256.162f}, {779.673f, 256.162f}, {779.673f, 256.162f},
                                     {694.718f, 300.099f}, {668.778f, 306.016f}, {632.785f, 314.042f},
                                     {604.899f, 323.040f}, {547.020f, 326.039f}, {509.082f, 339.982f}};

// A full pull: the hop into the whale's mouth.
inline constexpr Hop kIntoTheWhale = {{-385, 165}, 150};

// Hen k's seat (design units); its label shows k + 1. A hen waits kHenWait above its seat.
inline constexpr Point kHenSeat[kHens] = {{488.057f, 550.668f}, {354.139f, 619.491f}, {535.885f, 619.491f},
                                          {221.357f, 550.668f}, {262.375f, 619.491f}, {309.230f, 550.668f},
                                          {442.013f, 619.491f}, {399.049f, 550.668f}, {131.538f, 550.668f},
                                          {175.474f, 619.491f}};
inline constexpr float kHenWait = 500;

}  // namespace P5_water_view_tables

// Activity 9, ice skating: the night slope with its line of trees, the stone that counts down, the
// numbered flags with their rings and hit boxes, the finish gate, the start mat, the board and the
// dog riding it ("side"), the snow puff of a fall, the falling snow, the frame and the activity's
// sounds.
//
// Where a flag is reached and where the dog falls is decided by three picture sizes, chosen for the
// scene's geometry (design units; the scenery slides 6.24 right and 2 up per frame, the board rides
// a rail from (470, 360) to (650, 180)):
//  - "Flag_Circle.png" (the contact circle, shown at 0.3): 48 x 48 on screen. Small enough that a
//    reached flag's foot, which passes 34 units above the top of the rail (upper lane) or 48 below
//    its bottom (lower lane), never enters it: once a flag is green, moving the board is safe.
//  - "flag_round.png" (the ring, anchored a little below the foot in the upper lane and above it in
//    the lower one): 240 x 200. A board in the upper 60 % of the rail meets an upper-lane ring, one
//    in the lower 40 % a lower-lane ring, before the flag's hit box reaches it.
//  - "xyz.png" (the hit box, centred on the foot): 40 x 520. Narrow, so the ring is met first in the
//    flag's lane; tall enough to reach the far end of the rail, so a board left in the other lane
//    runs into it (the far end is 272 to 286 units from the foot as the flag passes).
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skeletons.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

const Rgb kSnow = hex("#f4f9ff");
const Rgb kSnowShade = hex("#c9ddf5");

// Design units of the slope: the tree line the scene plants its trees on, y = f(x).
double treeLine(double x) {
    return 603 - 123 * (872 - x) / 384;
}

void nightBackground(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#0c1a45"), hex("#3a4f8f"));
    // far mountains with snowy tops
    const double base = h * 0.62;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    const double peaks[][2] = {{0.08, 0.40}, {0.2, 0.52},  {0.33, 0.34}, {0.47, 0.5},
                               {0.6, 0.3},   {0.74, 0.46}, {0.87, 0.36}, {1.0, 0.5}};
    for (auto [px, py] : peaks) cairo_line_to(cr, px * w, py * h);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#24386e"), 4);
    for (auto [px, py] : peaks) {
        cairo_move_to(cr, px * w - 40, py * h + 34);
        cairo_line_to(cr, px * w, py * h);
        cairo_line_to(cr, px * w + 40, py * h + 34);
        cairo_line_to(cr, px * w + 14, py * h + 26);
        cairo_line_to(cr, px * w, py * h + 38);
        cairo_line_to(cr, px * w - 14, py * h + 26);
        cairo_close_path(cr);
        fillStroke(cr, hex("#dbe7ff"), 0);
    }
    // a low band of mist over the valley
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    setColor(cr, {0.6, 0.7, 0.95, 0.25});
    cairo_fill(cr);
}

// The sky band: the moon, stars and a soft green glow, on a clear picture.
void sky(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, 0, h * 0.55);
    for (int x = 0; x <= w; x += 20) cairo_line_to(cr, x, h * 0.5 + 26 * std::sin(x / 90.0));
    for (int x = w; x >= 0; x -= 20) cairo_line_to(cr, x, h * 0.72 + 20 * std::sin(x / 70.0 + 1));
    cairo_close_path(cr);
    setColor(cr, {0.45, 1, 0.75, 0.18});
    cairo_fill(cr);
    for (int i = 0; i < 46; ++i) {
        const double x = std::fmod(i * 197.0 + 31, w), y = std::fmod(i * 83.0 + 17, h * 0.9) + 8;
        const double r = 3 + (i % 4) * 1.5;
        starPath(cr, x, y, r * 1.8, r * 0.5, 4, (i % 3) * 0.3);
        setColor(cr, i % 5 == 0 ? hex("#ffe9a0") : hex("#ffffff"));
        cairo_fill(cr);
    }
    const double mx = w * 0.78, my = h * 0.34, mr = 58;
    cairo_arc(cr, mx, my, mr + 22, 0, 2 * M_PI);
    setColor(cr, {1, 0.97, 0.8, 0.15});
    cairo_fill(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    fillStroke(cr, hex("#fff5cf"), 4);
    for (auto [dx, dy, r] :
         {std::tuple{-18.0, -12.0, 11.0}, std::tuple{16.0, 14.0, 14.0}, std::tuple{20.0, -22.0, 7.0}}) {
        cairo_arc(cr, mx + dx, my + dy, r, 0, 2 * M_PI);
        setColor(cr, hex("#efe0a8"));
        cairo_fill(cr);
    }
}

// A snowy pine; its foot (the scene's anchor, 13 % up from the bottom) sits on the tree line.
void tree(cairo_t* cr, int w, int h) {
    const double cx = w * 0.56, foot = h * 0.87;
    cairo_rectangle(cr, cx - 12, foot - 50, 24, 50 + h * 0.1);
    fillStroke(cr, hex("#6b4426"), 4);
    const double tiers[][3] = {{foot - 40, 82, 70}, {foot - 100, 66, 62}, {foot - 152, 48, 56}};
    for (auto [y, half, height] : tiers) {
        cairo_move_to(cr, cx, y - height - 20);
        cairo_line_to(cr, cx + half, y);
        cairo_line_to(cr, cx - half, y);
        cairo_close_path(cr);
        fillStroke(cr, hex("#1f7a57"), 4);
        cairo_move_to(cr, cx, y - height - 20);
        cairo_line_to(cr, cx + half * 0.45, y - height * 0.55);
        cairo_line_to(cr, cx + half * 0.15, y - height * 0.45);
        cairo_line_to(cr, cx, y - height * 0.58);
        cairo_line_to(cr, cx - half * 0.2, y - height * 0.44);
        cairo_line_to(cr, cx - half * 0.45, y - height * 0.55);
        cairo_close_path(cr);
        fillStroke(cr, kSnow, 3);
        cairo_move_to(cr, cx - half + 6, y - 2);
        cairo_curve_to(cr, cx - half * 0.5, y - 12, cx + half * 0.5, y - 12, cx + half - 6, y - 2);
        setColor(cr, kSnow);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
}

// The slope: snow below the tree line (its edge covers the trees' feet), with the two lanes the
// board rides as faint double tracks. The picture is centred at design (442, 246).
void snowGround(cairo_t* cr, int w, int h) {
    const double left = 442 - w / 2.0, top = 246 + h / 2.0;
    auto px = [&](double x) { return x - left; };
    auto py = [&](double y) { return top - y; };
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 10) {
        const double dx = x + left;
        cairo_line_to(cr, x, py(treeLine(dx) + 12 + 5 * std::sin(dx / 55.0)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    verticalGradient(cr, 0, 0, w, h, kSnow, kSnowShade);
    cairo_restore(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // lanes: under the board at the two ends of its rail, parallel to the tree line
    for (auto [x0, y0] : {std::pair{470.0, 360.0 - 34}, std::pair{650.0, 180.0 - 34}}) {
        for (double off : {-5.0, 5.0}) {
            cairo_move_to(cr, px(-400), py(y0 + off + (treeLine(-400) - treeLine(x0))));
            cairo_line_to(cr, px(1200), py(y0 + off + (treeLine(1200) - treeLine(x0))));
        }
        setColor(cr, {0.55, 0.7, 0.92, 0.55});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // a few drifts and sparkles
    for (int i = 0; i < 18; ++i) {
        const double x = std::fmod(i * 173.0 + 40, w),
                     y = py(treeLine(x + left)) + 60 + std::fmod(i * 97.0, 520);
        if (y > h - 10) continue;
        starPath(cr, x, y, 7, 2, 4);
        setColor(cr, {1, 1, 1, 0.9});
        cairo_fill(cr);
    }
}

// The stone that shows the countdown: a snowy boulder with a dark plate where the number pulses.
void stone(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, 14, h - 8);
    cairo_curve_to(cr, 0, h * 0.45, w * 0.2, 18, w * 0.5, 14);
    cairo_curve_to(cr, w * 0.85, 10, w - 2, h * 0.4, w - 12, h - 8);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8d98ad"), 5);
    cairo_move_to(cr, w * 0.14, 40);
    cairo_curve_to(cr, w * 0.3, 6, w * 0.7, 2, w * 0.88, 36);
    cairo_curve_to(cr, w * 0.7, 30, w * 0.6, 44, w * 0.45, 34);
    cairo_curve_to(cr, w * 0.32, 46, w * 0.24, 36, w * 0.14, 40);
    cairo_close_path(cr);
    fillStroke(cr, kSnow, 4);
    // the plate under the label (the label sits at w / 2.3, h / 2.1 from the bottom left)
    cairo_arc(cr, w / 2.3, h - h / 2.1, 48, 0, 2 * M_PI);
    fillStroke(cr, hex("#2c3550"), 4);
}

// A numbered flag: the pole's foot is the picture's bottom-left corner; the number label sits on the
// banner at (50, 180) from the bottom left.
void flag(cairo_t* cr, int w, int h, Rgb banner) {
    const double top = 10;
    cairo_move_to(cr, 6, top + 14);
    cairo_line_to(cr, 94, top + 14);
    cairo_line_to(cr, w - 6, top + 50);
    cairo_line_to(cr, 94, top + 86);
    cairo_line_to(cr, 6, top + 86);
    cairo_close_path(cr);
    fillStroke(cr, banner, 4);
    cairo_move_to(cr, 10, top + 76);
    cairo_line_to(cr, 90, top + 76);
    setColor(cr, lighter(banner, 0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 1, top, 8, h - top, 3);
    fillStroke(cr, hex("#e8e8ee"), 3);
    cairo_arc(cr, 5, top, 6, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffd21f"), 3);
    ellipsePath(cr, 8, h - 5, 14, 6);
    fillStroke(cr, kSnow, 3);
}

// The ring at a flag's foot: the zone the board rides through.
void ring(cairo_t* cr, int w, int h) {
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 10, h / 2.0 - 10);
    setColor(cr, {1, 0.92, 0.4, 0.16});
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#ffd84a"));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    const double dash[] = {18, 16};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, hex("#fff7c2"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The hit box is never shown; a thin outline helps whoever looks at the pack.
void hitBox(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    setColor(cr, {1, 0.2, 0.2, 0.5});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Candy-striped posts (drawn behind the board) and the banner across their tops (in front of it).
void gatePost(cairo_t* cr, double x, double top, double bottom) {
    roundedRect(cr, x - 12, top, 24, bottom - top, 8);
    fillStroke(cr, hex("#ffffff"), 4);
    cairo_save(cr);
    roundedRect(cr, x - 12, top, 24, bottom - top, 8);
    cairo_clip(cr);
    for (double y = top - 24; y < bottom; y += 36) {
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y + 14);
        cairo_line_to(cr, x + 14, y + 30);
        cairo_line_to(cr, x - 14, y + 16);
        cairo_close_path(cr);
        setColor(cr, hex("#ff3b3b"));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    roundedRect(cr, x - 12, top, 24, bottom - top, 8);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipsePath(cr, x, bottom - 6, 26, 8);
    fillStroke(cr, kSnow, 3);
}

void gate(cairo_t* cr, int w, int h) {
    gatePost(cr, 20, 90, h - 8);
    gatePost(cr, w - 20, 90, h - 8);
}

void gateTop(cairo_t* cr, int w, int) {
    roundedRect(cr, 8, 20, w - 16, 92, 18);
    fillStroke(cr, hex("#2e6bff"), 5);
    cairo_save(cr);
    roundedRect(cr, 8, 20, w - 16, 92, 18);
    cairo_clip(cr);
    for (int i = 0; i * 20 < w; ++i) {
        cairo_rectangle(cr, i * 20, 20 + (i % 2) * 10, 10, 10);
        cairo_rectangle(cr, i * 20 + 10, 30 - (i % 2) * 10, 10, 10);
        cairo_rectangle(cr, i * 20, 92 + (i % 2) * 10, 10, 10);
        cairo_rectangle(cr, i * 20 + 10, 102 - (i % 2) * 10, 10, 10);
    }
    setColor(cr, hex("#ffffff"));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, 8, 20, w - 16, 92, 18);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    drawText(cr, Font::Bold, 40, "FINISH", w / 2.0, 66, hex("#ffe23a"), 4);
    for (double x : {20.0, w - 20.0}) {
        cairo_arc(cr, x, 14, 13, 0, 2 * M_PI);
        fillStroke(cr, hex("#ffd21f"), 4);
    }
}

void snowPuff(cairo_t* cr, int w, int h) {
    for (auto [x, y, r] :
         {std::tuple{0.25, 0.62, 0.2}, std::tuple{0.5, 0.45, 0.28}, std::tuple{0.75, 0.6, 0.2},
          std::tuple{0.38, 0.7, 0.18}, std::tuple{0.62, 0.72, 0.18}}) {
        cairo_arc(cr, w * x, h * y, h * r * 1.3, 0, 2 * M_PI);
        fillStroke(cr, kSnow, 4);
    }
    for (auto [x, y, r] :
         {std::tuple{0.5, 0.45, 0.28}, std::tuple{0.25, 0.62, 0.2}, std::tuple{0.75, 0.6, 0.2}}) {
        cairo_arc(cr, w * x, h * y, h * r * 1.05, 0, 2 * M_PI);
        setColor(cr, kSnow);
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        starPath(cr, std::fmod(i * 61.0 + 14, w), 8 + std::fmod(i * 23.0, h * 0.3), 8, 2.5, 4);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    }
}

void startMat(cairo_t* cr, int w, int h) {
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
    fillStroke(cr, hex("#2e6bff"), 5);
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 22, h / 2.0 - 16);
    setColor(cr, {1, 1, 1, 0.9});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    drawText(cr, Font::Bold, 30, "START", w / 2.0, h / 2.0 + 2, hex("#ffffff"), 3);
}

// The board in side view, tips curled up; the dog stands on it a quarter of its height up.
void board(cairo_t* cr, int w, int h) {
    ellipsePath(cr, w / 2.0, h - 7, w / 2.0 - 14, 5);
    setColor(cr, {0.1, 0.15, 0.35, 0.3});
    cairo_fill(cr);
    cairo_move_to(cr, 22, h - 26);
    cairo_curve_to(cr, 4, h - 28, 2, h - 50, 14, h - 54);
    cairo_curve_to(cr, 22, h - 44, 30, h - 40, 42, h - 40);
    cairo_line_to(cr, w - 42, h - 40);
    cairo_curve_to(cr, w - 30, h - 40, w - 22, h - 44, w - 14, h - 54);
    cairo_curve_to(cr, w - 2, h - 50, w - 4, h - 28, w - 22, h - 26);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ff3b3b"), 5);
    cairo_move_to(cr, 30, h - 33);
    cairo_line_to(cr, w - 30, h - 33);
    setColor(cr, hex("#ffd21f"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The frame around the screen: a wooden border with snow along its top and icicles.
void frame(cairo_t* cr, int w, int h) {
    const double b = 16;
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRect(cr, b, b, w - 2 * b, h - 2 * b, 28);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, hex("#5a3a22"));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, b, b, w - 2 * b, h - 2 * b, 28);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // snow on the top edge, icicles below it
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, b + 8);
    for (double x = w; x > 0; x -= 44) cairo_curve_to(cr, x - 10, b + 20, x - 34, b + 20, x - 44, b + 8);
    cairo_close_path(cr);
    fillStroke(cr, kSnow, 3);
    for (double x = 60; x < w - 40; x += 97) {
        const double len = 18 + std::fmod(x, 3) * 9;
        cairo_move_to(cr, x - 7, b + 14);
        cairo_line_to(cr, x, b + 14 + len);
        cairo_line_to(cr, x + 7, b + 14);
        cairo_close_path(cr);
        fillStroke(cr, hex("#dff1ff"), 2.5);
    }
}

// ---- the dog on its board: side view facing left, woolly hat and scarf ----

CharacterDef rider() {
    CharacterDef c;
    c.name = "side";
    c.bones = {
        {"root", "", 0, 0, 0},           {"body", "root", 0, 150, 170},    {"head", "body", -120, 70, 120},
        {"ear", "head", 26, 40, 60},     {"hat", "head", -4, 72, 60},      {"scarf", "body", -70, 44, 80},
        {"tail", "body", 120, 40, 90},   {"leg_fb", "body", -95, -40, 90}, {"leg_ff", "body", -60, -40, 90},
        {"leg_bb", "body", 95, -40, 90}, {"leg_bf", "body", 60, -40, 90}};
    auto leg = [](const std::string& n, const char* fill) {
        return Part{
            n, n, 50, 120, 0, -50, {rrect(10, 4, 30, 100, 13, fill), ellipse(25, 104, 22, 13, "#ffffff")}};
    };
    c.parts = {
        leg("leg_fb", "#9aa4b8"),
        leg("leg_bb", "#9aa4b8"),
        {"tail", "tail", 110, 60, 46, 22, {poly({6, 40, 56, 26, 104, 6, 96, 24, 56, 46, 10, 54}, "#b7c0d2")}},
        {"body",
         "body",
         300,
         150,
         10,
         8,
         {ellipse(150, 75, 142, 68, "#b7c0d2"), ellipse(120, 104, 70, 30, "#ffffff", 0),
          ellipse(190, 48, 54, 28, "#8d97ab", 0)}},
        {"scarf_end",
         "scarf",
         70,
         110,
         20,
         -36,
         {poly({12, 6, 60, 10, 56, 100, 34, 92, 18, 104}, "#2e9bff")}},
        leg("leg_ff", "#b7c0d2"),
        leg("leg_bf", "#b7c0d2"),
        {"head",
         "head",
         180,
         170,
         -16,
         30,
         {ellipse(96, 92, 74, 68, "#b7c0d2"), ellipse(60, 110, 50, 38, "#ffffff"),
          ellipse(24, 98, 16, 12, "#2b1d14"), eye(72, 72, 15), eye(120, 74, 13), smile(56, 134, 15),
          ellipse(104, 112, 11, 7, "#ff9aa2", 0)}},
        {"scarf",
         "scarf",
         140,
         60,
         -28,
         0,
         {rrect(6, 10, 128, 40, 18, "#2e9bff"), line(20, 22, 120, 22, 5, "#ffffff"),
          line(20, 38, 120, 38, 5, "#ffffff")}},
        {"ear", "ear", 70, 110, 8, -24, {ellipse(35, 55, 26, 48, "#8d97ab")}},
        {"hat",
         "hat",
         150,
         120,
         0,
         20,
         {poly({14, 96, 30, 30, 76, 10, 120, 30, 136, 96}, "#ff3b3b"), rrect(6, 84, 138, 30, 14, "#ffffff"),
          ellipse(80, 14, 16, 12, "#ffffff")}},
    };
    // Riding: a springy bob on the board, the scarf and ears flapping in the wind, the tail up.
    Animation ride{"animation",
                   {keys("body", Channel::Translate, {{0, 0, 0}, {0.3, 0, -8}, {0.6, 0, 0}}),
                    swing("head", 4, 0.6), swing("ear", 16, 0.3), swing("scarf", 14, 0.25),
                    swing("tail", 22, 0.6, 0.25), swing("hat", 5, 0.6, 0.5)}};
    // A fall and getting up: the dog tips onto its nose, lies a moment, springs back and shakes.
    Animation fall{
        "1",
        {keys("root", Channel::Rotate, {{0, 0, 0}, {0.25, 70, 0}, {0.55, 70, 0}, {0.85, -8, 0}, {1.0, 0, 0}}),
         keys("root", Channel::Translate,
              {{0, 0, 0}, {0.25, -30, -40}, {0.55, -30, -40}, {0.85, 0, 10}, {1.0, 0, 0}}),
         keys("leg_bb", Channel::Rotate, {{0, 0, 0}, {0.25, -40, 0}, {0.55, -40, 0}, {0.85, 0, 0}}),
         keys("leg_bf", Channel::Rotate, {{0, 0, 0}, {0.25, -30, 0}, {0.55, -30, 0}, {0.85, 0, 0}}),
         keys("head", Channel::Rotate, {{0, 0, 0}, {0.85, 0, 0}, {0.9, 12, 0}, {0.95, -12, 0}, {1.0, 0, 0}}),
         keys("hat", Channel::Rotate, {{0, 0, 0}, {0.25, 30, 0}, {0.55, 30, 0}, {0.85, 0, 0}})}};
    c.animations = {ride, fall};
    return c;
}

ParticleDef snowfall() {
    return {"SnowFall_Particle.plist",
            ParticleTexture::Snowflake,
            32,
            {{"maxParticles", 90},
             {"duration", -1},
             {"particleLifespan", 7},
             {"particleLifespanVariance", 2},
             {"angle", 258},
             {"angleVariance", 10},
             {"speed", 110},
             {"speedVariance", 30},
             {"gravityx", -14},
             {"gravityy", -8},
             {"sourcePositionVariancex", 620},
             {"sourcePositionVariancey", 10},
             {"startParticleSize", 24},
             {"startParticleSizeVariance", 10},
             {"finishParticleSize", 18},
             {"rotatePerSecond", 40},
             {"rotatePerSecondVariance", 40},
             {"startColorRed", 1},
             {"startColorGreen", 1},
             {"startColorBlue", 1},
             {"startColorAlpha", 0.95},
             {"finishColorRed", 0.9},
             {"finishColorGreen", 0.95},
             {"finishColorBlue", 1},
             {"finishColorAlpha", 0.4},
             {"blendFuncSource", 770},
             {"blendFuncDestination", 771}}};
}

void addRideSounds(Catalogue& c) {
    addVoice(c, "LET'S HELP THE DOGGY .mp3", "Let's help the doggy!");
    // Three beeps a second apart, then a higher, longer one as the run starts.
    std::vector<std::string> countdown;
    for (int i = 0; i < 3; ++i) {
        countdown.insert(countdown.end(),
                         {"synth", "0.2", "sine", "660", "fade", "q", "0.01", "0.2", "0.08", "vol", "0.7",
                          ":", "synth", "0.8", "sine", "660", "vol", "0", ":"});
    }
    countdown.insert(countdown.end(),
                     {"synth", "0.6", "sine", "990", "fade", "q", "0.01", "0.6", "0.3", "vol", "0.7"});
    addEffect(c, "Countdown.mp3", 1, countdown);
    // The board hissing over the snow, even enough to loop.
    addEffect(c, "Skiing.mp3", 1,
              {"synth", "4", "pinknoise", "highpass", "1500", "lowpass", "6000", "tremolo", "1.5", "35",
               "norm", "-14", "fade", "q", "0.05", "4", "0.05"},
              5);
    // A bright two-note chime for a flag reached.
    addEffect(c, "flag touch.mp3", 2,
              {"synth", "0.45", "pluck", "E6", "pluck", "B6", "delay", "0", "0.08", "fade", "q", "0.005",
               "0.45", "0.3", "norm", "-3"});
    // Bells ringing up an arpeggio for the finished level.
    addEffect(c, "cheer bell.mp3", 4,
              {"synth", "1.6",   "pluck", "C6",   "pluck", "E6",   "pluck",   "G6", "pluck",
               "C7",    "delay", "0",     "0.12", "0.24",  "0.36", "tremolo", "9",  "30",
               "fade",  "q",     "0.005", "1.6",  "1.0",   "norm", "-3"});
    // A slide whistle down and a soft bump in the snow.
    addEffect(c, "falling.mp3", 1,
              {"synth", "0.55", "sine", "1100-300", "fade",  "q",    "0.01",       "0.55",
               "0.08",  "vol",  "0.7",  ":",        "synth", "0.35", "brownnoise", "lowpass",
               "400",   "fade", "q",    "0.005",    "0.35",  "0.3",  "vol",        "0.9"});
}

}  // namespace

void addActivity9(Catalogue& c) {
    picture(c, "p9_ipad_night_bg.png", "night-bg-1", 1112, 768, nightBackground);
    picture(c, "p9_sky.png", "night-sky-1", 900, 260, sky);
    picture(c, "p9_tree.png", "snow-pine-1", 170, 270, tree);
    picture(c, "p9_snow.png", "slope-1", 1300, 860, snowGround);
    picture(c, "p9_stone.png", "count-stone-1", 220, 170, stone);
    picture(c, "p9_flag.png", "flag-1|red", 120, 240,
            [](cairo_t* cr, int w, int h) { flag(cr, w, h, hex("#ff3b3b")); });
    picture(c, "green_flag.png", "flag-1|green", 120, 240,
            [](cairo_t* cr, int w, int h) { flag(cr, w, h, hex("#2fbf4a")); });
    picture(c, "flag_round.png", "flag-ring-1", 240, 200, ring);
    picture(c, "xyz.png", "hit-box-1", 40, 520, hitBox);
    picture(c, "p9_gate.png", "finish-gate-2|posts", 230, 440, gate);
    picture(c, "p9_gate_Upper.png", "finish-gate-2|banner", 230, 440, gateTop);
    picture(c, "snow_animation.png", "snow-puff-1", 240, 150, snowPuff);
    picture(c, "start_round.png", "start-mat-1", 240, 110, startMat);
    picture(c, "p9_sketboard.png", "board-1", 200, 70, board);
    picture(c, "Flag_Circle.png", "contact-circle-1", 160, 160, [](cairo_t* cr, int w, int h) {
        ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 4);
        fillStroke(cr, hex("#ffffff"), 4);
    });
    picture(c, "p9_i-pad_frame.png", "night-frame-1", 1024, 768, frame);
    picture(c, "p9_i-phone_frame.png", "night-frame-1", 1112, 768, frame);
    addCharacter(c, rider());
    addParticle(c, snowfall());
    addRideSounds(c);
}

}  // namespace assetgen

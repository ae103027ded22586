// Activity 2, spot the numbers: the ocean backdrop, the underwater board, the burrows (digs) and the
// seven pieces of scenery (parts) in front of the characters, the starfish, the three sea creatures
// as skeletons, the bubbles and the activity's sounds.
//
// The parts are drawn from the scene's own points (Classes/P2_water_random_view_points.h): each one
// covers its character at the home point, and its top edge lies kPartTop above the home point, so a
// character that has come up kRise shows its eyes and its number above it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Classes/P2_water_random_view_points.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skeletons.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

namespace pts = P2_water_random_view_points;

// The board fills the window of the activities' frame ("popup1.png", a 22-pixel border) around its
// centre (512, 392).
constexpr int kBoardW = 980, kBoardH = 740;

void bubble(cairo_t* cr, double x, double y, double r, double alpha) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, alpha * 0.25});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1, alpha});
    cairo_set_line_width(cr, std::max(1.5, r * 0.18));
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, alpha});
    cairo_fill(cr);
}

// Light falling in from the surface.
void sunRays(cairo_t* cr, int w, int h, double alpha) {
    for (int i = 0; i < 6; ++i) {
        double x = w * (0.08 + i * 0.17);
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 150, h);
        cairo_line_to(cr, x + 40, h);
        cairo_close_path(cr);
    }
    setColor(cr, {1, 1, 1, alpha});
    cairo_fill(cr);
}

// A frond of seaweed from (x, base) up to height h, waving sideways.
void seaweed(cairo_t* cr, double x, double base, double h, double lean, Rgb color) {
    cairo_move_to(cr, x - 9, base);
    cairo_curve_to(cr, x - 30 + lean, base - h * 0.35, x + 22 + lean, base - h * 0.65, x + lean * 1.4,
                   base - h);
    cairo_curve_to(cr, x + 30 + lean, base - h * 0.62, x - 14 + lean, base - h * 0.35, x + 9, base);
    cairo_close_path(cr);
    fillStroke(cr, color, 3.5);
}

// The ocean around the board: deep water, light rays, far seaweed and bubbles.
void oceanBackground(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#2bb3e6"), hex("#0a3f82"));
    sunRays(cr, w, h, 0.07);
    for (int i = 0; i < 14; ++i) {
        double x = 20 + i * w / 13.0;
        seaweed(cr, x, h + 10, 150 + 60 * std::sin(i * 1.7), 18 * std::sin(i), hex("#1f7a6a"));
    }
    for (int i = 0; i < 30; ++i)
        bubble(cr, std::fmod(i * 173.0, w), std::fmod(i * 97.0, h), 4 + i % 5 * 2, 0.5);
}

// The sea floor of the game: water with light from above, a far reef, and sandy hills rising
// towards the middle where the creatures have their burrows.
void seaBoard(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#8fe6ff"), hex("#2f95db"));
    sunRays(cr, w, h, 0.12);
    // the far reef, pale in the distance
    cairo_move_to(cr, 0, h * 0.42);
    for (int x = 0; x <= w; x += 24)
        cairo_line_to(cr, x, h * 0.42 - 28 * std::sin(x / 70.0) - 18 * std::sin(x / 23.0));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#6cc4ea"), 0);
    for (int i = 0; i < 9; ++i)
        seaweed(cr, 40 + i * 110, h * 0.47, 90 + 25 * (i % 3), 10 - i % 4 * 6, hex("#5fb7c9"));
    // the back hill, the front hill
    cairo_move_to(cr, 0, h * 0.5);
    cairo_curve_to(cr, w * 0.2, h * 0.3, w * 0.45, h * 0.26, w * 0.62, h * 0.28);
    cairo_curve_to(cr, w * 0.8, h * 0.3, w * 0.92, h * 0.36, w, h * 0.42);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#e9c27a"), 4);
    cairo_move_to(cr, 0, h * 0.72);
    cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.55, h * 0.66, w * 0.75, h * 0.62);
    cairo_curve_to(cr, w * 0.88, h * 0.6, w * 0.95, h * 0.63, w, h * 0.66);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#f6d894"), 4);
    // ripples and pebbles in the sand
    for (int i = 0; i < 22; ++i) {
        double x = std::fmod(37 + i * 211.0, w), y = h * 0.55 + std::fmod(i * 53.0, h * 0.42);
        ellipsePath(cr, x, y, 9 + i % 3 * 3, 5 + i % 2 * 2);
        fillStroke(cr, i % 3 ? hex("#d9a95e") : hex("#b8c4d6"), 2.5);
    }
    // seaweed at both edges and a few bubbles
    for (double x : {18.0, 46.0, 74.0}) seaweed(cr, x, h + 6, 240 - x, 14, hex("#36a852"));
    for (double x : {w - 18.0, w - 48.0, w - 76.0}) seaweed(cr, x, h + 6, 160 + (w - x), -14, hex("#36a852"));
    for (int i = 0; i < 16; ++i)
        bubble(cr, std::fmod(60 + i * 157.0, w), 30 + std::fmod(i * 61.0, h * 0.35), 5 + i % 4 * 3, 0.7);
}

// A burrow in the hillside: a dark opening in a rim of stones. The creature comes up in front of it.
void dig(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 36; ++i) {
        double a = i * 2 * M_PI / 36, r = 1 + 0.05 * std::sin(i * 2.3);
        cairo_line_to(cr, cx + (w / 2.0 - 6) * r * std::cos(a), cy + (h / 2.0 - 6) * r * std::sin(a));
    }
    cairo_close_path(cr);
    fillStroke(cr, hex("#a7896a"), 4);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy + 10, 5, cx, cy, w / 2.0 - 20);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.04, 0.07, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.13, 0.22, 0.38);
    ellipsePath(cr, cx, cy + 4, w / 2.0 - 20, h / 2.0 - 20);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        double a = M_PI * (1.05 + i * 0.15);
        ellipsePath(cr, cx + (w / 2.0 - 12) * std::cos(a), cy + (h / 2.0 - 12) * std::sin(a), 11, 8);
        fillStroke(cr, i % 2 ? hex("#8c7a68") : hex("#c2a585"), 3);
    }
}

// The starfish that holds the target number in its middle.
void starfish(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 4;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? w * 0.22 : w * 0.48;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, hex("#ff8a3d"), 5);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        for (double r : {w * 0.3, w * 0.39}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r > w * 0.35 ? 3 : 4.5, 0, 2 * M_PI);
            fillStroke(cr, hex("#ffd9a8"), 0);
        }
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, h / 2.0, w * 0.2, 0, 2 * M_PI);
    fillStroke(cr, hex("#d9480f"), 3);
}

// ---- the parts --------------------------------------------------------------------------------

// A part's picture around the character it hides: (u, v) are design units from the character's
// home point (y up); x(u), y(v) are the picture's pixels.
struct PartSpace {
    double w, h;
    double dx, dy;  // home point minus part point
    double sy;      // the part's y scale in the scene
    double x(double u) const { return w / 2 + (u + dx); }
    double y(double v) const { return h / 2 - (v + dy) / sy; }
};

// How far the art reaches around the home point: the hidden body, the side decorations.
constexpr double kCoverHalfWidth = pts::kCharacterHalfWidth + 8;
constexpr double kCoverBottom = pts::kCharacterBottom - 14;
constexpr double kDecorHalfWidth = 100, kDecorTop = 185;

PartSpace partSpace(int i) {
    const pts::Point home = pts::kHome[i], part = pts::kPart[i];
    const double dx = home.x - part.x, dy = home.y - part.y;
    const double sy = i == 6 ? pts::kPart7ScaleY : 1.0;
    const double w = 2 * (kDecorHalfWidth + std::fabs(dx)) + 8;
    const double h = 2 * std::max(kDecorTop + dy, -(kCoverBottom - 10 + dy)) / sy + 8;
    return {std::ceil(w), std::ceil(h), dx, dy, sy};
}

// The mass that hides the character: a mound over [-kCoverHalfWidth, kCoverHalfWidth] whose lumpy
// top never dips under kPartTop, down below the character's lowest point.
void mound(cairo_t* cr, const PartSpace& s, Rgb fill, double lumps, double extraWidth = 0) {
    const double half = kCoverHalfWidth + extraWidth, top = pts::kPartTop, base = kCoverBottom;
    auto lump = [&](double u) {
        return top + 2 + lumps * std::min(1.0, std::fabs(u) / 40) * (1 + std::sin(u * 0.21));
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, s.x(-half - 18), s.y(base));
    cairo_curve_to(cr, s.x(-half - 44), s.y(base + 50), s.x(-half - 30), s.y(top - 26), s.x(-half),
                   s.y(top - 8));
    cairo_curve_to(cr, s.x(-half + 4), s.y(top + 2), s.x(-half + 12), s.y(lump(-half + 24)), s.x(-half + 24),
                   s.y(lump(-half + 24)));
    for (double u = -half + 24; u < half - 24; u += 12) cairo_line_to(cr, s.x(u + 12), s.y(lump(u + 12)));
    cairo_curve_to(cr, s.x(half - 12), s.y(lump(half - 24)), s.x(half - 4), s.y(top + 2), s.x(half),
                   s.y(top - 8));
    cairo_curve_to(cr, s.x(half + 30), s.y(top - 26), s.x(half + 44), s.y(base + 50), s.x(half + 18),
                   s.y(base));
    cairo_curve_to(cr, s.x(half), s.y(base - 7), s.x(-half), s.y(base - 7), s.x(-half - 18), s.y(base));
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, fill, 4);
    // a darker side in the shade
    cairo_new_sub_path(cr);
    cairo_move_to(cr, s.x(half + 16), s.y(base));
    cairo_curve_to(cr, s.x(half + 42), s.y(base + 50), s.x(half + 28), s.y(top - 26), s.x(half - 1),
                   s.y(top - 10));
    cairo_curve_to(cr, s.x(half + 8), s.y(top - 50), s.x(half + 14), s.y(base + 40), s.x(half - 4),
                   s.y(base - 4));
    cairo_close_path(cr);
    fillStroke(cr, darker(fill, 0.14), 0);
}

void spot(cairo_t* cr, const PartSpace& s, double u, double v, double rx, double ry, Rgb fill,
          double outline = 0) {
    ellipsePath(cr, s.x(u), s.y(v), rx, ry / s.sy);
    fillStroke(cr, fill, outline);
}

// A branching coral from (u, v) upwards.
void coralBranch(cairo_t* cr, const PartSpace& s, double u, double v, double h, double lean, Rgb color) {
    auto limb = [&](double u0, double v0, double u1, double v1) {
        cairo_move_to(cr, s.x(u0), s.y(v0));
        cairo_line_to(cr, s.x(u1), s.y(v1));
    };
    limb(u, v, u + lean, v + h);
    limb(u + lean * 0.4, v + h * 0.4, u + lean * 0.4 - 22, v + h * 0.75);
    limb(u + lean * 0.6, v + h * 0.55, u + lean * 0.6 + 24, v + h * 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
}

void boulder(cairo_t* cr, const PartSpace& s) {
    mound(cr, s, hex("#8799b3"), 3);
    spot(cr, s, -30, 60, 26, 16, hex("#a9b8cc"));
    spot(cr, s, 34, 20, 20, 12, hex("#a9b8cc"));
    for (double u : {-52.0, 48.0}) spot(cr, s, u, pts::kPartTop + 2, 20, 7, hex("#72c04e"), 3);
    spot(cr, s, -96, kCoverBottom + 16, 18, 14, hex("#6d7f99"), 3);
    spot(cr, s, 90, kCoverBottom + 12, 14, 11, hex("#a9b8cc"), 3);
}

void coralReef(cairo_t* cr, const PartSpace& s) {
    coralBranch(cr, s, -78, 60, 110, -10, hex("#ff7aa2"));
    coralBranch(cr, s, 80, 50, 120, 8, hex("#ff9f6b"));
    mound(cr, s, hex("#ff6f91"), 4);
    for (double u = -50; u <= 50; u += 25) spot(cr, s, u, 40 + std::fmod(u + 60, 30), 7, 7, hex("#ffc2d4"));
}

void seaweedMound(cairo_t* cr, const PartSpace& s) {
    for (double u : {-86.0, -70.0, 72.0, 88.0})
        seaweed(cr, s.x(u), s.y(40), (150 + std::fabs(u) * 0.2) / s.sy, u < 0 ? -16 : 16, hex("#3fae5a"));
    mound(cr, s, hex("#f2cf86"), 3);
    // a shell on the sand
    cairo_move_to(cr, s.x(-20), s.y(-20));
    cairo_curve_to(cr, s.x(-24), s.y(20), s.x(24), s.y(20), s.x(20), s.y(-20));
    cairo_close_path(cr);
    fillStroke(cr, hex("#ffb3c1"), 3);
    for (double u : {-10.0, 0.0, 10.0}) {
        cairo_move_to(cr, s.x(u * 0.4), s.y(-18));
        cairo_line_to(cr, s.x(u * 1.6), s.y(8));
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void tubeSponge(cairo_t* cr, const PartSpace& s) {
    for (auto [u, top] :
         {std::pair{-84.0, 170.0}, std::pair{-62.0, 140.0}, std::pair{66.0, 150.0}, std::pair{88.0, 175.0}}) {
        roundedRect(cr, s.x(u - 12), s.y(top), 24, s.y(40) - s.y(top), 10);
        fillStroke(cr, hex("#ff9f43"), 4);
        ellipsePath(cr, s.x(u), s.y(top) + 6, 8, 4);
        fillStroke(cr, hex("#7a3b0c"), 0);
    }
    mound(cr, s, hex("#ffb35c"), 3);
    for (double u : {-40.0, 0.0, 40.0}) spot(cr, s, u, 30 + std::fabs(u) * 0.5, 9, 9, hex("#c96a12"), 3);
}

void purpleRock(cairo_t* cr, const PartSpace& s) {
    mound(cr, s, hex("#9a80d6"), 5);
    spot(cr, s, -34, 40, 30, 18, hex("#b6a2e8"));
    for (double u : {-58.0, -40.0, 52.0}) {
        cairo_move_to(cr, s.x(u - 9), s.y(pts::kPartTop - 6));
        cairo_line_to(cr, s.x(u), s.y(pts::kPartTop + 12));
        cairo_line_to(cr, s.x(u + 9), s.y(pts::kPartTop - 6));
        cairo_close_path(cr);
        fillStroke(cr, hex("#f4f0ff"), 3);
    }
    starPath(cr, s.x(44), s.y(10), 22, 9, 5, 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, hex("#ffd23f"), 3);
}

void brainCoral(cairo_t* cr, const PartSpace& s) {
    // an anemone beside it
    for (int i = 0; i < 7; ++i) {
        double u = 74 + i * 5, lean = (i - 3) * 7;
        cairo_move_to(cr, s.x(u), s.y(60));
        cairo_curve_to(cr, s.x(u + lean), s.y(110), s.x(u + lean * 1.5), s.y(130), s.x(u + lean * 2),
                       s.y(150));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#ff8fd0"));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    mound(cr, s, hex("#7ccf6b"), 2);
    for (double v = -20; v < pts::kPartTop - 10; v += 22) {
        cairo_move_to(cr, s.x(-kCoverHalfWidth + 14), s.y(v));
        for (double u = -kCoverHalfWidth + 14; u < kCoverHalfWidth - 14; u += 10)
            cairo_line_to(cr, s.x(u + 10), s.y(v + 6 * std::sin(u * 0.3 + v)));
    }
    setColor(cr, hex("#3f8a3a"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void clamRock(cairo_t* cr, const PartSpace& s) {
    mound(cr, s, hex("#6f8aa0"), 4, 4);
    // a big scallop shell leaning on the rock
    const double cu = 10, cv = 10, r = 46;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, s.x(cu), s.y(cv - r * 0.8));
    for (int i = 0; i <= 8; ++i) {
        double a = M_PI * (0.1 + i * 0.1);
        cairo_line_to(cr, s.x(cu + r * std::cos(a)), s.y(cv + r * 0.8 * std::sin(a) - 6 * (i % 2)));
    }
    cairo_close_path(cr);
    fillStroke(cr, hex("#ffd36e"), 4);
    for (int i = 1; i < 8; ++i) {
        double a = M_PI * (0.1 + i * 0.1);
        cairo_move_to(cr, s.x(cu), s.y(cv - r * 0.8));
        cairo_line_to(cr, s.x(cu + r * 0.9 * std::cos(a)), s.y(cv + r * 0.72 * std::sin(a)));
    }
    setColor(cr, hex("#c98a1c"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double u : {-48.0, 56.0}) spot(cr, s, u, 70, 12, 9, hex("#92a9bd"), 3);
}

using PartFn = void (*)(cairo_t*, const PartSpace&);
constexpr PartFn kParts[pts::kCharacters] = {boulder,    coralReef,  seaweedMound, tubeSponge,
                                             purpleRock, brainCoral, clamRock};

// ---- the characters ---------------------------------------------------------------------------
// Three sea creatures with the bones "body", "eyes" and "pupils" and limbs of their own. Their
// origin is the home point; the number label sits on the body at kLabel, between the limbs and
// under the eyes.

const char* const kPupil = "#221c29";

// Eye whites (r 12) at x -22 and 22 of an 84 x 34 region, and the pupils in a region of the same
// size, so that moving the pupils' bone moves them inside the whites.
Part eyeWhites(const std::string& bone) {
    return {"eyes",
            bone,
            84,
            34,
            0,
            0,
            {ellipse(20, 17, 13, 13, "#ffffff", 3), ellipse(64, 17, 13, 13, "#ffffff", 3)}};
}
Part pupils(const std::string& bone) {
    return {"pupils",
            bone,
            84,
            34,
            0,
            0,
            {ellipse(21, 18, 6, 6, kPupil, 0), ellipse(65, 18, 6, 6, kPupil, 0),
             ellipse(19, 15, 2, 2, "#ffffff", 0), ellipse(63, 15, 2, 2, "#ffffff", 0)}};
}

// The expressions every creature has, moving the shared bones and the creature's limbs.
struct Limbs {
    std::vector<std::string> left, right;  // limbs on either side (each swings on its own)
    double swingAngle;                     // idle sway
    double raiseAngle;                     // raised in the "up" expression (left side; mirrored on the right)
};

std::vector<Track> limbSwing(const Limbs& l, double angle, double period) {
    std::vector<Track> out;
    int n = 0;
    for (const auto& b : l.left) out.push_back(swing(b, angle, period, 0.13 * n++));
    for (const auto& b : l.right) out.push_back(swing(b, angle, period, 0.5 + 0.13 * n++));
    return out;
}

std::vector<Track> limbHold(const Limbs& l, double angle, double in, double hold, double out) {
    std::vector<Track> t;
    for (const auto& b : l.left)
        t.push_back(keys(b, Channel::Rotate, {{0, 0, 0}, {in, angle, 0}, {hold, angle, 0}, {out, 0, 0}}));
    for (const auto& b : l.right)
        t.push_back(keys(b, Channel::Rotate, {{0, 0, 0}, {in, -angle, 0}, {hold, -angle, 0}, {out, 0, 0}}));
    return t;
}

std::vector<Track> join(std::vector<Track> a, const std::vector<Track>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Animation> expressions(const Limbs& l) {
    // a slow breath, a sway of the limbs and a blink
    Animation idle{"idle", join({keys("body", Channel::Scale, {{0, 1, 1}, {1.0, 1.03, 1.02}, {2.0, 1, 1}}),
                                 keys("body", Channel::Translate, {{0, 0, 0}, {1.0, 0, 2}, {2.0, 0, 0}}),
                                 keys("pupils", Channel::Scale,
                                      {{0, 1, 1}, {1.55, 1, 1}, {1.62, 1, 0.1}, {1.7, 1, 1}, {2.0, 1, 1}})},
                                limbSwing(l, l.swingAngle, 2.0))};
    // squashes down and looks at the sand
    Animation down{
        "down",
        join({keys("body", Channel::Scale, {{0, 1, 1}, {0.15, 1.08, 0.9}, {0.6, 1.08, 0.9}, {0.9, 1, 1}}),
              keys("pupils", Channel::Translate, {{0, 0, 0}, {0.15, 0, -6}, {0.7, 0, -6}, {0.9, 0, 0}})},
             limbHold(l, -l.raiseAngle * 0.4, 0.15, 0.6, 0.9))};
    // looks around: leans and looks to one side, then the other way back
    auto look = [&](const char* name, double side) {
        return Animation{name, join({keys("pupils", Channel::Translate,
                                          {{0, 0, 0}, {0.12, side * 8, 1}, {0.8, side * 8, 1}, {1.0, 0, 0}}),
                                     keys("body", Channel::Rotate,
                                          {{0, 0, 0}, {0.2, -side * 4, 0}, {0.8, -side * 4, 0}, {1.0, 0, 0}}),
                                     keys("eyes", Channel::Translate,
                                          {{0, 0, 0}, {0.2, side * 3, 0}, {0.8, side * 3, 0}, {1.0, 0, 0}})},
                                    limbSwing(l, l.swingAngle * 2, 0.5))};
    };
    // pops its eyes wide and throws its limbs up
    Animation up{
        "up",
        join({keys("eyes", Channel::Scale, {{0, 1, 1}, {0.12, 1.3, 1.3}, {0.6, 1.3, 1.3}, {0.85, 1, 1}}),
              keys("pupils", Channel::Scale, {{0, 1, 1}, {0.12, 0.7, 0.7}, {0.6, 0.7, 0.7}, {0.85, 1, 1}}),
              keys("pupils", Channel::Translate, {{0, 0, 0}, {0.12, 0, 3}, {0.6, 0, 3}, {0.85, 0, 0}})},
             limbHold(l, l.raiseAngle, 0.12, 0.6, 0.85))};
    // shoots up: stretched tall, eyes wide, limbs flapping fast
    Animation flight{
        "Up_Eb_Fast",
        join({keys("body", Channel::Scale, {{0, 0.88, 1.18}, {0.15, 0.94, 1.1}, {0.3, 0.88, 1.18}}),
              keys("eyes", Channel::Scale, {{0, 1.25, 1.25}, {0.3, 1.25, 1.25}}),
              keys("pupils", Channel::Translate, {{0, 0, 4}, {0.3, 0, 4}}),
              keys("root", Channel::Translate, {{0, -3, 0}, {0.15, 3, 0}, {0.3, -3, 0}})},
             limbSwing(l, 32, 0.3))};
    return {idle, down, look("left", -1), look("right", 1), up, flight};
}

// character1: a little octopus; the number sits on its dome.
CharacterDef octopus() {
    CharacterDef c;
    c.name = "character1";
    c.bones = {{"root", "", 0, 0, 0},        {"body", "root", 0, 0, 90}, {"eyes", "body", 0, 82, 20},
               {"pupils", "eyes", 0, 0, 10}, {"t1", "root", -44, 0, 50}, {"t2", "root", -15, -2, 50},
               {"t3", "root", 15, -2, 50},   {"t4", "root", 44, 0, 50}};
    auto tentacle = [](const std::string& n) {
        return Part{n,
                    n,
                    30,
                    54,
                    0,
                    -26,
                    {rrect(5, 2, 20, 48, 10, "#b57ef0"), ellipse(15, 20, 4, 4, "#e6cfff", 0),
                     ellipse(15, 34, 4, 4, "#e6cfff", 0)}};
    };
    c.parts = {tentacle("t1"),
               tentacle("t4"),
               tentacle("t2"),
               tentacle("t3"),
               {"dome",
                "body",
                124,
                102,
                0,
                42,
                {ellipse(62, 52, 58, 47, "#c58cff"), ellipse(18, 32, 6, 9, "#e6cfff", 0),
                 ellipse(106, 32, 6, 9, "#e6cfff", 0), ellipse(22, 58, 9, 6, "#ff9ad5", 0),
                 ellipse(102, 58, 9, 6, "#ff9ad5", 0), smile(62, 90, 8)}},
               eyeWhites("eyes"),
               pupils("pupils")};
    c.animations = expressions({{"t1", "t2"}, {"t4", "t3"}, 8, 35});
    return c;
}

// character2: a crab with its eyes on stalks and two claws.
CharacterDef crab() {
    CharacterDef c;
    c.name = "character2";
    c.bones = {{"root", "", 0, 0, 0},         {"body", "root", 0, 0, 80},     {"eyes", "body", 0, 56, 30},
               {"pupils", "eyes", 0, 20, 10}, {"clawL", "body", -46, 34, 40}, {"clawR", "body", 46, 34, 40},
               {"legsL", "root", -38, 6, 40}, {"legsR", "root", 38, 6, 40}};
    auto legs = [](const std::string& n, bool left) {
        const double x0 = left ? 26 : 8, x1 = left ? 8 : 26;
        std::vector<Shape> shapes;
        for (int i = 0; i < 3; ++i) shapes.push_back(line(x0, 6 + i * 10, x1, 30 + i * 10, 6, "#c43e1c"));
        return Part{n, n, 34, 60, left ? -4.0 : 4.0, -22, shapes};
    };
    auto claw = [](const std::string& n) {
        return Part{n,
                    n,
                    36,
                    46,
                    0,
                    10,
                    {rrect(13, 26, 10, 20, 4, "#ff6a3d", 3), ellipse(18, 18, 15, 16, "#ff6a3d"),
                     poly({18, 4, 13, 20, 23, 20}, "#2a9df4", 0)}};
    };
    c.parts = {legs("legsL", true),
               legs("legsR", false),
               {"shell",
                "body",
                120,
                86,
                0,
                36,
                {ellipse(60, 46, 56, 38, "#ff6a3d"), ellipse(60, 62, 40, 18, "#ff9a6b", 0), smile(60, 76, 7),
                 ellipse(14, 34, 6, 8, "#ffb08a", 0), ellipse(106, 34, 6, 8, "#ffb08a", 0)}},
               {"stalks",
                "eyes",
                84,
                36,
                0,
                14,
                {line(20, 36, 20, 18, 6, "#c43e1c"), line(64, 36, 64, 18, 6, "#c43e1c"),
                 ellipse(20, 12, 11, 11, "#ffffff", 3), ellipse(64, 12, 11, 11, "#ffffff", 3)}},
               {"pupils",
                "pupils",
                84,
                28,
                0,
                0,
                {ellipse(21, 14, 5.5, 5.5, kPupil, 0), ellipse(65, 14, 5.5, 5.5, kPupil, 0),
                 ellipse(19, 12, 2, 2, "#ffffff", 0), ellipse(63, 12, 2, 2, "#ffffff", 0)}},
               claw("clawL"),
               claw("clawR")};
    c.animations = expressions({{"clawL", "legsL"}, {"clawR", "legsR"}, 6, -30});
    return c;
}

// character3: a round puffer fish with little fins.
CharacterDef puffer() {
    CharacterDef c;
    c.name = "character3";
    c.bones = {{"root", "", 0, 0, 0},        {"body", "root", 0, 30, 60},  {"eyes", "body", 0, 50, 20},
               {"pupils", "eyes", 0, 0, 10}, {"finL", "body", -50, 0, 20}, {"finR", "body", 50, 0, 20},
               {"tail", "body", 0, -52, 20}};
    std::vector<Shape> body;
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, r0 = 50, r1 = 60;
        body.push_back(
            poly({62 + r0 * std::cos(a - 0.12), 62 + r0 * std::sin(a - 0.12), 62 + r1 * std::cos(a),
                  62 + r1 * std::sin(a), 62 + r0 * std::cos(a + 0.12), 62 + r0 * std::sin(a + 0.12)},
                 "#f7b500", 3));
    }
    body.push_back(ellipse(62, 62, 52, 52, "#ffd23f"));
    body.push_back(ellipse(62, 84, 38, 24, "#fff0b3", 0));
    body.push_back(ellipse(62, 100, 7, 5, "#c0392b", 3));
    c.parts = {{"tail", "tail", 52, 30, 0, -6, {poly({26, 4, 4, 26, 48, 26}, "#f7b500")}},
               {"finL", "finL", 24, 34, -2, 0, {ellipse(12, 17, 9, 14, "#ffb000")}},
               {"finR", "finR", 24, 34, 2, 0, {ellipse(12, 17, 9, 14, "#ffb000")}},
               {"puffer", "body", 124, 124, 0, 0, body},
               eyeWhites("eyes"),
               pupils("pupils")};
    c.animations = expressions({{"finL"}, {"finR"}, 14, 45});
    return c;
}

// ---- bubbles and sounds -----------------------------------------------------------------------

ParticleDef bubbles() {
    return {"bubble1.plist",
            ParticleTexture::Bubble,
            32,
            {{"maxParticles", 45},
             {"duration", 0.7},
             {"particleLifespan", 1.3},
             {"particleLifespanVariance", 0.4},
             {"angle", 90},
             {"angleVariance", 25},
             {"speed", 230},
             {"speedVariance", 90},
             {"gravityy", 180},
             {"tangentialAccelVariance", 40},
             {"sourcePositionVariancex", 34},
             {"sourcePositionVariancey", 24},
             {"startParticleSize", 22},
             {"startParticleSizeVariance", 12},
             {"finishParticleSize", 34},
             {"finishParticleSizeVariance", 10},
             {"startColorRed", 0.9},
             {"startColorGreen", 0.97},
             {"startColorBlue", 1},
             {"startColorAlpha", 0.95},
             {"finishColorRed", 0.8},
             {"finishColorGreen", 0.95},
             {"finishColorBlue", 1},
             {"finishColorAlpha", 0},
             {"blendFuncSource", 770},
             {"blendFuncDestination", 771}}};
}

// Seven short creature sounds, one per character: bloops, boings and squeaks.
void addCharacterSounds(Catalogue& c) {
    const std::vector<std::vector<std::string>> sounds = {
        {"synth", "0.28", "sine", "320-900", "fade", "q", "0.01", "0.28", "0.12", "norm", "-4"},
        {"synth", "0.45", "sine", "220-620", "tremolo", "18", "60", "fade", "q", "0.01", "0.45", "0.25",
         "norm", "-4"},
        {"synth", "0.22", "sine", "1500-700", "sine", "1900-900", "fade", "q", "0.005", "0.22", "0.12",
         "norm", "-5"},
        {"synth", "0.3", "triangle", "900-1700", "tremolo", "30", "40", "fade", "q", "0.01", "0.3", "0.1",
         "norm", "-5"},
        {"synth", "0.5", "sine", "400-1200", "tremolo", "22", "80", "fade", "q", "0.01", "0.5", "0.2", "norm",
         "-4"},
        {"synth", "0.35", "triangle", "1100-500", "tremolo", "12", "50", "fade", "q", "0.01", "0.35", "0.15",
         "norm", "-5"},
        {"synth", "0.45", "square", "260-340", "lowpass", "1200", "tremolo", "9", "70", "fade", "q", "0.01",
         "0.45", "0.2", "norm", "-7"},
    };
    for (size_t i = 0; i < sounds.size(); ++i)
        addEffect(c, "Character " + std::to_string(i + 1) + ".mp3", i == 2 ? 2 : 1, sounds[i], 2);
}

}  // namespace

void addActivity2(Catalogue& c) {
    picture(c, "bg1.png", "ocean-bg-1", 1024, 768, oceanBackground);
    picture(c, "mini-game-2_i-phone.png", "ocean-bg-1", 1112, 768, oceanBackground);
    picture(c, "p2_popup-bg.png", "sea-board-2", kBoardW, kBoardH, seaBoard);
    picture(c, "i-phone.png", "sea-board-2", kBoardW + 88, kBoardH, seaBoard);
    picture(c, "p2_dig.png", "dig-1", 176, 152, dig);
    picture(c, "p2_star-fish.png", "starfish-1", 140, 140, starfish);
    for (int i = 0; i < pts::kCharacters; ++i) {
        const PartSpace s = partSpace(i);
        picture(c, "p2_part" + std::to_string(i + 1) + ".png", "part-3|" + std::to_string(i),
                static_cast<int>(s.w), static_cast<int>(s.h),
                [s, i](cairo_t* cr, int, int) { kParts[i](cr, s); });
    }
    for (const CharacterDef& character : {octopus(), crab(), puffer()}) addCharacter(c, character);
    addParticle(c, bubbles());

    addCharacterSounds(c);
    addVoice(c, "TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3", "Tap on the numbers you see on the screen!");
    // The praise lines wait for the number, which the game says at the same moment.
    constexpr double kAfterTheNumber = 0.8;
    addVoice(c, "Correct Number tap 1.mp3", "Well done!", kAfterTheNumber);
    addVoice(c, "Correct Number tap 2.mp3", "Great job!", kAfterTheNumber);
    addVoice(c, "Correct Number tap 3.mp3", "You found it!", kAfterTheNumber);
    addVoice(c, "Correct Number tap 4.mp3", "Wonderful!", kAfterTheNumber);
    addVoice(c, "LOOK PROPERLY MY DEAR .mp3", "Look properly, my dear!");
}

}  // namespace assetgen

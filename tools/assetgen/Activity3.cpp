// Activity 3, collecting candies with a vacuum tube: the candy-land backdrop and its frosted board,
// the panel of silhouettes, the pipe, the counter plate, the four candies and their silhouettes, the
// rubber links and the nozzle with its mouth marker, the top border, the particle systems, the
// vacuum sounds and the voice lines.
//
// Geometry the game relies on (design units, 1024 x 768):
// - the panel (960 x 160 at (510, 650)) has a round window (radius 38) at every silhouette point
//   (150 + 100 (i - 1), 680), so the silhouettes drawn behind it show; a silhouette's cream cup
//   (80 x 80) fills its window, so no candy drifting behind the panel shows through it;
// - the pipe (100 x 110 at (940, 566)) ends in a collar around the tube's anchor (943, 555) and
//   hides the candy that comes out at (940, 565) until it rises onto the panel;
// - a link (30 x 46) is a little longer than the 32 units between its joints, so neighbours overlap
//   into one hose; the nozzle (96 x 128, hung from its top centre) is within the 96 x 192 box of its
//   body in width and its upper three quarters, where the finger grabs it; its mouth is the bottom
//   edge, with the game's mouth point a fifth of its height below it and the inner point a third up.
#include <cmath>
#include <string>

#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

constexpr int kCandySize = 80;
constexpr int kPanelW = 960, kPanelH = 160;
constexpr double kPanelLeft = 510 - kPanelW / 2.0, kPanelTop = 650 + kPanelH / 2.0;  // design units

// The four kinds: yellow star, red wrapped sweet, orange lollipop, turquoise heart (the sparkle
// colours of the game follow these).
const char* const kCandyColours[5] = {nullptr, "#ffd21f", "#ff3b3b", "#ff8a1f", "#3fe0e0"};

// --- candies -------------------------------------------------------------------------------------

void candyShape(cairo_t* cr, int kind, double cx, double cy, double s) {
    switch (kind) {
        case 1:
            starPath(cr, cx, cy + s * 0.04, s * 0.5, s * 0.25, 5);
            break;
        case 3:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy - s * 0.1, s * 0.34, 0, 2 * M_PI);
            break;
        case 4:
            heartPath(cr, cx, cy - s * 0.02, s * 0.44);
            break;
        default:
            break;
    }
}

// A lollipop's stick, under its disc.
void lollipopStick(cairo_t* cr, double cx, double cy, double s, Rgb fill, double outline) {
    roundedRect(cr, cx - s * 0.05, cy + s * 0.1, s * 0.1, s * 0.38, s * 0.05);
    fillStroke(cr, fill, outline);
}

void lollipopSwirl(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.3, 0, 2 * M_PI);
    cairo_clip(cr);
    for (double t = 0; t < 5.5 * M_PI; t += 0.15) {
        const double r = s * 0.035 * t / 1.2;
        cairo_line_to(cr, cx + r * std::cos(t), cy - s * 0.1 + r * std::sin(t));
    }
    setColor(cr, hex("#fff3c4"));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double r) {
    ellipsePath(cr, cx, cy, r, r * 0.55);
    setColor(cr, {1, 1, 1, 0.65});
    cairo_fill(cr);
}

void candy(cairo_t* cr, int kind, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, s = w * 0.92;
    const Rgb colour = hex(kCandyColours[kind]);
    switch (kind) {
        case 2:
            drawCandy(cr, cx, cy, s * 0.64, colour);
            return;
        case 3:
            lollipopStick(cr, cx, cy, s, hex("#fff8ee"), 3);
            candyShape(cr, kind, cx, cy, s);
            fillStroke(cr, colour, 3.5);
            lollipopSwirl(cr, cx, cy, s);
            gloss(cr, cx - s * 0.12, cy - s * 0.26, s * 0.07);
            return;
        default:
            candyShape(cr, kind, cx, cy, s);
            fillStroke(cr, colour, 3.5);
            candyShape(cr, kind, cx, cy + s * 0.03, s * 0.6);
            setColor(cr, lighter(colour, 0.35));
            cairo_fill(cr);
            gloss(cr, cx - s * 0.13, cy - s * 0.15, s * 0.08);
            return;
    }
}

// The silhouette on the panel: a cream cup filling the panel's window (so nothing drifting behind
// the panel shows through it) with the candy's shape in a pale tint and a dashed outline.
void silhouette(cairo_t* cr, int kind, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, s = w * 0.84;
    cairo_arc(cr, cx, cy, w / 2.0 - 0.5, 0, 2 * M_PI);
    setColor(cr, hex("#fff3e6"));
    cairo_fill(cr);
    const Rgb tint = mix(hex(kCandyColours[kind]), hex("#ffffff"), 0.55);
    const double dash[] = {6, 4};
    const auto shape = [&] {
        setColor(cr, tint);
        cairo_fill_preserve(cr);
        setColor(cr, {0.3, 0.22, 0.35, 0.9});
        cairo_set_line_width(cr, 3);
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    if (kind == 2) {
        // The wrapped sweet: its ball and two wrapper twists.
        const double r = s * 0.64 * 0.4;
        for (int side : {-1, 1}) {
            cairo_move_to(cr, cx + side * r * 0.88, cy);
            cairo_line_to(cr, cx + side * s * 0.48, cy - s * 0.19);
            cairo_line_to(cr, cx + side * s * 0.48, cy + s * 0.19);
            cairo_close_path(cr);
            shape();
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    } else if (kind == 3) {
        roundedRect(cr, cx - s * 0.05, cy + s * 0.1, s * 0.1, s * 0.38, s * 0.05);
        shape();
    }
    if (kind != 2) candyShape(cr, kind, cx, cy, s);
    shape();
}

// --- the scene -----------------------------------------------------------------------------------

void lollipopTree(cairo_t* cr, double x, double ground, double height, Rgb colour) {
    roundedRect(cr, x - 7, ground - height, 14, height, 6);
    fillStroke(cr, hex("#fff8ee"), 4);
    cairo_arc(cr, x, ground - height, height * 0.32, 0, 2 * M_PI);
    fillStroke(cr, colour, 5);
    for (double t = 0; t < 4.5 * M_PI; t += 0.2) {
        const double r = height * 0.024 * t;
        cairo_line_to(cr, x + r * std::cos(t), ground - height + r * std::sin(t));
    }
    setColor(cr, {1, 1, 1, 0.75});
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void gumdrop(cairo_t* cr, double x, double ground, double r, Rgb colour) {
    cairo_move_to(cr, x - r, ground);
    cairo_curve_to(cr, x - r, ground - r * 1.6, x + r, ground - r * 1.6, x + r, ground);
    cairo_close_path(cr);
    fillStroke(cr, colour, 4);
    gloss(cr, x - r * 0.35, ground - r * 0.8, r * 0.22);
}

// Stripes slanting up to the right across the bottom `height` pixels of the picture, one every
// `period` pixels, half as wide.
void slantedStripes(cairo_t* cr, int w, int h, double height, double period, Rgb colour) {
    for (double x = -height; x < w + height; x += period) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + period / 2, h);
        cairo_line_to(cr, x + period / 2 + height, h - height);
        cairo_line_to(cr, x + height, h - height);
        cairo_close_path(cr);
    }
    setColor(cr, colour);
    cairo_fill(cr);
}

// Candy land: a lavender sky with cotton-candy clouds, mint and pink hills, lollipop trees and
// gumdrops.
void candyLand(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#a98bf5"), hex("#ffd6f0"));
    for (int i = 0; i < 30; ++i) {
        const double x = std::fmod(i * 337.0, w), y = std::fmod(i * 97.0, h * 0.5);
        starPath(cr, x, y, 6 + i % 3 * 3, 3, 4, i * 0.3);
        setColor(cr, {1, 1, 1, 0.55});
        cairo_fill(cr);
    }
    fluffyCloud(cr, 170, 150, 240, 110, hex("#ffe3f6"), 4);
    fluffyCloud(cr, 830, 110, 280, 120, hex("#e6f4ff"), 4);
    fluffyCloud(cr, 540, 250, 200, 90, hex("#fff0fa"), 4);
    const auto hill = [&](double baseY, double amplitude, double period, double phase, Rgb colour) {
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, baseY - amplitude * std::sin(x / period + phase));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fillStroke(cr, colour, 5);
    };
    hill(h - 250, 40, 150, 0.5, hex("#9fe8c8"));
    lollipopTree(cr, 120, h - 220, 170, hex("#ff5cc8"));
    lollipopTree(cr, 900, h - 230, 190, hex("#ffb01f"));
    lollipopTree(cr, 640, h - 250, 130, hex("#36c2ff"));
    hill(h - 140, 30, 110, 2.0, hex("#ff9fcf"));
    gumdrop(cr, 300, h - 130, 40, hex("#ff6b6b"));
    gumdrop(cr, 470, h - 150, 30, hex("#7b5cff"));
    gumdrop(cr, 760, h - 125, 44, hex("#4fbf3a"));
    // candy-striped ground
    cairo_rectangle(cr, 0, h - 70, w, 70);
    fillStroke(cr, hex("#ffffff"), 0);
    slantedStripes(cr, w, h, 70, 56, hex("#ff7ab8"));
}

// The frosted board behind the candies: light enough for every candy to stand out on it.
void frostedBoard(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 40);
    setColor(cr, {1, 1, 1, 0.42});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1, 0.9});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 36; ++i) {
        const double x = 40 + std::fmod(i * 277.0, w - 80), y = 40 + std::fmod(i * 131.0, h - 80);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 5 + i % 3 * 3, 0, 2 * M_PI);
    }
    setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
}

// The candy tray at the top: a pink board with a wavy icing top, a row of nine round windows
// (transparent, so the silhouettes behind them show) and a striped lip below them.
void panel(cairo_t* cr, int w, int h) {
    const double windowY = kPanelTop - 680, radius = 38;  // canvas y of the silhouette row
    cairo_move_to(cr, 14, 26);
    for (double x = 14; x < w - 14; x += 52)
        cairo_curve_to(cr, x + 13, 6, x + 39, 6, std::min(x + 52, w - 14.0), 26);
    cairo_line_to(cr, w - 8, h - 20);
    cairo_curve_to(cr, w - 8, h - 6, w - 20, h - 4, w - 34, h - 4);
    cairo_line_to(cr, 34, h - 4);
    cairo_curve_to(cr, 20, h - 4, 8, h - 6, 8, h - 20);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ff8fc8"), 5);
    // the lip
    cairo_save(cr);
    cairo_rectangle(cr, 10, h - 52, w - 20, 46);
    cairo_clip(cr);
    slantedStripes(cr, w, h, 56, 36, {1, 1, 1, 0.6});
    cairo_restore(cr);
    cairo_move_to(cr, 12, h - 52);
    cairo_line_to(cr, w - 12, h - 52);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // the windows: a rim, then the hole, glazed with frosted glass so that a candy drifting behind
    // an empty one is only a faint shape
    for (int i = 0; i < 9; ++i) {
        const double x = 150 + 100 * i - kPanelLeft;
        cairo_arc(cr, x, windowY, radius + 7, 0, 2 * M_PI);
        fillStroke(cr, hex("#fff3fa"), 4);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 9; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 150 + 100 * i - kPanelLeft, windowY, radius, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int i = 0; i < 9; ++i) {
        const double x = 150 + 100 * i - kPanelLeft;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, windowY, radius, 0, 2 * M_PI);
        setColor(cr, {1, 0.97, 0.99, 0.45});
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, windowY, radius - 8, M_PI * 1.05, M_PI * 1.45);
        setColor(cr, {1, 1, 1, 0.8});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// The vacuum's pipe coming down from under the tray to a collar at the tube's top end; the candy
// that comes out of the tube is hidden inside it until it rises onto the tray.
void pipe(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0 + 3;               // the tube hangs at x 943
    const double collarY = h / 2.0 + 566 - 560;  // canvas y of design y 560
    // flange under the tray
    roundedRect(cr, cx - 44, 4, 88, 22, 8);
    fillStroke(cr, hex("#b8c4d6"), 4);
    // the pipe
    cairo_rectangle(cr, cx - 28, 24, 56, collarY - 24);
    fillStroke(cr, hex("#7b5cff"), 4);
    cairo_rectangle(cr, cx - 18, 28, 10, collarY - 32);
    setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    // the collar the rubber tube is fastened to
    roundedRect(cr, cx - 34, collarY - 6, 68, 20, 7);
    fillStroke(cr, hex("#d7deea"), 4);
    cairo_move_to(cr, cx - 26, collarY + 4);
    cairo_line_to(cr, cx + 26, collarY + 4);
    setColor(cr, {0.4, 0.45, 0.55, 1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The counter plate: a round-cornered candy-jar label; the white count sits in its middle.
void counterPlate(cairo_t* cr, int w, int h) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 28);
    fillStroke(cr, hex("#7b3fc4"), 5);
    roundedRect(cr, 16, 16, w - 32, h - 32, 20);
    setColor(cr, {1, 1, 1, 0.18});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipsePath(cr, w * 0.3, h * 0.25, w * 0.16, h * 0.06);
    setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
}

// One piece of the rubber hose: ribbed, with rounded ends that overlap its neighbours'.
void rubberLink(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2.5, 2.5, w - 5, h - 5, 9);
    fillStroke(cr, hex("#4a6fd8"), 2.5);
    for (int i = 1; i <= 3; ++i) {
        const double y = h * i / 4.0;
        cairo_move_to(cr, 4, y);
        cairo_curve_to(cr, w * 0.3, y + 3, w * 0.7, y + 3, w - 4, y);
    }
    setColor(cr, hex("#2c3f8f"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, w * 0.22, 5, w * 0.16, h - 10);
    setColor(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
}

// The nozzle, hung from its top centre: a collar for the hose, a red body flaring out and the dark
// mouth along the bottom edge.
void nozzle(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    cairo_move_to(cr, cx - 17, 14);
    cairo_line_to(cr, cx + 17, 14);
    cairo_curve_to(cr, cx + 20, h * 0.5, w - 4, h * 0.62, w - 4, h - 16);
    cairo_line_to(cr, 4, h - 16);
    cairo_curve_to(cr, 4, h * 0.62, cx - 20, h * 0.5, cx - 17, 14);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ff4f3a"), 3.5);
    cairo_move_to(cr, cx - 8, 22);
    cairo_curve_to(cr, cx - 10, h * 0.5, cx - 26, h * 0.62, cx - 30, h - 24);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, cx - 21, 2, 42, 18, 6);
    fillStroke(cr, hex("#d7deea"), 3);
    // the mouth
    ellipsePath(cr, cx, h - 14, w / 2.0 - 5, 11);
    fillStroke(cr, hex("#2a1830"), 3);
    ellipsePath(cr, cx, h - 16, w / 2.0 - 16, 5);
    setColor(cr, {0.55, 0.25, 0.45, 0.8});
    cairo_fill(cr);
}

void dot(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
}

// A striped awning along the top edge, transparent below its scallops.
void upperBorder(cairo_t* cr, int w, int) {
    const double depth = 30, scallop = 64;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, depth);
    for (double x = w; x > 0; x -= scallop)
        cairo_curve_to(cr, x - scallop * 0.1, depth + 22, x - scallop * 0.9, depth + 22, x - scallop, depth);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColor(cr, hex("#ffffff"));
    cairo_fill(cr);
    for (double x = 0; x < w; x += scallop) {
        cairo_rectangle(cr, x, 0, scallop / 2, depth + 24);
    }
    setColor(cr, hex("#ff5c9e"));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, w, depth);
    for (double x = w; x > 0; x -= scallop)
        cairo_curve_to(cr, x - scallop * 0.1, depth + 22, x - scallop * 0.9, depth + 22, x - scallop, depth);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// --- particles -----------------------------------------------------------------------------------

std::vector<ParticleDef> particles() {
    return {
        // Little stars twinkling all over the screen, for ever.
        {"StarBgParticle.plist",
         ParticleTexture::Star,
         32,
         {{"maxParticles", 40},
          {"duration", -1},
          {"particleLifespan", 3},
          {"particleLifespanVariance", 1},
          {"angle", 90},
          {"angleVariance", 180},
          {"speed", 6},
          {"speedVariance", 4},
          {"sourcePositionVariancex", 500},
          {"sourcePositionVariancey", 360},
          {"startParticleSize", 4},
          {"finishParticleSize", 22},
          {"finishParticleSizeVariance", 8},
          {"rotatePerSecond", 40},
          {"rotatePerSecondVariance", 30},
          {"startColorRed", 1},
          {"startColorGreen", 1},
          {"startColorBlue", 1},
          {"startColorAlpha", 0.9},
          {"finishColorRed", 1},
          {"finishColorGreen", 0.9},
          {"finishColorBlue", 0.6},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}}},
        // Soft pastel bubbles floating up from the bottom.
        {"BgPArticle.plist",
         ParticleTexture::Sparkle,
         48,
         {{"maxParticles", 30},
          {"duration", -1},
          {"particleLifespan", 9},
          {"particleLifespanVariance", 3},
          {"angle", 90},
          {"angleVariance", 12},
          {"speed", 60},
          {"speedVariance", 20},
          {"sourcePositionVariancex", 520},
          {"sourcePositionVariancey", 380},
          {"startParticleSize", 24},
          {"startParticleSizeVariance", 10},
          {"finishParticleSize", 40},
          {"startColorRed", 1},
          {"startColorGreen", 0.8},
          {"startColorBlue", 0.95},
          {"startColorAlpha", 0.5},
          {"startColorVarianceRed", 0.1},
          {"startColorVarianceGreen", 0.2},
          {"startColorVarianceBlue", 0.05},
          {"finishColorRed", 0.85},
          {"finishColorGreen", 0.9},
          {"finishColorBlue", 1},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 771}}},
        // The burst where a candy lands on the panel; white, so the colours the game sets show.
        {"Candy_Collect_Particle.plist",
         ParticleTexture::Sparkle,
         40,
         {{"maxParticles", 50},
          {"duration", 0.3},
          {"particleLifespan", 0.8},
          {"particleLifespanVariance", 0.25},
          {"angle", 90},
          {"angleVariance", 180},
          {"speed", 180},
          {"speedVariance", 70},
          {"gravityy", -120},
          {"sourcePositionVariancex", 12},
          {"sourcePositionVariancey", 12},
          {"startParticleSize", 34},
          {"startParticleSizeVariance", 12},
          {"finishParticleSize", 6},
          {"rotatePerSecond", 180},
          {"startColorRed", 1},
          {"startColorGreen", 1},
          {"startColorBlue", 1},
          {"startColorAlpha", 0.6},
          {"finishColorRed", 1},
          {"finishColorGreen", 1},
          {"finishColorBlue", 1},
          {"finishColorAlpha", 0.6},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}}},
    };
}

}  // namespace

void addActivity3(Catalogue& c) {
    picture(c, "phase3_bg.png", "candy-land-2", 1024, 768, candyLand);
    picture(c, "phase3_popup_bg.png", "frosted-board-1", 984, 690, frostedBoard);
    picture(c, "phase3_panel.png", "candy-tray-4", kPanelW, kPanelH, panel);
    picture(c, "phase3_pipe2.png", "vacuum-pipe-1", 100, 110, pipe);
    picture(c, "phase3_button.png", "candy-counter-1", 150, 100, counterPlate);
    for (int kind = 1; kind <= 4; ++kind) {
        const std::string k = std::to_string(kind);
        picture(c, "phase3_" + k + ".png", "candy-1|" + k, kCandySize, kCandySize,
                [kind](cairo_t* cr, int w, int h) { candy(cr, kind, w, h); });
        picture(c, "phase3_" + k + "_" + k + ".png", "candy-silhouette-2|" + k, kCandySize, kCandySize,
                [kind](cairo_t* cr, int w, int h) { silhouette(cr, kind, w, h); });
    }
    picture(c, "RubberBand.png", "rubber-link-1", 30, 46, rubberLink);
    picture(c, "Takan.png", "nozzle-1", 96, 128, nozzle);
    picture(c, "Intersect_Image.png", "marker-dot-1", 12, 12, dot);
    picture(c, "UpperBorder.png", "awning-1", 1024, 768, upperBorder);
    for (const ParticleDef& def : particles()) addParticle(c, def);

    // A steady vacuum hum that loops without a seam: a low motor tone over filtered noise.
    addEffect(
        c, "vacuum machine sound.mp3", 3,
        {"synth",   "3",  "brownnoise", "sine", "110", "sine", "220", "highpass", "90", "lowpass", "2400",
         "tremolo", "30", "20",         "norm", "-12", "fade", "q",   "0.02",     "3",  "0.02"},
        4);
    // A quick slurp: noise sweeping up, then gone.
    addEffect(c, "vacuum suck.mp3", 2,
              {"synth", "0.45", "pinknoise", "sine", "300-1400", "highpass", "300", "lowpass", "5000", "fade",
               "q", "0.02", "0.45", "0.25", "norm", "-4"});

    addVoice(c, "AS PER THE PANNEL SHOWN YOU NEED TO COLLECT THE CANDIES .mp3",
             "As the panel shows, you need to collect the candies!");
    addVoice(c, "COLLECT THE CANDY YOU SEE ON THE SCREEN .mp3", "Collect the candy you see on the screen!");
    addVoice(c, "AWWW LOVELY .mp3", "Aw, lovely!");
    addVoice(c, "SO FAST .mp3", "So fast!");
    addVoice(c, "YES YOU GOT THEM .mp3", "Yes! You got them!");
    addVoice(c, "A AW NOT THAT 1 .mp3", "Uh oh, not that one!");
    addVoice(c, "AW WRONG PIC MY DEAR .mp3", "Aw, wrong pick, my dear!");
    addVoice(c, "HURRY UP.mp3", "Hurry up!");
    addVoice(c, "LOOK AT THE CANDY CAREFULLY .mp3", "Look at the candy carefully!");
    addVoice(c, "AW LOOK YOU GOT ALL THE CANDYS.mp3", "Aw, look! You got all the candies!");
    addVoice(c, "THAT'S PERFECT YOU COLLECTED THE CANDIES.mp3", "That's perfect! You collected the candies!");
    addVoice(c, "WOW YOU COLLECTED ALL THE CANDIES.mp3", "Wow! You collected all the candies!");
    addVoice(c, "YOU ARE SO QUICK AND INTELLIGENT ALL THE CANDIES ARE YOURS .mp3",
             "You are so quick and intelligent! All the candies are yours!");
}

}  // namespace assetgen

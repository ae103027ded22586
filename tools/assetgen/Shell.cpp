// The application shell's pictures: the splash, the round-fade transition's iris, and what several
// activities show: the close button, the picture frame and the hint hand.
#include <cmath>

#include "tools/assetgen/Pictures.h"

namespace assetgen {
namespace {

void splash(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#ffe9a8"), hex("#ffb86b"));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, w / 2.0, h * 0.42);
        cairo_arc(cr, w / 2.0, h * 0.42, w, a, a + M_PI / 12);
        cairo_close_path(cr);
    }
    setColor(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    cairo_arc(cr, w / 2.0, h * 0.4, 150, 0, 2 * M_PI);
    fillStroke(cr, hex("#ff6b3d"), 10);
    starPath(cr, w / 2.0, h * 0.4, 110, 48, 5);
    fillStroke(cr, hex("#ffe23a"), 8);
    drawText(cr, Font::Bold, 120, "VORKANE", w / 2.0, h * 0.78, hex("#ffffff"), 7);
    drawText(cr, Font::Bold, 40, "games for little ones", w / 2.0, h * 0.9, hex("#8a3b12"));
}

// Black frame with a transparent round hole: at scale 1 it covers the window but for the hole, at
// scale 17 the hole is wider than the window's diagonal.
void iris(cairo_t* cr, int w, int h) {
    setColor(cr, {0, 0, 0, 1});
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, w / 2.0, h / 2.0, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A hand pointing up with its index finger, the fingertip at the top middle.
void hintHand(cairo_t* cr, int w, int h) {
    const Rgb skin = hex("#ffd9b8");
    roundedRect(cr, w * 0.42, 6, w * 0.2, h * 0.55, w * 0.1);  // the finger
    fillStroke(cr, skin, 4);
    roundedRect(cr, w * 0.18, h * 0.42, w * 0.66, h * 0.5, w * 0.2);  // the fist
    fillStroke(cr, skin, 4);
    roundedRect(cr, w * 0.06, h * 0.5, w * 0.24, h * 0.14, w * 0.07);  // the thumb
    fillStroke(cr, skin, 4);
    for (int i = 0; i < 3; ++i) {  // the folded fingers
        const double y = h * (0.54 + i * 0.12);
        cairo_move_to(cr, w * 0.62, y);
        cairo_line_to(cr, w * 0.8, y);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.24, h * 0.88, w * 0.54, h * 0.1, 6);  // the cuff
    fillStroke(cr, hex("#2e6bff"), 4);
}

}  // namespace

void addShell(Catalogue& c) {
    picture(c, "splash_vorkane.png", "splash-1", 1024, 768, splash);
    picture(c, "round_fade_iris.png", "iris-1", 1088, 816, iris);
    button(c, "p2_close-button.png", 84, Icon::Close);
    picture(c, "popup1.png", "activity-frame-1", 1024, 768,
            [](cairo_t* cr, int w, int h) { drawActivityFrame(cr, w, h); });
    picture(c, "p5_Indication_Hand.png", "hint-hand-1", 96, 130, hintHand);
    picture(c, "Indication_Hand.png", "hint-hand-1", 96, 130, hintHand);
}

}  // namespace assetgen

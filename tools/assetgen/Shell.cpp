// The application shell's pictures: the splash, the round-fade transition's iris, and what several
// activities show: the close button, the frame over the board and the pointing hand.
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

// A white frame with coloured dots around the play area, transparent inside (drawn over the board).
void boardFrame(cairo_t* cr, int w, int h) {
    const double outer = 6, inner = 34;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, outer, outer, w - 2 * outer, h - 2 * outer, 44);
    roundedRect(cr, inner, inner, w - 2 * inner, h - 2 * inner, 26);
    fillStroke(cr, hex("#fffaf2"), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const char* colours[] = {"#ff5c9e", "#ffd21f", "#3fc6ff", "#7bdc4a"};
    const double mid = (outer + inner) / 2;
    int i = 0;
    const auto bead = [&](double x, double y) {
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        fillStroke(cr, hex(colours[i++ % 4]), 2);
    };
    for (double x = 70; x < w - 60; x += 56) {
        bead(x, mid);
        bead(x, h - mid);
    }
    for (double y = 70; y < h - 60; y += 56) {
        bead(mid, y);
        bead(w - mid, y);
    }
}

// A hand pointing up and to the left with its index finger (scenes turn and mirror it).
void pointingHand(cairo_t* cr, int w, int h) {
    const Rgb skin = hex("#ffd7b0");
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -M_PI / 6);
    cairo_scale(cr, 0.9, 0.9);
    roundedRect(cr, -26, 44, 56, 22, 5);  // cuff
    fillStroke(cr, hex("#3f7bff"), 3.5);
    roundedRect(cr, -40, 4, 28, 24, 12);  // thumb
    fillStroke(cr, skin, 3.5);
    roundedRect(cr, -11, -62, 24, 72, 12);  // index finger
    fillStroke(cr, skin, 3.5);
    roundedRect(cr, -30, -8, 64, 56, 18);  // palm
    fillStroke(cr, skin, 3.5);
    for (int k = 0; k < 3; ++k) {  // folded fingers
        roundedRect(cr, 12, -6 + 15 * k, 26, 17, 8);
        fillStroke(cr, skin, 3);
    }
    ellipsePath(cr, 1, -52, 5, 3.5);  // nail
    setColor(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
}

}  // namespace

void addShell(Catalogue& c) {
    picture(c, "splash_vorkane.png", "splash-1", 1024, 768, splash);
    picture(c, "round_fade_iris.png", "iris-1", 1088, 816, iris);
    button(c, "p2_close-button.png", 84, Icon::Close);
    picture(c, "popup1.png", "board-frame-1", 1024, 768, boardFrame);
    picture(c, "Indication_Hand.png", "pointing-hand-1", 130, 140, pointingHand);
}

}  // namespace assetgen

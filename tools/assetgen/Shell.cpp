// The application shell's pictures: the splash, the round-fade transition's iris, and the close
// button every activity shows.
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

}  // namespace

void addShell(Catalogue& c) {
    picture(c, "splash_vorkane.png", "splash-1", 1024, 768, splash);
    picture(c, "round_fade_iris.png", "iris-1", 1088, 816, iris);
    button(c, "p2_close-button.png", 84, Icon::Close);
}

}  // namespace assetgen

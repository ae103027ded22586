// Activity 1, number tracing: the winter backdrop, the tracing board and its snowy overlay, the
// drifting cloud and the next and reset buttons. The digits themselves are in Digits.cpp.
#include <cmath>
#include <utility>

#include "tools/assetgen/Pictures.h"

namespace assetgen {
namespace {

void winterBackground(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#5db8ff"), hex("#d8f1ff"));
    for (int i = 0; i < 6; ++i) {
        double x = 60 + i * w / 6.0, base = h - 150 - (i % 2) * 30;
        cairo_rectangle(cr, x - 8, base, 16, 40);
        fillStroke(cr, hex("#8a5a2b"), 3);
        cairo_move_to(cr, x, base - 150);
        cairo_line_to(cr, x + 55, base);
        cairo_line_to(cr, x - 55, base);
        cairo_close_path(cr);
        fillStroke(cr, hex("#2f9e4f"), 4);
        cairo_move_to(cr, x, base - 150);
        cairo_line_to(cr, x + 22, base - 90);
        cairo_line_to(cr, x - 22, base - 90);
        cairo_close_path(cr);
        fillStroke(cr, hex("#ffffff"), 0);
    }
    cairo_move_to(cr, 0, h - 120);
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, h - 120 - 25 * std::sin(x / 120.0));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ffffff"), 4);
}

// The tracing board: a wooden frame around light paper, where the dark dotted digits stand out.
void board(cairo_t* cr, int w, int h) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 40);
    fillStroke(cr, hex("#c9874a"), 8);
    roundedRect(cr, 30, 30, w - 60, h - 60, 26);
    fillStroke(cr, hex("#fffaf0"), 5);
    for (int y = 90; y < h - 40; y += 60) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, w - 50, y);
    }
    setColor(cr, {0.55, 0.75, 1, 0.25});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (auto [x, y] :
         {std::pair{18, 18}, std::pair{w - 18, 18}, std::pair{18, h - 18}, std::pair{w - 18, h - 18}}) {
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        fillStroke(cr, hex("#ffd21f"), 3);
    }
}

// Decoration above the board, transparent over the writing area: snow drifts in the lower corners and
// snow caps on the board's top edge.
void overlay(cairo_t* cr, int w, int h) {
    const double left = w / 2.0 - 512 + 110, right = w / 2.0 + 512 - 110;
    for (double side : {0.0, 1.0}) {
        double x0 = side ? right - 10 : 0, x1 = side ? w : left + 10;
        cairo_move_to(cr, x0, h);
        cairo_curve_to(cr, x0, h - 90, x1, h - 60, x1, h - 10);
        cairo_line_to(cr, x1, h);
        cairo_close_path(cr);
        fillStroke(cr, hex("#ffffff"), 4);
    }
    // one wavy snow cap along the board's top edge (the board spans 390 units either side of x 514)
    const double x0 = w / 2.0 + 2 - 386, x1 = w / 2.0 + 2 + 386;
    cairo_move_to(cr, x0, 44);
    cairo_curve_to(cr, x0, 18, x0 + 20, 14, x0 + 40, 16);
    for (double x = x0 + 40; x < x1 - 40; x += 70) {
        cairo_curve_to(cr, x + 20, 10, x + 50, 10, x + 70, 16);
    }
    cairo_curve_to(cr, x1 - 20, 14, x1, 18, x1, 44);
    for (double x = x1; x > x0; x -= 48) {
        cairo_curve_to(cr, x - 12, 52, x - 36, 52, x - 48, 44);
    }
    cairo_close_path(cr);
    fillStroke(cr, hex("#ffffff"), 4);
}

}  // namespace

void addActivity1(Catalogue& c) {
    picture(c, "p1_main_bg.png", "winter-bg-1", 1004, 756, winterBackground);
    picture(c, "mini-game-1-i-phone.png", "winter-bg-1", 1112, 768, winterBackground);
    picture(c, "popup_bg1.png", "board-1", 780, 690, board);
    picture(c, "p5_i-pad.png", "overlay-2", 1024, 768, overlay);
    picture(c, "p1_i-phone.png", "overlay-2", 1112, 768, overlay);
    picture(c, "P1_cloud.png", "cloud-1", 260, 140, [](cairo_t* cr, int w, int h) {
        fluffyCloud(cr, w / 2.0, h / 2.0 + 8, w - 20, h - 30, hex("#ffffff"), 4);
    });
    button(c, "next.png", 110, Icon::Next);
    button(c, "reset.png", 110, Icon::Reset);
    addDigitPictures(c);
}

}  // namespace assetgen

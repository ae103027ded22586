// The scene pictures: splash, transition iris, home scene, selection scene, settings panel and the
// number-tracing scene. Flat colours, dark outlines, one clear idea per button.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {
namespace {

using DrawFn = std::function<void(cairo_t*, int w, int h)>;

void picture(Catalogue& c, const std::string& name, const std::string& recipe, int w, int h, DrawFn draw) {
    Job job;
    job.outputs = {name};
    job.recipe = "picture|" + recipe + "|" + std::to_string(w) + "x" + std::to_string(h);
    job.cost = w * h > 500000 ? 2 : 1;
    job.build = [name, w, h, draw](const BuildContext& ctx) {
        Canvas canvas(w, h);
        draw(canvas.cr(), w, h);
        canvas.save(ctx.file(name));
    };
    c.add(std::move(job));
}

void button(Catalogue& c, const std::string& name, int size, Icon icon) {
    picture(
        c, name, "button-3|" + std::to_string(static_cast<int>(icon)), size, size,
        [icon](cairo_t* cr, int w, int) { drawIconButton(cr, w / 2.0, w / 2.0 - w * 0.03, w * 0.45, icon); });
}

// ---- splash and transition ----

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

// ---- home scene ----

void title(cairo_t* cr, int w, int h) {
    // two ropes from the top edge (the sprite hangs from its top middle) to a wooden sign
    for (double x : {w * 0.28, w * 0.72}) {
        cairo_move_to(cr, w / 2.0 + (x - w / 2.0) * 0.3, 0);
        cairo_line_to(cr, x, 90);
    }
    setColor(cr, hex("#7a4a1e"));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    roundedRect(cr, 12, 80, w - 24, h - 96, 40);
    fillStroke(cr, hex("#c9874a"), 8);
    roundedRect(cr, 30, 96, w - 60, h - 128, 30);
    fillStroke(cr, hex("#e3a964"), 0);
    const char* letters = "Tumbleroo";
    const char* colors[] = {"#ff3b3b", "#ff9a1f", "#ffd21f", "#36c24a", "#19b6d6",
                            "#2e6bff", "#9b5cff", "#ff5cc8", "#ff3b3b"};
    // measure the word with its real advances and fit it into the sign
    cairo_set_font_face(cr, fontFace(Font::Bold));
    double size = 100, total = 0;
    cairo_set_font_size(cr, size);
    std::vector<double> advances;
    for (int i = 0; letters[i]; ++i) {
        char s[2] = {letters[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        advances.push_back(e.x_advance);
        total += e.x_advance;
    }
    double k = std::min(1.0, (w - 110) / total);
    double x = (w - total * k) / 2, mid = 80 + (h - 96) / 2.0;
    for (int i = 0; letters[i]; ++i) {
        std::string s(1, letters[i]);
        double cx = x + advances[i] * k / 2, cy = mid + (i % 2 ? 7 : -7);
        drawText(cr, Font::Bold, size * k, s, cx, cy, hex(colors[i]), 7, hex("#ffffff"));
        drawText(cr, Font::Bold, size * k, s, cx, cy, hex(colors[i]), 3.5);
        x += advances[i] * k;
    }
}

void homeBackground(cairo_t* cr, int w, int h) {
    const double horizon = h - 390;  // pixel row of the far hills (container y about 390)
    verticalGradient(cr, 0, 0, w, horizon + 40, hex("#3aa0ff"), hex("#bfe8ff"));
    drawSun(cr, 130, 120, 70);
    for (auto [x, y, s] :
         {std::tuple{300.0, 260.0, 1.0}, std::tuple{820.0, 560.0, 0.8}, std::tuple{520.0, 820.0, 1.1},
          std::tuple{160.0, 980.0, 0.7}, std::tuple{900.0, 1000.0, 0.9}}) {
        fluffyCloud(cr, x * w / 1024.0, y, 260 * s, 110 * s, hex("#ffffff"), 3);
    }
    // cloud platform for the bear (container (180, 1000))
    fluffyCloud(cr, 190 * w / 1024.0, h - 985, 360, 120, hex("#f4fbff"), 4);
    // far hills, near hills, meadow
    cairo_move_to(cr, 0, horizon + 30);
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, horizon - 30 * std::sin(x / 150.0) - 20);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#7fd35a"), 5);
    cairo_move_to(cr, 0, horizon + 120);
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, horizon + 100 + 40 * std::sin(x / 210.0 + 1.3));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#4fbf3a"), 5);
    // flowers on the meadow
    for (int i = 0; i < 28; ++i) {
        double x = std::fmod(i * 137.0, w), y = h - 40 - std::fmod(i * 71.0, 220);
        Rgb petal = hex(i % 3 == 0 ? "#ff5cc8" : i % 3 == 1 ? "#ffe23a" : "#ffffff");
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            cairo_arc(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7, 0, 2 * M_PI);
            fillStroke(cr, petal, 2);
        }
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        fillStroke(cr, hex("#ff9a1f"), 2);
    }
}

void books(cairo_t* cr, int w, int h) {
    const char* colors[] = {"#2e6bff", "#ff3b3b", "#36c24a"};
    for (int i = 0; i < 3; ++i) {
        double bw = w - 40 - i * 30, bh = (h - 20) / 3.0 - 6;
        double x = 20 + i * 15 + (i == 1 ? 12 : 0), y = h - 10 - (i + 1) * (bh + 6);
        roundedRect(cr, x, y, bw, bh, 10);
        fillStroke(cr, hex(colors[i]), 5);
        roundedRect(cr, x + bw - 30, y + 8, 22, bh - 16, 4);
        fillStroke(cr, hex("#fff6dc"), 3);
        cairo_move_to(cr, x + 25, y + bh / 2);
        cairo_line_to(cr, x + bw - 50, y + bh / 2);
        setColor(cr, {1, 1, 1, 0.6});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    drawText(cr, Font::Bold, 40, "1 2 3", w / 2.0, h - 10 - 3 * ((h - 20) / 3.0) + ((h - 20) / 3.0 - 6) / 2,
             hex("#ffffff"), 3);
}

void tree(cairo_t* cr, int w, int fullHeight) {
    const int h = 1000;  // crown and branch are laid out on the top 1000 rows; the trunk runs to the bottom
    // trunk and a branch to the right, where the apple hangs
    cairo_move_to(cr, w * 0.36, fullHeight - 4);
    cairo_curve_to(cr, w * 0.42, h * 0.75, w * 0.36, h * 0.55, w * 0.4, h * 0.4);
    cairo_line_to(cr, w * 0.6, h * 0.4);
    cairo_curve_to(cr, w * 0.58, h * 0.55, w * 0.62, h * 0.75, w * 0.68, fullHeight - 4);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8a5a2b"), 6);
    // the branch ends above the apple's hanging point (container (110, 680) = tree pixel (474, 784))
    cairo_move_to(cr, w * 0.55, 690);
    cairo_curve_to(cr, w * 0.7, 730, w * 0.82, 770, w * 0.92, 772);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#8a5a2b"));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    ellipsePath(cr, w * 0.93, 760, 40, 26);
    fillStroke(cr, hex("#3fae3a"), 5);
    for (auto [x, y, r] :
         {std::tuple{0.5, 0.2, 0.36}, std::tuple{0.25, 0.35, 0.26}, std::tuple{0.75, 0.35, 0.26},
          std::tuple{0.35, 0.12, 0.22}, std::tuple{0.68, 0.14, 0.22}}) {
        cairo_arc(cr, w * x, h * y, w * r, 0, 2 * M_PI);
        fillStroke(cr, hex("#3fae3a"), 6);
    }
    for (auto [x, y, r] :
         {std::tuple{0.45, 0.16, 0.2}, std::tuple{0.7, 0.3, 0.12}, std::tuple{0.26, 0.3, 0.12}}) {
        cairo_arc(cr, w * x, h * y, w * r, 0, 2 * M_PI);
        setColor(cr, hex("#6fd35a"));
        cairo_fill(cr);
    }
    for (auto [x, y] :
         {std::pair{0.3, 0.22}, std::pair{0.62, 0.1}, std::pair{0.75, 0.4}, std::pair{0.18, 0.4}}) {
        drawApple(cr, w * x, h * y, 18);
    }
    ellipsePath(cr, w * 0.52, fullHeight - 10, w * 0.3, 14);
    fillStroke(cr, hex("#4fbf3a"), 4);
}

void apple(cairo_t* cr, int w, int h) {
    // the sprite hangs from its top-left corner: a short stalk from there to the apple
    cairo_move_to(cr, 8, 2);
    cairo_line_to(cr, w * 0.5, h * 0.25);
    setColor(cr, hex("#6b3b1f"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    drawApple(cr, w * 0.52, h * 0.6, w * 0.36);
}

void bird(cairo_t* cr, int w, int h, int frame) {
    // faces left (it flies from right to left); the wing position changes per frame
    const double wing[] = {-0.9, -0.2, 0.6, -0.2};
    double cx = w * 0.5, cy = h * 0.55;
    cairo_move_to(cr, cx + 30, cy);
    cairo_line_to(cr, cx + 58, cy - 14);
    cairo_line_to(cr, cx + 58, cy + 14);
    cairo_close_path(cr);
    fillStroke(cr, hex("#1f7de0"), 3);
    ellipsePath(cr, cx, cy, 36, 22);
    fillStroke(cr, hex("#2e9bff"), 4);
    cairo_arc(cr, cx - 32, cy - 12, 16, 0, 2 * M_PI);
    fillStroke(cr, hex("#2e9bff"), 4);
    cairo_move_to(cr, cx - 46, cy - 16);
    cairo_line_to(cr, cx - 62, cy - 8);
    cairo_line_to(cr, cx - 45, cy - 4);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ffb000"), 3);
    cairo_arc(cr, cx - 36, cy - 16, 4, 0, 2 * M_PI);
    fillStroke(cr, kInk, 0);
    double tip = cy + wing[frame] * 38;
    cairo_move_to(cr, cx - 10, cy - 4);
    cairo_curve_to(cr, cx + 4, tip, cx + 20, tip, cx + 28, tip);
    cairo_line_to(cr, cx + 14, cy - 2);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8fd3ff"), 3);
}

// ---- selection scene ----

void selectionBackground(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#7b5cff"), hex("#ff9ad5"));
    const char* colors[] = {"#ff3b3b", "#ff9a1f", "#ffe23a", "#36c24a", "#19b6d6", "#2e6bff"};
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2.0, h * 1.15, w * 0.62 - i * 22, M_PI, 2 * M_PI);
        setColor(cr, lighter(hex(colors[i]), 0.25));
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = std::fmod(i * 263.0, w), y = std::fmod(i * 151.0, h * 0.9);
        starPath(cr, x, y, 10 + i % 4 * 3, 5, 5, i * 0.4);
        setColor(cr, {1, 1, 1, 0.5});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, h - 60, w, 60);
    fillStroke(cr, hex("#4fbf3a"), 0);
}

void pageFrame(cairo_t* cr, int w, int h, int n, const char* label, Rgb bg) {
    roundedRect(cr, 8, 8, w - 16, h - 16, 36);
    fillStroke(cr, hex("#ffffff"), 8);
    cairo_save(cr);
    roundedRect(cr, 26, 26, w - 52, h - 120, 24);
    cairo_clip_preserve(cr);
    setColor(cr, bg);
    cairo_fill(cr);
    cairo_restore(cr);
    (void)n;
    drawText(cr, Font::Bold, 52, label, w / 2.0, h - 56, hex("#ff6b3d"), 4);
}

void badge(cairo_t* cr, int n) {
    cairo_arc(cr, 70, 70, 52, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffd21f"), 6);
    drawText(cr, Font::Bold, 64, std::to_string(n), 70, 72, hex("#ff3b3b"), 3);
}

void levelPage(cairo_t* cr, int w, int h, int n) {
    static const char* labels[] = {"",      "Trace", "Spot",    "Candies", "Blocks",
                                   "Whale", "Paint", "Shadows", "Seesaw",  "Skate"};
    static const char* backgrounds[] = {"",        "#fff3c4", "#5fc3ff", "#ffd6f0", "#c8f7c5",
                                        "#4fa8ff", "#fff7e0", "#ffe0b3", "#bff0ff", "#e6f6ff"};
    pageFrame(cr, w, h, n, labels[n], hex(backgrounds[n]));
    const double cx = w / 2.0, cy = (h - 94) / 2.0 + 12;
    switch (n) {
        case 1: {  // a dotted 2 with a finger dot following it
            for (int i = 0; i <= 12; ++i) {
                double a = M_PI - i * M_PI / 12 * 1.1;
                cairo_arc(cr, cx + 70 * std::cos(a), cy - 40 - 70 * std::sin(a), 9, 0, 2 * M_PI);
                fillStroke(cr, hex("#1d2a6b"), 0);
            }
            for (int i = 0; i <= 8; ++i) {
                cairo_arc(cr, cx + 60 - i * 16, cy - 10 + i * 14, 9, 0, 2 * M_PI);
                fillStroke(cr, hex("#1d2a6b"), 0);
            }
            for (int i = 0; i <= 7; ++i) {
                cairo_arc(cr, cx - 68 + i * 20, cy + 110, 9, 0, 2 * M_PI);
                fillStroke(cr, hex("#1d2a6b"), 0);
            }
            cairo_arc(cr, cx - 70, cy - 40, 22, 0, 2 * M_PI);
            fillStroke(cr, hex("#ffd400"), 5, hex("#c26a00"));
            cairo_move_to(cr, cx + 120, cy + 60);
            cairo_line_to(cr, cx + 200, cy - 60);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 34);
            cairo_stroke_preserve(cr);
            setColor(cr, hex("#ff9a1f"));
            cairo_set_line_width(cr, 26);
            cairo_stroke(cr);
            break;
        }
        case 2:  // fish carrying numbers under water
            for (int i = 0; i < 8; ++i) {
                cairo_arc(cr, 60 + i * 70, 60 + (i % 3) * 25, 6 + i % 3 * 3, 0, 2 * M_PI);
                fillStroke(cr, {1, 1, 1, 0.6}, 2);
            }
            drawFish(cr, cx - 130, cy - 30, 110, hex("#ff9a1f"), false);
            drawFish(cr, cx + 120, cy - 60, 100, hex("#ff5cc8"), true);
            drawFish(cr, cx + 20, cy + 80, 120, hex("#ffe23a"), false);
            drawText(cr, Font::Bold, 48, "3", cx - 130, cy - 30, hex("#ffffff"), 3);
            drawText(cr, Font::Bold, 44, "5", cx + 120, cy - 60, hex("#ffffff"), 3);
            drawText(cr, Font::Bold, 50, "3", cx + 20, cy + 80, hex("#ffffff"), 3);
            break;
        case 3:  // a tube sucking candies into a jar
            roundedRect(cr, cx + 60, cy - 40, 150, 170, 30);
            fillStroke(cr, {0.85, 0.95, 1, 0.8}, 6);
            drawCandy(cr, cx + 110, cy + 80, 60, hex("#ff3b3b"));
            drawCandy(cr, cx + 165, cy + 60, 60, hex("#36c24a"));
            drawCandy(cr, cx + 135, cy + 25, 60, hex("#2e6bff"));
            cairo_move_to(cr, cx - 200, cy - 110);
            cairo_curve_to(cr, cx - 60, cy - 130, cx + 20, cy - 100, cx + 130, cy - 40);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 44);
            cairo_stroke_preserve(cr);
            setColor(cr, hex("#b0b8c8"));
            cairo_set_line_width(cr, 34);
            cairo_stroke(cr);
            drawCandy(cr, cx - 150, cy + 60, 70, hex("#ffb01f"));
            drawCandy(cr, cx - 40, cy + 100, 70, hex("#ff5cc8"));
            break;
        case 4:  // number blocks in a row
            drawBlock(cr, cx - 190, cy + 30, 110, hex("#ff3b3b"), "1");
            drawBlock(cr, cx - 55, cy + 30, 110, hex("#36c24a"), "2");
            drawBlock(cr, cx + 80, cy + 30, 110, hex("#2e6bff"), "3");
            drawBlock(cr, cx - 120, cy - 95, 110, hex("#ffb01f"), "4");
            drawBlock(cr, cx + 15, cy - 95, 110, hex("#9b5cff"), "5");
            break;
        case 5: {  // a whale dreaming of a number
            ellipsePath(cr, cx - 30, cy + 50, 180, 95);
            fillStroke(cr, hex("#2e6bff"), 6);
            cairo_move_to(cr, cx + 140, cy + 40);
            cairo_line_to(cr, cx + 230, cy - 20);
            cairo_line_to(cr, cx + 220, cy + 100);
            cairo_close_path(cr);
            fillStroke(cr, hex("#2e6bff"), 6);
            ellipsePath(cr, cx - 50, cy + 95, 130, 40);
            fillStroke(cr, hex("#bfe8ff"), 0);
            cairo_arc(cr, cx - 120, cy + 20, 14, 0, 2 * M_PI);
            fillStroke(cr, hex("#ffffff"), 4);
            cairo_arc(cr, cx - 118, cy + 22, 7, 0, 2 * M_PI);
            fillStroke(cr, kInk, 0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - 130, cy + 40, 40, 0.3 * M_PI, 0.7 * M_PI);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            // the spout
            for (int side : {-1, 1}) {
                cairo_move_to(cr, cx - 40, cy - 40);
                cairo_curve_to(cr, cx - 40, cy - 90, cx - 40 + side * 30, cy - 110, cx - 40 + side * 60,
                               cy - 100);
            }
            setColor(cr, kInk);
            cairo_set_line_width(cr, 16);
            cairo_stroke_preserve(cr);
            setColor(cr, hex("#bfe8ff"));
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            // waves
            cairo_move_to(cr, 26, cy + 150);
            for (double x = 26; x < w - 26; x += 60)
                cairo_curve_to(cr, x + 15, cy + 130, x + 45, cy + 130, x + 60, cy + 150);
            cairo_line_to(cr, w - 26, h - 94);
            cairo_line_to(cr, 26, h - 94);
            cairo_close_path(cr);
            fillStroke(cr, hex("#1f6fd6"), 0);
            fluffyCloud(cr, cx + 150, cy - 100, 170, 100, hex("#ffffff"), 4);
            drawText(cr, Font::Bold, 64, "4", cx + 130, cy - 100, hex("#ff3b3b"), 3);
            break;
        }
        case 6: {  // a palette and pencils
            ellipsePath(cr, cx - 60, cy + 10, 170, 120);
            fillStroke(cr, hex("#f2c98a"), 6);
            const char* colors[] = {"#ff3b3b", "#ffd21f", "#36c24a", "#2e6bff", "#9b5cff"};
            for (int i = 0; i < 5; ++i) {
                double a = M_PI * (0.9 + i * 0.3);
                cairo_arc(cr, cx - 60 + 110 * std::cos(a), cy + 10 + 70 * std::sin(a), 26, 0, 2 * M_PI);
                fillStroke(cr, hex(colors[i]), 4);
            }
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_translate(cr, cx + 150 + i * 40, cy + 10);
                cairo_rotate(cr, 0.2);
                roundedRect(cr, -14, -110, 28, 190, 6);
                fillStroke(cr, hex(colors[i * 2]), 4);
                cairo_move_to(cr, -14, 80);
                cairo_line_to(cr, 0, 120);
                cairo_line_to(cr, 14, 80);
                cairo_close_path(cr);
                fillStroke(cr, hex("#f2c98a"), 4);
                cairo_restore(cr);
            }
            break;
        }
        case 7:  // an apple next to its dark shadow
            drawApple(cr, cx - 110, cy + 10, 80);
            cairo_save(cr);
            cairo_translate(cr, cx + 110, cy + 10);
            cairo_arc(cr, 0, 0, 82, 0, 2 * M_PI);
            setColor(cr, {0.2, 0.2, 0.3, 0.55});
            cairo_fill(cr);
            cairo_restore(cr);
            drawFatArrow(cr, cx - 30, cy - 120, 80, 60, false, hex("#36c24a"));
            break;
        case 8: {  // a seesaw with two numbered friends
            cairo_move_to(cr, cx - 40, cy + 130);
            cairo_line_to(cr, cx, cy + 60);
            cairo_line_to(cr, cx + 40, cy + 130);
            cairo_close_path(cr);
            fillStroke(cr, hex("#ff9a1f"), 6);
            cairo_save(cr);
            cairo_translate(cr, cx, cy + 60);
            cairo_rotate(cr, -0.12);
            roundedRect(cr, -230, -14, 460, 28, 10);
            fillStroke(cr, hex("#c9874a"), 6);
            drawBlock(cr, -210, -104, 90, hex("#36c24a"), "2");
            drawBlock(cr, 120, -104, 90, hex("#2e6bff"), "2");
            cairo_restore(cr);
            break;
        }
        case 9:  // a skating track with numbered flags
            cairo_rectangle(cr, 26, cy + 40, w - 52, 200);
            setColor(cr, hex("#cfefff"));
            cairo_fill(cr);
            cairo_move_to(cr, 40, cy + 110);
            cairo_curve_to(cr, cx - 100, cy + 40, cx + 100, cy + 180, w - 40, cy + 90);
            setColor(cr, {1, 1, 1, 1});
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            drawFlag(cr, cx - 170, cy + 80, 170, hex("#ff3b3b"), "1");
            drawFlag(cr, cx, cy + 60, 170, hex("#36c24a"), "2");
            drawFlag(cr, cx + 170, cy + 80, 170, hex("#2e6bff"), "3");
            break;
    }
    badge(cr, n);
}

// ---- number-tracing scene ----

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

void addPictures(Catalogue& c) {
    picture(c, "splash_vorkane.png", "splash-1", 1024, 768, splash);
    picture(c, "round_fade_iris.png", "iris-1", 1088, 816, iris);

    // home scene
    for (int id = 0; id <= 20; ++id)
        picture(c, "title" + std::to_string(id) + ".png", "title-3", 580, 330, title);
    picture(c, "Main_screen_Ipad.png", "home-bg-2", 1024, 1532, homeBackground);
    picture(c, "Main_screen_Iphone.png", "home-bg-2", 1112, 1532, homeBackground);
    picture(c, "Main_screen_Books.png", "books-1", 300, 190, books);
    picture(c, "Main_screen_Apple.png", "apple-1", 90, 110, apple);
    picture(c, "Mani_screen_Tree.png", "tree-3", 520, 1140, tree);
    button(c, "Main_screen_Play.png", 180, Icon::Play);
    button(c, "Main_screen_SOund-on.png", 124, Icon::SoundOn);
    button(c, "Main_screen_SOund_off.png", 124, Icon::SoundOff);
    button(c, "Main_screen_Mic.png", 124, Icon::MicOn);
    button(c, "Main_screen_Mic-off.png", 124, Icon::MicOff);
    for (int f = 1; f <= 4; ++f) {
        picture(c, "bird_ani_" + std::to_string(f) + ".png", "bird-1|" + std::to_string(f), 140, 110,
                [f](cairo_t* cr, int w, int h) { bird(cr, w, h, f - 1); });
    }

    // selection scene and settings panel
    picture(c, "p8_bg_ipad.png", "select-bg-1", 1024, 768, selectionBackground);
    picture(c, "mini-game8_i-phone.png", "select-bg-1", 1112, 768, selectionBackground);
    button(c, "Level_screen_Back.png", 100, Icon::Back);
    picture(c, "Level_Screen_Previous.png", "fat-arrow-1|left", 90, 80,
            [](cairo_t* cr, int w, int h) { drawFatArrow(cr, 4, 4, w - 8, h - 8, true, hex("#ffd21f")); });
    picture(c, "Level_Screen_Next.png", "fat-arrow-1|right", 90, 80,
            [](cairo_t* cr, int w, int h) { drawFatArrow(cr, 4, 4, w - 8, h - 8, false, hex("#ffd21f")); });
    for (int n = 1; n <= 9; ++n) {
        picture(c, "Level" + std::to_string(n) + ".png", "level-page-3|" + std::to_string(n), 620, 460,
                [n](cairo_t* cr, int w, int h) { levelPage(cr, w, h, n); });
    }
    button(c, "Setting_menu.png", 96, Icon::Menu);
    button(c, "Setting_share.png", 96, Icon::Share);

    // number tracing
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
    button(c, "p2_close-button.png", 84, Icon::Close);
}

}  // namespace assetgen

// The activity selection's pictures (background, arrows, back button, one page per activity) and the
// settings panel's buttons.
#include <cmath>
#include <string>

#include "tools/assetgen/Pictures.h"

namespace assetgen {
namespace {

void selectionBackground(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex("#7b5cff"), hex("#ff9ad5"));
    const char* colors[] = {"#ff3b3b", "#ff9a1f", "#ffe23a", "#36c24a", "#19b6d6", "#2e6bff"};
    // Six half circles share a centre below the bottom edge, so their ends stay out of sight. The
    // radius shrinks by 22, the line width, which makes the bands touch without gaps. At 1024 x
    // 768 the centre is at y 883.2 and the first radius is 634.88.
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2.0, h * 1.15, w * 0.62 - i * 22, M_PI, 2 * M_PI);
        setColor(cr, lighter(hex(colors[i]), 0.25));
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        // The remainders scatter the stars without a random generator, so each build gives the
        // same picture. At width 1024, star 4 lands at x = 1052 - 1024 = 28.
        double x = std::fmod(i * 263.0, w), y = std::fmod(i * 151.0, h * 0.9);
        starPath(cr, x, y, 10 + i % 4 * 3, 5, 5, i * 0.4);
        setColor(cr, {1, 1, 1, 0.5});
        cairo_fill(cr);
    }
    // Painted last so that the ground covers the lower part of the rainbow bands.
    cairo_rectangle(cr, 0, h - 60, w, 60);
    fillStroke(cr, hex("#4fbf3a"), 0);
}

void pageFrame(cairo_t* cr, int w, int h, int n, const char* label, Rgb bg) {
    roundedRect(cr, 8, 8, w - 16, h - 16, 36);
    fillStroke(cr, hex("#ffffff"), 8);
    cairo_save(cr);
    // The coloured panel runs from y 26 to h - 94, which is 366 on a 460 px page. The white band
    // below it holds the label, centred on h - 56.
    roundedRect(cr, 26, 26, w - 52, h - 120, 24);
    // The preserving variant keeps the rectangle as the current path for the fill. The restore
    // afterwards lifts the clip, without which the label below the panel would be cut away.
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

// Page 1: a dotted 2 with a finger dot following it.
void page1(cairo_t* cr, int w, int h, double cx, double cy) {
    // The top bow of the 2: thirteen dots on a circle of radius 70, starting at the left and going
    // over the top in steps of 16.5 degrees. The sine is subtracted because y points down. The
    // last dot is at 180 - 198 = -18 degrees, just below the centre's height on the right.
    for (int i = 0; i <= 12; ++i) {
        double a = M_PI - i * M_PI / 12 * 1.1;
        cairo_arc(cr, cx + 70 * std::cos(a), cy - 40 - 70 * std::sin(a), 9, 0, 2 * M_PI);
        fillStroke(cr, hex("#1d2a6b"), 0);
    }
    // The diagonal goes from (cx + 60, cy - 10) down to (cx - 68, cy + 102); the base line below
    // starts at that same x.
    for (int i = 0; i <= 8; ++i) {
        cairo_arc(cr, cx + 60 - i * 16, cy - 10 + i * 14, 9, 0, 2 * M_PI);
        fillStroke(cr, hex("#1d2a6b"), 0);
    }
    for (int i = 0; i <= 7; ++i) {
        cairo_arc(cr, cx - 68 + i * 20, cy + 110, 9, 0, 2 * M_PI);
        fillStroke(cr, hex("#1d2a6b"), 0);
    }
    // Sits exactly on the bow's first dot, where the tracing begins.
    cairo_arc(cr, cx - 70, cy - 40, 22, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffd400"), 5, hex("#c26a00"));
    cairo_move_to(cr, cx + 120, cy + 60);
    cairo_line_to(cr, cx + 200, cy - 60);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 34);
    // The path survives this stroke and is stroked again with 26 instead of 34, which leaves a 4
    // px ink border on either side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#ff9a1f"));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
}

// Page 2: fish carrying numbers under water.
void page2(cairo_t* cr, int w, int h, double cx, double cy) {
    for (int i = 0; i < 8; ++i) {
        // The remainder gives radii 6, 9 and 12 and heights 60, 85 and 110 in turn, while x runs
        // from 60 to 550.
        cairo_arc(cr, 60 + i * 70, 60 + (i % 3) * 25, 6 + i % 3 * 3, 0, 2 * M_PI);
        fillStroke(cr, {1, 1, 1, 0.6}, 2);
    }
    drawFish(cr, cx - 130, cy - 30, 110, hex("#ff9a1f"), false);
    drawFish(cr, cx + 120, cy - 60, 100, hex("#ff5cc8"), true);
    drawFish(cr, cx + 20, cy + 80, 120, hex("#ffe23a"), false);
    // Each number reuses the coordinates of its fish and has to follow the fish to lie on top;
    // move both together.
    drawText(cr, Font::Bold, 48, "3", cx - 130, cy - 30, hex("#ffffff"), 3);
    drawText(cr, Font::Bold, 44, "5", cx + 120, cy - 60, hex("#ffffff"), 3);
    drawText(cr, Font::Bold, 50, "3", cx + 20, cy + 80, hex("#ffffff"), 3);
}

// Page 3: a tube sucking candies into a jar.
void page3(cairo_t* cr, int w, int h, double cx, double cy) {
    roundedRect(cr, cx + 60, cy - 40, 150, 170, 30);
    fillStroke(cr, {0.85, 0.95, 1, 0.8}, 6);
    drawCandy(cr, cx + 110, cy + 80, 60, hex("#ff3b3b"));
    drawCandy(cr, cx + 165, cy + 60, 60, hex("#36c24a"));
    drawCandy(cr, cx + 135, cy + 25, 60, hex("#2e6bff"));
    // The tube ends at cy - 40, the height of the jar's upper edge, and is drawn after the jar so
    // that it overlaps the rim.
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
}

// Page 4: number blocks in a row.
void page4(cairo_t* cr, int w, int h, double cx, double cy) {
    drawBlock(cr, cx - 190, cy + 30, 110, hex("#ff3b3b"), "1");
    drawBlock(cr, cx - 55, cy + 30, 110, hex("#36c24a"), "2");
    drawBlock(cr, cx + 80, cy + 30, 110, hex("#2e6bff"), "3");
    // The upper row is shifted by 70, about half the 135 px column step, so its blocks stand over
    // the gaps of the lower row.
    drawBlock(cr, cx - 120, cy - 95, 110, hex("#ffb01f"), "4");
    drawBlock(cr, cx + 15, cy - 95, 110, hex("#9b5cff"), "5");
}

// Page 5: a whale dreaming of a number.
void page5(cairo_t* cr, int w, int h, double cx, double cy) {
    ellipsePath(cr, cx - 30, cy + 50, 180, 95);
    fillStroke(cr, hex("#2e6bff"), 6);
    // The tail starts at cx + 140, inside the body's right edge at cx + 150, so no gap shows
    // between the two.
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
    // With y pointing down, the angles from 54 to 126 degrees are the bottom of the circle, which
    // gives a smile.
    cairo_arc(cr, cx - 130, cy + 40, 40, 0.3 * M_PI, 0.7 * M_PI);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // the spout
    for (int side : {-1, 1}) {
        // Both jets start at the same point and are mirrored by side. They collect in one path, so
        // the two strokes after the loop each cover both jets.
        cairo_move_to(cr, cx - 40, cy - 40);
        cairo_curve_to(cr, cx - 40, cy - 90, cx - 40 + side * 30, cy - 110, cx - 40 + side * 60, cy - 100);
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
    // The water closes along the panel of pageFrame: side margins of 26 and a lower edge at 26 +
    // (h - 120) = h - 94. Change these numbers together with the frame.
    cairo_line_to(cr, w - 26, h - 94);
    cairo_line_to(cr, 26, h - 94);
    cairo_close_path(cr);
    fillStroke(cr, hex("#1f6fd6"), 0);
    fluffyCloud(cr, cx + 150, cy - 100, 170, 100, hex("#ffffff"), 4);
    drawText(cr, Font::Bold, 64, "4", cx + 130, cy - 100, hex("#ff3b3b"), 3);
}

// Page 6: a palette and pencils.
void page6(cairo_t* cr, int w, int h, double cx, double cy) {
    ellipsePath(cr, cx - 60, cy + 10, 170, 120);
    fillStroke(cr, hex("#f2c98a"), 6);
    const char* colors[] = {"#ff3b3b", "#ffd21f", "#36c24a", "#2e6bff", "#9b5cff"};
    for (int i = 0; i < 5; ++i) {
        // The angles go from 162 to 378 degrees in steps of 54, which with y down leads from the
        // left over the top to the right. The blobs thus keep to the upper part of the palette.
        double a = M_PI * (0.9 + i * 0.3);
        cairo_arc(cr, cx - 60 + 110 * std::cos(a), cy + 10 + 70 * std::sin(a), 26, 0, 2 * M_PI);
        fillStroke(cr, hex(colors[i]), 4);
    }
    for (int i = 0; i < 3; ++i) {
        // Each pencil is built around its own origin, then moved and tilted. Saving and restoring
        // per turn keeps the shifts and rotations from adding up.
        cairo_save(cr);
        cairo_translate(cr, cx + 150 + i * 40, cy + 10);
        cairo_rotate(cr, 0.2);
        roundedRect(cr, -14, -110, 28, 190, 6);
        // Doubling the index picks colours 0, 2 and 4; a fourth pencil would read past the five
        // entries.
        fillStroke(cr, hex(colors[i * 2]), 4);
        cairo_move_to(cr, -14, 80);
        cairo_line_to(cr, 0, 120);
        cairo_line_to(cr, 14, 80);
        cairo_close_path(cr);
        fillStroke(cr, hex("#f2c98a"), 4);
        cairo_restore(cr);
    }
}

// Page 7: an apple next to its dark shadow.
void page7(cairo_t* cr, int w, int h, double cx, double cy) {
    drawApple(cr, cx - 110, cy + 10, 80);
    cairo_save(cr);
    cairo_translate(cr, cx + 110, cy + 10);
    cairo_arc(cr, 0, 0, 82, 0, 2 * M_PI);
    setColor(cr, {0.2, 0.2, 0.3, 0.55});
    cairo_fill(cr);
    cairo_restore(cr);
    drawFatArrow(cr, cx - 30, cy - 120, 80, 60, false, hex("#36c24a"));
}

// Page 8: a seesaw with two numbered friends.
void page8(cairo_t* cr, int w, int h, double cx, double cy) {
    cairo_move_to(cr, cx - 40, cy + 130);
    cairo_line_to(cr, cx, cy + 60);
    cairo_line_to(cr, cx + 40, cy + 130);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ff9a1f"), 6);
    cairo_save(cr);
    // The origin moves to the tip of the support, so the plank turns about that point. A negative
    // angle lifts the right end, by about 27 px at 230 px from the middle. The blocks are drawn
    // before the restore and tilt with the plank.
    cairo_translate(cr, cx, cy + 60);
    cairo_rotate(cr, -0.12);
    roundedRect(cr, -230, -14, 460, 28, 10);
    fillStroke(cr, hex("#c9874a"), 6);
    drawBlock(cr, -210, -104, 90, hex("#36c24a"), "2");
    drawBlock(cr, 120, -104, 90, hex("#2e6bff"), "2");
    cairo_restore(cr);
}

// Page 9: a skating track with numbered flags.
void page9(cairo_t* cr, int w, int h, double cx, double cy) {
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
}

using PageFn = void (*)(cairo_t*, int w, int h, double cx, double cy);
// The null entry lets the page number serve as the index. This table and the labels and
// backgrounds in levelPage must keep the same order and length, and n must stay within 1 to 9.
const PageFn kPages[] = {nullptr, page1, page2, page3, page4, page5, page6, page7, page8, page9};

// Draws the frame first, since its fill would hide the scene, and the badge last so that it stays
// on top. The scene's centre is near the middle of the panel: on a 620 x 460 page cx is 310 and cy
// is 195.
void levelPage(cairo_t* cr, int w, int h, int n) {
    static const char* labels[] = {"",      "Trace", "Spot",    "Candies", "Blocks",
                                   "Whale", "Paint", "Shadows", "Seesaw",  "Skate"};
    static const char* backgrounds[] = {"",        "#fff3c4", "#5fc3ff", "#ffd6f0", "#c8f7c5",
                                        "#4fa8ff", "#fff7e0", "#ffe0b3", "#bff0ff", "#e6f6ff"};
    pageFrame(cr, w, h, n, labels[n], hex(backgrounds[n]));
    const double cx = w / 2.0, cy = (h - 94) / 2.0 + 12;
    kPages[n](cr, w, h, cx, cy);
    badge(cr, n);
}

}  // namespace

void addSelection(Catalogue& c) {
    // Both backgrounds may share a recipe name because picture appends the size, which keeps the
    // final recipes distinct.
    picture(c, "p8_bg_ipad.png", "select-bg-1", 1024, 768, selectionBackground);
    picture(c, "mini-game8_i-phone.png", "select-bg-1", 1112, 768, selectionBackground);
    button(c, "Level_screen_Back.png", 100, Icon::Back);
    for (int n = 1; n <= 9; ++n) {
        // The page number is part of the recipe because all nine pages share one version. The
        // lambda captures n by value, as it runs after the loop variable has gone.
        picture(c, "Level" + std::to_string(n) + ".png", "level-page-3|" + std::to_string(n), 620, 460,
                [n](cairo_t* cr, int w, int h) { levelPage(cr, w, h, n); });
    }
}

void addSettingPanel(Catalogue& c) {
    // The two arrows have the same size and differ only in a flag inside the lambda, which the
    // recipe cannot see; left and right in the name tell them apart.
    picture(c, "Level_Screen_Previous.png", "fat-arrow-1|left", 90, 80,
            [](cairo_t* cr, int w, int h) { drawFatArrow(cr, 4, 4, w - 8, h - 8, true, hex("#ffd21f")); });
    picture(c, "Level_Screen_Next.png", "fat-arrow-1|right", 90, 80,
            [](cairo_t* cr, int w, int h) { drawFatArrow(cr, 4, 4, w - 8, h - 8, false, hex("#ffd21f")); });
    button(c, "Setting_menu.png", 96, Icon::Menu);
    button(c, "Setting_share.png", 96, Icon::Share);
}

}  // namespace assetgen

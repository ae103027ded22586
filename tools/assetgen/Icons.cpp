/*
 * Draws button icons and small decorative pictures as cairo shapes, in pixel coordinates with y
 * pointing down. Nearly all lengths are fractions of a size given by the caller, so a drawing
 * scales as a whole. For a button, drawIconButton picks a colour, has buttonBase paint the face
 * and then lays the icon on top with the helpers speaker, mic, slash and thick. Every function
 * adds to the context's current path and then paints it, so that path should be empty on entry.
 * Colour and line width stay changed afterwards, so callers set their own.
 */
#include "tools/assetgen/Icons.h"

#include <cmath>

namespace assetgen {
namespace {

const Rgb kWhite = {1, 1, 1, 1};

// One closed outline forms a small box at the left and a cone opening to the right. With r = 100
// the box is 44 high and the mouth of the cone 100 high.
void speaker(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.22);
    cairo_line_to(cr, cx - r * 0.3, cy - r * 0.22);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.05, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.22);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.22);
    cairo_close_path(cr);
    fillStroke(cr, kWhite, r * 0.07);
}

void mic(cairo_t* cr, double cx, double cy, double r) {
    // The corner radius is half the width, so the ends of the capsule become full half circles.
    roundedRect(cr, cx - r * 0.18, cy - r * 0.55, r * 0.36, r * 0.66, r * 0.18);
    fillStroke(cr, kWhite, r * 0.07);
    // Without a new sub-path cairo would join the arc to any current point with a straight line.
    cairo_new_sub_path(cr);
    // With y down, the angles 0 to pi give the lower half of the circle. Its lowest point is
    // -0.05r + 0.32r = 0.27r below cy, exactly where the stem begins.
    cairo_arc(cr, cx, cy - r * 0.05, r * 0.32, 0, M_PI);
    cairo_move_to(cr, cx, cy + r * 0.27);
    cairo_line_to(cr, cx, cy + r * 0.45);
    cairo_move_to(cr, cx - r * 0.2, cy + r * 0.47);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.47);
    setColor(cr, kInk);
    cairo_set_line_width(cr, r * 0.16);
    // The path is kept for a second stroke of half the width, so 0.04r of dark line remains on
    // each side.
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
}

// The dark stroke is wider than the red one by 0.11r, which keeps the bar readable over a white
// icon as well as over the button.
void slash(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.5);
    setColor(cr, kInk);
    cairo_set_line_width(cr, r * 0.26);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#ff2a2a"));
    cairo_set_line_width(cr, r * 0.15);
    cairo_stroke(cr);
}

// A thick stroked polyline: dark outline under a white line.
void thick(cairo_t* cr, double width) {
    // The caller builds the path and this uses it up. A width of 10 is first stroked 16 wide in
    // dark, which leaves a rim of 3 on each side.
    setColor(cr, kInk);
    cairo_set_line_width(cr, width * 1.6);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void drawIconButton(cairo_t* cr, double cx, double cy, double r, Icon icon) {
    Rgb color;
    // The colour is chosen in a switch of its own because the face must be painted before the
    // icon. A new icon needs a case in both switches; without one here it would get the default of
    // Rgb, opaque black.
    switch (icon) {
        case Icon::Play:
            color = hex("#36c24a");
            break;
        case Icon::SoundOn:
            color = hex("#ff9a1f");
            break;
        case Icon::SoundOff:
            color = hex("#9aa0a8");
            break;
        case Icon::MicOn:
            color = hex("#2e8bff");
            break;
        case Icon::MicOff:
            color = hex("#9aa0a8");
            break;
        case Icon::Back:
            color = hex("#3b4cd6");
            break;
        case Icon::Menu:
            color = hex("#9b5cff");
            break;
        case Icon::Close:
            color = hex("#ff3b3b");
            break;
        case Icon::Reset:
            color = hex("#ffb01f");
            break;
        case Icon::Next:
            color = hex("#19b6d6");
            break;
        case Icon::Share:
            color = hex("#ff5cc8");
            break;
    }
    buttonBase(cr, cx, cy, r, color);
    // Shifted only after the face is drawn, so the icon sits slightly above the button's centre: 4
    // pixels for r = 100.
    cy -= r * 0.04;
    switch (icon) {
        case Icon::Play:
            // The triangle reaches further right than left, but its centre of mass lies at about
            // -0.03r, so it looks centred.
            cairo_move_to(cr, cx - r * 0.28, cy - r * 0.42);
            cairo_line_to(cr, cx + r * 0.46, cy);
            cairo_line_to(cr, cx - r * 0.28, cy + r * 0.42);
            cairo_close_path(cr);
            fillStroke(cr, kWhite, r * 0.08);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:
            // Moved left to make room for the sound waves on the right.
            speaker(cr, cx - r * 0.08, cy, r);
            if (icon == Icon::SoundOn) {
                for (int i = 1; i <= 2; ++i) {
                    // Both waves belong to one path, and the new sub-path keeps the end of the
                    // first from being joined to the start of the second. Their radii are 0.4r and
                    // 0.6r.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx - r * 0.02, cy, r * (0.2 + 0.2 * i), -0.9, 0.9);
                }
                thick(cr, r * 0.08);
            } else {
                slash(cr, cx, cy, r);
            }
            break;
        case Icon::MicOn:
        case Icon::MicOff:
            mic(cr, cx, cy, r);
            if (icon == Icon::MicOff) slash(cr, cx, cy, r);
            break;
        case Icon::Back:
            // U-turn arrow pointing left
            cairo_new_sub_path(cr);
            // Runs from the top over the right side to the bottom, so the next line continues
            // leftwards from the lower end. The upper end lies at cy - 0.27r, level with the tip
            // of the arrowhead.
            cairo_arc(cr, cx + r * 0.02, cy + r * 0.05, r * 0.32, -M_PI / 2, M_PI / 2);
            cairo_line_to(cr, cx - r * 0.3, cy + r * 0.37);
            thick(cr, r * 0.14);
            cairo_move_to(cr, cx - r * 0.55, cy - r * 0.27);
            cairo_line_to(cr, cx - r * 0.12, cy - r * 0.58);
            cairo_line_to(cr, cx - r * 0.12, cy + r * 0.04);
            cairo_close_path(cr);
            fillStroke(cr, kWhite, r * 0.06);
            // This short white bar covers the dark outline between arrowhead and shaft, so the two
            // read as one piece.
            cairo_move_to(cr, cx - r * 0.14, cy - r * 0.27);
            cairo_line_to(cr, cx + r * 0.04, cy - r * 0.27);
            setColor(cr, kWhite);
            cairo_set_line_width(cr, r * 0.14);
            cairo_stroke(cr);
            break;
        case Icon::Menu:
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // Squares of 0.24r at steps of 0.32r leave gaps of 0.08r. The grid spans
                    // -0.45r to 0.43r and is thus nearly centred.
                    roundedRect(cr, cx - r * 0.45 + i * r * 0.32, cy - r * 0.45 + j * r * 0.32, r * 0.24,
                                r * 0.24, r * 0.05);
                    fillStroke(cr, kWhite, r * 0.04);
                }
            }
            break;
        case Icon::Close:
            cairo_move_to(cr, cx - r * 0.33, cy - r * 0.33);
            cairo_line_to(cr, cx + r * 0.33, cy + r * 0.33);
            // Both diagonals go into one path, so all the dark is stroked before the white and no
            // dark edge cuts through the crossing.
            cairo_move_to(cr, cx + r * 0.33, cy - r * 0.33);
            cairo_line_to(cr, cx - r * 0.33, cy + r * 0.33);
            thick(cr, r * 0.18);
            break;
        case Icon::Reset:
            cairo_new_sub_path(cr);
            // Sweeps 306 degrees, from -63 to 243, and leaves a gap of 54 degrees centred at the
            // top. The arrowhead covers the right edge of that gap.
            cairo_arc(cr, cx, cy, r * 0.38, -M_PI * 0.35, M_PI * 1.35);
            thick(cr, r * 0.13);
            cairo_move_to(cr, cx + r * 0.12, cy - r * 0.62);
            cairo_line_to(cr, cx + r * 0.55, cy - r * 0.42);
            cairo_line_to(cr, cx + r * 0.15, cy - r * 0.12);
            cairo_close_path(cr);
            fillStroke(cr, kWhite, r * 0.06);
            break;
        case Icon::Next:
            // The shaft ends at 0.1r, inside the head that starts at 0.02r, so the head painted
            // afterwards hides the joint.
            cairo_move_to(cr, cx - r * 0.45, cy);
            cairo_line_to(cr, cx + r * 0.1, cy);
            thick(cr, r * 0.17);
            cairo_move_to(cr, cx + r * 0.02, cy - r * 0.4);
            cairo_line_to(cr, cx + r * 0.52, cy);
            cairo_line_to(cr, cx + r * 0.02, cy + r * 0.4);
            cairo_close_path(cr);
            fillStroke(cr, kWhite, r * 0.07);
            break;
        case Icon::Share:
            // The same three points serve for lines and dots. The middle one is the left dot
            // itself, so its line has no length. The lines come first so that the dots cover their
            // ends.
            for (auto [x, y] : {std::pair{0.3, -0.3}, std::pair{-0.3, 0.0}, std::pair{0.3, 0.3}}) {
                cairo_move_to(cr, cx - r * 0.3, cy);
                cairo_line_to(cr, cx + r * x, cy + r * y);
            }
            thick(cr, r * 0.07);
            for (auto [x, y] : {std::pair{0.3, -0.3}, std::pair{-0.3, 0.0}, std::pair{0.3, 0.3}}) {
                cairo_arc(cr, cx + r * x, cy + r * y, r * 0.14, 0, 2 * M_PI);
                fillStroke(cr, kWhite, r * 0.05);
            }
            break;
    }
}

// The arrow is built pointing right inside a w x h box whose top-left corner is (x, y).
void drawFatArrow(cairo_t* cr, double x, double y, double w, double h, bool left, Rgb fill) {
    cairo_save(cr);
    if (left) {
        // Mirroring about the right edge keeps the arrow in the same box. With x = 10 and w = 100
        // the tip at local 94 lands at 110 - 94 = 16.
        cairo_translate(cr, x + w, y);
        cairo_scale(cr, -1, 1);
    } else {
        cairo_translate(cr, x, y);
    }
    // The margin equals the outline width, and half of the outline lies outside the path, so it
    // stays within the box.
    double o = w * 0.06;
    cairo_move_to(cr, o, h * 0.32);
    cairo_line_to(cr, w * 0.52, h * 0.32);
    cairo_line_to(cr, w * 0.52, o);
    cairo_line_to(cr, w - o, h * 0.5);
    cairo_line_to(cr, w * 0.52, h - o);
    cairo_line_to(cr, w * 0.52, h * 0.68);
    cairo_line_to(cr, o, h * 0.68);
    cairo_close_path(cr);
    fillStroke(cr, fill, w * 0.06);
    cairo_move_to(cr, o * 2, h * 0.4);
    cairo_line_to(cr, w * 0.55, h * 0.4);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The fish is built facing right around its body centre. The tail reaches back to -0.8s and the
// nose only to 0.55s, so the whole picture is not centred on cx.
void drawFish(cairo_t* cr, double cx, double cy, double s, Rgb body, bool faceLeft) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (faceLeft) cairo_scale(cr, -1, 1);
    // The point of the tail lies inside the body ellipse, which is painted later and hides it.
    cairo_move_to(cr, -s * 0.45, 0);
    cairo_line_to(cr, -s * 0.8, -s * 0.3);
    cairo_line_to(cr, -s * 0.8, s * 0.3);
    cairo_close_path(cr);
    fillStroke(cr, darker(body, 0.15), s * 0.05);
    ellipsePath(cr, 0, 0, s * 0.55, s * 0.36);
    fillStroke(cr, body, s * 0.05);
    cairo_arc(cr, s * 0.28, -s * 0.08, s * 0.09, 0, 2 * M_PI);
    fillStroke(cr, {1, 1, 1, 1}, s * 0.03);
    cairo_arc(cr, s * 0.3, -s * 0.08, s * 0.045, 0, 2 * M_PI);
    fillStroke(cr, kInk, 0);
    cairo_restore(cr);
}

void drawCandy(cairo_t* cr, double cx, double cy, double s, Rgb color) {
    // The sign mirrors one wrapper end to the other side. Both start at 0.35s, inside the ball of
    // radius 0.4s that is painted over them.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * s * 0.35, cy);
        cairo_line_to(cr, cx + side * s * 0.75, cy - s * 0.3);
        cairo_line_to(cr, cx + side * s * 0.75, cy + s * 0.3);
        cairo_close_path(cr);
        fillStroke(cr, lighter(color, 0.3), s * 0.06);
    }
    cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * M_PI);
    fillStroke(cr, color, s * 0.06);
    cairo_new_sub_path(cr);
    // With y down, angles from pi upwards run over the top, so this is a highlight on the upper
    // part of the ball.
    cairo_arc(cr, cx, cy, s * 0.22, M_PI, 1.8 * M_PI);
    setColor(cr, {1, 1, 1, 0.7});
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
}

// Stalk and leaf come first so that the fruit covers the stalk's foot in its dimple at cy - 0.7r.
// The stalk rises to 1.25r above the centre, so the drawing needs more room above than below.
void drawApple(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.05, cy - r * 1.05, cx + r * 0.2, cy - r * 1.2, cx + r * 0.25,
                   cy - r * 1.25);
    setColor(cr, hex("#6b3b1f"));
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    ellipsePath(cr, cx + r * 0.38, cy - r * 0.98, r * 0.3, r * 0.14);
    fillStroke(cr, hex("#4fbf3a"), r * 0.06);
    cairo_move_to(cr, cx, cy - r * 0.7);
    // The last two curves mirror the first two, so a change to one side needs the same change with
    // opposite sign on the other.
    cairo_curve_to(cr, cx - r * 0.6, cy - r * 1.05, cx - r * 1.15, cy - r * 0.5, cx - r * 0.95, cy + r * 0.2);
    cairo_curve_to(cr, cx - r * 0.8, cy + r * 0.9, cx - r * 0.3, cy + r * 1.05, cx, cy + r * 0.85);
    cairo_curve_to(cr, cx + r * 0.3, cy + r * 1.05, cx + r * 0.8, cy + r * 0.9, cx + r * 0.95, cy + r * 0.2);
    cairo_curve_to(cr, cx + r * 1.15, cy - r * 0.5, cx + r * 0.6, cy - r * 1.05, cx, cy - r * 0.7);
    fillStroke(cr, hex("#ff3030"), r * 0.08);
    ellipsePath(cr, cx - r * 0.45, cy - r * 0.25, r * 0.16, r * 0.28);
    setColor(cr, {1, 1, 1, 0.55});
    cairo_fill(cr);
}

// Here (x, y) is the top-left corner, not the centre, so the label is moved by half the side both
// ways.
void drawBlock(cairo_t* cr, double x, double y, double s, Rgb color, const char* label) {
    roundedRect(cr, x, y, s, s, s * 0.12);
    fillStroke(cr, color, s * 0.06);
    drawText(cr, Font::Bold, s * 0.62, label, x + s / 2, y + s / 2, {1, 1, 1, 1}, s * 0.04);
}

void drawSun(cairo_t* cr, double cx, double cy, double r) {
    // The inner radius of the star is a little larger than the disc, so a ring of the darker
    // yellow stays visible between the rays. With r = 70 the rays reach 94.5 and their valleys
    // 73.5.
    starPath(cr, cx, cy, r * 1.35, r * 1.05, 12);
    fillStroke(cr, hex("#ffb000"), r * 0.06);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffe23a"), r * 0.06);
}

void drawFlower(cairo_t* cr, double cx, double cy, double r, Rgb petal) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        // With r = 7 the petals have radius 5 and the middle 4. The outline stays at 1.5 pixels
        // whatever the size.
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 5 / 7, 0, 2 * M_PI);
        fillStroke(cr, petal, 1.5);
    }
    cairo_arc(cr, cx, cy, r * 4 / 7, 0, 2 * M_PI);
    fillStroke(cr, hex("#ff9a1f"), 1.5);
}

// The point (x, y) is the foot of the pole. With h = 100 the pennant spans y - 100 to y - 60 at
// the pole and its tip is at x + 60; the label sits near the pole, where the cloth is tallest.
void drawFlag(cairo_t* cr, double x, double y, double h, Rgb color, const char* label) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - h);
    setColor(cr, kInk);
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y - h);
    cairo_line_to(cr, x + h * 0.6, y - h * 0.8);
    cairo_line_to(cr, x, y - h * 0.6);
    cairo_close_path(cr);
    fillStroke(cr, color, h * 0.04);
    drawText(cr, Font::Bold, h * 0.2, label, x + h * 0.2, y - h * 0.8, {1, 1, 1, 1}, h * 0.02);
}

void drawActivityFrame(cairo_t* cr, int w, int h, double border) {
    // Under the even-odd rule the area inside both shapes counts as outside, so only the border is
    // painted and the middle stays as it was.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, border * 1.4);
    fillStroke(cr, hex("#c9874a"), 0);
    // The fill rule persists in the context, so it is set back to cairo's default before anything
    // else is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, border * 1.4);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, border * 0.35, border * 0.35, w - border * 0.7, h - border * 0.7, border);
    setColor(cr, hex("#e3a964"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double x : {border / 2, w - border / 2})
        for (double y : {border / 2, h - border / 2}) {
            // The studs sit in the middle of the border at the four corners. With a border of 60
            // they are centred 30 from the edges with radius 19.2, so they stay on the wood.
            cairo_arc(cr, x, y, border * 0.32, 0, 2 * M_PI);
            fillStroke(cr, hex("#ffd21f"), 2.5);
        }
}

}  // namespace assetgen

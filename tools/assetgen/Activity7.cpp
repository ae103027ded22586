// Activity 7, food onto shadows: the picnic meadow, the blanket and the table, the plate and the
// bread, the food shelf, six foods in four forms each (panel, dragged, shadow, on the bread), the
// fox, the zebra and the bear, their particles and the activity's voices and effects.
//
// The slots, the mouths and the mouth zone come from the scene's own tables
// (Classes/P7_food_view_tables.h): each animal's mouth is drawn where the scene feeds it, its head
// where the mouth zone is.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/P7_food_view_tables.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skeletons.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

namespace tables = P7_food_tables;

// ---- the scene ----------------------------------------------------------------------------------

// Sky, far hills, a meadow with flowers; the horizon about 330 pixels from the top.
void meadow(cairo_t* cr, int w, int h) {
    // The horizon stays at 330 pixels whatever the picture's size, while the sun, clouds and trees
    // take their x as a fraction of w. The 1024 and 1112 wide versions therefore share one skyline
    // with its objects spread over the full width. Painting goes from far to near, so each layer
    // covers the one behind it.
    const double horizon = 330;
    verticalGradient(cr, 0, 0, w, horizon + 20, hex("#66c4ff"), hex("#d6f1ff"));
    drawSun(cr, w * 0.34, 96, 52);
    // Each tuple is the x as a fraction of the width, the y in pixels and a size factor. For a
    // width of 1024 the second cloud is placed at x 819, y 170 with a size of 176 x 72.
    for (auto [x, y, s] :
         {std::tuple{0.55, 90.0, 1.0}, std::tuple{0.8, 170.0, 0.8}, std::tuple{0.22, 230.0, 0.7}})
        fluffyCloud(cr, w * x, y, 220 * s, 90 * s, hex("#ffffff"), 3);
    // The far hills' edge swings between y 270 and 322. The sky gradient reaches down to 350, so
    // no unpainted band can show between the two. The shape is closed along the bottom of the
    // picture, which makes it the ground under the nearer meadow as well.
    cairo_move_to(cr, 0, horizon);
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, horizon - 34 - 26 * std::sin(x / 130.0));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8fdc63"), 4);
    // The pairs are the x as a fraction of the width and the crown's radius. The trunk rises 1.3 r
    // above the base and the crown's centre sits at 1.6 r, so the crown reaches down to 0.6 r. It
    // is painted second and hides the trunk's upper end.
    for (auto [x, r] : {std::pair{0.72, 44.0}, std::pair{0.9, 56.0}, std::pair{0.46, 36.0}}) {
        const double base = horizon - 20;
        cairo_rectangle(cr, w * x - 7, base - r * 1.3, 14, r * 1.3);
        fillStroke(cr, hex("#8a5a2b"), 3);
        cairo_arc(cr, w * x, base - r * 1.6, r, 0, 2 * M_PI);
        fillStroke(cr, hex("#3fae3a"), 4);
    }
    cairo_move_to(cr, 0, horizon + 40);
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, horizon + 30 + 14 * std::sin(x / 90.0 + 1));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#5cc644"), 4);
    // Multiplying the index and wrapping with fmod scatters the flowers without a random
    // generator, so each run gives the same picture. The y starts 70 below the horizon and wraps
    // at h - horizon - 90, which keeps the centres between 400 and h - 20: clear of the hills and
    // of the lower edge.
    for (int i = 0; i < 36; ++i) {
        const double x = std::fmod(i * 149.0, w), y = horizon + 70 + std::fmod(i * 83.0, h - horizon - 90);
        drawFlower(cr, x, y, 7, hex(i % 3 == 0 ? "#ff7ad1" : i % 3 == 1 ? "#fff05a" : "#ffffff"));
    }
}

// A red and white checked picnic blanket lying on the grass: wider at the front.
void blanket(cairo_t* cr, int w, int h) {
    // The far edge is drawn in by 12 percent at both sides, 105.6 pixels for the 880 wide picture.
    // The near edge uses nearly the full width, and that difference gives the perspective.
    const double inset = w * 0.12;
    // The outline is needed three times: as the white base, as the clip and as the final border.
    // cairo_fill and cairo_clip both consume the current path, so it has to be built anew before
    // each use.
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, inset, 4);
        cairo_line_to(cr, w - inset, 4);
        cairo_line_to(cr, w - 4, h - 4);
        cairo_line_to(cr, 4, h - 4);
        cairo_close_path(cr);
    };
    outline();
    fillStroke(cr, hex("#fff4ec"), 0);
    // The clip keeps the checks inside the slanted sides, since the stripes run from 0 to h and
    // the rows across the full width. It has to be lifted again before the border is stroked, or
    // the outer half of that line would be cut off.
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    setColor(cr, hex("#ef4b4bb0"));
    const int columns = 12;
    for (int i = 0; i < columns; i += 2) {  // stripes towards the far edge
        // The b values lie on the near edge and the t values on the far edge, both divided into
        // the same twelve parts. With a width of 880, stripe i = 2 runs from x 149 to 222 at the
        // front and from about 217 to 273 at the back, so it narrows with distance. The step of 2
        // leaves the white gaps.
        const double b0 = 4 + (w - 8) * i / columns, b1 = 4 + (w - 8) * (i + 1) / columns;
        const double t0 = inset + (w - 2 * inset) * i / columns,
                     t1 = inset + (w - 2 * inset) * (i + 1) / columns;
        cairo_move_to(cr, t0, 0);
        cairo_line_to(cr, t1, 0);
        cairo_line_to(cr, b1, h);
        cairo_line_to(cr, b0, h);
        cairo_close_path(cr);
    }
    // The stripes are filled on their own, before the rows are added. Put into one path, columns
    // and rows would be painted as a single shape and the crossings would not come out darker than
    // the rest.
    cairo_fill(cr);
    // y advances by two of the old steps before step grows, so the gap after a row is as high as
    // the row itself. At a height of 320 the rows begin at 0, 36, about 78, 129, 188 and 258; the
    // next would begin near 340, which ends the loop.
    for (double y = 0, step = 18; y < h; y += 2 * step, step *= 1.18) {  // rows, larger at the front
        cairo_rectangle(cr, 0, y, w, step);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The table in front of the animal: its top seen from above (the upper 120 pixels) and its apron.
void table(cairo_t* cr, int w, int h) {
    // The top covers y 4 to 124 and the apron begins at 118. The 6 pixel overlap, with the apron
    // painted later, leaves no gap at the front edge. Only the apron depends on h, so a taller
    // picture lengthens the apron and leaves the top as it is.
    roundedRect(cr, 4, 4, w - 8, 120, 18);
    fillStroke(cr, hex("#e8ab66"), 5);
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 20, 4 + i * 30);
        cairo_line_to(cr, w - 20, 4 + i * 30);
    }
    setColor(cr, hex("#c98a4b"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 14, 118, w - 28, h - 122, 10);
    fillStroke(cr, hex("#b8743a"), 5);
    // The three studs sit halfway down the apron: for a height of 200 that is 118 + 78 / 2 = 157.
    for (double x : {w * 0.25, w * 0.5, w * 0.75}) {
        cairo_arc(cr, x, 118 + (h - 122) / 2.0, 9, 0, 2 * M_PI);
        fillStroke(cr, hex("#ffd21f"), 3);
    }
}

// Three nested ellipses make the rim, the ring and the hollow. The insets are larger sideways than
// in height (26 against 20, 60 against 42), which suits a round plate seen at a slant, and the
// hollow is moved 4 pixels down for depth. The height must stay above 84 or the hollow's vertical
// radius would be zero or negative.
void plate(cairo_t* cr, int w, int h) {
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 5, h / 2.0 - 5);
    fillStroke(cr, hex("#ffffff"), 5);
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 26, h / 2.0 - 20);
    fillStroke(cr, hex("#e9f3ff"), 3, hex("#5aa0e6"));
    ellipsePath(cr, w / 2.0, h / 2.0 + 4, w / 2.0 - 60, h / 2.0 - 42);
    fillStroke(cr, hex("#f4f9ff"), 0);
}

// The outline of a slice of bread with its two rounded shoulders, in a w x h box.
void breadPath(cairo_t* cr, double w, double h) {
    // The path starts at the lower left and runs along the bottom, up the right side, over the top
    // and down the left. Corner and shoulder offsets are fixed pixels measured from the nearest
    // edge, so another size stretches the straight parts and keeps the curves. The left half
    // mirrors the right (w - 86 matches 86, w - 10 matches 10), so a change on one side needs its
    // twin on the other.
    cairo_new_path(cr);
    cairo_move_to(cr, 34, h - 8);
    cairo_line_to(cr, w - 34, h - 8);
    cairo_curve_to(cr, w - 8, h - 8, w - 6, h - 44, w - 10, 92);
    cairo_curve_to(cr, w - 2, 24, w - 86, 4, w / 2 + 46, 22);
    cairo_curve_to(cr, w / 2 + 14, 10, w / 2 - 14, 10, w / 2 - 46, 22);
    cairo_curve_to(cr, 86, 4, 2, 24, 10, 92);
    cairo_curve_to(cr, 6, h - 44, 8, h - 8, 34, h - 8);
    cairo_close_path(cr);
}

// The crust is the full outline, and the crumb is the same outline shrunk to 91 x 84 percent about
// the middle and moved 4 pixels down, which leaves the crust thicker at the top. Because the crumb
// reuses breadPath, it follows a change of the slice's shape by itself.
void bread(cairo_t* cr, int w, int h) {
    breadPath(cr, w, h);
    fillStroke(cr, hex("#c98a3e"), 5);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 + 4);
    cairo_scale(cr, 0.91, 0.84);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    breadPath(cr, w, h);
    // Cairo stores path points already transformed, and restoring the state does not drop the
    // path. The small outline therefore survives this call, while the filling and the specks after
    // it work in plain picture pixels again.
    cairo_restore(cr);
    fillStroke(cr, hex("#ffe3ab"), 0);
    // The wrapped multiples give a fixed scatter. Speck centres stay between 40 and w - 40 across
    // and between 40 and h - 30 down, which holds them back from the picture's edges without a
    // clip.
    for (int i = 0; i < 22; ++i) {
        const double x = 40 + std::fmod(i * 97.0, w - 80), y = 40 + std::fmod(i * 53.0, h - 70);
        ellipsePath(cr, x, y, 4 + i % 3, 2.5);
        setColor(cr, hex("#f0c77e"));
        cairo_fill(cr);
    }
}

// The shelf on the left with a dish under each of the six rows of the food panel.
void shelf(cairo_t* cr, int w, int h) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 26);
    fillStroke(cr, hex("#c9874a"), 5);
    roundedRect(cr, 16, 16, w - 32, h - 32, 18);
    fillStroke(cr, hex("#e3a964"), 0);
    // The row heights are design units with y up, while the picture has y down, hence the
    // subtraction. A row at 389 falls on the picture's middle, y 332 for a height of 664, and a
    // row at 489 falls 100 higher, at 232. If the scene moves the panel's centre, this number has
    // to move with it or the dishes leave their foods.
    const double middle = 389;  // the panel's centre, in design units
    for (float row : tables::kPanelRowY) {
        const double y = h / 2.0 - (row - middle);
        ellipsePath(cr, w / 2.0 + 5, y + 26, 58, 16);
        fillStroke(cr, hex("#fffaf0"), 3);
    }
}

// ---- the six foods ------------------------------------------------------------------------------
// Each food is drawn in a box of about 2 x 1.6 units centred on (0, 0), y down. Its outline is what
// tells it apart (triangle, circle, long wavy leaf, umbrella, ball on a bone, crescent), so the
// shadows are the outlines alone.

enum class Look { Colour, Shadow };

// The parts of food k's outline, each a closed path, with their fill colours.
struct Piece {
    // The function adds its closed shape to the current path and paints nothing. That lets
    // drawFood use one and the same shape for a fill, a clip, an outline or a shadow.
    void (*path)(cairo_t*);
    const char* fill;
};

// The wedge's tip is right of the middle, at x 0.15, so the triangle is not symmetrical.
void cheesePath(cairo_t* cr) {
    cairo_move_to(cr, -0.95, 0.62);
    cairo_line_to(cr, 0.95, 0.62);
    cairo_line_to(cr, 0.15, -0.72);
    cairo_close_path(cr);
}
void tomatoPath(cairo_t* cr) {
    // Starting a new sub-path stops cairo_arc from drawing a joining line from an earlier point to
    // the start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.74, 0, 2 * M_PI);
    cairo_close_path(cr);
}
void lettucePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The 96 steps give each of the 12 waves 8 points, enough for a smooth edge; more waves would
    // need more steps. The factor with cos(t) makes the leaf 1.35 times as high at its left end
    // and 0.65 times at its right. The last line turns it by about 10 degrees, the right end going
    // down.
    for (int i = 0; i <= 96; ++i) {
        const double t = i * 2 * M_PI / 96;
        const double wave = 1 + 0.09 * std::sin(12 * t);
        const double x = std::cos(t) * 1.0 * wave, y = std::sin(t) * 0.48 * wave * (1 - 0.35 * std::cos(t));
        cairo_line_to(cr, x * 0.98 - y * 0.17, x * 0.17 + y * 0.98);  // turned a little
    }
    cairo_close_path(cr);
}
void mushroomCapPath(cairo_t* cr) {
    // The cap's lower edge sags to about y 0.18 in the middle, while the stem starts at -0.05.
    // This overlap joins the two pieces without a gap.
    cairo_move_to(cr, -0.98, 0.08);
    cairo_curve_to(cr, -0.98, -0.9, 0.98, -0.9, 0.98, 0.08);
    cairo_curve_to(cr, 0.6, 0.22, -0.6, 0.22, -0.98, 0.08);
    cairo_close_path(cr);
}
void mushroomStemPath(cairo_t* cr) {
    roundedRect(cr, -0.3, -0.05, 0.6, 0.78, 0.2);
}
void drumstickMeatPath(cairo_t* cr) {
    // The ellipse is a unit circle drawn under a scale and a turn of about 20 degrees. The matrix
    // is restored before the caller strokes the path, so the outline keeps an even width and is
    // not squashed along with the circle.
    cairo_save(cr);
    cairo_translate(cr, -0.32, -0.05);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 0.66, 0.52);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}
void drumstickBonePath(cairo_t* cr) {
    // The bone's two inner ends, (0.2, -0.1) and (0.12, 0.12), lie inside the meat's ellipse, so
    // the meat covers the open end. Between them two overlapping arcs form the knuckles; cairo_arc
    // adds the connecting line from the previous point itself.
    cairo_move_to(cr, 0.2, -0.1);
    cairo_line_to(cr, 0.72, 0.12);
    cairo_arc(cr, 0.86, 0.04, 0.15, -1.9, 1.2);
    cairo_arc(cr, 0.78, 0.3, 0.15, -1.4, 2.2);
    cairo_line_to(cr, 0.12, 0.12);
    cairo_close_path(cr);
}
void bananaPath(cairo_t* cr) {
    // The outer curve dips to y 0.48 in the middle and the inner one to about 0.19, so the
    // crescent is thickest there and both tips point up. The short curves at the ends join the two
    // edges into blunt tips.
    cairo_move_to(cr, -0.98, -0.42);
    cairo_curve_to(cr, -0.7, 0.78, 0.7, 0.78, 0.98, -0.42);
    cairo_curve_to(cr, 0.9, -0.3, 0.84, -0.26, 0.8, -0.22);
    cairo_curve_to(cr, 0.45, 0.32, -0.45, 0.32, -0.8, -0.22);
    cairo_curve_to(cr, -0.84, -0.26, -0.9, -0.3, -0.98, -0.42);
    cairo_close_path(cr);
}

// The pieces are listed from back to front. The last one matters twice, because drawFood also
// clips the details to it: the cap for the mushroom, the meat for the drumstick. The list must not
// be empty, and a number outside 1 to 5 gives the banana.
std::vector<Piece> piecesOf(int food) {
    switch (food) {
        case 1:
            return {{cheesePath, "#ffd84a"}};
        case 2:
            return {{tomatoPath, "#e8392e"}};
        case 3:
            return {{lettucePath, "#5cc94a"}};
        case 4:
            return {{mushroomStemPath, "#fff1d6"}, {mushroomCapPath, "#c8733a"}};
        case 5:
            return {{drumstickBonePath, "#fff6e0"}, {drumstickMeatPath, "#b8672e"}};
        default:
            return {{bananaPath, "#ffe04a"}};
    }
}

// What makes a food look like itself inside its outline: holes, seeds, veins, spots.
void details(cairo_t* cr, int food, double line) {
    // The coordinates and `line` are in the food's own units, not in pixels. The caller has
    // already clipped to the front piece, so marks near the edge, such as the banana's dark tips,
    // are cut to its shape.
    auto dot = [&](double x, double y, double rx, double ry, const char* fill) {
        ellipsePath(cr, x, y, rx, ry);
        setColor(cr, hex(fill));
        cairo_fill(cr);
    };
    switch (food) {
        case 1:
            dot(-0.38, 0.3, 0.14, 0.12, "#e8b923");
            dot(0.3, 0.34, 0.11, 0.1, "#e8b923");
            dot(0.12, -0.12, 0.09, 0.09, "#e8b923");
            break;
        case 2:
            cairo_arc(cr, 0, 0, 0.56, 0, 2 * M_PI);
            setColor(cr, hex("#ff6f5a"));
            cairo_fill(cr);
            // Six seeds sit 60 degrees apart on a circle of radius 0.33, well inside the lighter
            // flesh of radius 0.56. The added 0.3 radians turns the ring so that no seed lies
            // exactly on the horizontal axis.
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3 + 0.3;
                dot(0.33 * std::cos(a), 0.33 * std::sin(a), 0.08, 0.05, "#ffe0a8");
            }
            dot(0, 0, 0.1, 0.1, "#ffb3a0");
            break;
        case 3:
            cairo_move_to(cr, -0.85, 0.0);
            cairo_line_to(cr, 0.85, 0.14);
            // The side veins start on the midrib: it rises by 0.14 over a length of 1.7, which is
            // the slope of about 0.08 used here. For x = 0.4 the start is y 0.102. Midrib and
            // veins gather in one path and are stroked together.
            for (double x : {-0.4, 0.0, 0.4}) {
                cairo_move_to(cr, x, 0.07 + x * 0.08);
                cairo_line_to(cr, x + 0.2, -0.28);
                cairo_move_to(cr, x, 0.07 + x * 0.08);
                cairo_line_to(cr, x + 0.2, 0.4);
            }
            setColor(cr, hex("#3e9a32"));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            break;
        case 4:
            dot(-0.42, -0.3, 0.12, 0.08, "#fff1d6");
            dot(0.1, -0.5, 0.14, 0.09, "#fff1d6");
            dot(0.5, -0.2, 0.1, 0.07, "#fff1d6");
            break;
        case 5:
            dot(-0.5, -0.2, 0.18, 0.1, "#d98b4a");
            break;
        default:
            dot(-0.9, -0.36, 0.07, 0.05, "#7a4a1e");
            dot(0.9, -0.36, 0.07, 0.05, "#7a4a1e");
            cairo_move_to(cr, -0.6, 0.08);
            cairo_curve_to(cr, -0.3, 0.38, 0.3, 0.38, 0.6, 0.08);
            setColor(cr, hex("#e0b820"));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            break;
    }
}

// Food k in a w x h picture: coloured with dark outlines, or its shadow (the outline filled with
// one translucent dark colour). `lifted` adds a soft shadow below, for the food under the finger.
void drawFood(cairo_t* cr, int w, int h, int food, Look look, bool lifted = false) {
    // The smaller of the two ratios wins, so a food fits in both directions and keeps its
    // proportions. For 116 x 88 that is min(52.7, 50.3) = 50.3 pixels per unit; the 2.2 and 1.75
    // leave a margin round the 2 x 1.6 box for the outline.
    const double unit = std::min(w / 2.2, h / 1.75);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, unit, unit);
    // Cairo scales line widths along with the drawing, so the wanted width in pixels is divided by
    // the unit. A picture 116 wide gets about 3.9 pixels; one 80 wide would get 2.7 and is held at
    // the minimum of 3.
    const double outline = std::max(3.0, w / 30.0) / unit;
    const std::vector<Piece> pieces = piecesOf(food);
    if (look == Look::Shadow || lifted) {
        // The pieces are painted opaque into a group and the group is then laid down once with its
        // alpha. Painted one by one with a translucent colour, the stem and cap or the bone and
        // meat would show a darker patch where they overlap.
        cairo_push_group(cr);
        // This shift ends with the group, because cairo_push_group saves the state and popping
        // restores it, so the coloured food drawn next is not moved. In the 100 x 80 picture it
        // puts the shadow about 3 pixels right and 4.5 down.
        if (lifted) cairo_translate(cr, 0.06, 0.1);
        for (const Piece& p : pieces) {
            p.path(cr);
            setColor(cr, {0.1, 0.07, 0.12, 1});
            cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, look == Look::Shadow ? 0.5 : 0.25);
    }
    if (look == Look::Colour) {
        for (const Piece& p : pieces) {
            p.path(cr);
            fillStroke(cr, hex(p.fill), outline);
        }
        // The details are clipped to the front piece only. The restore has to come before the
        // outlines are repeated, or the clip would cut the outer half of the front outline and
        // most of the back piece's line.
        cairo_save(cr);
        pieces.back().path(cr);
        cairo_clip(cr);
        details(cr, food, outline * 0.8);
        cairo_restore(cr);
        for (const Piece& p : pieces) {  // the outlines again, over the details
            p.path(cr);
            setColor(cr, kInk);
            cairo_set_line_width(cr, outline);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Each food gets four pictures from the one drawing function, so a change to a shape reaches its
// panel, dragged, small and shadow forms together. The lambdas copy `food`, which keeps each tied
// to its own number even if it runs after the loop has moved on.
void addFoods(Catalogue& c) {
    for (int food = 1; food <= tables::kFoods; ++food) {
        const std::string n = std::to_string(food);
        const std::string recipe = "p7-food-1|" + n;
        picture(c, "p7_food_item" + n + ".png", recipe + "|panel", 116, 88,
                [food](cairo_t* cr, int w, int h) { drawFood(cr, w, h, food, Look::Colour); });
        picture(c, "p7_use_item" + n + ".png", recipe + "|drag", 100, 80,
                [food](cairo_t* cr, int w, int h) { drawFood(cr, w, h, food, Look::Colour, true); });
        picture(c, "p7_small_food" + n + ".png", recipe + "|small", 80, 62,
                [food](cairo_t* cr, int w, int h) { drawFood(cr, w, h, food, Look::Colour); });
        // The shadow has the same 80 x 62 size as the small food above, and drawFood takes its
        // scale from the size alone. The two therefore coincide when laid over each other; change
        // both sizes together.
        picture(c, "p7_shadow" + n + ".png", recipe + "|shadow", 80, 62,
                [food](cairo_t* cr, int w, int h) { drawFood(cr, w, h, food, Look::Shadow); });
    }
}

// ---- the animals --------------------------------------------------------------------------------
// Each animal is drawn in its own skeleton space (y up, the feet at the origin). Its mouth bone is
// where the scene's mouth point falls when it stands at its rest point, and its head fills the
// mouth zone. Every animal has the bones root, body, head, eyes (the pupils), mouth, ear_l, ear_r,
// arm_l, arm_r (the zebra's front legs) and tail, so one set of motions serves all three.

// A bone placed in the character's space; bonesOf turns the list into parent-relative bones.
struct BoneAt {
    // An empty parent marks the root. Names have to be unique within a list, since parents and
    // parts are matched by name.
    std::string name, parent;
    double x, y, length;
};

// Positions are turned into offsets by subtracting the parent's position. The fox's arm_l at (-66,
// 268) under the body at (0, 90) becomes (-66, 178). A parent that is not in the list counts as
// (0, 0), so a misspelt name gives a displaced bone and no error.
std::vector<Bone> bonesOf(const std::vector<BoneAt>& list) {
    std::vector<Bone> out;
    for (const BoneAt& b : list) {
        double px = 0, py = 0;
        for (const BoneAt& p : list)
            if (p.name == b.parent) px = p.x, py = p.y;
        out.push_back({b.name, b.parent, b.x - px, b.y - py, b.length});
    }
    return out;
}

// The bone of the list with that name (the first, the root, when there is none).
BoneAt boneNamed(const std::vector<BoneAt>& list, const std::string& name) {
    for (const BoneAt& b : list)
        if (b.name == name) return b;
    // The list must hold at least one bone, because front() on an empty vector is undefined.
    return list.front();
}

// A part drawn in the character's space: shapes are given at character points and sizes, and the
// part's region is w x h around (cx, cy) on the bone at `bone`.
class Sketch {
public:
    // The bone is copied, so the sketch does not depend on the BoneAt it was given. The centre and
    // size set the region that has to take in the shapes and their outlines; when a shape grows or
    // moves, check that it still fits.
    Sketch(std::string name, const BoneAt& bone, double cx, double cy, int w, int h)
        : name_(std::move(name)), bone_(bone), cx_(cx), cy_(cy), w_(w), h_(h) {}

    Sketch& oval(double x, double y, double rx, double ry, const char* fill, double outline = 4) {
        // Only the centre is converted. The radii go through unchanged because character space and
        // the part's region have the same scale and differ just in origin and in the direction of
        // y.
        shapes_.push_back(ellipse(px(x), py(y), rx, ry, fill, outline));
        return *this;
    }
    Sketch& polygon(std::vector<double> points, const char* fill, double outline = 4) {
        // The values are x and y in turn and are converted in place, which is harmless since the
        // vector is the function's own copy. The list must have an even length: a leftover last
        // value would stay unconverted.
        for (size_t i = 0; i + 1 < points.size(); i += 2)
            points[i] = px(points[i]), points[i + 1] = py(points[i + 1]);
        shapes_.push_back(poly(std::move(points), fill, outline));
        return *this;
    }
    Sketch& box(double x, double y, double w, double h, double r, const char* fill, double outline = 4) {
        // (x, y) is the box's top-left corner in character space
        shapes_.push_back(rrect(px(x), py(y), w, h, r, fill, outline));
        return *this;
    }
    Sketch& stroke(double x1, double y1, double x2, double y2, double width, const char* color) {
        shapes_.push_back(line(px(x1), py(y1), px(x2), py(y2), width, color));
        return *this;
    }
    // A pupil with its gleam.
    Sketch& pupil(double x, double y, double r) {
        // The gleam comes second so that it lies on the dark disc, up and to the right by 0.35 r.
        // For r = 9 it is a dot of radius 3.15, moved 3.15 both ways, which stays inside the
        // pupil.
        oval(x, y, r, r, "#221c29", 0);
        return oval(x + r * 0.35, y + r * 0.35, r * 0.35, r * 0.35, "#ffffff", 0);
    }
    // The region's centre is handed over relative to the bone. The fox's leg, centred at y 46 on a
    // bone at y 92, gets the offset (0, -46), so it hangs below its joint and turns about it.
    // Since the character positions cancel out, moving a bone alone changes the pivot and leaves
    // the part where it was drawn.
    Part part() const { return {name_, bone_.name, w_, h_, cx_ - bone_.x, cy_ - bone_.y, shapes_}; }

private:
    // These two map a character point into the part's picture, whose origin is the top left corner
    // and whose y runs down. In the fox's 40 x 26 mouth, the centre (m.x, m.y) becomes (20, 13)
    // and the tongue, 3 units lower, becomes (20, 16).
    double px(double x) const { return x - cx_ + w_ / 2.0; }
    double py(double y) const { return h_ / 2.0 - (y - cy_); }

    std::string name_;
    BoneAt bone_;
    double cx_, cy_;
    int w_, h_;
    std::vector<Shape> shapes_;
};

// ---- motions shared by the animals (seconds of animation time; the scene plays them at 0.8) ----

Animation breathing(const std::string& name, double period) {
    // The body is back at scale 1 at the end of the period, so repeating the motion shows no jump
    // in it. The ears and the arms are given different last arguments on the left and right, so
    // that the pairs do not move as one.
    return {name,
            {keys("body", Channel::Scale, {{0, 1, 1}, {period / 2, 1.015, 1.03}, {period, 1, 1}}),
             swing("head", 2.5, period), swing("tail", 10, period * 0.75), swing("ear_l", 5, period, 0.25),
             swing("ear_r", 5, period, 0.75), swing("arm_l", 3, period), swing("arm_r", 3, period, 0.5)}};
}

// Looking somewhere: the pupils move by (dx, dy), the head turns by `turn` degrees and shifts a
// little, and all comes back.
Animation look(const std::string& name, double dx, double dy, double turn, double droop = 0) {
    // The pupils arrive at 0.25 s and the head at 0.3 s, so the eyes lead. The eyes bone hangs
    // under the head, so its movement adds to the head's: with dx = -9 the head shifts -3.6 and
    // the pupils go 9 further. The tracks start and end at rest. A droop turns the ears in
    // opposite directions; the default 0 leaves them still.
    return {name,
            {keys("eyes", Channel::Translate, {{0, 0, 0}, {0.25, dx, dy}, {0.95, dx, dy}, {1.2, 0, 0}}),
             keys("head", Channel::Rotate, {{0, 0, 0}, {0.3, turn, 0}, {0.9, turn, 0}, {1.2, 0, 0}}),
             keys("head", Channel::Translate,
                  {{0, 0, 0}, {0.3, dx * 0.4, dy * 0.6}, {0.9, dx * 0.4, dy * 0.6}, {1.2, 0, 0}}),
             keys("ear_l", Channel::Rotate, {{0, 0, 0}, {0.3, droop, 0}, {0.9, droop, 0}, {1.2, 0, 0}}),
             keys("ear_r", Channel::Rotate, {{0, 0, 0}, {0.3, -droop, 0}, {0.9, -droop, 0}, {1.2, 0, 0}})}};
}

// Two hops with the arms up and the mouth wide.
Animation joy(const std::string& name, double hop, double arms) {
    // The root carries the whole animal, so moving it makes the hop: up at 0.2 and 0.6 s, down at
    // 0.4 and 0.8 s, then a pause until 1.2 s. The arms take opposite signs so that both swing
    // outwards; the smaller 0.8 value between the peaks gives a flap.
    return {name,
            {keys("root", Channel::Translate,
                  {{0, 0, 0}, {0.2, 0, hop}, {0.4, 0, 0}, {0.6, 0, hop}, {0.8, 0, 0}, {1.2, 0, 0}}),
             keys("arm_l", Channel::Rotate,
                  {{0, 0, 0}, {0.25, -arms, 0}, {0.55, -arms * 0.8, 0}, {0.85, -arms, 0}, {1.2, 0, 0}}),
             keys("arm_r", Channel::Rotate,
                  {{0, 0, 0}, {0.25, arms, 0}, {0.55, arms * 0.8, 0}, {0.85, arms, 0}, {1.2, 0, 0}}),
             keys("mouth", Channel::Scale, {{0, 1, 1}, {0.25, 1.3, 1.9}, {0.95, 1.3, 1.9}, {1.2, 1, 1}}),
             swing("head", 6, 0.8), swing("tail", 25, 0.4)}};
}

// Chewing: the mouth opens wide and closes again, the head bobs.
Animation chew(const std::string& name) {
    // The mouth opens three times, at 0.2, 0.6 and 1.0 s, a little less each time (2.8, 2.6, 2.2),
    // and the head tips over with each opening. The body squashes at 0.4 and 1.2 s, when the mouth
    // is closed. The mouth, eyes and body tracks end at rest at 1.6 s.
    return {
        name,
        {keys("mouth", Channel::Scale,
              {{0, 1, 1},
               {0.2, 1.4, 2.8},
               {0.4, 1.1, 0.5},
               {0.6, 1.4, 2.6},
               {0.8, 1.1, 0.5},
               {1.0, 1.3, 2.2},
               {1.2, 1, 0.6},
               {1.6, 1, 1}}),
         keys("head", Channel::Rotate,
              {{0, 0, 0}, {0.2, 4, 0}, {0.4, -3, 0}, {0.6, 4, 0}, {0.8, -3, 0}, {1.0, 3, 0}, {1.4, 0, 0}}),
         keys("eyes", Channel::Translate, {{0, 0, 0}, {0.2, 0, -4}, {1.3, 0, -4}, {1.6, 0, 0}}),
         keys("body", Channel::Scale,
              {{0, 1, 1}, {0.4, 1.03, 0.98}, {0.8, 1, 1}, {1.2, 1.03, 0.98}, {1.6, 1, 1}})}};
}

// Turning the food down: the head shakes, the eyes look down, the ears droop.
Animation refuse(const std::string& name) {
    // Three full swings to the left or right fade into a smaller one of 7 degrees and stop at 1.2
    // s, while the eyes, ears and mouth hold until 1.1 s and let go by 1.4 s. The ear signs match
    // those of the droop in look().
    return {name,
            {keys("head", Channel::Rotate,
                  {{0, 0, 0},
                   {0.15, 12, 0},
                   {0.35, -12, 0},
                   {0.55, 12, 0},
                   {0.75, -12, 0},
                   {0.95, 7, 0},
                   {1.2, 0, 0}}),
             keys("eyes", Channel::Translate, {{0, 0, 0}, {0.2, 0, -7}, {1.1, 0, -7}, {1.4, 0, 0}}),
             keys("ear_l", Channel::Rotate, {{0, 0, 0}, {0.2, 28, 0}, {1.1, 28, 0}, {1.4, 0, 0}}),
             keys("ear_r", Channel::Rotate, {{0, 0, 0}, {0.2, -28, 0}, {1.1, -28, 0}, {1.4, 0, 0}}),
             keys("mouth", Channel::Scale, {{0, 1, 1}, {0.2, 1.2, 0.5}, {1.1, 1.2, 0.5}, {1.4, 1, 1}})}};
}

// A wave of the right arm.
Animation wave(const std::string& name) {
    // The arm goes up to 150 degrees, then swings between 120 and 160 and comes down by 1.6 s. The
    // head tilts by 6 degrees and the mouth stays open meanwhile, both returning together with the
    // arm.
    return {name,
            {keys("arm_r", Channel::Rotate,
                  {{0, 0, 0},
                   {0.3, 150, 0},
                   {0.5, 120, 0},
                   {0.7, 160, 0},
                   {0.9, 120, 0},
                   {1.1, 160, 0},
                   {1.6, 0, 0}}),
             keys("head", Channel::Rotate, {{0, 0, 0}, {0.3, -6, 0}, {1.1, -6, 0}, {1.6, 0, 0}}),
             keys("mouth", Channel::Scale, {{0, 1, 1}, {0.3, 1.2, 1.6}, {1.2, 1.2, 1.6}, {1.6, 1, 1}})}};
}

// The tables hold the mouth as the scene uses it; inSkeleton turns that into the animal's own
// coordinates. Since the drawings are built from this result, moving a mouth in the tables moves
// the drawn mouth too, but the pictures have to be generated again.
tables::Point mouthOf(int animal) {
    const tables::Animal& a = tables::animalOf(animal);
    return tables::inSkeleton(a, a.mouth);
}
tables::Point headOf(int animal) {
    const tables::Animal& a = tables::animalOf(animal);
    return tables::inSkeleton(a, a.mouthZone);
}
// The mouth zone's width in the animal's own units: the head is about this wide.
double headWidthOf(int animal) {
    // The zone's width on the screen is divided by the scale the animal is shown at. For the bear,
    // a width of 180 at scale 0.6 gives 300 units.
    return tables::kMarkerPixels * tables::kMouthZoneScale / tables::animalOf(animal).scale;
}

CharacterDef fox() {
    // The head, ears, eyes and mouth are placed from these points and the width, while the torso,
    // limbs and tail use fixed numbers. A larger change in the tables can therefore pull the head
    // off the body, and the fixed numbers then need adjusting by hand.
    const tables::Point m = mouthOf(1), hd = headOf(1);
    const double hw = headWidthOf(1);  // about 157
    // The head bone sits just 4 units above the mouth. Turning the head thus pivots close to the
    // mouth, which stays almost where the scene feeds it. The legs hang on the root, so the body's
    // breathing does not stretch them.
    const std::vector<BoneAt> b = {{"root", "", 0, 0, 0},
                                   {"body", "root", 0, 90, 200},
                                   {"leg_l", "root", -32, 92, 80},
                                   {"leg_r", "root", 32, 92, 80},
                                   {"tail", "body", 56, 130, 120},
                                   {"arm_l", "body", -66, 268, 110},
                                   {"arm_r", "body", 66, 268, 110},
                                   {"head", "body", m.x, m.y + 4, 120},
                                   {"ear_l", "head", hd.x - hw * 0.33, hd.y + 50, 60},
                                   {"ear_r", "head", hd.x + hw * 0.33, hd.y + 50, 60},
                                   {"eyes", "head", hd.x, hd.y + 12, 10},
                                   {"mouth", "head", m.x, m.y, 10}};
    auto at = [&](const std::string& n) { return boneNamed(b, n); };
    const char* fur = "#f58a2c";
    auto leg = [&](const char* n) {
        // The bone comes back by value; binding it to a const reference keeps the temporary alive
        // until the lambda ends. A box is given by its top edge and grows downwards, so this leg
        // runs from y 92 to 6 and the foot finishes it at the ground.
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, 46, 50, 100)
            .box(bone.x - 19, 92, 38, 86, 16, fur)
            .oval(bone.x, 10, 24, 12, "#3a2a22")
            .part();
    };
    auto arm = [&](const char* n) {
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, 214, 44, 124)
            .box(bone.x - 16, 272, 32, 110, 16, fur)
            .oval(bone.x, 166, 18, 13, "#3a2a22")
            .part();
    };
    auto ear = [&](const char* n, double side) {
        // `side` is -1 or 1 and leans the ear's tip outwards, by 8 units for the fur and 5 for the
        // dark inside.
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, bone.y + 30, 76, 92)
            .polygon({bone.x - 32, bone.y - 6, bone.x + 32, bone.y - 6, bone.x + side * 8, bone.y + 70}, fur)
            .polygon({bone.x - 16, bone.y + 4, bone.x + 16, bone.y + 4, bone.x + side * 5, bone.y + 48},
                     "#3a2a22", 0)
            .part();
    };
    CharacterDef c;
    c.name = "fox";
    c.bones = bonesOf(b);
    // The parts go from back to front. The torso covers the tops of the legs, the face covers the
    // base of the ears, and the pupils and mouth come last because they are separate pieces that
    // move over the face. Reordering the list changes what hides what.
    c.parts = {
        Sketch("tail", at("tail"), 130, 190, 170, 120)
            .oval(120, 190, 70, 36, fur)
            .oval(180, 205, 26, 22, "#ffffff")
            .part(),
        leg("leg_l"),
        leg("leg_r"),
        Sketch("torso", at("body"), 0, 195, 170, 250)
            .oval(0, 195, 78, 118, fur)
            .oval(0, 180, 48, 80, "#fff6ea", 0)
            .part(),
        arm("arm_l"),
        arm("arm_r"),
        ear("ear_l", -1),
        ear("ear_r", 1),
        Sketch("face", at("head"), hd.x, hd.y - 4, int(hw) + 40, 190)
            .oval(hd.x, hd.y, hw * 0.56, 74, fur)
            .oval(hd.x - 40, m.y + 34, 38, 30, "#fff6ea", 0)
            .oval(hd.x + 40, m.y + 34, 38, 30, "#fff6ea", 0)
            .oval(m.x, m.y + 22, 34, 28, "#fff6ea", 3)
            .oval(hd.x - 30, hd.y + 12, 18, 20, "#ffffff", 3)
            .oval(hd.x + 30, hd.y + 12, 18, 20, "#ffffff", 3)
            .oval(m.x, m.y + 36, 12, 8, "#221c29", 0)
            .oval(hd.x - 56, hd.y - 20, 11, 7, "#ff9aa2", 0)
            .oval(hd.x + 56, hd.y - 20, 11, 7, "#ff9aa2", 0)
            .part(),
        Sketch("pupils", at("eyes"), hd.x, hd.y + 12, 100, 40)
            .pupil(hd.x - 30, hd.y + 10, 9)
            .pupil(hd.x + 30, hd.y + 10, 9)
            .part(),
        Sketch("mouth", at("mouth"), m.x, m.y, 40, 26)
            .oval(m.x, m.y, 14, 7, "#7a1f2b", 3)
            .oval(m.x, m.y - 3, 7, 3, "#ff7a8a", 0)
            .part(),
    };
    // The motions are shared but their names are not: this animal eats with "eat", the zebra with
    // "Eat" and the bear with "eating". Code that plays one has to use the exact spelling, so a
    // name cannot be tidied here alone.
    c.animations = {breathing("idle", 2.4),
                    joy("happy", 26, 140),
                    look("down", 0, -7, 0),
                    look("left", -9, 0, 7),
                    look("right", 9, 0, -7),
                    look("up", 0, 8, 0),
                    chew("eat"),
                    refuse("ignore_food_sad")};
    return c;
}

CharacterDef zebra() {
    // Seen from the side, facing left: the head on a long neck, its muzzle pointing down.
    const tables::Point m = mouthOf(2), hd = headOf(2);
    // The head is narrower than the zone here: the face's half width is 0.42 of this value, about
    // 50 units, against 0.56 for the fox.
    const double hw = headWidthOf(2);  // about 120
    // The front legs carry the names arm_l and arm_r so that the shared motions find them. Unlike
    // the fox's, the hind legs hang on the body too, so they follow its breathing. The head bone
    // is 6 units above the mouth, again to keep the mouth nearly still when the head turns.
    const std::vector<BoneAt> b = {{"root", "", 0, 0, 0},
                                   {"body", "root", 0, 120, 150},
                                   {"arm_l", "body", -62, 130, 110},
                                   {"arm_r", "body", -32, 130, 110},
                                   {"leg_l", "body", 40, 130, 110},
                                   {"leg_r", "body", 70, 130, 110},
                                   {"tail", "body", 96, 200, 80},
                                   {"head", "body", m.x, m.y + 6, 100},
                                   {"ear_l", "head", hd.x - 22, hd.y + 52, 40},
                                   {"ear_r", "head", hd.x + 16, hd.y + 56, 40},
                                   {"eyes", "head", hd.x, hd.y + 18, 10},
                                   {"mouth", "head", m.x, m.y, 10}};
    auto at = [&](const std::string& n) { return boneNamed(b, n); };
    auto leg = [&](const char* n) {
        // The same lambda draws hind and front legs, as the bone's name supplies the position. The
        // leg runs from y 134 down to 10 and the hoof from 16 down to 0, the ground line.
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, 66, 40, 140)
            .box(bone.x - 13, 134, 26, 124, 10, "#ffffff")
            .stroke(bone.x - 12, 100, bone.x + 12, 96, 7, "#221c29")
            .stroke(bone.x - 12, 64, bone.x + 12, 60, 7, "#221c29")
            .box(bone.x - 14, 16, 28, 16, 4, "#221c29", 3)
            .part();
    };
    auto ear = [&](const char* n) {
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, bone.y + 22, 40, 60)
            .polygon({bone.x - 12, bone.y - 4, bone.x + 12, bone.y - 4, bone.x + 2, bone.y + 46}, "#ffffff")
            .part();
    };
    CharacterDef c;
    c.name = "zebra";
    c.bones = bonesOf(b);
    Sketch torso("torso", at("body"), 5, 185, 220, 150);
    torso.oval(5, 185, 100, 62, "#ffffff");
    for (double x : {-50.0, -15.0, 20.0, 55.0}) torso.stroke(x, 240, x - 10, 150, 9, "#221c29");
    // The neck belongs to the body, so it stays put while the head turns over its upper end. Its
    // polygon follows the mouth and head points, but the region of 136 x 214 around (-76, 258) is
    // fixed: if those points move in the tables, check that the neck still fits.
    Sketch neck("neck", at("body"), -76, 258, 136, 214);
    neck.polygon({-70, 160, -20, 210, m.x + 30, hd.y + 30, m.x - 20, hd.y + 10}, "#ffffff");
    for (double t : {0.25, 0.5, 0.75}) {
        // The stripes lie at the quarter points of a line from (-45, 185) at the chest to (m.x +
        // 5, hd.y + 20) at the head, so they spread evenly for whatever length the neck has. The
        // mane is added after them and covers their ends along the back edge.
        const double x = -45 + (m.x + 5 + 45) * t, y = 185 + (hd.y + 20 - 185) * t;
        neck.stroke(x - 22, y - 14, x + 20, y + 10, 8, "#221c29");
    }
    neck.polygon({-30, 215, m.x + 34, hd.y + 36, m.x + 42, hd.y + 20, -18, 200}, "#221c29", 0);  // the mane
    c.parts = {
        Sketch("tail", at("tail"), 118, 170, 60, 90)
            .stroke(96, 205, 118, 150, 6, "#221c29")
            .oval(120, 140, 10, 16, "#221c29", 0)
            .part(),
        leg("leg_l"),
        leg("leg_r"),
        torso.part(),
        leg("arm_l"),
        leg("arm_r"),
        neck.part(),
        ear("ear_l"),
        ear("ear_r"),
        Sketch("face", at("head"), hd.x, hd.y - 10, int(hw) + 20, 170)
            .oval(hd.x, hd.y + 10, hw * 0.42, 62, "#ffffff")
            .stroke(hd.x - 22, hd.y + 62, hd.x + 22, hd.y + 62, 6, "#221c29")
            .stroke(hd.x - 30, hd.y + 46, hd.x + 30, hd.y + 46, 6, "#221c29")
            .stroke(hd.x - 48, hd.y - 2, hd.x - 34, hd.y - 10, 6, "#221c29")
            .stroke(hd.x + 34, hd.y - 10, hd.x + 48, hd.y - 2, 6, "#221c29")
            .oval(m.x, m.y + 22, hw * 0.34, 30, "#5b5560")
            .oval(m.x - 14, m.y + 32, 5, 4, "#221c29", 0)
            .oval(m.x + 14, m.y + 32, 5, 4, "#221c29", 0)
            .oval(hd.x - 20, hd.y + 18, 14, 15, "#ffffff", 3)
            .oval(hd.x + 20, hd.y + 18, 14, 15, "#ffffff", 3)
            .part(),
        Sketch("pupils", at("eyes"), hd.x, hd.y + 18, 80, 30)
            .pupil(hd.x - 20, hd.y + 16, 7)
            .pupil(hd.x + 20, hd.y + 16, 7)
            .part(),
        Sketch("mouth", at("mouth"), m.x, m.y, 36, 22)
            .oval(m.x, m.y, 12, 6, "#7a1f2b", 3)
            .oval(m.x, m.y - 2, 6, 2.5, "#ff7a8a", 0)
            .part(),
    };
    // The hop uses arm swings of 50 degrees where the fox and bear have 140, since here the "arms"
    // are legs standing on the ground. "Sad_Idle_Right" is the look to the right with lowered eyes
    // and ears drooping by 30 degrees.
    c.animations = {breathing("Idle", 2.6),
                    look("Idle_Down", 0, -6, 0),
                    look("Idle_Left", -7, 0, 6),
                    look("Idle_Right", 7, 0, -6),
                    look("Idle_Up", 0, 6, 0),
                    look("Sad_Idle_Right", 7, -5, -8, 30),
                    chew("Eat"),
                    joy("happy", 20, 50),
                    refuse("ingnor_food_sad")};
    return c;
}

CharacterDef bear() {
    // Big and round, drawn at a large size (the scene shows it at 0.6).
    const tables::Point m = mouthOf(3), hd = headOf(3);
    const double hw = headWidthOf(3);  // 300
    // The tail bone has no part on the bear, yet it has to stay: breathing() and joy() move a bone
    // of that name in whatever animal they are used for.
    const std::vector<BoneAt> b = {{"root", "", 0, 0, 0},
                                   {"body", "root", 0, 150, 400},
                                   {"leg_l", "root", -90, 150, 140},
                                   {"leg_r", "root", 90, 150, 140},
                                   {"tail", "body", 150, 220, 40},
                                   {"arm_l", "body", -170, 520, 220},
                                   {"arm_r", "body", 170, 520, 220},
                                   {"head", "body", m.x, m.y + 6, 200},
                                   {"ear_l", "head", hd.x - hw * 0.38, hd.y + 100, 60},
                                   {"ear_r", "head", hd.x + hw * 0.38, hd.y + 100, 60},
                                   {"eyes", "head", hd.x, hd.y + 26, 10},
                                   {"mouth", "head", m.x, m.y, 10}};
    auto at = [&](const std::string& n) { return boneNamed(b, n); };
    const char* fur = "#9a5b2e";
    const char* light = "#f2d2a9";
    auto leg = [&](const char* n) {
        // Sizes and outlines are larger than the fox's because the scene shrinks this animal. An
        // outline of 7 at scale 0.6 comes out at about 4 pixels.
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, 80, 120, 170)
            .box(bone.x - 50, 160, 100, 150, 44, fur, 7)
            .oval(bone.x, 30, 46, 24, light, 5)
            .part();
    };
    auto arm = [&](const char* n) {
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, 420, 110, 230)
            .box(bone.x - 42, 530, 84, 210, 40, fur, 7)
            .oval(bone.x, 345, 36, 28, light, 5)
            .part();
    };
    auto ear = [&](const char* n) {
        const BoneAt& bone = at(n);
        return Sketch(n, bone, bone.x, bone.y, 120, 120)
            .oval(bone.x, bone.y, 50, 48, fur, 7)
            .oval(bone.x, bone.y, 26, 24, light, 0)
            .part();
    };
    CharacterDef c;
    c.name = "bear";
    c.bones = bonesOf(b);
    // The arms follow the torso and so lie in front of it, and the ears precede the face, which
    // hides their lower inner edge. The torso spans y 162 to 618, so it covers no more than the
    // slight overlap at the top of the legs' boxes.
    c.parts = {
        leg("leg_l"),
        leg("leg_r"),
        Sketch("torso", at("body"), 0, 390, 440, 480)
            .oval(0, 390, 205, 228, fur, 8)
            .oval(0, 350, 130, 150, light, 0)
            .part(),
        arm("arm_l"),
        arm("arm_r"),
        ear("ear_l"),
        ear("ear_r"),
        Sketch("face", at("head"), hd.x, hd.y - 20, int(hw) + 60, 360)
            .oval(hd.x, hd.y, hw * 0.55, 140, fur, 8)
            .oval(m.x, m.y + 50, 84, 58, light, 6)
            .oval(m.x, m.y + 82, 26, 17, "#2b1d14", 0)
            .oval(hd.x - 56, hd.y + 26, 28, 30, "#ffffff", 5)
            .oval(hd.x + 56, hd.y + 26, 28, 30, "#ffffff", 5)
            .oval(hd.x - 110, hd.y - 40, 22, 12, "#ff9aa2", 0)
            .oval(hd.x + 110, hd.y - 40, 22, 12, "#ff9aa2", 0)
            .part(),
        Sketch("pupils", at("eyes"), hd.x, hd.y + 26, 180, 60)
            .pupil(hd.x - 56, hd.y + 24, 15)
            .pupil(hd.x + 56, hd.y + 24, 15)
            .part(),
        Sketch("mouth", at("mouth"), m.x, m.y, 70, 40)
            .oval(m.x, m.y, 26, 12, "#7a1f2b", 5)
            .oval(m.x, m.y - 5, 13, 5, "#ff7a8a", 0)
            .part(),
    };
    // "normal" and "idle" are the same breathing at different speeds, 2.8 and 2.0 seconds a cycle.
    // The looks move the pupils further than the fox's, up to 16 units, to make up for the smaller
    // display scale.
    c.animations = {breathing("normal", 2.8), breathing("idle", 2.0), wave("hi"),
                    look("down", 0, -12, 0),  joy("happy", 40, 140),  look("left", -16, 0, 6),
                    look("right", 16, 0, -6), look("up", 0, 14, 0),   chew("eating"),
                    refuse("ignore_food_sad")};
    return c;
}

// ---- particles and sounds -----------------------------------------------------------------------

void addEffectsAndVoices(Catalogue& c) {
    // A small golden burst where a food lands on its shadow.
    addParticle(c, {"Tool_Completion_Particle.plist",
                    ParticleTexture::Star,
                    40,
                    {{"maxParticles", 40},
                     {"duration", 0.2},
                     {"particleLifespan", 0.6},
                     {"particleLifespanVariance", 0.2},
                     {"angle", 90},
                     {"angleVariance", 180},
                     {"speed", 170},
                     {"speedVariance", 60},
                     {"gravityy", -150},
                     {"sourcePositionVariancex", 20},
                     {"sourcePositionVariancey", 14},
                     {"startParticleSize", 26},
                     {"startParticleSizeVariance", 8},
                     {"finishParticleSize", 6},
                     {"rotatePerSecond", 180},
                     {"startColorRed", 1},
                     {"startColorGreen", 0.88},
                     {"startColorBlue", 0.3},
                     {"startColorAlpha", 1},
                     {"finishColorRed", 1},
                     {"finishColorGreen", 0.6},
                     {"finishColorBlue", 0.1},
                     {"finishColorAlpha", 0},
                     {"blendFuncSource", 770},
                     {"blendFuncDestination", 1}}});
    // Crumbs flying from the animal's mouth.
    addParticle(c, {"eating_particale.plist",
                    ParticleTexture::Confetti,
                    24,
                    {{"maxParticles", 60},
                     {"duration", 0.8},
                     {"particleLifespan", 0.9},
                     {"particleLifespanVariance", 0.3},
                     {"angle", 90},
                     {"angleVariance", 70},
                     {"speed", 190},
                     {"speedVariance", 80},
                     {"gravityy", -520},
                     {"sourcePositionVariancex", 24},
                     {"sourcePositionVariancey", 10},
                     {"startParticleSize", 14},
                     {"startParticleSizeVariance", 6},
                     {"finishParticleSize", 9},
                     {"rotatePerSecond", 240},
                     {"rotatePerSecondVariance", 120},
                     {"startColorRed", 0.85},
                     {"startColorGreen", 0.6},
                     {"startColorBlue", 0.3},
                     {"startColorAlpha", 1},
                     {"startColorVarianceRed", 0.12},
                     {"startColorVarianceGreen", 0.15},
                     {"startColorVarianceBlue", 0.1},
                     {"finishColorRed", 0.8},
                     {"finishColorGreen", 0.55},
                     {"finishColorBlue", 0.25},
                     {"finishColorAlpha", 0},
                     {"blendFuncSource", 770},
                     {"blendFuncDestination", 771}}});

    // The first text is the file's name and the second the words to speak. Some names have a space
    // before ".mp3"; it is part of the name, and whoever loads the sound has to give it too.
    addVoice(c, "PLACE THE FOOD ITEM AS PER THE SHADOW .mp3", "Place the food item as per the shadow!");
    addVoice(c, "HMM LOVELY.mp3", "Hmm, lovely!");
    addVoice(c, "MIND BLOWING .mp3", "Mind blowing!");
    addVoice(c, "YOU ARE SO CLEVER.mp3", "You are so clever!");
    addVoice(c, "SO IMPRESSIVE .mp3", "So impressive!");
    addVoice(c, "AW I FEAR IT'S WRONG .mp3", "Aw, I fear it's wrong!");
    addVoice(c, "LOOK AT THE SHAPE PROPERLY .mp3", "Look at the shape, properly!");
    addVoice(c, "TRY AGAIN MY DEAR .mp3", "Try again, my dear!");

    // A soft plop: a falling tone with a quick fade.
    addEffect(c, "food put in shadow.mp3", 2,
              {"synth", "0.22", "sine", "620-180", "sine", "310-120", "fade", "q", "0.003", "0.22", "0.15",
               "norm", "-3"});
    // Munching: filtered noise chopped into bites.
    addEffect(c, "eating.mp3", 1,
              {"synth", "1.6", "brownnoise", "highpass", "300", "lowpass", "2500", "tremolo", "5", "95",
               "fade", "q", "0.05", "1.6", "0.4", "norm", "-4"},
              4);
}

}  // namespace

void addActivity7(Catalogue& c) {
    // One function draws both meadows, and it adapts to the width and height passed here. Only the
    // picture's name and size differ between the two calls.
    picture(c, "p7_backgroung.png", "p7-meadow-1", 1024, 760, meadow);
    picture(c, "mini-game-7_i-phone.png", "p7-meadow-1", 1112, 768, meadow);
    picture(c, "p7_frame_i-phone.png", "activity-frame-1", 1112, 768,
            [](cairo_t* cr, int w, int h) { drawActivityFrame(cr, w, h); });
    picture(c, "p7_popup-bg.png", "p7-blanket-1", 880, 320, blanket);
    picture(c, "p7_panel.png", "p7-table-1", 720, 200, table);
    picture(c, "plate 1.png", "p7-plate-1", 500, 180, plate);
    // The bread's size comes from the scene's table, so that the slots placed on it there and the
    // drawing share one measure. breadPath has fixed offsets of up to 92 pixels, so a much smaller
    // size in the table would distort the slice.
    picture(c, "bread-1.png", "p7-bread-1", tables::kBreadWidth, tables::kBreadHeight, bread);
    picture(c, "p7_food_panel.png", "p7-shelf-1", 150, 664, shelf);
    // The mouth markers are never seen: a few clear pixels, sized by the scene's table.
    picture(c, "fullBlocker_new.png", "p7-marker-1", tables::kMarkerPixels, tables::kMarkerPixels,
            [](cairo_t*, int, int) {});
    addFoods(c);
    addCharacter(c, fox());
    addCharacter(c, zebra());
    addCharacter(c, bear());
    addEffectsAndVoices(c);
}

}  // namespace assetgen

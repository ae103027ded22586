// The home scene's art: the title sign, the meadow that pans up into the sky, books, tree, apple,
// the sound and play buttons, the flying bird, the four characters and the tree's falling leaves.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skeletons.h"

namespace assetgen {
namespace {

// Paints from back to front: ropes, board, lighter inner board, then the letters. The positions
// mix fractions of w with fixed pixels, so the layout suits sizes near the 580 x 330 that addHome
// asks for.
void title(cairo_t* cr, int w, int h) {
    // two ropes from the top edge (the sprite hangs from its top middle) to a wooden sign
    for (double x : {w * 0.28, w * 0.72}) {
        // Pulls the upper rope ends towards the middle, to 30% of their distance from it. For w =
        // 580 the left rope runs from about x = 252 at the top to x = 162 at the sign, and the
        // right one mirrors it.
        cairo_move_to(cr, w / 2.0 + (x - w / 2.0) * 0.3, 0);
        // The ropes end at row 90 while the board starts at row 80, so the board painted later
        // hides their ends.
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
    // Indexed by letter position, so there must be at least one colour for each letter of the
    // word; nine letters use nine colours here.
    const char* colors[] = {"#ff3b3b", "#ff9a1f", "#ffd21f", "#36c24a", "#19b6d6",
                            "#2e6bff", "#9b5cff", "#ff5cc8", "#ff3b3b"};
    // measure the word with its real advances and fit it into the sign
    cairo_set_font_face(cr, fontFace(Font::Bold));
    double size = 100, total = 0;
    cairo_set_font_size(cr, size);
    std::vector<double> advances;
    // Measures each letter alone at size 100. The advances are kept because the drawing loop needs
    // them to place letters one by one, each in its own colour.
    for (int i = 0; letters[i]; ++i) {
        char s[2] = {letters[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        advances.push_back(e.x_advance);
        total += e.x_advance;
    }
    // The factor only shrinks, never enlarges. For w = 580 the word may take 470 pixels, so a
    // measured total of 650 would give k = 0.72 and a font size of about 72. Advances are scaled
    // by the same k instead of being measured again.
    double k = std::min(1.0, (w - 110) / total);
    double x = (w - total * k) / 2, mid = 80 + (h - 96) / 2.0;
    for (int i = 0; letters[i]; ++i) {
        std::string s(1, letters[i]);
        // drawText centres on a point, so half the scaled advance is added to the left edge x.
        // Even letters sit 7 pixels above the middle line and odd ones 7 below it, which makes the
        // word bounce.
        double cx = x + advances[i] * k / 2, cy = mid + (i % 2 ? 7 : -7);
        // The wide white outline has to come first. The second call repeats the letter with a dark
        // outline half as wide, which leaves a white rim of about 3.5 pixels around it.
        drawText(cr, Font::Bold, size * k, s, cx, cy, hex(colors[i]), 7, hex("#ffffff"));
        drawText(cr, Font::Bold, size * k, s, cx, cy, hex(colors[i]), 3.5);
        x += advances[i] * k;
    }
}

// Builds the scene from the sky down to the flowers, each layer covering part of the one before.
// Heights near the ground are counted from the bottom edge and the sun and loose clouds from the
// top, so a change of h shifts the two groups against each other.
void homeBackground(cairo_t* cr, int w, int h) {
    const double horizon = h - 390;  // pixel row of the far hills (container y about 390)
    // The gradient runs 40 pixels past the horizon. The far hills dip to horizon + 10 at the
    // lowest, so no unpainted strip shows between sky and hills.
    verticalGradient(cr, 0, 0, w, horizon + 40, hex("#3aa0ff"), hex("#bfe8ff"));
    drawSun(cr, 130, 120, 70);
    for (auto [x, y, s] :
         {std::tuple{300.0, 260.0, 1.0}, std::tuple{820.0, 560.0, 0.8}, std::tuple{520.0, 820.0, 1.1},
          std::tuple{160.0, 980.0, 0.7}, std::tuple{900.0, 1000.0, 0.9}}) {
        // Only x is scaled with the width, so clouds spread out on the wider picture but keep
        // their shape. With w = 1112 the first cloud moves from x = 300 to about 326.
        fluffyCloud(cr, x * w / 1024.0, y, 260 * s, 110 * s, hex("#ffffff"), 3);
    }
    // cloud platform for the bear (container (180, 1000))
    fluffyCloud(cr, 190 * w / 1024.0, h - 985, 360, 120, hex("#f4fbff"), 4);
    // far hills, near hills, meadow
    cairo_move_to(cr, 0, horizon + 30);
    // Samples the hill line every 16 pixels. The sine moves it between horizon - 50 and horizon +
    // 10.
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, horizon - 30 * std::sin(x / 150.0) - 20);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#7fd35a"), 5);
    cairo_move_to(cr, 0, horizon + 120);
    // The near hills use a longer wave with a phase shift, so their crests don't line up with the
    // far ones. They stay between horizon + 60 and horizon + 140, which leaves a band of the far
    // hills visible.
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, horizon + 100 + 40 * std::sin(x / 210.0 + 1.3));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#4fbf3a"), 5);
    // flowers on the meadow
    for (int i = 0; i < 28; ++i) {
        // The remainders scatter the flowers without a random generator, so each run gives the
        // same picture. For i = 8 and w = 1024, x is 1096 mod 1024 = 72 and y is h - 40 - (568 mod
        // 220) = h - 168. All flowers stay between h - 260 and h - 40.
        double x = std::fmod(i * 137.0, w), y = h - 40 - std::fmod(i * 71.0, 220);
        Rgb petal = hex(i % 3 == 0 ? "#ff5cc8" : i % 3 == 1 ? "#ffe23a" : "#ffffff");
        for (int k = 0; k < 5; ++k) {
            // Five petals stand 72 degrees apart. Neighbouring centres are about 10.6 pixels apart
            // and each radius is 7, so the petals overlap into a closed ring, and the orange disc
            // drawn last covers the middle.
            double a = k * 2 * M_PI / 5;
            cairo_arc(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7, 0, 2 * M_PI);
            fillStroke(cr, petal, 2);
        }
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        fillStroke(cr, hex("#ff9a1f"), 2);
    }
}

// Stacks three books from the bottom up, each 30 pixels narrower than the one below.
void books(cairo_t* cr, int w, int h) {
    const char* colors[] = {"#2e6bff", "#ff3b3b", "#36c24a"};
    for (int i = 0; i < 3; ++i) {
        double bw = w - 40 - i * 30, bh = (h - 20) / 3.0 - 6;
        // The middle book is pushed 12 pixels to the right to make the pile look uneven; the left
        // edges are 20, 47 and 50. With h = 190 each book is about 50.7 high with a gap of 6, and
        // the top one starts at y = 10.
        double x = 20 + i * 15 + (i == 1 ? 12 : 0), y = h - 10 - (i + 1) * (bh + 6);
        roundedRect(cr, x, y, bw, bh, 10);
        fillStroke(cr, hex(colors[i]), 5);
        // The cream block near the right end shows the pages. It is inset by 8 pixels above, below
        // and at the right so that the cover frames it.
        roundedRect(cr, x + bw - 30, y + 8, 22, bh - 16, 4);
        fillStroke(cr, hex("#fff6dc"), 3);
        cairo_move_to(cr, x + 25, y + bh / 2);
        cairo_line_to(cr, x + bw - 50, y + bh / 2);
        setColor(cr, {1, 1, 1, 0.6});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // Centres the label on the top book: for h = 190 that is 10 + 50.67 / 2, about 35. It is drawn
    // after the loop so that it covers the pale line on that book.
    drawText(cr, Font::Bold, 40, "1 2 3", w / 2.0, h - 10 - 3 * ((h - 20) / 3.0) + ((h - 20) / 3.0 - 6) / 2,
             hex("#ffffff"), 3);
}

// Draws trunk, branch, crown, fruit and grass in that order, so that the crown overlaps the top of
// the trunk and the grass hides its foot. Changing fullHeight stretches only the trunk and moves
// the grass.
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
    // The branch is an open path, so its outline comes from stroking it twice. The path has to be
    // preserved for the second, narrower stroke, which leaves 4 dark pixels on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#8a5a2b"));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    ellipsePath(cr, w * 0.93, 760, 40, 26);
    fillStroke(cr, hex("#3fae3a"), 5);
    for (auto [x, y, r] :
         {std::tuple{0.5, 0.2, 0.36}, std::tuple{0.25, 0.35, 0.26}, std::tuple{0.75, 0.35, 0.26},
          std::tuple{0.35, 0.12, 0.22}, std::tuple{0.68, 0.14, 0.22}}) {
        // Positions use both width and height, but the radius uses the width alone, so the shapes
        // stay round. In a picture 520 wide the largest crown circle has a radius of about 187.
        cairo_arc(cr, w * x, h * y, w * r, 0, 2 * M_PI);
        fillStroke(cr, hex("#3fae3a"), 6);
    }
    for (auto [x, y, r] :
         {std::tuple{0.45, 0.16, 0.2}, std::tuple{0.7, 0.3, 0.12}, std::tuple{0.26, 0.3, 0.12}}) {
        cairo_arc(cr, w * x, h * y, w * r, 0, 2 * M_PI);
        // These lighter patches are filled without an outline, so they read as light on the crown
        // and not as further clumps of leaves.
        setColor(cr, hex("#6fd35a"));
        cairo_fill(cr);
    }
    for (auto [x, y] :
         {std::pair{0.3, 0.22}, std::pair{0.62, 0.1}, std::pair{0.75, 0.4}, std::pair{0.18, 0.4}}) {
        drawApple(cr, w * x, h * y, 18);
    }
    // The mound is centred 10 rows above the bottom edge and the trunk ends 4 rows above it, so
    // the flat cut of the trunk lies behind the grass.
    ellipsePath(cr, w * 0.52, fullHeight - 10, w * 0.3, 14);
    fillStroke(cr, hex("#4fbf3a"), 4);
}

void apple(cairo_t* cr, int w, int h) {
    // the sprite hangs from its top-left corner: a short stalk from there to the apple
    cairo_move_to(cr, 8, 2);
    // Ends close to the tip of the stalk that drawApple adds itself. At 90 x 110 this line stops
    // at (45, 27.5) and the apple's own stalk reaches about (55, 25.5).
    cairo_line_to(cr, w * 0.5, h * 0.25);
    setColor(cr, hex("#6b3b1f"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    drawApple(cr, w * 0.52, h * 0.6, w * 0.36);
}

// The frame must be 0 to 3, as it indexes the wing table without a check. The wing goes up, half
// up, down and half up again, so the frames repeat without a jump from the last to the first.
void bird(cairo_t* cr, int w, int h, int frame) {
    // faces left (it flies from right to left); the wing position changes per frame
    const double wing[] = {-0.9, -0.2, 0.6, -0.2};
    double cx = w * 0.5, cy = h * 0.55;
    // The tail is painted before the body so that the body overlaps its point. The beak and eye
    // follow the head, and the wing comes last to lie over everything.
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
    // Negative values lift the wing, since y grows downwards. At height 110 the centre is 60.5, so
    // frame 0 puts the tip at 26.3 and frame 2 at 83.3, both inside the picture.
    double tip = cy + wing[frame] * 38;
    cairo_move_to(cr, cx - 10, cy - 4);
    cairo_curve_to(cr, cx + 4, tip, cx + 20, tip, cx + 28, tip);
    cairo_line_to(cr, cx + 14, cy - 2);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8fd3ff"), 3);
}

// ---- characters ----

CharacterDef charector() {
    // Assembles a figure from bones, parts attached to them and animations that move the bones.
    // The three are tied together by name alone, so renaming a bone means changing its children,
    // its parts and its animation tracks as well. Each bone is listed after its parent.
    CharacterDef c;
    c.name = "Charector";
    c.bones = {{"root", "", 0, 0, 0},
               {"hip", "root", 0, 160, 20},
               {"torso", "hip", 0, 0, 110},
               {"head", "torso", 0, 112, 120},
               {"arm_back", "torso", -52, 96, 90},
               {"arm_front", "torso", 52, 96, 90},
               {"leg_back", "hip", -24, 0, 110},
               {"leg_front", "hip", 24, 0, 110}};
    // Both legs share one drawing and differ only in part and bone name. The shapes stay inside
    // the 46 x 130 box: the shoe reaches 23 + 21 = 44 across and 110 + 14 = 124 down.
    auto leg = [](const std::string& n, const std::string& b) {
        return Part{
            n, b, 46, 130, 0, -60, {rrect(7, 4, 32, 96, 12, "#2f6fd6"), ellipse(23, 110, 21, 14, "#8a4b22")}};
    };
    // The hand is listed after the sleeve and overlaps its lower end. It reaches down to 107 in a
    // box 112 high.
    auto arm = [](const std::string& n, const std::string& b) {
        return Part{
            n, b, 40, 112, 0, -44, {rrect(6, 4, 28, 74, 12, "#e8392e"), ellipse(20, 92, 15, 15, "#f5c49c")}};
    };
    // The list runs from back to front: the back arm comes before the shirt and the front arm
    // after the head. Within a part the order matters in the same way, with eyes and mouth after
    // the skin.
    c.parts = {
        arm("arm_back", "arm_back"),
        leg("leg_back", "leg_back"),
        leg("leg_front", "leg_front"),
        {"shirt",
         "torso",
         128,
         128,
         0,
         56,
         {rrect(8, 6, 112, 116, 34, "#e8392e"), ellipse(64, 64, 22, 22, "#ffd21f", 3),
          poly({56, 58, 72, 58, 64, 74}, "#e8392e", 0)}},
        {"head",
         "head",
         150,
         150,
         0,
         60,
         {ellipse(75, 82, 62, 60, "#f5c49c"), ellipse(75, 38, 64, 32, "#6b3b1f"),
          ellipse(18, 84, 10, 14, "#f5c49c"), ellipse(132, 84, 10, 14, "#f5c49c"), eye(53, 82, 13),
          eye(97, 82, 13), smile(75, 104, 20), ellipse(40, 108, 9, 6, "#ff9aa2", 0),
          ellipse(110, 108, 9, 6, "#ff9aa2", 0)}},
        arm("arm_front", "arm_front"),
    };
    // The figure rises to 70 at 0.25 and is down again at 0.5. It is stretched on the way up,
    // squashed most at 0.5 and back in shape at 0.65. Each keyed track begins and ends with the
    // same values and lasts until 0.8, so a repeat has no jerk; keep the end times equal when
    // editing.
    Animation jump{"Idel_Jump_EB",
                   {keys("root", Channel::Translate, {{0, 0, 0}, {0.25, 0, 70}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("root", Channel::Scale,
                         {{0, 1, 1}, {0.2, 0.95, 1.06}, {0.5, 1.08, 0.9}, {0.65, 1, 1}, {0.8, 1, 1}}),
                    keys("arm_back", Channel::Rotate, {{0, 0, 0}, {0.25, -150, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("arm_front", Channel::Rotate, {{0, 0, 0}, {0.25, 150, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("leg_back", Channel::Rotate, {{0, 0, 0}, {0.25, 25, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("leg_front", Channel::Rotate, {{0, 0, 0}, {0.25, -25, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    swing("head", 6, 0.8)}};
    // The torso breathes over 2 seconds, the same length that the swings are given. The extra 0.5
    // on the front arm sets it apart from the back arm, so the two don't move as one.
    Animation idle{"idle",
                   {swing("head", 5, 2.0), swing("arm_back", 8, 2.0), swing("arm_front", 8, 2.0, 0.5),
                    keys("torso", Channel::Scale, {{0, 1, 1}, {1, 1.02, 1.03}, {2, 1, 1}})}};
    c.animations = {jump, idle};
    return c;
}

// Follows the same plan and bone names as charector(), but with a shorter body and limbs under a
// head of nearly the same size, which gives the proportions of a small child.
CharacterDef baby() {
    CharacterDef c;
    c.name = "Baby";
    c.bones = {{"root", "", 0, 0, 0},
               {"hip", "root", 0, 60, 20},
               {"torso", "hip", 0, 0, 70},
               {"head", "torso", 0, 70, 100},
               {"arm_back", "torso", -40, 58, 60},
               {"arm_front", "torso", 40, 58, 60},
               {"leg_back", "hip", -20, 0, 60},
               {"leg_front", "hip", 20, 0, 60}};
    auto leg = [](const std::string& n, const std::string& b) {
        return Part{
            n, b, 44, 72, 0, -30, {rrect(6, 4, 32, 52, 14, "#ffd9b8"), ellipse(22, 58, 18, 11, "#ffffff")}};
    };
    auto arm = [](const std::string& n, const std::string& b) {
        return Part{
            n, b, 36, 70, 0, -26, {rrect(6, 4, 24, 46, 11, "#8fd3ff"), ellipse(18, 56, 13, 12, "#ffd9b8")}};
    };
    c.parts = {
        arm("arm_back", "arm_back"),
        leg("leg_back", "leg_back"),
        leg("leg_front", "leg_front"),
        {"body",
         "torso",
         104,
         96,
         0,
         36,
         {rrect(8, 4, 88, 84, 36, "#8fd3ff"), rrect(14, 56, 76, 34, 16, "#ffffff"),
          ellipse(52, 30, 10, 10, "#ffd21f", 3)}},
        {"head",
         "head",
         150,
         144,
         0,
         52,
         {ellipse(75, 76, 66, 62, "#ffd9b8"), ellipse(75, 22, 12, 14, "#c58b52"),
          ellipse(14, 80, 10, 14, "#ffd9b8"), ellipse(136, 80, 10, 14, "#ffd9b8"), eye(52, 76, 14),
          eye(98, 76, 14), smile(75, 100, 16), ellipse(38, 102, 10, 7, "#ff9aa2", 0),
          ellipse(112, 102, 10, 7, "#ff9aa2", 0)}},
        arm("arm_front", "arm_front"),
    };
    // The two bounces peak at 0.4 and 1.2, so they repeat every 0.8, the same time the arm swings
    // are given. The head and torso use the full 1.6. Changing one of these times alone would
    // break the shared rhythm.
    Animation idle{
        "idle_EB",
        {swing("head", 10, 1.6), swing("arm_back", 40, 0.8), swing("arm_front", 40, 0.8, 0.5),
         keys("root", Channel::Translate, {{0, 0, 0}, {0.4, 0, 18}, {0.8, 0, 0}, {1.2, 0, 18}, {1.6, 0, 0}}),
         swing("torso", 5, 1.6, 0.25)}};
    // A calmer set of movements that leaves the root and the arms still.
    Animation plain{"idle", {swing("head", 6, 2.0), swing("torso", 3, 2.0, 0.25)}};
    c.animations = {idle, plain};
    return c;
}

CharacterDef dog() {
    CharacterDef c;
    c.name = "dog";
    // Drawn facing left; the home scene mirrors it to face right.
    c.bones = {{"root", "", 0, 0, 0},
               {"body", "root", 0, 170, 200},
               {"head", "body", -130, 70, 120},
               {"ear", "head", 30, 60, 60},
               {"tail", "body", 140, 40, 90},
               {"leg_fb", "body", -90, -40, 110},
               {"leg_ff", "body", -60, -40, 110},
               {"leg_bb", "body", 110, -40, 110},
               {"leg_bf", "body", 80, -40, 110}};
    // Part and bone share one name here, so a single argument serves for both. The fill is passed
    // in because the legs on the far side are darker.
    auto leg = [](const std::string& n, const char* fill) {
        return Part{
            n, n, 56, 140, 0, -60, {rrect(11, 4, 34, 116, 14, fill), ellipse(28, 122, 24, 14, "#ffffff")}};
    };
    // The two darker legs are listed before the body and the two lighter ones after it, which
    // places one pair behind the dog and one in front.
    c.parts = {
        leg("leg_fb", "#c98a4b"),
        leg("leg_bb", "#c98a4b"),
        {"tail",
         "tail",
         120,
         60,
         50,
         20,
         {poly({6, 42, 60, 30, 112, 6, 104, 24, 60, 48, 10, 56}, "#e0a15e")}},
        {"body",
         "body",
         330,
         170,
         10,
         10,
         {ellipse(165, 85, 158, 78, "#e0a15e"), ellipse(190, 60, 60, 36, "#8a5a2b", 0),
          ellipse(110, 120, 50, 30, "#f6d6a8", 0)}},
        leg("leg_ff", "#e0a15e"),
        leg("leg_bf", "#e0a15e"),
        {"head",
         "head",
         190,
         180,
         -20,
         40,
         {ellipse(100, 92, 78, 72, "#e0a15e"), ellipse(56, 118, 46, 34, "#f6d6a8"),
          ellipse(26, 104, 16, 12, "#2b1d14"), eye(72, 72, 15), eye(124, 74, 13), smile(58, 140, 16),
          line(58, 50, 84, 46, 5, "#2b1d14"), line(112, 50, 136, 52, 5, "#2b1d14")}},
        {"ear", "ear", 80, 120, 10, -30, {ellipse(40, 60, 30, 55, "#8a5a2b")}},
    };
    // The body swells and the root lifts by 6 at the same moment, 0.8, and both are back at 1.6.
    // The ear is given half that time and the head the whole of it.
    Animation idle{"idle",
                   {swing("tail", 35, 0.5), swing("head", 8, 1.6), swing("ear", 14, 0.8),
                    keys("body", Channel::Scale, {{0, 1, 1}, {0.8, 1.03, 1.05}, {1.6, 1, 1}}),
                    keys("root", Channel::Translate, {{0, 0, 0}, {0.8, 0, 6}, {1.6, 0, 0}})}};
    c.animations = {idle};
    return c;
}

// Uses the same two-armed bone plan as charector() and baby(), with wider shoulders and hips. It
// has three animations: a resting loop and two gestures.
CharacterDef bear() {
    CharacterDef c;
    c.name = "bear_main";
    c.bones = {{"root", "", 0, 0, 0},
               {"hip", "root", 0, 90, 20},
               {"torso", "hip", 0, 0, 130},
               {"head", "torso", 0, 140, 130},
               {"arm_back", "torso", -78, 110, 100},
               {"arm_front", "torso", 78, 110, 100},
               {"leg_back", "hip", -40, 0, 90},
               {"leg_front", "hip", 40, 0, 90}};
    auto leg = [](const std::string& n) {
        return Part{
            n, n, 70, 110, 0, -40, {rrect(8, 4, 54, 96, 24, "#9a5b2e"), ellipse(35, 90, 28, 16, "#f2d2a9")}};
    };
    auto arm = [](const std::string& n) {
        return Part{n,
                    n,
                    60,
                    124,
                    0,
                    -50,
                    {rrect(8, 4, 44, 112, 22, "#9a5b2e"), ellipse(30, 104, 20, 16, "#f2d2a9")}};
    };
    // In the head, the ears are listed before the face so that the face overlaps their lower
    // parts, and the nose comes after the muzzle it sits on.
    c.parts = {
        arm("arm_back"),
        leg("leg_back"),
        leg("leg_front"),
        {"belly",
         "torso",
         180,
         170,
         0,
         70,
         {ellipse(90, 85, 84, 80, "#9a5b2e"), ellipse(90, 100, 54, 56, "#f2d2a9")}},
        {"head",
         "head",
         200,
         180,
         0,
         60,
         {ellipse(36, 36, 30, 30, "#9a5b2e"), ellipse(164, 36, 30, 30, "#9a5b2e"),
          ellipse(36, 36, 15, 15, "#f2b6a0", 0), ellipse(164, 36, 15, 15, "#f2b6a0", 0),
          ellipse(100, 96, 84, 76, "#9a5b2e"), ellipse(100, 124, 40, 30, "#f2d2a9"),
          ellipse(100, 110, 14, 10, "#2b1d14"), eye(68, 84, 14), eye(132, 84, 14), smile(100, 128, 16)}},
        arm("arm_front"),
    };
    // Torso and root both peak at 1.2, half of the 2.4 that the swings are given, so the chest
    // widens as the body rises.
    Animation normal{
        "normal",
        {swing("head", 9, 2.4), keys("torso", Channel::Scale, {{0, 1, 1}, {1.2, 1.06, 1.05}, {2.4, 1, 1}}),
         swing("arm_back", 14, 2.4), swing("arm_front", 14, 2.4, 0.5),
         keys("root", Channel::Translate, {{0, 0, 0}, {1.2, 0, 8}, {2.4, 0, 0}})}};
    // a big wave with the front arm and a nod
    Animation wave{
        "animation _1",
        {keys("arm_front", Channel::Rotate,
              {{0, 0, 0},
               {0.3, 150, 0},
               {0.5, 120, 0},
               {0.7, 160, 0},
               {0.9, 120, 0},
               {1.1, 150, 0},
               {1.5, 0, 0}}),
         keys("head", Channel::Rotate, {{0, 0, 0}, {0.4, -10, 0}, {0.8, 10, 0}, {1.2, -6, 0}, {1.5, 0, 0}})}};
    // a happy hop with both arms up
    Animation hop{
        "animation_2",
        {keys("root", Channel::Translate, {{0, 0, 0}, {0.3, 0, 80}, {0.6, 0, 0}, {0.9, 0, 50}, {1.2, 0, 0}}),
         keys("arm_back", Channel::Rotate,
              {{0, 0, 0}, {0.3, -160, 0}, {0.6, -20, 0}, {0.9, -160, 0}, {1.2, 0, 0}}),
         keys("arm_front", Channel::Rotate,
              {{0, 0, 0}, {0.3, 160, 0}, {0.6, 20, 0}, {0.9, 160, 0}, {1.2, 0, 0}}),
         keys("torso", Channel::Scale,
              {{0, 1, 1}, {0.15, 1.1, 0.9}, {0.3, 0.95, 1.08}, {0.6, 1.1, 0.9}, {1.2, 1, 1}})}};
    // In both gestures the keyed tracks start and end in the rest pose, so playback can move on to
    // another animation without a visible jump. The wave ends at 1.5 and the hop at 1.2. In the
    // hop the arms are highest at 0.3 and 0.9, exactly when the root reaches 80 and 50.
    c.animations = {normal, wave, hop};
    return c;
}

// Leaves drifting down from the tree, endlessly.
ParticleDef treeLeaves() {
    // Angle 270 and the negative gravityy both pull downwards, while gravityx adds a slight
    // sideways drift. A leaf lives 3 to 5 seconds and its alpha runs from 1 to 0, so it fades out
    // instead of vanishing. Green and blue fall to 0.9 and 0.6 meanwhile, which turns the tint
    // warmer. At most 10 leaves exist at once.
    return {"Tree_Touch.plist",
            ParticleTexture::Leaf,
            40,
            {{"maxParticles", 10},
             {"duration", -1},
             {"particleLifespan", 4},
             {"particleLifespanVariance", 1},
             {"angle", 270},
             {"angleVariance", 40},
             {"speed", 30},
             {"speedVariance", 15},
             {"gravityx", 12},
             {"gravityy", -25},
             {"tangentialAccelVariance", 20},
             {"sourcePositionVariancex", 110},
             {"sourcePositionVariancey", 50},
             {"startParticleSize", 34},
             {"startParticleSizeVariance", 10},
             {"finishParticleSize", -1},
             {"rotationStartVariance", 180},
             {"rotationEnd", 270},
             {"rotationEndVariance", 120},
             {"startColorRed", 1},
             {"startColorGreen", 1},
             {"startColorBlue", 1},
             {"startColorAlpha", 1},
             {"startColorVarianceRed", 0.15},
             {"finishColorRed", 1},
             {"finishColorGreen", 0.9},
             {"finishColorBlue", 0.6},
             {"finishColorAlpha", 0},
             {"blendFuncSource", 770},
             {"blendFuncDestination", 771}}};
}

}  // namespace

// Registers the home pictures, buttons, characters and particles in the catalogue. File names are
// spelled in several ways and must match what loads them, so they can't be tidied up here alone.
void addHome(Catalogue& c) {
    // The upper bound is included, so this gives 21 files, title0.png to title20.png, with the
    // same drawing and the same tag.
    for (int id = 0; id <= 20; ++id)
        picture(c, "title" + std::to_string(id) + ".png", "title-3", 580, 330, title);
    // Both backgrounds have the same height and differ only in width, which is why homeBackground
    // scales just its x positions.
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
        // The frame number is part of the tag because the four pictures differ. File numbers start
        // at 1 and the wing table at 0, hence f - 1, and f is captured by value since each picture
        // needs its own number.
        picture(c, "bird_ani_" + std::to_string(f) + ".png", "bird-1|" + std::to_string(f), 140, 110,
                [f](cairo_t* cr, int w, int h) { bird(cr, w, h, f - 1); });
    }
    for (const CharacterDef& character : {charector(), baby(), dog(), bear()}) addCharacter(c, character);
    addParticle(c, treeLeaves());
}

}  // namespace assetgen

// Activity 8, balance the seesaw: the park (its picture inside the frame, the row platform, clouds, trees,
// the big tree's trunk and leaves), the seesaw (plank and stand), the drop zone, the next button, the sun and
// the eight number characters, the leaf burst, and the sounds only this activity plays.
//
// The plank is drawn to the seat and board points of Classes/P8_sea_saw_layout.h: its bar rises to
// the board's end at the balanced angle, so the balanced seesaw lies level. Each character stands
// with its feet on its origin, and its bone "Body" is posed so that the number tag the game hangs on
// it (offset, label turn and tag picture size from the same header) sits on the belly and reads
// upright: the bone's angle is the label's, its scale sets the number's size.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/P8_sea_saw_layout.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skeletons.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

namespace layout = P8_sea_saw_layout;
using Points = std::vector<double>;

constexpr double kDeg = M_PI / 180;

// ---- the park -----------------------------------------------------------------------------------

// Design point y (up) to a pixel row of a picture whose centre stands at design y `centreY`.
double row(double designY, double centreY, int h) {
    return h / 2.0 - (designY - centreY);
}

void flower(cairo_t* cr, double x, double y, double r, const char* petals) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, 0, 2 * M_PI);
        fillStroke(cr, hex(petals), 2);
    }
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffd21f"), 2);
}

// The park inside the frame: sky, far hills (the small trees stand on the left one), the meadow.
void park(cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h * 0.62, hex("#56b8ff"), hex("#d9f3ff"));
    // the far hills: the left one carries the two small trees (their feet at y 408 and 415)
    cairo_move_to(cr, 0, row(430, 384, h));
    cairo_curve_to(cr, 120, row(440, 384, h), 230, row(430, 384, h), 330, row(360, 384, h));
    cairo_curve_to(cr, 420, row(320, 384, h), 560, row(330, 384, h), 700, row(350, 384, h));
    cairo_curve_to(cr, 820, row(370, 384, h), 940, row(365, 384, h), w, row(340, 384, h));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8fd765"), 5);
    // the meadow
    cairo_move_to(cr, 0, row(300, 384, h));
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, row(300 + 14 * std::sin(x / 140.0), 384, h));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#5cc243"), 5);
    // a sandy patch under the seesaw
    ellipsePath(cr, 486, row(262, 384, h), 300, 34);
    fillStroke(cr, hex("#f2d38b"), 4);
    // grass tufts and flowers
    const char* petals[] = {"#ff6b8a", "#ffffff", "#b98cff", "#ff9a1f"};
    for (int i = 0; i < 26; ++i) {
        const double x = std::fmod(i * 157.0 + 40, w - 40) + 20;
        const double y = row(180 + std::fmod(i * 37.0, 100), 384, h);
        if (std::fabs(x - 486) < 320 && y < row(240, 384, h) && y > row(290, 384, h)) continue;
        if (i % 3 == 0) {
            flower(cr, x, y, 7, petals[i % 4]);
        } else {
            cairo_move_to(cr, x - 10, y + 6);
            cairo_line_to(cr, x - 4, y - 10);
            cairo_line_to(cr, x, y + 4);
            cairo_line_to(cr, x + 5, y - 12);
            cairo_line_to(cr, x + 10, y + 6);
            setColor(cr, hex("#2f9e3a"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// The row's platform: a long wooden stage, its top face where the characters stand (y 63).
void rowPanel(cairo_t* cr, int w, int h) {
    const double top = 14, front = row(48, layout::kRowPanelAt.y, h), bottom = h - 4;
    roundedRect(cr, 6, front - 8, w - 12, bottom - front + 6, 22);
    fillStroke(cr, hex("#a8642d"), 5);
    roundedRect(cr, 4, top, w - 8, front - top, 30);
    fillStroke(cr, hex("#e3a964"), 5);
    for (double x = 70; x < w - 40; x += 120) {
        cairo_move_to(cr, x, top + 14);
        cairo_line_to(cr, x - 16, front - 12);
    }
    setColor(cr, {0.55, 0.3, 0.1, 0.45});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const char* petals[] = {"#ff6b8a", "#ffffff", "#b98cff"};
    for (int i = 0; i < 9; ++i) flower(cr, 40 + i * (w - 80) / 8.0, top + 4, 6, petals[i % 3]);
}

void cloud(cairo_t* cr, int w, int h) {
    fluffyCloud(cr, w / 2.0, h / 2.0 + 8, w - 20, h - 30, hex("#ffffff"), 4);
}

// A cluster of leaves, round enough to hang either way up.
void leafCluster(cairo_t* cr, int w, int h) {
    const double blobs[][3] = {{0.5, 0.5, 0.34},  {0.28, 0.45, 0.26}, {0.72, 0.42, 0.27}, {0.4, 0.7, 0.24},
                               {0.64, 0.7, 0.24}, {0.5, 0.26, 0.24},  {0.2, 0.66, 0.18},  {0.82, 0.64, 0.17}};
    for (const auto& b : blobs) {
        ellipsePath(cr, b[0] * w, b[1] * h, b[2] * w, b[2] * h * 1.05);
        fillStroke(cr, hex("#3fae3a"), 5);
    }
    for (const auto& b : blobs) {
        ellipsePath(cr, b[0] * w - b[2] * w * 0.2, b[1] * h - b[2] * h * 0.25, b[2] * w * 0.45,
                    b[2] * h * 0.35);
        setColor(cr, {0.55, 0.85, 0.4, 0.8});
        cairo_fill(cr);
    }
    for (const auto& [x, y] : {std::pair{0.3, 0.35}, std::pair{0.62, 0.58}, std::pair{0.78, 0.4}}) {
        cairo_arc(cr, x * w, y * h, 7, 0, 2 * M_PI);
        fillStroke(cr, hex("#ff4b4b"), 2.5);
    }
}

// A small tree standing on its bottom middle (the sprite's anchor).
void smallTree(cairo_t* cr, int w, int h, const char* leaves) {
    cairo_rectangle(cr, w / 2.0 - 11, h * 0.55, 22, h * 0.45 - 3);
    fillStroke(cr, hex("#8a5a2b"), 4);
    for (const auto& [x, y, r] : {std::tuple{0.5, 0.32, 0.4}, std::tuple{0.3, 0.45, 0.28},
                                  std::tuple{0.7, 0.45, 0.28}, std::tuple{0.5, 0.18, 0.26}}) {
        ellipsePath(cr, x * w, y * h, r * w, r * w * 1.05);
        fillStroke(cr, hex(leaves), 4);
    }
}

// The big tree's trunk, centred at (850, 531), with branches up to its two leaf clusters.
void trunk(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    cairo_move_to(cr, cx - 34, h - 4);
    cairo_curve_to(cr, cx - 26, h * 0.6, cx - 20, h * 0.4, cx - 18, h * 0.28);
    cairo_curve_to(cr, cx - 60, h * 0.2, cx - 80, h * 0.12, cx - 96, h * 0.08);
    cairo_line_to(cr, cx - 80, h * 0.04);
    cairo_curve_to(cr, cx - 50, h * 0.12, cx - 20, h * 0.16, cx - 2, h * 0.22);
    cairo_curve_to(cr, cx + 4, h * 0.12, cx + 10, h * 0.06, cx + 16, h * 0.02);
    cairo_line_to(cr, cx + 34, h * 0.05);
    cairo_curve_to(cr, cx + 26, h * 0.14, cx + 20, h * 0.3, cx + 22, h * 0.4);
    cairo_curve_to(cr, cx + 24, h * 0.6, cx + 28, h * 0.8, cx + 38, h - 4);
    cairo_close_path(cr);
    fillStroke(cr, hex("#9a6232"), 5);
    for (double y : {0.55, 0.7, 0.85}) {
        cairo_move_to(cr, cx - 12, h * y);
        cairo_curve_to(cr, cx - 2, h * y - 8, cx + 6, h * y + 6, cx + 14, h * y - 4);
    }
    setColor(cr, {0.35, 0.2, 0.08, 0.7});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, cx + 2, h * 0.62, 9, 13);
    fillStroke(cr, hex("#4a2c14"), 3);
}

// ---- the seesaw ---------------------------------------------------------------------------------

// The plank picture: node space (y up) of the plank, so the layout's seat and rest points are pixels
// of it. The bar's top rises to the board's end at the balanced angle through seat 1.
constexpr int kPlankW = 700, kPlankH = 142;
const double kRise = std::tan(layout::kPlankBalanced * kDeg);
double surface(double x) {
    return layout::kSeats[0].y + (x - layout::kSeats[0].x) * kRise;
}
// A plank point (y up) to the picture's pixel (y down).
void plankTo(cairo_t* cr, double x, double y, bool move = false) {
    if (move)
        cairo_move_to(cr, x, kPlankH - y);
    else
        cairo_line_to(cr, x, kPlankH - y);
}

void plank(cairo_t* cr, int w, int h) {
    const double thick = 24, x0 = 14, x1 = w - 14;
    // the bar
    plankTo(cr, x0, surface(x0), true);
    plankTo(cr, x1, surface(x1));
    plankTo(cr, x1, surface(x1) - thick);
    plankTo(cr, x0, surface(x0) - thick);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ff5a4e"), 5);
    for (double x = 60; x < x1 - 20; x += 70) {
        plankTo(cr, x, surface(x) - 4, true);
        plankTo(cr, x + 28, surface(x + 28) - 4);
        plankTo(cr, x + 28, surface(x + 28) - thick + 4);
        plankTo(cr, x, surface(x) - thick + 4);
        cairo_close_path(cr);
    }
    setColor(cr, {1, 1, 1, 0.55});
    cairo_fill(cr);
    // seat 1: a thin cushion; seat 2: a raised seat block up to its point
    const double s1 = layout::kSeats[0].x, s2 = layout::kSeats[1].x;
    plankTo(cr, s1 - 42, surface(s1 - 42), true);
    plankTo(cr, s1 + 42, surface(s1 + 42));
    plankTo(cr, s1 + 40, surface(s1 + 40) + 4);
    plankTo(cr, s1 - 40, surface(s1 - 40) + 4);
    cairo_close_path(cr);
    fillStroke(cr, hex("#2e6bff"), 3);
    const double top2 = layout::kSeats[1].y;
    plankTo(cr, s2 - 40, surface(s2 - 40), true);
    plankTo(cr, s2 + 40, surface(s2 + 40));
    plankTo(cr, s2 + 38, top2 + 40 * kRise);
    plankTo(cr, s2 - 38, top2 - 38 * kRise);
    cairo_close_path(cr);
    fillStroke(cr, hex("#36c24a"), 4);
    // the board's end: a yellow pad
    const double b = 600;
    plankTo(cr, b - 55, surface(b - 55), true);
    plankTo(cr, b + 55, surface(b + 55));
    plankTo(cr, b + 53, surface(b + 53) + 5);
    plankTo(cr, b - 53, surface(b - 53) + 5);
    cairo_close_path(cr);
    fillStroke(cr, hex("#ffd21f"), 3);
    // the hub the plank turns on
    cairo_arc(cr, w / 2.0, h / 2.0, 9, 0, 2 * M_PI);
    fillStroke(cr, hex("#5b3d9e"), 3);
}

// The stand behind the plank: two legs up to the hub at the plank's centre.
void standBack(cairo_t* cr, int w, int h) {
    const double hx = w / 2.0 + (layout::kPlankAt.x - layout::kSeesawBackAt.x);
    const double hy = row(layout::kPlankAt.y, layout::kSeesawBackAt.y, h);
    cairo_move_to(cr, hx - 10, hy);
    cairo_line_to(cr, 16, h - 4);
    cairo_line_to(cr, 44, h - 4);
    cairo_line_to(cr, hx + 2, hy + 20);
    cairo_line_to(cr, w - 44, h - 4);
    cairo_line_to(cr, w - 16, h - 4);
    cairo_line_to(cr, hx + 10, hy);
    cairo_close_path(cr);
    fillStroke(cr, hex("#4f7fd6"), 5);
    cairo_arc(cr, hx, hy, 24, 0, 2 * M_PI);
    fillStroke(cr, hex("#4f7fd6"), 5);
}

// The stand in front of the plank: its front legs on the grass and the bolt on the hub.
void standFront(cairo_t* cr, int w, int h) {
    const double hx = w / 2.0 + (layout::kPlankAt.x - layout::kSeesawFrontAt.x);
    const double hy = row(layout::kPlankAt.y, layout::kSeesawFrontAt.y, h);
    cairo_move_to(cr, hx - 12, hy + 6);
    cairo_line_to(cr, 14, h - 14);
    cairo_line_to(cr, 46, h - 14);
    cairo_line_to(cr, hx, hy + 34);
    cairo_line_to(cr, w - 46, h - 14);
    cairo_line_to(cr, w - 14, h - 14);
    cairo_line_to(cr, hx + 12, hy + 6);
    cairo_close_path(cr);
    fillStroke(cr, hex("#6c9cf0"), 5);
    for (double x : {30.0, w - 30.0}) {
        roundedRect(cr, x - 26, h - 22, 52, 18, 8);
        fillStroke(cr, hex("#3a4f8a"), 4);
    }
    cairo_arc(cr, hx, hy, 15, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffd21f"), 4);
    cairo_arc(cr, hx, hy, 5, 0, 2 * M_PI);
    fillStroke(cr, hex("#c98a1f"), 0);
}

// The drop zone's picture is never seen (it stands behind the background); only its size counts.
void dropZone(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
}

// The picture under each number tag; the game draws it fully transparent.
void tagPicture(cairo_t* cr, int w, int h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 14);
    fillStroke(cr, hex("#ff9a1f"), 3);
    starPath(cr, w / 2.0, h / 2.0, w * 0.32, w * 0.14, 5);
    fillStroke(cr, hex("#ffe23a"), 2);
}

// ---- the characters -----------------------------------------------------------------------------
// Drawn at a base size (about 410 units from the feet to the top of the head) and scaled per
// character. Bones: root at the feet, hip, torso, head, two arms, two legs, a tail; "Body" on the
// torso carries no picture, only the number tag.

Shape scaledShape(Shape s, double k) {
    for (double& v : s.v) v *= k;
    s.outline *= k;
    return s;
}

// A band of width `width` along a polyline (pixel space): a tail, a trunk.
Shape band(const Points& line, double width, const char* fill, double outline = 5) {
    Points left, right;
    const size_t n = line.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i == 0 ? 0 : i - 1, b = i + 1 < n ? i + 1 : n - 1;
        double dx = line[2 * b] - line[2 * a], dy = line[2 * b + 1] - line[2 * a + 1];
        const double len = std::max(1e-6, std::hypot(dx, dy));
        const double t = width / 2 * (1 - 0.35 * i / std::max<size_t>(1, n - 1));
        dx /= len, dy /= len;
        left.insert(left.end(), {line[2 * i] - dy * t, line[2 * i + 1] + dx * t});
        right.insert(right.begin(), {line[2 * i] + dy * t, line[2 * i + 1] - dx * t});
    }
    left.insert(left.end(), right.begin(), right.end());
    return poly(left, fill, outline);
}

Part region(std::string name, std::string bone, int w, int h, double x, double y, std::vector<Shape> shapes) {
    return {std::move(name), std::move(bone), w, h, x, y, std::move(shapes)};
}

struct Look {
    const char* fur;
    const char* belly;
    const char* paw;   // hands and feet
    const char* limb;  // arms and legs
};

Part body(const Look& l, std::vector<Shape> extra = {}) {
    std::vector<Shape> shapes = {ellipse(90, 95, 84, 90, l.fur, 5), ellipse(90, 112, 58, 62, l.belly, 0)};
    shapes.insert(shapes.end(), extra.begin(), extra.end());
    return {"body", "torso", 180, 190, 0, 80, shapes};
}
// The belly's centre in skeleton space at base size: where the number is shown.
constexpr double kBellyY = 75 + 80 - 17;

Part leg(const std::string& n, const Look& l) {
    return {n, n, 64, 86, 0, -32, {rrect(12, 2, 40, 70, 18, l.limb, 5), ellipse(32, 72, 28, 12, l.paw, 4)}};
}
Part arm(const std::string& n, const Look& l, double width = 36) {
    return {n,
            n,
            52,
            112,
            0,
            -46,
            {rrect(26 - width / 2, 2, width, 100, 18, l.limb, 5), ellipse(26, 98, width / 2, 13, l.paw, 4)}};
}
// A round head with two eyes; the animal's face is added by the caller.
Part head(const char* fur, std::vector<Shape> face, double eyeY = 95, double eyeGap = 36) {
    std::vector<Shape> shapes = {ellipse(110, 104, 100, 90, fur, 5), eye(110 - eyeGap, eyeY, 17),
                                 eye(110 + eyeGap, eyeY, 17)};
    shapes.insert(shapes.end(), face.begin(), face.end());
    return {"head", "head", 220, 200, 0, 70, shapes};
}
std::vector<Shape> mouth(double noseW, const char* nose) {
    return {ellipse(110, 130, noseW, noseW * 0.7, nose, 3), smile(110, 152, 16)};
}
std::vector<Shape> whiskers() {
    return {line(20, 132, 70, 138, 3, "#2b1d14"), line(22, 150, 70, 146, 3, "#2b1d14"),
            line(150, 138, 200, 132, 3, "#2b1d14"), line(150, 146, 198, 150, 3, "#2b1d14")};
}

// ---- motions ----
Track rise(const std::string& bone, double dy, double period) {
    return keys(bone, Channel::Translate, {{0, 0, 0}, {period / 2, 0, dy}, {period, 0, 0}});
}
Track breathe(double period) {
    return keys("torso", Channel::Scale, {{0, 1, 1}, {period / 2, 1.03, 1.05}, {period, 1, 1}});
}
Track turnTo(const std::string& bone, double angle, double period) {
    return keys(bone, Channel::Rotate,
                {{0, 0, 0}, {period * 0.25, angle, 0}, {period * 0.75, angle, 0}, {period, 0, 0}});
}
Track nodTo(double dy, double period) {
    return keys("head", Channel::Translate,
                {{0, 0, 0}, {period * 0.25, 0, dy}, {period * 0.75, 0, dy}, {period, 0, 0}});
}

enum class Motion { Idle, Happy, Wave, Left, Right, Up, Down, Nod, EyeRoll, Fast, Normal, Twirl };

Animation motion(const std::string& name, Motion m, bool hasTail = true) {
    std::vector<Track> t;
    switch (m) {
        case Motion::Idle:
            t = {breathe(2), swing("head", 4, 2), rise("root", 4, 2)};
            break;
        case Motion::Happy:
            t = {keys("root", Channel::Translate,
                      {{0, 0, 0}, {0.3, 0, 40}, {0.6, 0, 0}, {0.9, 0, 25}, {1.2, 0, 0}}),
                 keys("arm_r", Channel::Rotate, {{0, 0, 0}, {0.3, 140, 0}, {0.9, 120, 0}, {1.2, 0, 0}}),
                 keys("arm_l", Channel::Rotate, {{0, 0, 0}, {0.3, -140, 0}, {0.9, -120, 0}, {1.2, 0, 0}}),
                 keys("torso", Channel::Scale,
                      {{0, 1, 1}, {0.15, 1.06, 0.94}, {0.3, 0.97, 1.04}, {1.2, 1, 1}})};
            break;
        case Motion::Wave:
            t = {keys("arm_r", Channel::Rotate,
                      {{0, 0, 0},
                       {0.3, 150, 0},
                       {0.5, 120, 0},
                       {0.7, 155, 0},
                       {0.9, 120, 0},
                       {1.1, 150, 0},
                       {1.5, 0, 0}}),
                 keys("head", Channel::Rotate, {{0, 0, 0}, {0.4, -8, 0}, {1.1, -8, 0}, {1.5, 0, 0}})};
            break;
        case Motion::Left:
            t = {turnTo("head", 14, 1.6), turnTo("torso", 3, 1.6)};
            break;
        case Motion::Right:
            t = {turnTo("head", -14, 1.6), turnTo("torso", -3, 1.6)};
            break;
        case Motion::Up:
            t = {nodTo(10, 1.6), turnTo("arm_l", -20, 1.6), turnTo("arm_r", 20, 1.6)};
            break;
        case Motion::Down:
            t = {nodTo(-12, 1.6), turnTo("head", 5, 1.6)};
            break;
        case Motion::Nod:
            t = {keys("head", Channel::Translate,
                      {{0, 0, 0}, {0.2, 0, -12}, {0.4, 0, 2}, {0.6, 0, -12}, {0.8, 0, 2}, {1.0, 0, 0}})};
            break;
        case Motion::EyeRoll:
            t = {keys("head", Channel::Rotate,
                      {{0, 0, 0}, {0.4, -9, 0}, {0.8, 0, 0}, {1.2, 9, 0}, {1.6, 0, 0}}),
                 keys("head", Channel::Translate,
                      {{0, 0, 0}, {0.4, 0, 6}, {0.8, 0, 0}, {1.2, 0, 6}, {1.6, 0, 0}})};
            break;
        case Motion::Fast:
            t = {keys("root", Channel::Translate,
                      {{0, 0, 0}, {0.2, 0, 18}, {0.4, 0, 0}, {0.6, 0, 18}, {0.8, 0, 0}}),
                 swing("arm_l", 25, 0.4), swing("arm_r", 25, 0.4, 0.5)};
            break;
        case Motion::Normal:
            t = {swing("torso", 4, 2), swing("head", 5, 2, 0.25)};
            break;
        case Motion::Twirl:
            t = {keys("torso", Channel::Rotate,
                      {{0, 0, 0}, {0.3, 8, 0}, {0.6, -8, 0}, {0.9, 8, 0}, {1.2, 0, 0}}),
                 keys("root", Channel::Translate, {{0, 0, 0}, {0.6, 0, 20}, {1.2, 0, 0}})};
            break;
    }
    if (hasTail) t.push_back(swing("tail", 14, m == Motion::Fast ? 0.4 : 0.8));
    return {name, t};
}

struct Animal {
    int number = 0;
    double size = 1;  // times the base size
    Look look;
    std::vector<Part> behind;  // tail, ears, mane: drawn first
    Part face;
    std::vector<Part> front;  // a trunk: drawn after the head
    std::vector<Shape> bodyMarks;
    std::array<Motion, 5> motions{};  // animations 1 to 5
    double armWidth = 36;
};

Animal animal(int number, double size, Look look, std::vector<Part> behind, Part face,
              std::array<Motion, 5> motions) {
    Animal a;
    a.number = number;
    a.size = size;
    a.look = look;
    a.behind = std::move(behind);
    a.face = std::move(face);
    a.motions = motions;
    return a;
}

// Where the bone "Body" goes, in skeleton space, for the tag's label to sit on the belly: the tag is
// put at the bone plus the table's offset, turned by minus the bone's angle and scaled by the bone's
// scale, and its label hangs at the tag picture's lower-left corner.
std::pair<double, double> bodyBonePoint(int number, double bellyY, double scale) {
    const layout::Point offset = layout::kCharacter[number].numberOffset;
    const double turn = -layout::labelRotation(number) * kDeg;  // the tag's rotation (clockwise)
    const double half = -layout::kTagPictureSize / 2.0 * scale;
    const double cx = half * std::cos(turn) + half * std::sin(turn);
    const double cy = -half * std::sin(turn) + half * std::cos(turn);
    return {0 - offset.x - cx, bellyY - offset.y - cy};
}

// The number's size: about 45 pixels on screen in the row and on a seat alike.
double bodyBoneScale(int number) {
    const layout::Character& c = layout::kCharacter[number];
    const double shown = std::sqrt(std::fabs(c.seatScale.x) * layout::rowScale(number));
    return 0.46 / (layout::labelRowScale(number) * shown);
}

CharacterDef character(const Animal& a) {
    const double k = a.size;
    CharacterDef c;
    c.name = "char" + std::to_string(a.number);
    const double scale = bodyBoneScale(a.number);
    const auto [bx, by] = bodyBonePoint(a.number, kBellyY * k, scale);
    const double hipY = 75 * k;
    c.bones = {{"root", "", 0, 0, 0},
               {"hip", "root", 0, hipY, 20 * k},
               {"torso", "hip", 0, 0, 150 * k},
               {"head", "torso", 0, 160 * k, 120 * k},
               {"arm_l", "torso", -78 * k, 130 * k, 90 * k},
               {"arm_r", "torso", 78 * k, 130 * k, 90 * k},
               {"leg_l", "hip", -42 * k, 0, 70 * k},
               {"leg_r", "hip", 42 * k, 0, 70 * k},
               {"tail", "hip", 60 * k, 20 * k, 80 * k},
               {"Body", "torso", bx, by - hipY, 40, layout::labelRotation(a.number), scale, scale}};
    std::vector<Part> parts;
    for (const Part& p : a.behind) parts.push_back(p);
    parts.push_back(leg("leg_l", a.look));
    parts.push_back(leg("leg_r", a.look));
    parts.push_back(body(a.look, a.bodyMarks));
    parts.push_back(arm("arm_l", a.look, a.armWidth));
    parts.push_back(arm("arm_r", a.look, a.armWidth));
    parts.push_back(a.face);
    for (const Part& p : a.front) parts.push_back(p);
    for (Part& p : parts) {
        p.w = static_cast<int>(std::lround(p.w * k));
        p.h = static_cast<int>(std::lround(p.h * k));
        p.x *= k;
        p.y *= k;
        for (Shape& s : p.shapes) s = scaledShape(s, k);
    }
    c.parts = parts;
    const bool tail =
        std::any_of(a.behind.begin(), a.behind.end(), [](const Part& p) { return p.bone == "tail"; });
    for (int i = 0; i < 5; ++i) {
        Animation m = motion(layout::kCharacter[a.number].animations[i + 1], a.motions[i], tail);
        for (Track& t : m.tracks)
            if (t.channel == Channel::Translate)
                for (Key& key : t.keys) key.a *= k, key.b *= k;
        c.animations.push_back(m);
    }
    return c;
}

// 1: a squirrel with a bushy tail.
Animal squirrel() {
    const Look l{"#d4802f", "#f8dfb4", "#f8dfb4", "#d4802f"};
    const Part tail = region("tail", "tail", 200, 300, 60, 130,
                             {ellipse(110, 230, 70, 62, l.fur, 5), ellipse(130, 140, 64, 74, l.fur, 5),
                              ellipse(92, 66, 74, 58, l.fur, 5), ellipse(120, 150, 30, 44, "#eda35c", 0),
                              ellipse(96, 70, 36, 26, "#eda35c", 0)});
    const Part ears = region(
        "ears", "head", 200, 90, 0, 160,
        {poly({26, 86, 46, 6, 86, 76}, l.fur, 5), poly({114, 76, 154, 6, 174, 86}, l.fur, 5),
         poly({44, 70, 50, 28, 70, 66}, "#f4b08a", 0), poly({130, 66, 150, 28, 156, 70}, "#f4b08a", 0)});
    std::vector<Shape> face = mouth(12, "#5a2d10");
    face.push_back(rrect(100, 160, 20, 18, 4, "#ffffff", 3));
    face.push_back(ellipse(50, 140, 18, 12, "#f7a58a", 0));
    face.push_back(ellipse(170, 140, 18, 12, "#f7a58a", 0));
    return animal(1, 1.3, l, {tail, ears}, head(l.fur, face),
                  {Motion::Idle, Motion::Happy, Motion::Left, Motion::Twirl, Motion::Wave});
}

// 2: a rabbit with long ears.
Animal rabbit() {
    const Look l{"#eceaf2", "#ffffff", "#ffffff", "#eceaf2"};
    const Part ears = region("ears", "head", 200, 200, 0, 210,
                             {ellipse(62, 100, 30, 95, l.fur, 5), ellipse(62, 108, 14, 70, "#ffb3c6", 0),
                              ellipse(138, 100, 30, 95, l.fur, 5), ellipse(138, 108, 14, 70, "#ffb3c6", 0)});
    const Part tail = region("tail", "tail", 70, 70, 10, 0, {ellipse(35, 35, 30, 30, "#ffffff", 5)});
    std::vector<Shape> face = mouth(10, "#ff7fa0");
    face.push_back(rrect(101, 158, 18, 16, 4, "#ffffff", 3));
    for (const Shape& w : whiskers()) face.push_back(w);
    return animal(2, 1.0, l, {tail, ears}, head(l.fur, face),
                  {Motion::Wave, Motion::Idle, Motion::Down, Motion::Right, Motion::Up});
}

// 3: a ginger cat with stripes and a curling tail.
Animal cat() {
    const Look l{"#f5a142", "#fff0d6", "#fff0d6", "#f5a142"};
    const Part tail = region("tail", "tail", 160, 260, 60, 110,
                             {band({20, 240, 70, 210, 110, 150, 120, 90, 100, 40, 130, 20}, 36, l.fur)});
    const Part ears = region(
        "ears", "head", 200, 90, 0, 160,
        {poly({20, 86, 40, 4, 90, 66}, l.fur, 5), poly({110, 66, 160, 4, 180, 86}, l.fur, 5),
         poly({40, 70, 46, 26, 72, 62}, "#ff9bb0", 0), poly({128, 62, 154, 26, 160, 70}, "#ff9bb0", 0)});
    std::vector<Shape> face = mouth(9, "#ff6f8f");
    for (const Shape& w : whiskers()) face.push_back(w);
    face.push_back(line(90, 22, 96, 48, 6, "#d9771f"));
    face.push_back(line(110, 18, 110, 46, 6, "#d9771f"));
    face.push_back(line(130, 22, 124, 48, 6, "#d9771f"));
    Animal a = animal(3, 0.72, l, {tail, ears}, head(l.fur, face),
                      {Motion::Idle, Motion::Down, Motion::Twirl, Motion::Right, Motion::Up});
    a.bodyMarks = {line(14, 70, 40, 78, 7, "#d9771f"), line(140, 78, 166, 70, 7, "#d9771f"),
                   line(10, 110, 34, 114, 7, "#d9771f"), line(146, 114, 170, 110, 7, "#d9771f")};
    return a;
}

// 4: a fox with a white muzzle and a white-tipped tail.
Animal fox() {
    const Look l{"#f0661f", "#ffffff", "#3a2a22", "#f0661f"};
    const Part tail = region("tail", "tail", 200, 240, 80, 90,
                             {ellipse(100, 130, 72, 100, l.fur, 5), ellipse(100, 48, 46, 36, "#ffffff", 5)});
    const Part ears =
        region("ears", "head", 210, 110, 0, 165,
               {poly({16, 106, 36, 4, 96, 80}, l.fur, 5), poly({114, 80, 174, 4, 194, 106}, l.fur, 5),
                poly({30, 40, 36, 4, 52, 28}, "#3a2a22", 0), poly({158, 28, 174, 4, 180, 40}, "#3a2a22", 0)});
    std::vector<Shape> face = {ellipse(110, 150, 56, 40, "#ffffff", 4),
                               ellipse(110, 126, 14, 10, "#2b1d14", 3), smile(110, 158, 14)};
    return animal(4, 1.0, l, {tail, ears}, head(l.fur, face),
                  {Motion::Happy, Motion::Up, Motion::Idle, Motion::Left, Motion::Down});
}

// 5: a penguin with flippers and an orange beak.
Animal penguin() {
    const Look l{"#2d3350", "#ffffff", "#ff9a1f", "#2d3350"};
    std::vector<Shape> face = {ellipse(80, 104, 40, 46, "#ffffff", 0),
                               ellipse(140, 104, 40, 46, "#ffffff", 0),
                               poly({92, 128, 128, 128, 110, 156}, "#ff9a1f", 4)};
    Part h = head(l.fur, {});
    h.shapes = {ellipse(110, 104, 100, 90, l.fur, 5)};
    for (const Shape& s : face) h.shapes.push_back(s);
    h.shapes.push_back(eye(80, 96, 16));
    h.shapes.push_back(eye(140, 96, 16));
    h.shapes.push_back(ellipse(56, 134, 14, 9, "#ff9bb0", 0));
    h.shapes.push_back(ellipse(164, 134, 14, 9, "#ff9bb0", 0));
    Animal a =
        animal(5, 0.92, l, {}, h, {Motion::Right, Motion::Fast, Motion::Idle, Motion::Normal, Motion::Down});
    a.armWidth = 44;
    return a;
}

// 6: a panda with dark arms, legs, ears and eye patches.
Animal panda() {
    const Look l{"#f7f7f2", "#ffffff", "#2a2a30", "#2a2a30"};
    const Part ears = region("ears", "head", 220, 90, 0, 160,
                             {ellipse(40, 45, 36, 36, "#2a2a30", 5), ellipse(180, 45, 36, 36, "#2a2a30", 5)});
    const Part tail = region("tail", "tail", 60, 60, 10, 0, {ellipse(30, 30, 24, 24, "#f7f7f2", 5)});
    Part h = head(l.fur, {});
    h.shapes = {ellipse(110, 104, 100, 90, l.fur, 5), ellipse(72, 98, 30, 36, "#2a2a30", 0),
                ellipse(148, 98, 30, 36, "#2a2a30", 0), eye(74, 96, 15), eye(146, 96, 15)};
    for (const Shape& s : mouth(12, "#2a2a30")) h.shapes.push_back(s);
    return animal(6, 0.9, l, {tail, ears}, h,
                  {Motion::Wave, Motion::Idle, Motion::EyeRoll, Motion::Nod, Motion::EyeRoll});
}

// 7: an elephant with big ears and a swinging trunk.
Animal elephant() {
    const Look l{"#93a6c6", "#b9c8e0", "#dfe6f2", "#93a6c6"};
    const Part ears = region("ears", "head", 330, 190, 0, 80,
                             {ellipse(62, 95, 58, 88, l.fur, 5), ellipse(66, 95, 36, 62, "#f0b8c8", 0),
                              ellipse(268, 95, 58, 88, l.fur, 5), ellipse(264, 95, 36, 62, "#f0b8c8", 0)});
    const Part tail =
        region("tail", "tail", 80, 120, 30, -20,
               {band({10, 10, 40, 50, 50, 90}, 12, l.fur, 4), ellipse(50, 100, 12, 14, "#5b6b88", 3)});
    const Part trunk =
        region("trunk", "head", 90, 140, 0, -20,
               {band({45, 6, 46, 60, 40, 100, 56, 128, 74, 124}, 44, l.fur),
                rrect(2, 30, 22, 12, 6, "#ffffff", 3), rrect(66, 30, 22, 12, 6, "#ffffff", 3)});
    Part h = head(l.fur, {smile(110, 178, 10)}, 88, 40);
    Animal a = animal(7, 1.05, l, {tail, ears}, h,
                      {Motion::Idle, Motion::Right, Motion::Normal, Motion::Up, Motion::Left});
    a.front = {trunk};
    ;
    return a;
}

// 8: a lion with a big mane.
Animal lion() {
    const Look l{"#f3b23c", "#fde3b0", "#fde3b0", "#f3b23c"};
    Points mane;
    for (int i = 0; i < 28; ++i) {
        const double a = i * M_PI / 14, r = i % 2 ? 126 : 104;
        mane.insert(mane.end(), {140 + std::cos(a) * r, 130 + std::sin(a) * r});
    }
    const Part maneP = region("mane", "head", 280, 260, 0, 60, {poly(mane, "#b8561c", 5)});
    const Part ears = region("ears", "head", 210, 80, 0, 150,
                             {ellipse(36, 40, 28, 28, l.fur, 5), ellipse(174, 40, 28, 28, l.fur, 5)});
    const Part tail = region(
        "tail", "tail", 120, 200, 50, 70,
        {band({20, 190, 50, 140, 70, 90, 80, 40}, 16, l.fur, 4), ellipse(80, 30, 24, 26, "#b8561c", 4)});
    std::vector<Shape> face = {ellipse(110, 146, 44, 32, l.belly, 3)};
    for (const Shape& s : mouth(14, "#7a3b12")) face.push_back(s);
    return animal(8, 0.96, l, {tail, maneP, ears}, head(l.fur, face),
                  {Motion::Down, Motion::Right, Motion::Wave, Motion::Idle, Motion::Up});
}

// ---- the sun ----
CharacterDef sun() {
    CharacterDef c;
    c.name = "Sun";
    c.bones = {{"root", "", 0, 0, 0}, {"rays", "root", 0, 0, 100}, {"face", "root", 0, 0, 80}};
    Points rays;
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12, r = i % 2 ? 80 : 124;
        rays.insert(rays.end(), {130 + std::cos(a) * r, 130 + std::sin(a) * r});
    }
    c.parts = {{"rays", "rays", 260, 260, 0, 0, {poly(rays, "#ffb020", 5)}},
               {"face",
                "face",
                180,
                180,
                0,
                0,
                {ellipse(90, 90, 80, 80, "#ffe23a", 5), eye(64, 80, 14), eye(116, 80, 14), smile(90, 116, 21),
                 ellipse(46, 112, 14, 9, "#ff9a6b", 0), ellipse(134, 112, 14, 9, "#ff9a6b", 0)}}};
    c.animations = {
        {"idle",
         {keys("rays", Channel::Rotate, {{0, 0, 0}, {2, -90, 0}, {4, -180, 0}, {6, -270, 0}, {8, -360, 0}}),
          keys("face", Channel::Scale, {{0, 1, 1}, {2, 1.05, 1.05}, {4, 1, 1}, {6, 1.05, 1.05}, {8, 1, 1}}),
          swing("face", 6, 4)}}};
    return c;
}

// ---- particles and sounds ----
ParticleDef leafBurst() {
    return {"driveminigameleaf.plist",
            ParticleTexture::Leaf,
            40,
            {{"maxParticles", 26},
             {"duration", 0.3},
             {"particleLifespan", 2.2},
             {"particleLifespanVariance", 0.6},
             {"angle", 270},
             {"angleVariance", 70},
             {"speed", 90},
             {"speedVariance", 40},
             {"gravityx", 10},
             {"gravityy", -70},
             {"sourcePositionVariancex", 70},
             {"sourcePositionVariancey", 40},
             {"startParticleSize", 34},
             {"startParticleSizeVariance", 10},
             {"finishParticleSize", 26},
             {"rotationStartVariance", 180},
             {"rotationEnd", 240},
             {"rotationEndVariance", 120},
             {"startColorRed", 0.45},
             {"startColorGreen", 0.8},
             {"startColorBlue", 0.25},
             {"startColorAlpha", 1},
             {"startColorVarianceRed", 0.3},
             {"startColorVarianceGreen", 0.15},
             {"finishColorRed", 0.85},
             {"finishColorGreen", 0.7},
             {"finishColorBlue", 0.2},
             {"finishColorAlpha", 0},
             {"blendFuncSource", 770},
             {"blendFuncDestination", 771}}};
}

}  // namespace

void addActivity8(Catalogue& c) {
    picture(c, "p8_popup_bg.png", "p8-park-1", 1024, 768, park);
    picture(c, "p8_panel_button.png", "p8-row-panel-1", 960, 150, rowPanel);
    picture(c, "p8_cloud.png", "p8-cloud-1", 300, 150, cloud);
    picture(c, "p8_leaf_4.png", "p8-leaves-2", 220, 160, leafCluster);
    picture(c, "p8_tree_1.png", "p8-tree-1", 150, 250,
            [](cairo_t* cr, int w, int h) { smallTree(cr, w, h, "#36b24a"); });
    picture(c, "p8_tree_2.png", "p8-tree-1", 130, 210,
            [](cairo_t* cr, int w, int h) { smallTree(cr, w, h, "#6cc94b"); });
    picture(c, "tree_trunk_2.png", "p8-trunk-1", 200, 420, trunk);
    picture(c, "p8_sea_saw_pad.png", "p8-plank-1", kPlankW, kPlankH, plank);
    picture(c, "p8_sea_saw2.png", "p8-stand-back-1", 200, 112, standBack);
    picture(c, "p8_sea_saw1.png", "p8-stand-front-1", 220, 148, standFront);
    picture(c, "phase8_dumy.png", "p8-drop-zone-1", 236, 300, dropZone);
    picture(c, "Icon-72.png", "tag-1", layout::kTagPictureSize, layout::kTagPictureSize, tagPicture);
    button(c, "phase8_Next.png", 110, Icon::Next);
    addCharacter(c, sun());
    for (const Animal& a : {squirrel(), rabbit(), cat(), fox(), penguin(), panda(), elephant(), lion()})
        addCharacter(c, character(a));
    addParticle(c, leafBurst());

    addVoice(c, "LET'S LEARN ABOUT NUMBERS IN A DIFFERENT WAY.mp3",
             "Let's learn about numbers in a different way!");
    addVoice(c, "YOU NEED TO BALANCE THE SEE SAW.mp3", "You need to balance the seesaw!");
    addVoice(c, "LOOK AT THE NUMBER AND TRY AND BALANCE IT .mp3",
             "Look at the number, and try and balance it!");
    addVoice(c, "SO CLEVER .mp3", "So clever!");
    addVoice(c, "YOU DID IT .mp3", "You did it!");
    addVoice(c, "SUPERB .mp3", "Superb!");
    // Each character says what it is when it sits down.
    addVoice(c, "squirrel.mp3", "Squirrel!");
    addVoice(c, "rabbit.mp3", "Rabbit!");
    addVoice(c, "cat.mp3", "Cat!");
    addVoice(c, "Fox.mp3", "Fox!");
    addVoice(c, "Panda.mp3", "Panda!");
    addVoice(c, "elephant.mp3", "Elephant!");
    // A wooden knock as a character lands on the plank.
    addEffect(c, "Character put on seesaw.mp3", 2,
              {"synth", "0.28", "sine", "190-70", "brownnoise", "lowpass", "900", "fade", "q", "0.003",
               "0.28", "0.22", "norm", "-3"});
    // The seesaw's squeaky creak as it tips.
    addEffect(c, "seesaw.mp3", 2,
              {"synth", "0.8", "triangle", "520-760", "sine", "1040-1500", "tremolo", "26", "70", "lowpass",
               "2600", "fade", "q", "0.03", "0.8", "0.3", "norm", "-6"});
}

}  // namespace assetgen

// Activity 5, feed the whale: the winter sky and the sea, the boat with its slingshot and basket, the
// rubber band in every frame the finger can pull it to, the pellets, the whale and the hens, the
// thought cloud, the spout and the splash, and the activity's sounds.
//
// The band frames are drawn around the pellet points of Classes/P5_water_view_tables.h, the same
// table the scene moves the pellet by, so the band always holds the pellet where the scene puts it.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Classes/P5_water_view_tables.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skeletons.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

namespace tables = P5_water_view_tables;
using Pts = std::vector<std::pair<double, double>>;

// A point of the closed Catmull-Rom curve through pts, segment i at t (0 to 1).
std::pair<double, double> curvePoint(const Pts& pts, size_t i, double t) {
    const size_t n = pts.size();
    const auto& p0 = pts[(i + n - 1) % n];
    const auto& p1 = pts[i];
    const auto& p2 = pts[(i + 1) % n];
    const auto& p3 = pts[(i + 2) % n];
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double a, double b, double c, double d) {
        return 0.5 *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.first, p1.first, p2.first, p3.first), f(p0.second, p1.second, p2.second, p3.second)};
}

// --- skeleton parts from world outlines ------------------------------------------------------------
// A part's frame: the bone's world origin and the part's box (world units, y up), so shapes can be
// written in the character's own coordinates.
struct PartBox {
    double boneX, boneY;    // bone origin (world)
    double x0, y0, x1, y1;  // the part's box (world)

    double px(double x) const { return x - x0; }
    double py(double y) const { return y1 - y; }
    int w() const { return static_cast<int>(std::lround(x1 - x0)); }
    int h() const { return static_cast<int>(std::lround(y1 - y0)); }
    // The smooth closed outline through world points, sampled (world units).
    static Pts sampled(const Pts& world) {
        Pts out;
        for (size_t i = 0; i < world.size(); ++i)
            for (int s = 0; s < 10; ++s) out.push_back(curvePoint(world, i, s / 10.0));
        return out;
    }
    Shape polygon(const Pts& world, const char* fill, double outline) const {
        std::vector<double> v;
        for (auto [x, y] : world) {
            v.push_back(px(x));
            v.push_back(py(y));
        }
        return poly(v, fill, outline);
    }
    // Smooth closed outline through world points, as a polygon shape of the part.
    Shape blob(const Pts& world, const char* fill, double outline) const {
        return polygon(sampled(world), fill, outline);
    }
    // A body afloat: the blob filled, its outline drawn only above the waterline (y 0) and the part
    // under the water tinted by the sea in deepening bands.
    std::vector<Shape> afloat(const Pts& world, const char* fill, double outline) const {
        const Pts curve = sampled(world);
        std::vector<Shape> out = {polygon(curve, fill, 0)};
        for (size_t i = 0; i < curve.size(); ++i) {
            const auto [xa, ya] = curve[i];
            const auto [xb, yb] = curve[(i + 1) % curve.size()];
            if (ya >= 2 && yb >= 2) out.push_back(stroke(xa, ya, xb, yb, outline, "#211c29"));
        }
        // the sea's colour at the whale's waterline, a little deeper each band
        for (auto [top, tint] :
             {std::pair{8.0, "#4594dd70"}, std::pair{-6.0, "#4594ddb0"}, std::pair{-16.0, "#4594ddf0"}}) {
            const Pts below = clipBelow(curve, top);
            if (below.size() >= 3) out.push_back(polygon(below, tint, 0));
        }
        return out;
    }
    // The part of a closed polygon at or below height y (one slab of Sutherland-Hodgman).
    static Pts clipBelow(const Pts& polygon, double y) {
        Pts out;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const bool ina = a.second <= y, inb = b.second <= y;
            if (ina) out.push_back(a);
            if (ina != inb) {
                const double t = (y - a.second) / (b.second - a.second);
                out.push_back({a.first + t * (b.first - a.first), y});
            }
        }
        return out;
    }
    Shape oval(double cx, double cy, double rx, double ry, const char* fill, double outline) const {
        return ellipse(px(cx), py(cy), rx, ry, fill, outline);
    }
    Shape stroke(double xa, double ya, double xb, double yb, double width, const char* color) const {
        return line(px(xa), py(ya), px(xb), py(yb), width, color);
    }
    Shape eyeAt(double cx, double cy, double r) const { return eye(px(cx), py(cy), r); }
    Part part(const std::string& name, const std::string& bone, std::vector<Shape> shapes) const {
        return Part{name, bone, w(), h(), (x0 + x1) / 2 - boneX, (y0 + y1) / 2 - boneY, std::move(shapes)};
    }
};

// The whale, facing right, afloat with its head out of the water; its origin is on the waterline.
// The mouth is where the scene throws the pellets (about (74, 147)), the blowhole where the spout
// starts (56, 285).
std::vector<Shape> withDetails(std::vector<Shape> shapes, const std::vector<Shape>& details) {
    shapes.insert(shapes.end(), details.begin(), details.end());
    return shapes;
}

CharacterDef whale() {
    const char* blue = "#4f8fe0";
    const char* belly = "#f6e7c8";
    CharacterDef c;
    c.name = "fish_big";
    c.bones = {{"root", "", 0, 0, 0},
               {"body", "root", 0, 0, 120},
               {"tail", "body", -200, 40, 90},
               {"jaw", "body", 40, 140, 110},
               {"fin", "body", -30, 60, 70}};
    const PartBox tail{-200, 40, -335, -5, -165, 235};
    const PartBox body{0, 0, -265, -40, 170, 305};
    const PartBox jaw{40, 140, 10, 10, 170, 160};
    const PartBox fin{-30, 60, -120, -5, -15, 85};
    c.parts = {
        tail.part("tail", "tail",
                  tail.afloat({{-175, 0},
                               {-200, 90},
                               {-222, 148},
                               {-192, 196},
                               {-178, 226},
                               {-228, 210},
                               {-252, 178},
                               {-284, 212},
                               {-326, 224},
                               {-302, 176},
                               {-266, 140},
                               {-246, 90},
                               {-238, 0}},
                              blue, 7)),
        body.part(
            "body", "body",
            withDetails(body.afloat({{152, -24},
                                     {160, 60},
                                     {162, 150},
                                     {146, 228},
                                     {104, 276},
                                     {56, 296},
                                     {0, 292},
                                     {-72, 270},
                                     {-142, 226},
                                     {-202, 150},
                                     {-242, 68},
                                     {-256, -24},
                                     {-100, -26},
                                     {50, -26}},
                                    blue, 7),
                        {body.oval(10, 250, 70, 18, "#8fc0ff", 0), body.oval(-120, 200, 34, 10, "#8fc0ff", 0),
                         // the inside of the mouth, shown while the jaw is open
                         body.blob({{42, 140}, {158, 150}, {152, 84}, {92, 100}}, "#8e1b2b", 0),
                         body.oval(118, 108, 26, 12, "#ff7a8a", 0), body.oval(56, 290, 12, 5, "#1d3557", 0),
                         body.eyeAt(96, 204, 19), body.oval(128, 174, 16, 10, "#ff9fb0", 0)})),
        jaw.part(
            "jaw", "jaw",
            {jaw.blob(
                 {{40, 140}, {100, 146}, {158, 150}, {164, 100}, {150, 40}, {100, 18}, {40, 38}, {18, 90}},
                 belly, 7),
             jaw.stroke(60, 112, 150, 120, 4, "#d9c39a"), jaw.stroke(58, 84, 152, 92, 4, "#d9c39a"),
             jaw.stroke(64, 58, 144, 64, 4, "#d9c39a")}),
        fin.part("fin", "fin",
                 {fin.blob({{-30, 66}, {-70, 60}, {-108, 30}, {-112, 4}, {-80, 14}, {-40, 36}}, blue, 6)}),
    };
    Animation idle{
        "idle",
        {keys("body", Channel::Scale, {{0, 1, 1}, {1.2, 1.015, 1.025}, {2.4, 1, 1}}), swing("tail", 10, 2.4),
         swing("fin", 18, 1.2), keys("root", Channel::Translate, {{0, 0, 0}, {1.2, 0, 6}, {2.4, 0, 0}})}};
    Animation eat{
        "eat",
        {keys("jaw", Channel::Rotate,
              {{0, 0, 0},
               {0.15, -30, 0},
               {0.45, -30, 0},
               {0.55, 0, 0},
               {0.65, -12, 0},
               {0.75, 0, 0},
               {0.85, -10, 0},
               {1.0, 0, 0}}),
         keys("body", Channel::Scale, {{0, 1, 1}, {0.5, 1, 1}, {0.6, 1.04, 0.97}, {0.8, 1, 1}, {1.0, 1, 1}}),
         swing("tail", 8, 1.0)}};
    Animation happy{
        "happy",
        {keys("root", Channel::Translate,
              {{0, 0, 0}, {0.3, 0, 10}, {0.6, 0, 0}, {0.9, 0, 8}, {1.2, 0, 0}, {1.6, 0, 0}}),
         keys("jaw", Channel::Rotate, {{0, 0, 0}, {0.3, -18, 0}, {1.2, -18, 0}, {1.6, 0, 0}}),
         keys("body", Channel::Rotate, {{0, 0, 0}, {0.4, 4, 0}, {0.8, -4, 0}, {1.2, 3, 0}, {1.6, 0, 0}}),
         swing("tail", 22, 0.8), swing("fin", 35, 0.4)}};
    c.animations = {idle, eat, happy};
    return c;
}

// A hen facing the child, drawn big (about 500 units tall) for the scene's scale of 0.17, with thick
// outlines. Its label sits on the white belly at (0, 200).
CharacterDef hen() {
    const double ink = 12;
    CharacterDef c;
    c.name = "front_hen";
    c.bones = {{"root", "", 0, 0, 0},
               {"body", "root", 0, 200, 150},
               {"head", "body", 0, 175, 100},
               {"wing_l", "body", -125, 50, 120},
               {"wing_r", "body", 125, 50, 120}};
    const PartBox feet{0, 0, -95, -15, 95, 80};
    const PartBox wingL{-125, 250, -225, 80, -90, 275};
    const PartBox wingR{125, 250, 90, 80, 225, 275};
    const PartBox body{0, 200, -170, 35, 170, 365};
    const PartBox head{0, 375, -105, 285, 105, 520};
    auto wing = [&](const PartBox& b, double side) {
        return b.blob({{side * 118, 262},
                       {side * 160, 240},
                       {side * 205, 180},
                       {side * 212, 120},
                       {side * 180, 96},
                       {side * 140, 130},
                       {side * 110, 200}},
                      "#f3ead8", ink);
    };
    c.parts = {
        wingL.part("wing_l", "wing_l",
                   {wing(wingL, -1), wingL.stroke(-190, 150, -160, 200, 8, "#c9b99a"),
                    wingL.stroke(-170, 130, -140, 180, 8, "#c9b99a")}),
        wingR.part("wing_r", "wing_r",
                   {wing(wingR, 1), wingR.stroke(190, 150, 160, 200, 8, "#c9b99a"),
                    wingR.stroke(170, 130, 140, 180, 8, "#c9b99a")}),
        feet.part("feet", "root",
                  {feet.stroke(-42, 70, -42, 14, 16, "#f39c12"), feet.stroke(42, 70, 42, 14, 16, "#f39c12"),
                   feet.blob({{-42, 20}, {-80, 0}, {-60, -6}, {-42, 2}, {-24, -6}, {-6, 0}}, "#f39c12", 8),
                   feet.blob({{42, 20}, {6, 0}, {24, -6}, {42, 2}, {60, -6}, {80, 0}}, "#f39c12", 8)}),
        body.part("body", "body",
                  {body.oval(0, 200, 158, 152, "#fffaf0", ink), body.oval(0, 196, 104, 88, "#ffffff", 6),
                   body.oval(-96, 120, 30, 14, "#efe3cc", 0), body.oval(96, 120, 30, 14, "#efe3cc", 0)}),
        head.part("head", "head",
                  {head.oval(-36, 468, 28, 30, "#e8312f", ink), head.oval(0, 488, 30, 32, "#e8312f", ink),
                   head.oval(36, 468, 28, 30, "#e8312f", ink), head.oval(0, 390, 90, 84, "#fffaf0", ink),
                   head.blob({{0, 330}, {-16, 308}, {0, 294}, {16, 308}}, "#e8312f", 8),
                   head.blob({{-24, 370}, {24, 370}, {0, 336}}, "#ffb020", 8), head.eyeAt(-34, 404, 18),
                   head.eyeAt(34, 404, 18), head.oval(-60, 366, 16, 10, "#ffb3c1", 0),
                   head.oval(60, 366, 16, 10, "#ffb3c1", 0)}),
    };
    Animation idle{"idle",
                   {swing("head", 6, 1.6), swing("wing_l", 8, 1.6), swing("wing_r", 8, 1.6, 0.5),
                    keys("root", Channel::Translate, {{0, 0, 0}, {0.8, 0, 10}, {1.6, 0, 0}})}};
    Animation fly{
        "fly",
        {keys("wing_l", Channel::Rotate, {{0, 0, 0}, {0.15, -55, 0}, {0.3, 0, 0}}),
         keys("wing_r", Channel::Rotate, {{0, 0, 0}, {0.15, 55, 0}, {0.3, 0, 0}}),
         keys("root", Channel::Translate, {{0, 0, 0}, {0.15, 0, 16}, {0.3, 0, 0}}), swing("head", 4, 0.6)}};
    c.animations = {idle, fly};
    return c;
}

// --- the scene's pictures --------------------------------------------------------------------------

// Design y of the horizon, where the sky meets the sea.
constexpr double kHorizon = 430;

// The sky with far snowy peaks on the horizon (the water covers the rest).
void sky(cairo_t* cr, int w, int h) {
    const double horizon = h - kHorizon;
    verticalGradient(cr, 0, 0, w, horizon + 4, hex("#6ec3ff"), hex("#dff3ff"));
    const std::pair<double, double> peaks[] = {{60, 60},  {190, 95},  {300, 50},
                                               {660, 80}, {790, 120}, {930, 70}};
    for (auto [x, height] : peaks) {
        cairo_move_to(cr, x - height * 1.5, horizon + 2);
        cairo_line_to(cr, x, horizon - height);
        cairo_line_to(cr, x + height * 1.5, horizon + 2);
        cairo_close_path(cr);
        fillStroke(cr, hex("#b9d9ee"), 4);
        cairo_move_to(cr, x - height * 0.45, horizon - height * 0.7);
        cairo_line_to(cr, x, horizon - height);
        cairo_line_to(cr, x + height * 0.45, horizon - height * 0.7);
        cairo_line_to(cr, x + height * 0.2, horizon - height * 0.6);
        cairo_line_to(cr, x, horizon - height * 0.72);
        cairo_line_to(cr, x - height * 0.2, horizon - height * 0.6);
        cairo_close_path(cr);
        fillStroke(cr, hex("#ffffff"), 0);
    }
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    fillStroke(cr, hex("#3f93e0"), 0);
}

// The sea in five frames: the waves move a fifth of their period each frame, so the loop is seamless.
void sea(cairo_t* cr, int w, int h, int frame) {
    const double top = h - kHorizon;  // the picture's bottom edge is design y 0
    const double phase = frame / 5.0;
    cairo_move_to(cr, 0, top);
    for (double x = 0; x <= w; x += 8)
        cairo_line_to(cr, x, top + 3 * std::sin((x / 70.0 + phase) * 2 * M_PI));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.74, 0.94);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.09, 0.38, 0.78);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // rows of wave crests, bigger and further apart towards the viewer
    for (int row = 0; row < 9; ++row) {
        const double t = row / 8.0;
        const double y = top + 24 + t * t * (h - top - 40) + t * 30;
        const double period = 90 + 150 * t;
        const double size = 8 + 22 * t;
        const double offset = (row % 2 ? 0.5 : 0) * period + phase * period;
        for (double x = -period + std::fmod(offset, period); x < w + period; x += period) {
            cairo_move_to(cr, x - size, y);
            cairo_curve_to(cr, x - size * 0.5, y - size * 0.6, x + size * 0.5, y - size * 0.6, x + size, y);
        }
        setColor(cr, {1, 1, 1, 0.55 + 0.3 * t});
        cairo_set_line_width(cr, 3 + 3 * t);
        cairo_stroke(cr);
    }
}

// The water around the whale's waterline: a translucent band of sea with foam on its top edge.
void ripple(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0;
    ellipsePath(cr, cx, cy + 6, w / 2.0 - 6, h / 2.0 - 8);
    fillStroke(cr, {0.27, 0.58, 0.87, 0.8}, 0);
    const double phase = frame / 5.0;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 60; ++i) {
        const double a = M_PI + i / 60.0 * M_PI;
        const double wobble = 3 * std::sin((i / 6.0 + phase) * 2 * M_PI);
        cairo_line_to(cr, cx + std::cos(a) * (w / 2.0 - 10), cy + 6 + std::sin(a) * (h / 2.0 - 16) + wobble);
    }
    setColor(cr, {1, 1, 1, 0.95});
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI + (i + 0.5 + phase) / 7.0 * M_PI;
        cairo_arc(cr, cx + std::cos(a) * (w / 2.0 - 24), cy + 10 + std::sin(a) * (h / 2.0 - 24), 4 + (i % 3),
                  0, 2 * M_PI);
        fillStroke(cr, {1, 1, 1, 0.9}, 0);
    }
}

void skyCloud(cairo_t* cr, int w, int h) {
    fluffyCloud(cr, w / 2.0, h / 2.0 + 6, w - 16, h - 24, hex("#ffffff"), 4);
}

// The thought cloud: a big puff around the number's place (160, 150 from the bottom left) and two
// small bubbles leading down to the bottom left corner, towards the whale.
void thoughtCloud(cairo_t* cr, int w, int h) {
    const double cx = 165, cy = h - 150;
    auto puff = [&] {
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            ellipsePath(cr, cx + std::cos(a) * 100, cy + std::sin(a) * 72, 46, 44);
        }
        ellipsePath(cr, cx, cy, 112, 84);
    };
    puff();
    setColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    puff();
    setColor(cr, hex("#ffffff"));
    cairo_fill(cr);
    ellipsePath(cr, cx - 20, cy - 30, 50, 16);
    fillStroke(cr, hex("#eef7ff"), 0);
    cairo_arc(cr, 56, h - 50, 17, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffffff"), 5);
    cairo_arc(cr, 22, h - 18, 11, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffffff"), 4);
}

// --- the boat --------------------------------------------------------------------------------------
// Boat pictures are drawn in the boat's own pixels (origin bottom left, y up) and flipped into the
// picture: the boat's back picture is 654 x 110 and its parts sit at the scene's points in it.
constexpr double kBoatW = 654, kBoatH = 110;

// The far side and the deck, seen over the near side of the hull.
void boatBack(cairo_t* cr, int w, int h) {
    auto Y = [h](double y) { return h - y; };
    cairo_move_to(cr, 4, Y(100));
    cairo_curve_to(cr, 200, Y(84), 450, Y(86), 650, Y(96));
    cairo_line_to(cr, 650, Y(30));
    cairo_line_to(cr, 20, Y(30));
    cairo_close_path(cr);
    fillStroke(cr, hex("#9b5a2c"), 5);
    // deck planks
    for (double y = 40; y < 80; y += 14) {
        cairo_move_to(cr, 40, Y(y));
        cairo_line_to(cr, 630, Y(y + 2));
    }
    setColor(cr, hex("#7a4420"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // the far gunwale
    cairo_move_to(cr, 4, Y(100));
    cairo_curve_to(cr, 200, Y(84), 450, Y(86), 650, Y(96));
    setColor(cr, hex("#e9c089"));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// The near side of the hull, from the gunwale down to the waterline and a little foam. The picture
// is centred on (327.366, 18.570) of the boat; it is 680 x 170.
void boatFront(cairo_t* cr, int w, int h) {
    const double left = 327.366 - w / 2.0, bottom = 18.570 - h / 2.0;
    auto X = [left](double x) { return x - left; };
    auto Y = [h, bottom](double y) { return h - (y - bottom); };
    const double waterline = -52;
    auto hull = [&] {
        cairo_move_to(cr, X(-10), Y(100));
        cairo_curve_to(cr, X(60), Y(62), X(140), Y(44), X(260), Y(44));
        cairo_line_to(cr, X(470), Y(48));
        cairo_curve_to(cr, X(560), Y(50), X(620), Y(64), X(664), Y(86));
        cairo_curve_to(cr, X(664), Y(20), X(650), Y(-20), X(620), Y(waterline));
        cairo_line_to(cr, X(90), Y(waterline));
        cairo_curve_to(cr, X(40), Y(-10), X(10), Y(40), X(-10), Y(100));
        cairo_close_path(cr);
    };
    hull();
    fillStroke(cr, hex("#e84b3c"), 5);
    // a white stripe along the hull, following the gunwale
    cairo_save(cr);
    hull();
    cairo_clip(cr);
    cairo_move_to(cr, X(-20), Y(70));
    cairo_curve_to(cr, X(60), Y(40), X(140), Y(22), X(260), Y(22));
    cairo_line_to(cr, X(470), Y(26));
    cairo_curve_to(cr, X(560), Y(28), X(620), Y(40), X(680), Y(62));
    setColor(cr, hex("#ffffff"));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, Y(waterline + 16), w, 20);
    fillStroke(cr, hex("#b8322a"), 0);
    cairo_restore(cr);
    // the gunwale rail
    cairo_move_to(cr, X(-10), Y(100));
    cairo_curve_to(cr, X(60), Y(62), X(140), Y(44), X(260), Y(44));
    cairo_line_to(cr, X(470), Y(48));
    cairo_curve_to(cr, X(560), Y(50), X(620), Y(64), X(664), Y(86));
    setColor(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#f0c27a"));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // portholes
    for (double x : {430.0, 520.0}) {
        cairo_arc(cr, X(x), Y(0), 13, 0, 2 * M_PI);
        fillStroke(cr, hex("#bfe6ff"), 5);
    }
    // foam along the waterline
    for (double x = 80; x < 640; x += 26) {
        cairo_arc(cr, X(x), Y(waterline) + 2 + 3 * std::sin(x), 11, 0, 2 * M_PI);
    }
    fillStroke(cr, {1, 1, 1, 0.9}, 0);
}

// A life ring hanging from its rope; the rope's top is at (hookX, 0) of the picture.
void lifeRing(cairo_t* cr, int w, int h, double hookX) {
    const double r = std::min(w, h - 12) / 2.0 - 4;
    const double cx = w / 2.0, cy = h - r - 4;
    cairo_move_to(cr, hookX, 2);
    cairo_line_to(cr, cx, cy - r + 4);
    setColor(cr, hex("#c9a36a"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.52, 2 * M_PI, 0);
    fillStroke(cr, hex("#ffffff"), 4);
    for (int q = 0; q < 4; ++q) {
        const double a = q * M_PI / 2 + M_PI / 4;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r - 2, a - 0.35, a + 0.35);
        cairo_arc_negative(cr, cx, cy, r * 0.52 + 2, a + 0.35, a - 0.35);
        cairo_close_path(cr);
        fillStroke(cr, hex("#e8312f"), 0);
    }
}

// One of the slingshot's two posts, leaning a little to the right: the top is 11 px right of the
// middle, where the band's tie sits.
void post(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    cairo_move_to(cr, cx - 11, h - 4);
    cairo_line_to(cr, cx + 11, 8);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 11, h - 4);
    cairo_line_to(cr, cx + 11, 8);
    setColor(cr, hex("#a8672f"));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 12, h - 30);
    cairo_line_to(cr, cx + 7, 40);
    setColor(cr, hex("#c98a4b"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void tie(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 3, 0, 2 * M_PI);
    fillStroke(cr, hex("#7b2d1a"), 3);
    cairo_arc(cr, w / 2.0 - 3, h / 2.0 - 3, 3, 0, 2 * M_PI);
    fillStroke(cr, hex("#c0604a"), 0);
}

// The basket, in two pictures around the pellets: the back (its inside and far rim) and the front
// (its woven near side and near rim). Both are 180 x 150; the back sits 56 px higher in the boat, so
// the rim, centred at (90, 48) of the back picture, has its near arc at the top of the front one.
void basketBack(cairo_t* cr, int w, int) {
    ellipsePath(cr, w / 2.0, 48, 86, 24);
    fillStroke(cr, hex("#6b3f1d"), 5);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 48);
    cairo_scale(cr, 1, 24.0 / 86.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 86, M_PI, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex("#e0a55a"));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void basketFront(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    auto rim = [&] {
        cairo_move_to(cr, cx - 86, 4);
        cairo_curve_to(cr, cx - 60, 26, cx + 60, 26, cx + 86, 4);
    };
    auto wall = [&] {
        rim();
        cairo_line_to(cr, cx + 74, h - 46);
        cairo_line_to(cr, cx - 74, h - 46);
        cairo_close_path(cr);
    };
    wall();
    fillStroke(cr, hex("#c9843d"), 5);
    cairo_save(cr);
    wall();
    cairo_clip(cr);
    for (double y = 24; y < h - 46; y += 16) {
        for (double x = cx - 90 + std::fmod(y, 32) / 2; x < cx + 90; x += 22) {
            ellipsePath(cr, x, y + 4, 9, 5);
            fillStroke(cr, hex("#a9682b"), 0);
        }
    }
    cairo_restore(cr);
    rim();
    setColor(cr, kInk);
    cairo_set_line_width(cr, 13);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#e0a55a"));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// A green food pellet with room around it, so that a finger finds it easily.
void pellet(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
    fillStroke(cr, hex("#49c23a"), 3.5);
    cairo_arc(cr, cx + 6, cy + 7, 5, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 8, cy + 5, 3, 0, 2 * M_PI);
    fillStroke(cr, hex("#2f8f26"), 0);
    ellipsePath(cr, cx - 6, cy - 8, 7, 4.5);
    fillStroke(cr, hex("#c8f5b0"), 0);
}

// --- the rubber band -------------------------------------------------------------------------------
// The band from the left tie through the pouch at the pellet's point to the right tie. The pellet
// is drawn behind the band while pulled down, so the pouch is a strap across its lower half.
void band(cairo_t* cr, int w, int h, tables::Point pelletAt) {
    auto P = [h](tables::Point p) { return std::pair<double, double>{p.x, h - p.y}; };
    const auto [lx, ly] = P(tables::kBandTies[0]);
    const auto [rx, ry] = P(tables::kBandTies[1]);
    const auto [px, py] = P(pelletAt);
    const double pouchY = py + 9;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, lx + 2, ly);
        cairo_line_to(cr, px - 14, pouchY);
        cairo_move_to(cr, px + 14, pouchY);
        cairo_line_to(cr, std::min<double>(rx - 4, w - 4), ry);
        setColor(cr, pass ? hex("#c0392b") : kInk);
        cairo_set_line_width(cr, pass ? 5 : 9);
        cairo_stroke(cr);
    }
    // the leather pouch
    roundedRect(cr, px - 17, pouchY - 6, 34, 12, 6);
    fillStroke(cr, hex("#7a4a24"), 3);
}

void addBandFrames(Catalogue& c) {
    const int w = static_cast<int>(tables::kBandWidth), h = static_cast<int>(tables::kBandHeight);
    auto recipe = [](const char* kind, int f, tables::Point p) {
        return std::string("band-1|") + kind + "|" + std::to_string(f) + "|" + std::to_string(p.x) + "," +
               std::to_string(p.y);
    };
    for (int f = tables::kFirstDownFrame; f <= tables::kLastDownFrame; ++f) {
        const tables::Point at = tables::kDownPellet[f - 1];
        picture(c, tables::kDownFrames[f - 1], recipe("down", f, at), w, h,
                [at](cairo_t* cr, int pw, int ph) { band(cr, pw, ph, at); });
    }
    for (int f = tables::kFirstUpFrame; f <= tables::kLastUpFrame; ++f) {
        const tables::Point at =
            f <= 16 ? tables::kUpPellet[f - tables::kFirstUpFrame] : tables::kUpPelletLast;
        picture(c, tables::kUpFrames[f - tables::kFirstUpFrame], recipe("up", f, at), w, h,
                [at](cairo_t* cr, int pw, int ph) { band(cr, pw, ph, at); });
    }
}

// --- particles and sounds --------------------------------------------------------------------------

void addWaterParticles(Catalogue& c) {
    // The whale's spout: a fountain of drops from the blowhole, falling back.
    addParticle(c, {"Fish_Nose_Water_Particle.plist",
                    ParticleTexture::Drop,
                    32,
                    {{"maxParticles", 120},
                     {"duration", 1.2},
                     {"particleLifespan", 1.0},
                     {"particleLifespanVariance", 0.25},
                     {"angle", 90},
                     {"angleVariance", 12},
                     {"speed", 330},
                     {"speedVariance", 60},
                     {"gravityy", -430},
                     {"sourcePositionVariancex", 6},
                     {"startParticleSize", 26},
                     {"startParticleSizeVariance", 8},
                     {"finishParticleSize", 14},
                     {"startColorRed", 0.55},
                     {"startColorGreen", 0.8},
                     {"startColorBlue", 1},
                     {"startColorAlpha", 1},
                     {"finishColorRed", 0.35},
                     {"finishColorGreen", 0.65},
                     {"finishColorBlue", 0.98},
                     {"finishColorAlpha", 0.3},
                     {"blendFuncSource", 770},
                     {"blendFuncDestination", 771}}});
    // A pellet falling into the sea: a short crown of drops.
    addParticle(c, {"Water_Item_Drop_Particle.plist",
                    ParticleTexture::Drop,
                    32,
                    {{"maxParticles", 60},
                     {"duration", 0.15},
                     {"particleLifespan", 0.8},
                     {"particleLifespanVariance", 0.2},
                     {"angle", 90},
                     {"angleVariance", 35},
                     {"speed", 260},
                     {"speedVariance", 70},
                     {"gravityy", -600},
                     {"sourcePositionVariancex", 16},
                     {"startParticleSize", 26},
                     {"startParticleSizeVariance", 8},
                     {"finishParticleSize", 12},
                     {"startColorRed", 1},
                     {"startColorGreen", 1},
                     {"startColorBlue", 1},
                     {"startColorAlpha", 1},
                     {"finishColorRed", 0.6},
                     {"finishColorGreen", 0.85},
                     {"finishColorBlue", 1},
                     {"finishColorAlpha", 0.2},
                     {"blendFuncSource", 770},
                     {"blendFuncDestination", 771}}});
}

void addSeaSounds(Catalogue& c) {
    addVoice(c, "FEED GER FOOD AS PER THE NUMBER SHOWN .mp3", "Feed her food, as per the number shown!");
    // praise when the whale is full
    addVoice(c, "GOOD JOB .mp3", "Good job!");
    addVoice(c, "HURRY UP .mp3", "Hurry up!");
    addVoice(c, "KEEP GOING .mp3", "Keep going!");
    addVoice(c, "LOOK SHE IS SO HAPPY .mp3", "Look she is so happy!");
    addVoice(c, "VERY GOOD.mp3", "Very good!");
    addVoice(c, "VERY NICE .mp3", "Very nice!");

    // Waves washing: brown noise swelling twice in its 8 s, so the loop joins without a seam.
    addEffect(c, "sea ambiance.mp3", 1,
              {"synth", "8", "brownnoise", "lowpass", "900", "tremolo", "0.25", "55", "norm", "-13", "fade",
               "q", "0.05", "8", "0.05"},
              6);
    // A bubble popping up.
    addEffect(c, "thinking pop up.mp3", 1,
              {"synth", "0.3", "sine", "350-1100", "fade", "q", "0.005", "0.3", "0.2", "norm", "-4"});
    // A springy hop onto the band.
    addEffect(c, "Green food move to sling shot.mp3", 1,
              {"synth", "0.45", "sine", "220-660", "tremolo", "12", "40", "fade", "q", "0.01", "0.45", "0.3",
               "norm", "-4"});
    // The spout: a rushing of water.
    addEffect(c, "whale nose sound.mp3", 1,
              {"synth", "1.4", "pinknoise", "highpass", "500", "lowpass", "5000", "fade", "h", "0.05", "1.4",
               "0.9", "norm", "-5"});
    // The band's twang.
    addEffect(c, "slingshot.mp3", 1,
              {"synth", "0.45", "triangle", "190-90", "tremolo", "30", "50", "fade", "q", "0.005", "0.45",
               "0.35", "norm", "-3"});
    // Munching: low noise in chomps.
    addEffect(c, "whale eating.mp3", 1,
              {"synth", "1.05", "brownnoise", "lowpass", "600", "tremolo", "6", "100", "fade", "q", "0.02",
               "1.05", "0.2", "norm", "-4"});
    // Cheeping.
    addEffect(c, "birds sound.mp3", 2,
              {"synth", "1.0", "sine", "2600-3600", "sine", "3300-2500", "tremolo", "8", "100", "fade", "q",
               "0.01", "1.0", "0.2", "norm", "-7"});
    // A pellet plopping into the sea.
    addEffect(c, "food in water splash.mp3", 2,
              {"synth", "0.6", "whitenoise", "sine", "420-140", "lowpass", "2400", "fade", "p", "0.005",
               "0.6", "0.5", "norm", "-4"});
    // Wings beating away.
    addEffect(c, "Birds flying sound.mp3", 1,
              {"synth", "2", "pinknoise", "lowpass", "1400", "highpass", "200", "tremolo", "7", "100", "fade",
               "q", "0.05", "2", "0.6", "norm", "-6"});
}

}  // namespace

void addActivity5(Catalogue& c) {
    picture(c, "bg.png", "sea-sky-1", 1024, 768, sky);
    for (int f = 1; f <= 5; ++f) {
        picture(c, "p5_water_bg_" + std::to_string(f) + ".png", "sea-1|" + std::to_string(f), 1050, 488,
                [f](cairo_t* cr, int w, int h) { sea(cr, w, h, f - 1); });
        picture(c, "p5_water_" + std::to_string(f) + ".png", "ripple-2|" + std::to_string(f), 440, 84,
                [f](cairo_t* cr, int w, int h) { ripple(cr, w, h, f - 1); });
    }
    picture(c, "cloud.png", "sky-cloud-1", 200, 110, skyCloud);
    picture(c, "thought-cloud.png", "thought-cloud-1", 320, 280, thoughtCloud);

    picture(c, "p5_boat_back.png", "boat-back-1", static_cast<int>(kBoatW), static_cast<int>(kBoatH),
            boatBack);
    picture(c, "p5_boat_front.png", "boat-front-1", 680, 170, boatFront);
    picture(c, "p5_boat_ring.png", "life-ring-1|a", 64, 76,
            [](cairo_t* cr, int w, int h) { lifeRing(cr, w, h, w * 0.5); });
    picture(c, "p5_boat_ring-1.png", "life-ring-1|b", 56, 70,
            [](cairo_t* cr, int w, int h) { lifeRing(cr, w, h, w * 0.7); });
    picture(c, "wood.png", "sling-post-1", 44, 166, post);
    picture(c, "rubber_part3.png", "band-tie-1", 22, 22, tie);
    picture(c, "basket_1.png", "basket-back-1", 180, 150, basketBack);
    picture(c, "basket_2.png", "basket-front-2", 180, 150, basketFront);
    picture(c, "p5_food.png", "food-pellet-1", 52, 52, pellet);
    addBandFrames(c);

    addCharacter(c, whale());
    addCharacter(c, hen());
    addWaterParticles(c);
    addSeaSounds(c);
}

}  // namespace assetgen

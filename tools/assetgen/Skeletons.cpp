// Skeletal characters described as data: bones, parts drawn from simple shapes (each part is one region
// of the atlas page and one slot), and named motions as key lists. A new character is a new
// CharacterDef in characters(); the writer turns any description into .json + .atlas + page .png.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {
namespace {

using nlohmann::ordered_json;

enum class ShapeKind { Ellipse, RoundRect, Poly, Eye, Smile, Line };

// Shape parameters in the part's pixel space (y down): Ellipse cx cy rx ry; RoundRect x y w h r;
// Poly x1 y1 x2 y2 ...; Eye cx cy r (white, pupil, gleam); Smile cx cy r (lower arc); Line x1 y1 x2 y2 width.
struct Shape {
    ShapeKind kind;
    std::vector<double> v;
    const char* fill = "#ffffff";
    double outline = 4;
};

struct Part {
    std::string name;  // slot, attachment and atlas region name
    std::string bone;
    int w, h;     // region size in pixels
    double x, y;  // region centre in the bone's space (y up)
    std::vector<Shape> shapes;
};

struct Bone {
    std::string name, parent;
    double x, y, length;
};

enum class Channel { Rotate, Translate, Scale };
struct Key {
    double time, a, b;  // rotate: angle; translate and scale: x, y
};
struct Track {
    std::string bone;
    Channel channel;
    std::vector<Key> keys;
};
struct Animation {
    std::string name;
    std::vector<Track> tracks;
};

struct CharacterDef {
    std::string name;
    std::vector<Bone> bones;
    std::vector<Part> parts;  // draw order, back to front
    std::vector<Animation> animations;
};

// ---- shape helpers (pure data) ----
Shape ellipse(double cx, double cy, double rx, double ry, const char* fill, double outline = 4) {
    return {ShapeKind::Ellipse, {cx, cy, rx, ry}, fill, outline};
}
Shape rrect(double x, double y, double w, double h, double r, const char* fill, double outline = 4) {
    return {ShapeKind::RoundRect, {x, y, w, h, r}, fill, outline};
}
Shape poly(std::vector<double> pts, const char* fill, double outline = 4) {
    return {ShapeKind::Poly, std::move(pts), fill, outline};
}
Shape eye(double cx, double cy, double r) {
    return {ShapeKind::Eye, {cx, cy, r}, "#ffffff", 3};
}
Shape smile(double cx, double cy, double r) {
    return {ShapeKind::Smile, {cx, cy, r}, "#c0392b", 4};
}
Shape line(double x1, double y1, double x2, double y2, double w, const char* color) {
    return {ShapeKind::Line, {x1, y1, x2, y2, w}, color, 0};
}

// A swinging motion: the bone rotates between -a and +a around its setup angle over `period` seconds.
Track swing(const std::string& bone, double a, double period, double phase = 0) {
    Track t{bone, Channel::Rotate, {}};
    for (int i = 0; i <= 4; ++i) {
        double s = std::sin(2 * M_PI * (i / 4.0 + phase));
        t.keys.push_back({period * i / 4.0, a * s, 0});
    }
    return t;
}
Track keys(const std::string& bone, Channel c, std::vector<Key> k) {
    return {bone, c, std::move(k)};
}

// ---- the home scene's characters ----

CharacterDef charector() {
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
    auto leg = [](const std::string& n, const std::string& b) {
        return Part{
            n, b, 46, 130, 0, -60, {rrect(7, 4, 32, 96, 12, "#2f6fd6"), ellipse(23, 110, 21, 14, "#8a4b22")}};
    };
    auto arm = [](const std::string& n, const std::string& b) {
        return Part{
            n, b, 40, 112, 0, -44, {rrect(6, 4, 28, 74, 12, "#e8392e"), ellipse(20, 92, 15, 15, "#f5c49c")}};
    };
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
    Animation jump{"Idel_Jump_EB",
                   {keys("root", Channel::Translate, {{0, 0, 0}, {0.25, 0, 70}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("root", Channel::Scale,
                         {{0, 1, 1}, {0.2, 0.95, 1.06}, {0.5, 1.08, 0.9}, {0.65, 1, 1}, {0.8, 1, 1}}),
                    keys("arm_back", Channel::Rotate, {{0, 0, 0}, {0.25, -150, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("arm_front", Channel::Rotate, {{0, 0, 0}, {0.25, 150, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("leg_back", Channel::Rotate, {{0, 0, 0}, {0.25, 25, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    keys("leg_front", Channel::Rotate, {{0, 0, 0}, {0.25, -25, 0}, {0.5, 0, 0}, {0.8, 0, 0}}),
                    swing("head", 6, 0.8)}};
    Animation idle{"idle",
                   {swing("head", 5, 2.0), swing("arm_back", 8, 2.0), swing("arm_front", 8, 2.0, 0.5),
                    keys("torso", Channel::Scale, {{0, 1, 1}, {1, 1.02, 1.03}, {2, 1, 1}})}};
    c.animations = {jump, idle};
    return c;
}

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
    Animation idle{
        "idle_EB",
        {swing("head", 10, 1.6), swing("arm_back", 40, 0.8), swing("arm_front", 40, 0.8, 0.5),
         keys("root", Channel::Translate, {{0, 0, 0}, {0.4, 0, 18}, {0.8, 0, 0}, {1.2, 0, 18}, {1.6, 0, 0}}),
         swing("torso", 5, 1.6, 0.25)}};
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
    auto leg = [](const std::string& n, const char* fill) {
        return Part{
            n, n, 56, 140, 0, -60, {rrect(11, 4, 34, 116, 14, fill), ellipse(28, 122, 24, 14, "#ffffff")}};
    };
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
    Animation idle{"idle",
                   {swing("tail", 35, 0.5), swing("head", 8, 1.6), swing("ear", 14, 0.8),
                    keys("body", Channel::Scale, {{0, 1, 1}, {0.8, 1.03, 1.05}, {1.6, 1, 1}}),
                    keys("root", Channel::Translate, {{0, 0, 0}, {0.8, 0, 6}, {1.6, 0, 0}})}};
    c.animations = {idle};
    return c;
}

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
    c.animations = {normal, wave, hop};
    return c;
}

std::vector<CharacterDef> characters() {
    return {charector(), baby(), dog(), bear()};
}

// ---- writer ----

void drawShape(cairo_t* cr, const Shape& s) {
    const auto& v = s.v;
    Rgb fill = hex(s.fill);
    switch (s.kind) {
        case ShapeKind::Ellipse:
            ellipsePath(cr, v[0], v[1], v[2], v[3]);
            fillStroke(cr, fill, s.outline);
            break;
        case ShapeKind::RoundRect:
            roundedRect(cr, v[0], v[1], v[2], v[3], v[4]);
            fillStroke(cr, fill, s.outline);
            break;
        case ShapeKind::Poly:
            cairo_new_sub_path(cr);
            for (size_t i = 0; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
            cairo_close_path(cr);
            fillStroke(cr, fill, s.outline);
            break;
        case ShapeKind::Eye:
            cairo_arc(cr, v[0], v[1], v[2], 0, 2 * M_PI);
            fillStroke(cr, fill, s.outline);
            cairo_arc(cr, v[0] + v[2] * 0.15, v[1] + v[2] * 0.1, v[2] * 0.58, 0, 2 * M_PI);
            fillStroke(cr, kInk, 0);
            cairo_arc(cr, v[0] + v[2] * 0.3, v[1] - v[2] * 0.15, v[2] * 0.2, 0, 2 * M_PI);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            break;
        case ShapeKind::Smile:
            cairo_new_sub_path(cr);
            cairo_arc(cr, v[0], v[1] - v[2] * 0.4, v[2], 0.15 * M_PI, 0.85 * M_PI);
            setColor(cr, kInk);
            cairo_set_line_width(cr, s.outline);
            cairo_stroke(cr);
            break;
        case ShapeKind::Line:
            cairo_move_to(cr, v[0], v[1]);
            cairo_line_to(cr, v[2], v[3]);
            setColor(cr, fill);
            cairo_set_line_width(cr, v[4]);
            cairo_stroke(cr);
            break;
    }
}

struct Placed {
    int x, y;
};

// Shelf packing of the parts into one page, 2 px apart.
std::vector<Placed> pack(const CharacterDef& c, int pageWidth, int& pageHeight) {
    std::vector<Placed> out;
    int x = 2, y = 2, row = 0;
    for (const Part& p : c.parts) {
        if (x + p.w + 2 > pageWidth) {
            x = 2;
            y += row + 2;
            row = 0;
        }
        out.push_back({x, y});
        x += p.w + 2;
        row = std::max(row, p.h);
    }
    pageHeight = 16;
    while (pageHeight < y + row + 2) pageHeight *= 2;
    return out;
}

ordered_json skeletonJson(const CharacterDef& c, double width, double height) {
    ordered_json j;
    j["skeleton"] = {{"hash", c.name}, {"spine", "3.8.99"}, {"width", width}, {"height", height}};
    j["bones"] = ordered_json::array();
    for (const Bone& b : c.bones) {
        ordered_json bone = {{"name", b.name}};
        if (!b.parent.empty()) bone["parent"] = b.parent;
        bone.update({{"length", b.length},
                     {"x", b.x},
                     {"y", b.y},
                     {"rotation", 0},
                     {"scaleX", 1},
                     {"scaleY", 1},
                     {"shearX", 0},
                     {"shearY", 0}});
        j["bones"].push_back(bone);
    }
    j["slots"] = ordered_json::array();
    ordered_json skin = ordered_json::object();
    for (const Part& p : c.parts) {
        j["slots"].push_back(
            {{"name", p.name}, {"bone", p.bone}, {"attachment", p.name}, {"color", "ffffffff"}});
        skin[p.name][p.name] = {{"x", p.x},    {"y", p.y},     {"rotation", 0}, {"scaleX", 1},
                                {"scaleY", 1}, {"width", p.w}, {"height", p.h}};
    }
    j["skins"] = {{"default", skin}};
    ordered_json anims = ordered_json::object();
    for (const Animation& a : c.animations) {
        ordered_json bones = ordered_json::object();
        for (const Track& t : a.tracks) {
            ordered_json list = ordered_json::array();
            for (const Key& k : t.keys) {
                if (t.channel == Channel::Rotate) {
                    list.push_back({{"time", k.time}, {"angle", k.a}});
                } else {
                    list.push_back({{"time", k.time}, {"x", k.a}, {"y", k.b}});
                }
            }
            const char* channel = t.channel == Channel::Rotate      ? "rotate"
                                  : t.channel == Channel::Translate ? "translate"
                                                                    : "scale";
            bones[t.bone][channel] = list;
        }
        anims[a.name] = {{"bones", bones}};
    }
    j["animations"] = anims;
    return j;
}

void writeCharacter(const CharacterDef& c, const BuildContext& ctx) {
    const std::string page = c.name + ".png";
    const int pageWidth = 512;
    int pageHeight = 0;
    std::vector<Placed> places = pack(c, pageWidth, pageHeight);
    Canvas canvas(pageWidth, pageHeight);
    cairo_t* cr = canvas.cr();
    std::string atlas = "\n" + page + "\nsize: " + std::to_string(pageWidth) + "," +
                        std::to_string(pageHeight) +
                        "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (size_t i = 0; i < c.parts.size(); ++i) {
        const Part& p = c.parts[i];
        cairo_save(cr);
        cairo_rectangle(cr, places[i].x, places[i].y, p.w, p.h);
        cairo_clip(cr);
        cairo_translate(cr, places[i].x, places[i].y);
        for (const Shape& s : p.shapes) drawShape(cr, s);
        cairo_restore(cr);
        std::string w = std::to_string(p.w), h = std::to_string(p.h);
        atlas += p.name + "\n  rotate: false\n  xy: " + std::to_string(places[i].x) + ", " +
                 std::to_string(places[i].y) + "\n  size: " + w + ", " + h + "\n  orig: " + w + ", " + h +
                 "\n  offset: 0, 0\n  index: -1\n";
    }
    canvas.save(ctx.file(page));
    std::ofstream(ctx.file(c.name + ".atlas")) << atlas;
    // the setup pose's extent (setup rotations are all 0, so bone positions simply add up)
    std::map<std::string, std::pair<double, double>> world;
    for (const Bone& b : c.bones) {
        auto parent = b.parent.empty() ? std::pair{0.0, 0.0} : world[b.parent];
        world[b.name] = {parent.first + b.x, parent.second + b.y};
    }
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Part& p : c.parts) {
        auto [bx, by] = world[p.bone];
        minX = std::min(minX, bx + p.x - p.w / 2.0);
        maxX = std::max(maxX, bx + p.x + p.w / 2.0);
        minY = std::min(minY, by + p.y - p.h / 2.0);
        maxY = std::max(maxY, by + p.y + p.h / 2.0);
    }
    std::ofstream(ctx.file(c.name + ".json")) << skeletonJson(c, maxX - minX, maxY - minY).dump(1) << "\n";
}

}  // namespace

void addSkeletons(Catalogue& catalogue) {
    for (const CharacterDef& c : characters()) {
        Job job;
        job.outputs = {c.name + ".json", c.name + ".atlas", c.name + ".png"};
        // the recipe is the serialised description: any change of a bone, part or key rebuilds it
        std::string shapes;
        for (const Part& p : c.parts) {
            for (const Shape& s : p.shapes) {
                shapes += std::to_string(static_cast<int>(s.kind)) + s.fill + std::to_string(s.outline);
                for (double v : s.v) shapes += "," + std::to_string(v);
            }
        }
        job.recipe = "skeleton-2|" + skeletonJson(c, 0, 0).dump() + shapes;
        job.cost = 2;
        job.build = [c](const BuildContext& ctx) { writeCharacter(c, ctx); };
        catalogue.add(std::move(job));
    }
}

}  // namespace assetgen

// The writer of skeletal characters: packs the parts into one atlas page, draws them, and writes the
// skeleton JSON and the atlas text.
#include "tools/assetgen/Skeletons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"

namespace assetgen {
namespace {

using nlohmann::ordered_json;

// ---- writer ----

void drawShape(cairo_t* cr, const Shape& s) {
    // Each kind reads fixed positions of v without a length check: three values for Eye and Smile,
    // four for Ellipse, five for RoundRect and Line. The helpers in Skeletons.h supply the right
    // number.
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
            // Without a current point cairo_line_to acts as a move, so the first pair opens the
            // outline. An odd value at the end is ignored.
            for (size_t i = 0; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
            cairo_close_path(cr);
            fillStroke(cr, fill, s.outline);
            break;
        case ShapeKind::Eye:
            cairo_arc(cr, v[0], v[1], v[2], 0, 2 * M_PI);
            fillStroke(cr, fill, s.outline);
            // Pupil and gleam scale with the radius. For r = 20 the pupil is 3 px right of and 2
            // px below the centre with radius 11.6, and the gleam is 6 px right and 3 px up with
            // radius 4.
            cairo_arc(cr, v[0] + v[2] * 0.15, v[1] + v[2] * 0.1, v[2] * 0.58, 0, 2 * M_PI);
            fillStroke(cr, kInk, 0);
            cairo_arc(cr, v[0] + v[2] * 0.3, v[1] - v[2] * 0.15, v[2] * 0.2, 0, 2 * M_PI);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            break;
        case ShapeKind::Smile:
            cairo_new_sub_path(cr);
            // The arc covers 27 to 153 degrees, the lower side with y down, and its centre is
            // raised by 0.4 r. It is stroked in ink with the outline as line width; the fill
            // colour has no effect here.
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

// Top left corner of a part's region on the atlas page, in pixels.
struct Placed {
    int x, y;
};

// Shelf packing of the parts into one page, 2 px apart.
std::vector<Placed> pack(const CharacterDef& c, int pageWidth, int& pageHeight) {
    std::vector<Placed> out;
    int x = 2, y = 2, row = 0;
    for (const Part& p : c.parts) {
        // On a 512 px page, parts 200 wide go to x 2 and 204; a third would need 406 + 202 = 608,
        // so it opens a new shelf below the tallest part of the current one.
        if (x + p.w + 2 > pageWidth) {
            x = 2;
            y += row + 2;
            row = 0;
        }
        // Places are stored in the order of c.parts, and writeCharacter pairs the two lists by
        // index.
        out.push_back({x, y});
        x += p.w + 2;
        row = std::max(row, p.h);
    }
    // Doubles from 16 up to the first power of two that fits. A last shelf at y 104 with height 50
    // needs 156 and gets 256.
    pageHeight = 16;
    while (pageHeight < y + row + 2) pageHeight *= 2;
    return out;
}

// Serves both the written file and the recipe in addCharacter. The ordered JSON type keeps
// insertion order, so slots follow the parts from back to front.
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
                     {"rotation", b.rotation},
                     {"scaleX", b.scaleX},
                     {"scaleY", b.scaleY},
                     {"shearX", 0},
                     {"shearY", 0}});
        j["bones"].push_back(bone);
    }
    j["slots"] = ordered_json::array();
    ordered_json skin = ordered_json::object();
    for (const Part& p : c.parts) {
        // Slot, attachment and atlas region all carry the part's name, which is how they find each
        // other; part names must therefore be unique within a character.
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
                // A rotation key uses only its first value; b is dropped.
                if (t.channel == Channel::Rotate) {
                    list.push_back({{"time", k.time}, {"angle", k.a}});
                } else {
                    list.push_back({{"time", k.time}, {"x", k.a}, {"y", k.b}});
                }
            }
            const char* channel = t.channel == Channel::Rotate      ? "rotate"
                                  : t.channel == Channel::Translate ? "translate"
                                                                    : "scale";
            // Tracks of different channels gather under one bone, but a second track for the same
            // bone and channel replaces the first.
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
        // The clip is set in page coordinates, before the translation makes the part's corner the
        // origin. It stops outlines from spilling into a neighbour's region 2 px away.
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
    // the setup pose's extent: each bone's world transform from its parent's, then the parts' corners
    struct World {
        double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    };
    std::map<std::string, World> world;
    for (const Bone& bone : c.bones) {
        // A parent must precede its children in the list: one not yet computed would count as an
        // unmoved, unrotated bone. Example: under a root at the origin turned by 90 degrees, a
        // child with x = 10 and y = 0 ends up at (0, 10).
        const World p = bone.parent.empty() ? World{} : world[bone.parent];
        const double r = bone.rotation * M_PI / 180;
        const double la = std::cos(r) * bone.scaleX, lb = -std::sin(r) * bone.scaleY;
        const double lc = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
        world[bone.name] = {p.a * la + p.b * lc,
                            p.a * lb + p.b * ld,
                            p.c * la + p.d * lc,
                            p.c * lb + p.d * ld,
                            p.a * bone.x + p.b * bone.y + p.x,
                            p.c * bone.x + p.d * bone.y + p.y};
    }
    // Starting from zero keeps the skeleton's origin inside the extent, even when all parts lie to
    // one side of it.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Part& p : c.parts) {
        const World& w = world[p.bone];
        // p.x and p.y are the part's centre, so the corners are half a width and half a height
        // away. All four are transformed because a rotated bone can make any of them the
        // outermost.
        for (double dx : {-p.w / 2.0, p.w / 2.0}) {
            for (double dy : {-p.h / 2.0, p.h / 2.0}) {
                const double x = p.x + dx, y = p.y + dy;
                minX = std::min(minX, w.a * x + w.b * y + w.x);
                maxX = std::max(maxX, w.a * x + w.b * y + w.x);
                minY = std::min(minY, w.c * x + w.d * y + w.y);
                maxY = std::max(maxY, w.c * x + w.d * y + w.y);
            }
        }
    }
    std::ofstream(ctx.file(c.name + ".json")) << skeletonJson(c, maxX - minX, maxY - minY).dump(1) << "\n";
}

}  // namespace

void addCharacter(Catalogue& catalogue, const CharacterDef& c) {
    Job job;
    job.outputs = {c.name + ".json", c.name + ".atlas", c.name + ".png"};
    // The JSON holds the size and place of the parts but not their drawing, so kinds, colours,
    // outlines and parameters are added to the recipe here.
    std::string shapes;
    for (const Part& p : c.parts) {
        for (const Shape& s : p.shapes) {
            shapes += std::to_string(static_cast<int>(s.kind)) + s.fill + std::to_string(s.outline);
            for (double v : s.v) shapes += "," + std::to_string(v);
        }
    }
    // Zero stands in for the extent, which follows from bones and parts already in the text.
    // Changes to the code of drawShape do not show in the recipe and need a new version number.
    job.recipe = "skeleton-2|" + skeletonJson(c, 0, 0).dump() + shapes;
    job.cost = 2;
    // The job keeps its own copy of the description. Shape::fill is copied as a bare pointer,
    // though, so colours must be literals or other strings that outlive the build.
    job.build = [c](const BuildContext& ctx) { writeCharacter(c, ctx); };
    catalogue.add(std::move(job));
}

}  // namespace assetgen

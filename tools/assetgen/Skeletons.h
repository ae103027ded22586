// Skeletal characters described as data: bones, parts drawn from simple shapes (each part is one
// region of the atlas page and one slot), and named motions as key lists. A scene's or activity's art
// file writes a function returning a CharacterDef next to its pictures and adds it with
// addCharacter; the writer turns any description into NAME.json + NAME.atlas + the page NAME.png.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Pack.h"

namespace assetgen {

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
    double rotation = 0;  // setup angle, degrees counter-clockwise
    double scaleX = 1, scaleY = 1;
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
inline Shape ellipse(double cx, double cy, double rx, double ry, const char* fill, double outline = 4) {
    return {ShapeKind::Ellipse, {cx, cy, rx, ry}, fill, outline};
}
inline Shape rrect(double x, double y, double w, double h, double r, const char* fill, double outline = 4) {
    return {ShapeKind::RoundRect, {x, y, w, h, r}, fill, outline};
}
inline Shape poly(std::vector<double> pts, const char* fill, double outline = 4) {
    return {ShapeKind::Poly, std::move(pts), fill, outline};
}
inline Shape eye(double cx, double cy, double r) {
    return {ShapeKind::Eye, {cx, cy, r}, "#ffffff", 3};
}
inline Shape smile(double cx, double cy, double r) {
    return {ShapeKind::Smile, {cx, cy, r}, "#c0392b", 4};
}
inline Shape line(double x1, double y1, double x2, double y2, double w, const char* color) {
    return {ShapeKind::Line, {x1, y1, x2, y2, w}, color, 0};
}

// A swinging motion: the bone rotates between -a and +a around its setup angle over `period` seconds.
inline Track swing(const std::string& bone, double a, double period, double phase = 0) {
    Track t{bone, Channel::Rotate, {}};
    for (int i = 0; i <= 4; ++i) {
        double s = std::sin(2 * M_PI * (i / 4.0 + phase));
        t.keys.push_back({period * i / 4.0, a * s, 0});
    }
    return t;
}
inline Track keys(const std::string& bone, Channel c, std::vector<Key> k) {
    return {bone, c, std::move(k)};
}

// The job writing c.name + ".json", ".atlas" and ".png"; its recipe is the whole description, so any
// change of a bone, part or key rebuilds it.
void addCharacter(Catalogue& catalogue, const CharacterDef& c);

}  // namespace assetgen

// The geometry of the paint-by-number outlines: reading an outline, flattening its shapes, the box,
// the part's point and canvas, and the mapping between design units and a part's own picture.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Classes/Phase6_PaintView_pictures.h"

namespace Phase6_PaintView_pictures {
namespace {

constexpr float kPi = 3.14159265358979f;
// One step is 5 degrees. 72 is a multiple of 4, so the points include both ends of each axis and
// the box from outlineBox reaches the full radii.
constexpr int kEllipseSteps = 72;
constexpr int kCornerSteps = 10;
constexpr int kCurveSteps = 12;

// The start point is not repeated at the end: the last point is at 355 degrees and the polygon
// closes itself.
void ellipse(std::vector<Point>& out, float cx, float cy, float rx, float ry) {
    for (int i = 0; i < kEllipseSteps; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kEllipseSteps;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

void roundedRect(std::vector<Point>& out, float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would make the corner arcs overlap. w and h must not be
    // negative, because std::clamp needs its lower bound at or below its upper one.
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            // Corner c turns from (c - 1) * 90 to c * 90 degrees: lower right from -90 to 0, then
            // upper right, upper left and lower left. The straight sides come from joining one
            // arc's end to the next arc's start.
            const float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / kCornerSteps) * kPi / 2;
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
}

// Catmull-Rom curve through the points; closed: back to the first point.
void smooth(std::vector<Point>& out, const std::vector<Point>& p, bool closed) {
    const int n = static_cast<int>(p.size());
    if (n < 3) {
        out = p;
        return;
    }
    // Neighbours past the ends: a closed curve wraps round, with the extra + n because -1 % n is
    // negative in C++; an open one repeats its end point.
    auto at = [&](int i) {
        if (closed) return p[static_cast<size_t>((i % n + n) % n)];
        return p[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int s = 0; s < kCurveSteps; ++s) {
            const float t = static_cast<float>(s) / kCurveSteps, t2 = t * t, t3 = t2 * t;
            // Gives b at t = 0 and c at t = 1, so the curve passes through the given points; a and
            // d only shape the slope. For 0, 0, 10, 10 at t = 0.5 it gives 5.
            auto blend = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (3 * b - a - 3 * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Each segment stops at t = 11/12 and leaves its end to the next one, so an open curve still
    // lacks its last point. Four points give 37 when open, 48 when closed.
    if (!closed) out.push_back(p[static_cast<size_t>(n - 1)]);
}

std::vector<Point> pairs(const std::vector<float>& v) {
    std::vector<Point> out;
    // A last number without a partner is dropped.
    for (size_t i = 0; i + 1 < v.size(); i += 2) out.push_back({v[i], v[i + 1]});
    return out;
}

// Returning early leaves the shape out altogether; an unknown letter is dropped with its numbers.
// Surplus numbers after E, R or G are ignored.
void addShape(std::vector<Shape>& out, char letter, const std::vector<float>& v) {
    Shape s{Shape::Area, {}, 0};
    switch (letter) {
        case 'E':
            if (v.size() < 4) return;
            ellipse(s.points, v[0], v[1], v[2], v[3]);
            break;
        case 'R':
            if (v.size() < 5) return;
            roundedRect(s.points, v[0], v[1], v[2], v[3], v[4]);
            break;
        case 'P':
            s.points = pairs(v);
            if (s.points.size() < 3) return;
            break;
        case 'S':
            if (v.size() < 6) return;
            smooth(s.points, pairs(v), true);
            break;
        case 'D':
            if (v.size() < 4) return;
            s.kind = Shape::Line;
            smooth(s.points, pairs(v), false);
            break;
        case 'G':
            if (v.size() < 3) return;
            s.kind = Shape::Glint;
            s.points = {{v[0], v[1]}};
            s.radius = v[2];
            break;
        default:
            return;
    }
    out.push_back(std::move(s));
}

}  // namespace

std::vector<Shape> shapes(const char* outline) {
    std::vector<Shape> out;
    if (!outline) return out;
    char letter = 0;
    std::vector<float> numbers;
    const char* c = outline;
    while (true) {
        while (*c && std::isspace(static_cast<unsigned char>(*c))) ++c;
        // A shape is complete only when the next letter or the end of the text is reached, so both
        // add the pending one. Numbers before the first letter are cleared unused.
        if (!*c || std::isalpha(static_cast<unsigned char>(*c))) {
            if (letter) addShape(out, letter, numbers);
            if (!*c) break;
            letter = *c++;
            numbers.clear();
            continue;
        }
        char* end = nullptr;
        // strtof also reads exponents: "5E10" is one number, so an E shape needs a space before
        // its numbers.
        const float value = std::strtof(c, &end);
        if (end == c) {
            ++c;  // not a number: skipped
            continue;
        }
        numbers.push_back(value);
        c = end;
    }
    return out;
}

Box outlineBox(const char* outline) {
    bool any = false;
    Box box{0, 0, 0, 0};
    auto take = [&](float x, float y) {
        // Starting from the first point rather than from 0, 0 keeps the origin out of the box.
        if (!any) box = {x, y, x, y};
        any = true;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    };
    for (const Shape& s : shapes(outline)) {
        for (const Point& p : s.points) {
            // The radius is 0 except for glints, which count with their full circle.
            take(p.x - s.radius, p.y - s.radius);
            take(p.x + s.radius, p.y + s.radius);
        }
    }
    return box;
}

Point partPoint(const Part& part) {
    // Only both coordinates at 0 mean unset; {0, 300} is a real point.
    if (part.at.x != 0 || part.at.y != 0) return part.at;
    const Box b = outlineBox(part.shape);
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
}

void canvasSize(const Part& part, int* width, int* height) {
    const Box b = outlineBox(part.shape);
    const Point at = partPoint(part);
    const float s = part.scale > 0 ? part.scale : 1;
    // The farther side counts for both halves, which keeps the part's point in the middle. With a
    // box from 100 to 200, the point at 120 and scale 0.5, this is 80 / 0.5 + 6 = 166, so the
    // width is 332. The margin is added after the division, in picture pixels.
    const float hx = std::max(at.x - b.x0, b.x1 - at.x) / s + kCanvasMargin;
    const float hy = std::max(at.y - b.y0, b.y1 - at.y) / s + kCanvasMargin;
    *width = static_cast<int>(std::ceil(2 * hx));
    *height = static_cast<int>(std::ceil(2 * hy));
}

Point designToPart(const Part& part, Point design, float w, float h) {
    const Point at = partPoint(part);
    const float s = part.scale > 0 ? part.scale : 1;
    // Dividing by the scale cancels the scaling of the placed part. In the example above, design x
    // 200 becomes 166 + 160 = 326, 6 pixels from the right edge. Mirroring is left out here.
    return {w / 2 + (design.x - at.x) / s, h / 2 + (design.y - at.y) / s};
}

Point designToPixel(const Part& part, Point design, float w, float h) {
    const Point local = designToPart(part, design, w, h);
    // Mirroring about the canvas middle leaves the part's point where it is; x 326 of 332 becomes
    // 6.
    return {part.mirrored ? w - local.x : local.x, h - local.y};
}

std::string partFileName(const Picture& picture, int i) {
    char name[64];
    // The pattern must hold a single int conversion such as %d. Names longer than 63 characters
    // are cut.
    std::snprintf(name, sizeof name, picture.partFile, i);
    return name;
}

const Part* part(const Picture& picture, int i) {
    if (i < 1 || i > picture.partCount) return nullptr;
    return &picture.parts[i - 1];
}

Rgb8 pencilColor(int k) {
    static constexpr Rgb8 kColors[kPencilCount] = {
        {233, 99, 59},  {234, 119, 0},   {188, 136, 0},  {100, 211, 0},   {81, 186, 206},
        {88, 163, 229}, {190, 100, 160}, {173, 89, 243}, {121, 149, 158}, {160, 132, 100}};
    if (k < 1 || k > kPencilCount) return {0, 0, 0};
    return kColors[k - 1];
}

}  // namespace Phase6_PaintView_pictures

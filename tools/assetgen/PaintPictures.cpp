// The part pictures of the paint-by-number activity, drawn from Classes/Phase6_PaintView_pictures
// (the tables the game places the parts and hit-tests taps with): each part on its own canvas,
// centred on the part's point, so the placed parts fit together into one drawing. Parts to be
// painted are white (the game tints them); the others carry their own colour. Every filled shape
// of a part makes one area with one outline around it; lines and glints are drawn over it.
#include <cmath>
#include <string>

#include "Classes/Phase6_PaintView_pictures.h"
#include "tools/assetgen/Pictures.h"

namespace assetgen {
namespace {

namespace pics = Phase6_PaintView_pictures;

constexpr double kOutline = 4;  // visible outline, pixels (within pics::kCanvasMargin)
constexpr double kLine = 3.5;

void trace(cairo_t* cr, const std::vector<pics::Point>& points, bool closed) {
    cairo_new_sub_path(cr);
    for (const pics::Point& p : points) cairo_line_to(cr, p.x, p.y);
    if (closed) cairo_close_path(cr);
}

void drawPart(cairo_t* cr, const pics::Part& part, int w, int h) {
    std::vector<pics::Shape> shapes = pics::shapes(part.shape);
    for (pics::Shape& s : shapes)
        for (pics::Point& p : s.points)
            p = pics::designToPixel(part, p, static_cast<float>(w), static_cast<float>(h));
    const double scale = part.scale > 0 ? part.scale : 1;

    // The outline of every area first, then every area filled on its own (so overlapping areas
    // of either winding make one area), which leaves only the outline around the whole.
    cairo_new_path(cr);
    for (const pics::Shape& s : shapes)
        if (s.kind == pics::Shape::Area) trace(cr, s.points, true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2 * kOutline);
    cairo_stroke(cr);
    setColor(cr, part.fill ? hex(part.fill) : Rgb{1, 1, 1, 1});
    for (const pics::Shape& s : shapes) {
        if (s.kind != pics::Shape::Area) continue;
        cairo_new_path(cr);
        trace(cr, s.points, true);
        cairo_fill(cr);
    }

    for (const pics::Shape& s : shapes) {
        if (s.kind == pics::Shape::Line) {
            cairo_new_path(cr);
            trace(cr, s.points, false);
            setColor(cr, kInk);
            cairo_set_line_width(cr, kLine);
            cairo_stroke(cr);
        } else if (s.kind == pics::Shape::Glint) {
            cairo_new_path(cr);
            cairo_arc(cr, s.points[0].x, s.points[0].y, s.radius / scale, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        }
    }
}

// Everything the drawing of a part depends on.
std::string recipeOf(const pics::Part& part) {
    const pics::Point at = pics::partPoint(part);
    return "paint-part-2|" + std::string(part.shape) + "|" + (part.fill ? part.fill : "white") + "|" +
           std::to_string(at.x) + "," + std::to_string(at.y) + "|" + std::to_string(part.scale) +
           (part.mirrored ? "|mirrored" : "");
}

}  // namespace

void addPaintPictures(Catalogue& c) {
    for (int n = 1; n <= pics::kPictureCount; ++n) {
        const pics::Picture& pic = *pics::picture(n);
        c.setCluster("paint-picture-" + std::to_string(n));  // one picture's parts on one page
        for (int i = 1; i <= pic.partCount; ++i) {
            const pics::Part& part = *pics::part(pic, i);
            int w = 0, h = 0;
            pics::canvasSize(part, &w, &h);
            picture(c, pics::partFileName(pic, i), recipeOf(part), w, h,
                    [&part](cairo_t* cr, int cw, int ch) { drawPart(cr, part, cw, ch); });
        }
    }
    c.setCluster("");
}

}  // namespace assetgen

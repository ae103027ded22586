// The tracing pictures that must agree with the checkpoint tables: the dotted digits (drawn at the very
// design points the game tests against), the solid digits, the guide dot, the arrows and the paint dot.
#include <cmath>
#include <string>
#include <vector>

#include "Classes/P1_number_paths.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {
namespace {

namespace paths = P1_number_paths;

// Pixel size of the guide; the checkpoint markers are scale-2 copies, so the tolerance zone around a
// checkpoint is a 96 x 96 square: wide enough for a child's finger, narrow enough to keep to the stroke.
constexpr int kGuideSize = 48;
// Consecutive checkpoints farther apart than this belong to different strokes and are not joined.
constexpr double kStrokeBreak = 60;

struct P {
    double x, y;
};

// Checkpoints of a digit in picture pixels (y down), split into strokes.
std::vector<std::vector<P>> strokes(int digit) {
    std::vector<std::vector<P>> out(1);
    const paths::Point* pts = paths::checkpoints(digit);
    for (int i = 0; i < paths::checkpointCount(digit); ++i) {
        P p{pts[i].x - (paths::kDottedDigitCentre.x - paths::kDottedDigitWidth / 2.0),
            paths::kDottedDigitHeight / 2.0 - (pts[i].y - paths::kDottedDigitCentre.y)};
        if (!out.back().empty() &&
            std::hypot(p.x - out.back().back().x, p.y - out.back().back().y) > kStrokeBreak) {
            out.emplace_back();
        }
        out.back().push_back(p);
    }
    return out;
}

// Three-point moving average (ends kept) to even out the hand-placed checkpoints for the solid digit.
std::vector<P> smooth(const std::vector<P>& s) {
    std::vector<P> out = s;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<P> in = out;
        for (size_t i = 1; i + 1 < in.size(); ++i) {
            out[i] = {(in[i - 1].x + 2 * in[i].x + in[i + 1].x) / 4,
                      (in[i - 1].y + 2 * in[i].y + in[i + 1].y) / 4};
        }
    }
    return out;
}

void polyline(cairo_t* cr, const std::vector<P>& s) {
    cairo_new_sub_path(cr);
    for (const P& p : s) cairo_line_to(cr, p.x, p.y);
}

// A light track showing the digit's shape, with dark dots at every checkpoint and between far ones.
void drawDotted(int digit, const std::filesystem::path& file) {
    Canvas c(paths::kDottedDigitWidth, paths::kDottedDigitHeight);
    cairo_t* cr = c.cr();
    auto all = strokes(digit);
    for (const auto& s : all) polyline(cr, smooth(s));
    setColor(cr, hex("#9fc6ff"));
    cairo_set_line_width(cr, 58);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#d8e8ff"));
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
    // the start, under the dots: a green ring around checkpoint 0
    cairo_arc(cr, all[0][0].x, all[0][0].y, 20, 0, 2 * M_PI);
    setColor(cr, hex("#2fb344"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (const auto& s : all) {
        for (size_t i = 0; i < s.size(); ++i) {
            auto dot = [&](P p) {
                cairo_arc(cr, p.x, p.y, 8.5, 0, 2 * M_PI);
                setColor(cr, hex("#1d2a6b"));
                cairo_fill(cr);
            };
            dot(s[i]);
            if (i + 1 < s.size()) {
                double d = std::hypot(s[i + 1].x - s[i].x, s[i + 1].y - s[i].y);
                if (d > 24) dot({(s[i].x + s[i + 1].x) / 2, (s[i].y + s[i + 1].y) / 2});
            }
        }
    }
    c.save(file);
}

const char* kDigitColors[paths::kDigitCount] = {"#ff4d4d", "#ff9f1a", "#ffd21f", "#5cd65c", "#2ec4d6",
                                                "#4d7cff", "#a05cff", "#ff5cc8", "#ff7a3d", "#3dd6a0"};

// The solid digit, enlarged so that at the sprite's 0.7 scale it covers the traced path.
void drawSolid(int digit, const std::filesystem::path& file) {
    const double w = paths::kDottedDigitWidth, h = paths::kDottedDigitHeight;
    auto all = strokes(digit);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& s : all) {
        for (const P& p : s) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const double stroke = 64;
    double fit = std::min((w / 2 - 20) / (std::max(w / 2 - minX, maxX - w / 2) + stroke / 2),
                          (h / 2 - 20) / (std::max(h / 2 - minY, maxY - h / 2) + stroke / 2));
    double k = std::min(1 / 0.7, fit);
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -w / 2, -h / 2);
    for (const auto& s : all) polyline(cr, smooth(s));
    Rgb color = hex(kDigitColors[digit]);
    setColor(cr, kInk);
    cairo_set_line_width(cr, stroke + 12);
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, stroke);
    cairo_stroke_preserve(cr);
    setColor(cr, lighter(color, 0.45));
    cairo_set_line_width(cr, stroke * 0.3);
    cairo_save(cr);
    cairo_translate(cr, -stroke * 0.12, -stroke * 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
    c.save(file);
}

void drawGuide(const std::filesystem::path& file) {
    Canvas c(kGuideSize, kGuideSize);
    cairo_t* cr = c.cr();
    double m = kGuideSize / 2.0;
    cairo_arc(cr, m, m, m - 3, 0, 2 * M_PI);
    fillStroke(cr, hex("#ffd400"), 4, hex("#c26a00"));
    ellipsePath(cr, m - 6, m - 8, 9, 5);
    setColor(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
    c.save(file);
}

// Straight arrow pointing down (rotation 0), and the curved arrow that runs leftwards and bends down,
// as on the top left of an anticlockwise 0.
void drawArrow(bool curved, const std::filesystem::path& file) {
    const int size = 72;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const Rgb fill = hex("#ff3b3b");
    if (!curved) {
        cairo_move_to(cr, 26, 6);
        cairo_line_to(cr, 46, 6);
        cairo_line_to(cr, 46, 38);
        cairo_line_to(cr, 62, 38);
        cairo_line_to(cr, 36, 66);
        cairo_line_to(cr, 10, 38);
        cairo_line_to(cr, 26, 38);
        cairo_close_path(cr);
        fillStroke(cr, fill, 4);
    } else {
        // quarter ring around (64, 64) from the top (tail) to the left (head)
        cairo_arc_negative(cr, 66, 66, 48, -M_PI / 2 + 0.05, -M_PI + 0.45);
        cairo_line_to(cr, 4, 40);
        cairo_line_to(cr, 19, 68);
        cairo_line_to(cr, 38, 40);
        cairo_line_to(cr, 30, 44);
        cairo_arc(cr, 66, 66, 30, -M_PI + 0.65, -M_PI / 2 + 0.05);
        cairo_close_path(cr);
        fillStroke(cr, fill, 4);
    }
    c.save(file);
}

void drawPaintDot(const std::filesystem::path& file) {
    const int size = 20;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(10, 10, 0, 10, 10, 10);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.35, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1.0, 0.3, 0.15, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.3, 0.15, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 10, 10, 10, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    c.save(file);
}

std::string tableRecipe(int digit) {
    std::string s;
    const paths::Point* pts = paths::checkpoints(digit);
    for (int i = 0; i < paths::checkpointCount(digit); ++i) {
        s += std::to_string(pts[i].x) + "," + std::to_string(pts[i].y) + ";";
    }
    return s;
}

void add(Catalogue& c, const std::string& name, const std::string& recipe,
         std::function<void(const std::filesystem::path&)> draw) {
    Job job;
    job.outputs = {name};
    job.recipe = recipe;
    job.build = [name, draw](const BuildContext& ctx) { draw(ctx.file(name)); };
    c.add(std::move(job));
}

}  // namespace

void addDigitPictures(Catalogue& c) {
    for (int d = 0; d < paths::kDigitCount; ++d) {
        add(c, "p1_img_dot_" + std::to_string(d) + ".png", "dotted-4|" + tableRecipe(d),
            [d](const std::filesystem::path& f) { drawDotted(d, f); });
        add(c, "p1_img_num_" + std::to_string(d) + ".png", "solid-2|" + tableRecipe(d),
            [d](const std::filesystem::path& f) { drawSolid(d, f); });
    }
    add(c, "p1_yellow_button.png", "guide-1|" + std::to_string(kGuideSize), drawGuide);
    add(c, "p1_arrow.png", "arrow-curved-1", [](const std::filesystem::path& f) { drawArrow(true, f); });
    add(c, "p1_arrow (2).png", "arrow-straight-1",
        [](const std::filesystem::path& f) { drawArrow(false, f); });
    add(c, "dot_round.png", "paint-dot-1", drawPaintDot);
}

}  // namespace assetgen

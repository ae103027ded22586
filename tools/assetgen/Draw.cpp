/*
 * Drawing helpers on top of cairo: colour arithmetic, an image surface that saves itself as PNG,
 * shape paths, and text set from two font files. The path helpers only add to the context's
 * current path, and the caller then fills or strokes it; the others set their own source and paint
 * at once. Fonts live in one process-wide set that loadFonts fills and drawText reads through
 * fontFace, so loadFonts has to run before text is drawn.
 */
#include "tools/assetgen/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

Rgb hex(const char* text) {
    if (*text == '#') ++text;
    unsigned long v = std::strtoul(text, nullptr, 16);
    bool alpha = std::char_traits<char>::length(text) == 8;
    // Six digits are RRGGBB and get an opaque alpha appended, so "#404040" becomes 404040ff; eight
    // digits already end in their alpha.
    if (!alpha) v = (v << 8) | 0xff;
    return {((v >> 24) & 0xff) / 255.0, ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0,
            (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgb lighter(Rgb c, double t) {
    // White is given c's own alpha, so mixing changes the colour but leaves the opacity alone.
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

// cr_ is created from surface_, so surface_ must stay declared before it in the class. A new
// ARGB32 surface starts fully transparent, and the round joins and caps hold for each later stroke
// unless a caller changes them.
Canvas::Canvas(int w, int h)
    : w_(w),
      h_(h),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::save(const std::filesystem::path& file) {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Consumes the current path in both branches. The outline is centred on the path, so a width of 4
// reaches 2 pixels outside the shape and covers 2 pixels of the fill.
void fillStroke(cairo_t* cr, Rgb fill, double outline, Rgb ink) {
    setColor(cr, fill);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, or the corner arcs would overlap: 40 x 20 with r
    // = 15 uses 10 and becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before anyone strokes the path; the points keep their places, but the
    // pen stays round instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner, starting straight up. With 5 points the step
        // is 36 degrees: corner 0 is an outer tip at -90, corner 1 an inner one at -54.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    // The left half runs from the bottom tip up to the notch at cy - 0.45 s; the next curve
    // mirrors it back down.
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only ours; the gradient
    // stays the current source until another is set.
    cairo_pattern_destroy(p);
}

void fluffyCloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb fill, double outline) {
    auto path = [&] {
        ellipsePath(cr, cx - w * 0.28, cy + h * 0.08, w * 0.24, h * 0.32);
        ellipsePath(cr, cx, cy - h * 0.12, w * 0.27, h * 0.4);
        ellipsePath(cr, cx + w * 0.27, cy + h * 0.06, w * 0.22, h * 0.3);
        roundedRect(cr, cx - w * 0.45, cy, w * 0.9, h * 0.38, h * 0.19);
    };
    // The four overlapping parts are stroked first at double width, then filled on top. The fill
    // hides the inner half of each line and the seams between parts, so outline = 3 shows 3 pixels
    // around the whole cloud. The path is built twice because cairo_stroke clears it.
    if (outline > 0) {
        path();
        setColor(cr, kInk);
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke(cr);
    }
    path();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, fill);
    cairo_fill(cr);
}

namespace {

// The faces are indexed by the value of Font, so its enumerators have to stay within 0 and 1.
struct FontSet {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
};

FontSet& fonts() {
    static FontSet set;
    return set;
}

}  // namespace

std::filesystem::path fontFile(Font font) {
    return font == Font::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                              : "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
}

void loadFonts() {
    FontSet& set = fonts();
    // A non-null library marks the set as loaded, which makes repeated calls cheap.
    if (set.library) return;
    if (FT_Init_FreeType(&set.library) != 0) throw std::runtime_error("cannot start FreeType");
    for (Font f : {Font::Bold, Font::Bebas}) {
        FT_Face face = nullptr;
        if (FT_New_Face(set.library, fontFile(f).c_str(), 0, &face) != 0) {
            throw std::runtime_error("cannot open font " + fontFile(f).string());
        }
        // The cairo face keeps using the FreeType face, which is therefore not released here and
        // lives as long as the process.
        set.faces[static_cast<int>(f)] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
}

cairo_font_face_t* fontFace(Font font) {
    return fonts().faces[static_cast<int>(font)];
}

void drawText(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy, Rgb fill,
              double outline, Rgb ink) {
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and advances are not snapped to whole pixels. This has to be
    // set before measuring, so that the extents match the path drawn.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink, not the baseline or advance, by taking off the bearing. With cx =
    // 100, width 40 and x_bearing 2 the pen starts at 78 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        setColor(cr, ink);
        // Doubled because the fill then covers the inner half, leaving the full outline outside
        // the letters and their shapes intact.
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// All parts scale with r. For r = 50 the shadow sits 4 lower, the rim has radius 48 with a line of
// 4, so it ends at 50, and the face has radius 41 and is raised by 2, which leaves more rim below
// than above.
void buttonBase(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    // drop shadow, rim, face, gloss
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.96, 0, 2 * M_PI);
    fillStroke(cr, darker(color, 0.25), r * 0.08);
    cairo_arc(cr, cx, cy - r * 0.04, r * 0.82, 0, 2 * M_PI);
    setColor(cr, color);
    cairo_fill(cr);
    ellipsePath(cr, cx - r * 0.2, cy - r * 0.45, r * 0.42, r * 0.2);
    setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
}

}  // namespace assetgen

// Small cairo toolbox for flat, outlined, brightly coloured pictures.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa".
Rgb hex(const char* text);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

inline const Rgb kInk = {0.13, 0.11, 0.16, 1};  // outline colour of every drawing

// An ARGB picture of w x h pixels with its drawing context; pixel coordinates, y down.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Writes the picture as PNG; throws on failure.
    void save(const std::filesystem::path& file);

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb c);
// Fills the current path with `fill` and strokes it with the outline colour and width (width 0: no outline).
void fillStroke(cairo_t* cr, Rgb fill, double outline, Rgb ink = kInk);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// Vertical gradient fill of the whole rectangle.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void fluffyCloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb fill, double outline);

enum class Font { Bold, Bebas };
// Font faces loaded from the system font files; call once from the main thread before drawing.
void loadFonts();
std::filesystem::path fontFile(Font font);
cairo_font_face_t* fontFace(Font font);

// Draws text centred on (cx, cy) with a fill and an outline of `outline` pixels.
void drawText(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy, Rgb fill,
              double outline = 0, Rgb ink = kInk);

// Round glossy button face with an outline; the icon is drawn by the caller afterwards.
void buttonBase(cairo_t* cr, double cx, double cy, double r, Rgb color);

}  // namespace assetgen

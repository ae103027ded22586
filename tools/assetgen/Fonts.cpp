// TrueType fonts copied from the system, and the bitmap font "fontwhite.fnt" rendered from one of them:
// white glyphs with a dark outline (readable on any background and tintable by a label colour).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {
namespace {

// The file is opened in binary mode so that font bytes come through unchanged. A file that can't
// be opened throws, which contentHash catches and the copy job lets through.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Xors each byte in and then multiplies, with overflow wrapping modulo 2^64, so byte order matters
// too. An unreadable file yields the word "missing", which lets the job still be registered.
std::string contentHash(const std::filesystem::path& file) {
    std::uint64_t h = 1469598103934665603ull;
    try {
        for (unsigned char ch : readAll(file)) {
            h ^= ch;
            h *= 1099511628211ull;
        }
    } catch (const std::exception&) {
        return "missing";
    }
    return std::to_string(h);
}

void addCopy(Catalogue& c, const std::string& name, const std::filesystem::path& source) {
    Job job;
    job.outputs = {name};
    job.recipe = "copy|" + source.string() + "|" + contentHash(source);
    // The name and source are captured by value because the job outlives this call.
    job.build = [name, source](const BuildContext& ctx) {
        std::ofstream(ctx.file(name), std::ios::binary) << readAll(source);
    };
    c.add(std::move(job));
}

constexpr double kSize = 52;
constexpr double kOutline = 3;
// The outline reaches 3 pixels beyond the glyph, so a pad of 5 leaves 2 pixels spare for soft
// edges and rounding.
constexpr int kPad = 5;
constexpr int kPageWidth = 512;

// Works in two passes, because the page height is known only once all glyphs are placed. Both
// contexts need the same face and size, or the measured boxes won't fit the drawn glyphs.
void writeBitmapFont(const BuildContext& ctx, const std::string& fnt, const std::string& page) {
    // Measure every printable ASCII glyph and lay them out in shelves.
    Canvas probe(8, 8);
    cairo_t* pc = probe.cr();
    cairo_set_font_face(pc, fontFace(Font::Bold));
    cairo_set_font_size(pc, kSize);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    struct Glyph {
        int id, x, y, w, h, xoffset, yoffset, advance;
        cairo_text_extents_t e;
    };
    std::vector<Glyph> glyphs;
    int x = 0, y = 0, rowHeight = 0;
    const int base = static_cast<int>(std::lround(fe.ascent));
    for (int id = 32; id < 127; ++id) {
        char text[2] = {static_cast<char>(id), 0};
        Glyph g{};
        g.id = id;
        cairo_text_extents(pc, text, &g.e);
        g.advance = static_cast<int>(std::lround(g.e.x_advance));
        // The space has no ink, so it keeps an empty rectangle and only its advance counts.
        if (id == 32) {
            glyphs.push_back(g);
            continue;
        }
        g.w = static_cast<int>(std::ceil(g.e.width)) + 2 * kPad;
        g.h = static_cast<int>(std::ceil(g.e.height)) + 2 * kPad;
        // A glyph that ends exactly at column 512 still fits. A new shelf starts below the tallest
        // glyph of the previous one.
        if (x + g.w > kPageWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        g.xoffset = static_cast<int>(std::floor(g.e.x_bearing)) - kPad;
        // The y bearing is negative for ink above the baseline. With base 48 and bearing -38.2 the
        // offset is 48 - 39 - 5 = 4.
        g.yoffset = base + static_cast<int>(std::floor(g.e.y_bearing)) - kPad;
        x += g.w;
        rowHeight = std::max(rowHeight, g.h);
        glyphs.push_back(g);
    }
    // Doubling keeps the height a power of two: 300 used rows give 64, 128, 256, then 512.
    int height = 64;
    while (height < y + rowHeight) height *= 2;

    Canvas c(kPageWidth, height);
    cairo_t* cr = c.cr();
    cairo_set_font_face(cr, fontFace(Font::Bold));
    cairo_set_font_size(cr, kSize);
    std::ostringstream out;
    out << "info face=\"DejaVu Sans Bold\" size=" << static_cast<int>(kSize)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=0,0\n";
    out << "common lineHeight=" << static_cast<int>(std::lround(fe.height)) << " base=" << base
        << " scaleW=" << kPageWidth << " scaleH=" << height << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << page << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        if (g.id != 32) {
            char text[2] = {static_cast<char>(g.id), 0};
            // Moves the pen so that the ink starts just inside the pad. With g.x 100 and bearing
            // 4.3 the pen is at 101 and the ink begins at 105.3.
            double ox = g.x + kPad - std::floor(g.e.x_bearing);
            double oy = g.y + kPad - std::floor(g.e.y_bearing);
            cairo_move_to(cr, ox, oy);
            cairo_text_path(cr, text);
            setColor(cr, kInk);
            // A stroke is centred on its path, so the doubled width puts kOutline pixels outside;
            // the white fill then covers the inner half.
            cairo_set_line_width(cr, kOutline * 2);
            cairo_stroke_preserve(cr);
            setColor(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        }
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.advance
            << " page=0 chnl=15\n";
    }
    out << "kernings count=0\n";
    c.save(ctx.file(page));
    std::ofstream(ctx.file(fnt)) << out.str();
}

}  // namespace

void addFonts(Catalogue& c) {
    addCopy(c, "DejaVuSans-Bold.ttf", fontFile(Font::Bold));
    addCopy(c, "BEBAS_0.ttf", fontFile(Font::Bebas));
    Job job;
    job.outputs = {"fontwhite.fnt", "fontwhite.png"};
    // kPad and kPageWidth are not in this text, so a change to them shows here only if the leading
    // tag changes too.
    job.recipe = "bmfont-1|" + std::to_string(kSize) + "|" + std::to_string(kOutline) + "|" +
                 contentHash(fontFile(Font::Bold));
    job.build = [](const BuildContext& ctx) { writeBitmapFont(ctx, "fontwhite.fnt", "fontwhite.png"); };
    c.add(std::move(job));
}

}  // namespace assetgen

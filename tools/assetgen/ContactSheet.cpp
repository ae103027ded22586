// A contact sheet: every picture of the pack as a thumbnail on a checkerboard, with its name.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {

void writeContactSheet(const std::filesystem::path& packDir, const std::filesystem::path& outFile) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(packDir)) {
        if (e.path().extension() == ".png") files.push_back(e.path());
    }
    // A directory iterator gives no set order, so without the sort the thumbnails could change
    // places from run to run.
    std::sort(files.begin(), files.end());
    const int cell = 200, label = 28, columns = 10;
    // Rounds up, so a part-filled last row counts: 21 files give (21 + 9) / 10 = 3 rows.
    const int rows = static_cast<int>((files.size() + columns - 1) / columns);
    // With no PNG at all rows is 0; the max keeps one blank row, so the surface never has zero
    // height.
    Canvas sheet(columns * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = sheet.cr();
    setColor(cr, hex("#404040"));
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        double x = static_cast<double>(i % columns) * cell,
               y = static_cast<double>(i / columns) * (cell + label);
        for (int cy = 0; cy < cell; cy += 20) {
            for (int cx = 0; cx < cell; cx += 20) {
                cairo_rectangle(cr, x + cx, y + cy, 20, 20);
                setColor(cr, ((cx + cy) / 20) % 2 ? hex("#c8c8c8") : hex("#f0f0f0"));
                cairo_fill(cr);
            }
        }
        cairo_surface_t* img = cairo_image_surface_create_from_png(files[i].c_str());
        // A file cairo cannot decode yields a surface in an error state; its cell then shows just
        // the checkerboard and the name.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // Keeps 4 pixels free on each side and never enlarges: a 1536 x 1024 picture gets 192
            // / 1536 = 0.125 and is drawn 192 x 128, 4 pixels in and 36 down.
            double s = std::min(1.0, std::min((cell - 8.0) / w, (cell - 8.0) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (cell - w * s) / 2, y + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        std::string name = files[i].filename().string();
        // Up to 26 characters stay whole; a longer name becomes 24 plus two dots, 26 again.
        if (name.size() > 26) name = name.substr(0, 24) + "..";
        drawText(cr, Font::Bold, 13, name, x + cell / 2.0, y + cell + label / 2.0, hex("#ffffff"));
    }
    sheet.save(outFile);
}

}  // namespace assetgen

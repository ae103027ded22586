/*
 * Wraps a drawing function in a catalogue job that draws on a new canvas and saves it; icon
 * buttons take the same path.
 */
#include "tools/assetgen/Pictures.h"

#include <utility>

namespace assetgen {

void picture(Catalogue& c, const std::string& name, const std::string& recipe, int w, int h, DrawFn draw) {
    Job job;
    job.outputs = {name};
    job.recipe = "picture|" + recipe + "|" + std::to_string(w) + "x" + std::to_string(h);
    // A 1024 x 768 background has 786432 pixels and costs 2; a 620 x 460 page has 285200 and costs
    // 1.
    job.cost = w * h > 500000 ? 2 : 1;
    job.build = [name, w, h, draw](const BuildContext& ctx) {
        Canvas canvas(w, h);
        draw(canvas.cr(), w, h);
        canvas.save(ctx.file(name));
    };
    c.add(std::move(job));
}

void button(Catalogue& c, const std::string& name, int size, Icon icon) {
    picture(
        c, name, "button-3|" + std::to_string(static_cast<int>(icon)), size, size,
        [icon](cairo_t* cr, int w, int) { drawIconButton(cr, w / 2.0, w / 2.0 - w * 0.03, w * 0.45, icon); });
}

}  // namespace assetgen

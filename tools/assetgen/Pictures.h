// The picture jobs every scene's art file uses: a picture drawn by a function, and a round icon
// button. Each scene or activity draws its own pictures in its own file (Home.cpp, Activity1.cpp, ...).
#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {

// Draws a w x h picture (pixels, y down) on a clear canvas.
using DrawFn = std::function<void(cairo_t*, int w, int h)>;

// A job writing `name`, w x h pixels, drawn by `draw`. `recipe` names the drawing and its family
// version ("board-1"); bump the version when the drawing changes.
void picture(Catalogue& c, const std::string& name, const std::string& recipe, int w, int h, DrawFn draw);
// A size x size round button carrying `icon`.
void button(Catalogue& c, const std::string& name, int size, Icon icon);

}  // namespace assetgen

// Button faces and small figures shared by several pictures.
#pragma once

#include "tools/assetgen/Draw.h"

namespace assetgen {

enum class Icon { Play, SoundOn, SoundOff, MicOn, MicOff, Back, Menu, Close, Reset, Next, Share };

// Draws a round button of radius r centred on (cx, cy) carrying `icon`.
void drawIconButton(cairo_t* cr, double cx, double cy, double r, Icon icon);
// A fat arrow pointing right (or left), filling a w x h box at (x, y).
void drawFatArrow(cairo_t* cr, double x, double y, double w, double h, bool left, Rgb fill);
// Simple figures for the selection pages and backgrounds.
void drawFish(cairo_t* cr, double cx, double cy, double size, Rgb body, bool faceLeft);
void drawCandy(cairo_t* cr, double cx, double cy, double size, Rgb color);
void drawApple(cairo_t* cr, double cx, double cy, double r);
void drawBlock(cairo_t* cr, double x, double y, double size, Rgb color, const char* label);
void drawSun(cairo_t* cr, double cx, double cy, double r);
// A meadow flower: five petals of radius 5/7 r round (cx, cy) at distance r, an orange middle.
void drawFlower(cairo_t* cr, double cx, double cy, double r, Rgb petal);
void drawFlag(cairo_t* cr, double x, double y, double h, Rgb color, const char* label);
// The picture frame of the activities: a wooden border `border` pixels wide with yellow corner bolts
// around a clear w x h middle.
void drawActivityFrame(cairo_t* cr, int w, int h, double border = 22);

}  // namespace assetgen

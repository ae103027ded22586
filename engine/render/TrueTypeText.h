// TrueType text rasterised into pictures, with an optional stroke (outline) under the fill.
//
// Font names are looked up through FileUtils (as given, then with ".ttf" added). A name that is not
// a TrueType file that can be opened ("font.fnt", a missing file) falls back to the default font
// "DejaVuSans-Bold.ttf" (through FileUtils, then the system copy), with one log line per name.
#pragma once

#include <string>

#include "engine/base/Color.h"

struct SDL_Surface;

namespace engine {

struct TextStyle {
    std::string fontName;
    float fontSize = 12;  // pixels
    Color3B fill = Color3B::WHITE;
    bool stroke = false;
    Color3B strokeColor = Color3B::BLACK;
    float strokeWidth = 0;  // pixels; rounded, at least 1 when stroke is on
};

// The font file a name resolves to (after the fallback); empty when not even the default exists.
std::string resolveFontFile(const std::string& fontName);

// Renders UTF-8 text ('\n' breaks lines) into a new RGBA surface owned by the caller; null for an
// empty text or when no font can be opened. A stroke of width w widens the picture by 2w each way.
SDL_Surface* renderText(const std::string& text, const TextStyle& style);

// Closes every opened font (tests, shutdown).
void closeFonts();

}  // namespace engine

/*
 * Draws a string into a new RGBA32 surface with SDL_ttf, laying a fill over an optional outline.
 * renderText turns the font name into a path through resolveFontFile, gets a font for that path
 * and size from openFont, and renders each layer with renderLayer. Resolved names, open fonts and
 * unreadable paths are remembered in one shared Fonts object, failures included, until closeFonts
 * empties it. The finished surface is not kept here, so it belongs to the caller.
 */
#include "engine/render/TrueTypeText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Fonts {
    ~Fonts() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
    }
    // By path, size and outline: a font keeps its outline for good, because changing it throws
    // away every glyph the font has rasterised.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
    // From the name as asked for to the path used, which is the default font's after a fallback
    // and empty when there is no default either.
    std::unordered_map<std::string, std::string> resolved;
    std::set<std::string> unopenable;  // paths TTF cannot read
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

bool ensureTtf() {
    // TTF_Init counts its calls, so it is made only when the engine is down. A failed start is not
    // remembered and is tried again next time.
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log("TrueType text: cannot start the font engine: %s", TTF_GetError());
        return false;
    }
    return true;
}

bool endsWithTrueType(const std::string& name) {
    // Guards the substr below, whose start would wrap round for a shorter name.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Whether the file opens as a font (checked once per path).
bool opensAsFont(const std::string& path) {
    // A font engine that will not start says nothing about the file, so the path is not put in
    // unopenable here.
    if (path.empty() || !ensureTtf()) return false;
    Fonts& f = fonts();
    if (f.unopenable.count(path)) return false;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) {
        f.unopenable.insert(path);
        return false;
    }
    TTF_CloseFont(probe);
    return true;
}

// The game's own copy is preferred to the system's; the result is empty when neither opens.
std::string defaultFontFile() {
    std::string path = FileUtils::instance().findFile(kDefaultFont);
    if (opensAsFont(path)) return path;
    return opensAsFont(kSystemDefaultFont) ? kSystemDefaultFont : std::string();
}

TTF_Font* openFont(const std::string& path, int size, int outline = 0) {
    Fonts& f = fonts();
    auto key = std::make_tuple(path, size, outline);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) log("TrueType text: cannot open \"%s\" at size %d: %s", path.c_str(), size, TTF_GetError());
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    // A null is stored too, so a font that fails at some size is tried and logged once. That is
    // why code walking the map tests for null.
    f.open[key] = font;
    return font;
}

SDL_Surface* renderLayer(TTF_Font* font, const std::string& text, Color3B color, bool multiline) {
    SDL_Color c{color.r, color.g, color.b, 255};
    // A wrap length of 0 breaks lines only at the newlines in the text; the plain call would not
    // break them at all.
    SDL_Surface* s = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, 0)
                               : TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

}  // namespace

std::string resolveFontFile(const std::string& fontName) {
    Fonts& f = fonts();
    if (auto it = f.resolved.find(fontName); it != f.resolved.end()) return it->second;
    FileUtils& files = FileUtils::instance();
    // A name with a TrueType extension is expected to exist, so its absence is reported.
    std::string path =
        endsWithTrueType(fontName) ? files.fullPathForFilename(fontName) : files.findFile(fontName);
    // "Title" is tried as it is and then as "Title.ttf"; a name such as "Title.TTF" already counts
    // as having the extension.
    if (path.empty() && !endsWithTrueType(fontName)) path = files.findFile(fontName + ".ttf");
    if (!opensAsFont(path)) {
        path = defaultFontFile();
        log("LabelTTF: \"%s\" is not a TrueType font, using %s", fontName.c_str(),
            path.empty() ? "nothing (no default font)" : kDefaultFont);
    }
    f.resolved[fontName] = path;
    return path;
}

SDL_Surface* renderText(const std::string& text, const TextStyle& style) {
    // The engine is started before the name is resolved, because with it down every probe fails
    // and resolveFontFile would remember an empty path for the name.
    if (text.empty() || !ensureTtf()) return nullptr;
    std::string path = resolveFontFile(style.fontName);
    if (path.empty()) return nullptr;
    // Rounded to whole points and kept in range: 15.5 gives 16, and 0.3 rounds to 0 and is raised
    // to 1.
    int size = std::clamp(int(std::lround(style.fontSize)), 1, 2048);
    TTF_Font* font = openFont(path, size);
    if (!font) return nullptr;
    bool multiline = text.find('\n') != std::string::npos;

    SDL_Surface* fill = renderLayer(font, text, style.fill, multiline);
    if (!fill) return nullptr;
    if (!style.stroke) return fill;

    // At least 1, so a style with stroke set and a width of 0.2 still gets a one-pixel outline.
    int outline = std::clamp(int(std::lround(style.strokeWidth)), 1, 2048);
    TTF_Font* outlined = openFont(path, size, outline);
    SDL_Surface* stroke = outlined ? renderLayer(outlined, text, style.strokeColor, multiline) : nullptr;
    // Without an outline the text is still shown, as the plain fill.
    if (!stroke) return fill;
    // The outlined glyphs are `outline` pixels larger on every side; the fill goes on top, centred.
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    // With an outline of 3 the fill's top-left corner lands at (3, 3). The blit takes only the
    // position from this rectangle, not the size.
    SDL_Rect at{outline, outline, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, stroke, &at);
    SDL_FreeSurface(fill);
    return stroke;
}

// Fonts obtained from openFont are invalid after this. Emptying the map keeps the destructor from
// closing them a second time, and later text opens its fonts afresh.
void closeFonts() {
    Fonts& f = fonts();
    for (auto& [key, font] : f.open)
        if (font) TTF_CloseFont(font);
    f.open.clear();
    f.resolved.clear();
    f.unopenable.clear();
}

}  // namespace engine

// A text label rasterised from a TrueType font, with fill colour and an optional stroke.
//
// The text is rendered whenever the text, font, size, fill or stroke changes, so the content size
// is right at once. The picture goes into the shared label atlas (LabelAtlas.h), into the label's
// own slot when it still fits there, so that labels drawn one after another are one draw call; a
// picture too big for the atlas gets a texture of its own. The label's texture shows its current
// text only: code that keeps a texture of an earlier text sees the later one. Node colour and opacity tint
// the whole picture (fill and stroke); the fill colour changes the rendered text itself. A font name that is
// not a TrueType file (the game asks for "font.fnt") falls back to the default font.
#pragma once

#include <string>

#include "engine/render/LabelAtlas.h"
#include "engine/render/TrueTypeText.h"
#include "engine/scene/Sprite.h"

namespace engine {

class LabelTTF : public Sprite {
public:
    // text in UTF-8, font name (file), size in pixels. Autoreleased.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    // Colour of the glyphs themselves (white by default).
    void setFontFillColor(Color3B color);
    Color3B getFontFillColor() const { return style_.fill; }
    // An outline of width pixels (rounded, at least 1) in color under the fill.
    void enableStroke(Color3B color, float width);
    void disableStroke();
    bool isStrokeEnabled() const { return style_.stroke; }

private:
    void render();

    std::string text_;
    TextStyle style_;
    RefPtr<LabelAtlas::Slot> slot_;  // where the picture is drawn, while the atlas has it
};

}  // namespace engine

#include "engine/scene/LabelTTF.h"

#include <SDL2/SDL.h>

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    text_ = text;
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    render();
    return true;
}

void LabelTTF::render() {
    SDL_Surface* picture = renderText(text_, style_);
    Texture2D* texture = LabelAtlas::instance().place(picture, slot_);
    if (texture)
        SDL_FreeSurface(picture);
    else
        texture = Texture2D::createWithSurface(picture);  // none, or too big to share a page
    setTexture(texture);
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == style_.fontName) return;
    style_.fontName = fontName;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    render();
}

void LabelTTF::setFontFillColor(Color3B color) {
    if (color == style_.fill) return;
    style_.fill = color;
    render();
}

void LabelTTF::enableStroke(Color3B color, float width) {
    style_.stroke = true;
    style_.strokeColor = color;
    style_.strokeWidth = width;
    render();
}

void LabelTTF::disableStroke() {
    if (!style_.stroke) return;
    style_.stroke = false;
    render();
}

}  // namespace engine

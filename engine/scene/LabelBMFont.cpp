#include "engine/scene/LabelBMFont.h"

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, lineWidth, alignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont::LabelBMFont() {
    anchor_ = Vec2(0.5f, 0.5f);
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextAlignment alignment) {
    if (!init()) return false;
    text_ = text;
    fntFile_ = fntFile;
    lineWidth_ = lineWidth;
    alignment_ = alignment;
    font_ = BMFontCache::getInstance().get(fntFile);
    relayout();
    return true;
}

void LabelBMFont::relayout() {
    layout_ = font_ ? layoutBMFont(*font_->font, text_, lineWidth_, alignment_) : BMFontLayout{};
    setContentSize(layout_.contentSize);
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setWidth(float lineWidth) {
    lineWidth_ = lineWidth;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!font_) return;
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    for (const PlacedGlyph& g : layout_.glyphs) {
        Texture2D* page = font_->pages[g.page].get();
        float tw = float(page->pixelsWide()), th = float(page->pixelsHigh());
        float u0 = g.source.getMinX() / tw, u1 = g.source.getMaxX() / tw;
        float v0 = g.source.getMinY() / th, v1 = g.source.getMaxY() / th;
        const Rect& d = g.dest;
        Vertex corners[4] = {{nodeToWorld.apply(Vec2(d.getMinX(), d.getMinY())), c, Vec2(u0, v1)},
                             {nodeToWorld.apply(Vec2(d.getMaxX(), d.getMinY())), c, Vec2(u1, v1)},
                             {nodeToWorld.apply(Vec2(d.getMaxX(), d.getMaxY())), c, Vec2(u1, v0)},
                             {nodeToWorld.apply(Vec2(d.getMinX(), d.getMaxY())), c, Vec2(u0, v0)}};
        renderer.drawQuad(page, BlendMode::Normal, corners);
    }
}

}  // namespace engine

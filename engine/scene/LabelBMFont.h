// A text label drawn from a bitmap font (text BMFont file and its page pictures).
//
// Glyphs are drawn as quads of the page texture, in the displayed colour and opacity. With a line
// width above 0 lines break at spaces to fit it; alignment places each line in the label's box.
// A missing or unusable font file is logged once and the label draws nothing (content size 0).
#pragma once

#include <memory>
#include <string>

#include "engine/render/BMFont.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelBMFont : public Node {
public:
    // text in UTF-8, the .fnt file name, line width in design units (0: no wrapping). Autoreleased.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float lineWidth = 0,
                               TextAlignment alignment = TextAlignment::Left);
    LabelBMFont();
    bool initWithString(const std::string& text, const std::string& fntFile, float lineWidth,
                        TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setWidth(float lineWidth);
    float getWidth() const { return lineWidth_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    const std::string& getFntFile() const { return fntFile_; }
    // The glyphs as laid out now (label space).
    const BMFontLayout& getLayout() const { return layout_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
    float lineWidth_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    std::shared_ptr<const BMFontCache::Entry> font_;
    BMFontLayout layout_;
};

}  // namespace engine

/*
 * Paints flat-coloured widgets at the end of a frame. OverlayRenderer::endFrame calls
 * drawHostOverlay, which asks the host what is showing and passes one Painter to the matching draw
 * functions. Those lay out their boxes in window pixels, with y growing downwards, and Painter
 * turns the points into design space just before calling the renderer. Line widths are not
 * converted by frame(), so its callers divide pixel widths by scaleOf() themselves.
 */
#include "host/desktop/HostOverlay.h"

#include <algorithm>
#include <cstring>

#include "Classes/PhysicsWorld.h"

namespace desktop {

using engine::Color4F;
using engine::Vec2;

namespace {

// A stroke font on a 4 x 6 grid (x right, y up), enough letters for the widgets' labels.
struct Glyph {
    char c;
    // "2644" is one line from (2,6) to (4,4). Groups are separated by a single space, which the
    // loop in text() relies on.
    const char* strokes;  // pairs of grid points "x0y0x1y1 ..." as digits
};

constexpr Glyph kGlyphs[] = {
    {'A', "0004 0426 2644 4440 0343"},
    {'B', "0006 0636 3645 4544 4433 0333 3342 4241 4130 3000"},
    {'C', "4606 0600 0040"},
    {'D', "0006 0626 2644 4442 4220 2000"},
    {'E', "4606 0600 0040 0333"},
    {'I', "2026 1636 1030"},
    {'L', "0600 0040"},
    {'M', "0006 0623 2346 4640"},
    {'N', "0006 0640 4046"},
    {'O', "0006 0646 4640 4000"},
    {'P', "0006 0646 4643 4303"},
    {'R', "0006 0646 4643 4303 1340"},
    {'S', "4606 0603 0343 4340 4000"},
    {'T', "0646 2620"},
    {'V', "0620 2046"},
    {'X', "0046 0640"},
};

// The match is exact, so lower-case letters and spaces give nullptr. text() then draws nothing but
// still moves on by one cell, which makes the gap in "BANNER AD".
const char* strokesOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.strokes;
    return nullptr;
}

class Painter {
public:
    // Both references are kept, so the renderer and the frame must outlive the painter.
    Painter(engine::Renderer& r, const OverlayFrame& f) : r_(r), f_(f) {}

    Vec2 at(float px, float py) const { return f_.toDesign(Vec2(px, py)); }

    void fill(const PixelRect& rect, Color4F color) {
        // The larger pixel y is the lower edge on screen, so the corners run bottom left, bottom
        // right, top right, top left.
        Vec2 quad[4] = {at(rect.x, rect.y + rect.h), at(rect.x + rect.w, rect.y + rect.h),
                        at(rect.x + rect.w, rect.y), at(rect.x, rect.y)};
        r_.drawSolidPoly(quad, 4, color);
    }

    void frame(const PixelRect& rect, Color4F color, float width) {
        Vec2 quad[4] = {at(rect.x, rect.y + rect.h), at(rect.x + rect.w, rect.y + rect.h),
                        at(rect.x + rect.w, rect.y), at(rect.x, rect.y)};
        r_.drawPoly(quad, 4, true, color, width);
    }

    // Text centred on (cx, cy) in pixels, letters h pixels tall.
    void text(const char* s, float cx, float cy, float h, Color4F color) {
        float unit = h / 6.0f;
        float advance = 6.0f * unit;
        // A cell is 4 units of letter plus 2 of gap, and the gap after the last letter is taken
        // off so the text centres properly. With h = 24 a unit is 4 pixels, and "MORE" is 4 * 24 -
        // 8 = 88 pixels wide.
        float width = advance * float(std::strlen(s)) - 2.0f * unit;
        // yBase is the bottom of the letters; grid y grows upwards and pixel y downwards, so the
        // strokes subtract from it.
        float x0 = cx - width / 2, yBase = cy + h / 2;
        // Strokes stay at least one pixel thick in small text; the division turns pixels into
        // design units.
        float lineWidth = std::max(1.0f, unit * 0.8f) / scaleOf();
        for (size_t i = 0; s[i]; ++i) {
            const char* strokes = strokesOf(s[i]);
            if (!strokes) continue;
            float gx = x0 + advance * float(i);
            for (const char* p = strokes; std::strlen(p) >= 4; p += 4) {
                Vec2 a = at(gx + float(p[0] - '0') * unit, yBase - float(p[1] - '0') * unit);
                Vec2 b = at(gx + float(p[2] - '0') * unit, yBase - float(p[3] - '0') * unit);
                r_.drawLine(a, b, color, lineWidth);
                // Skips the separator, so a step is five characters between groups. After the last
                // group p lands on the terminator and the length test ends the loop.
                if (p[4] == ' ') ++p;
            }
        }
    }

    // Pixels per design unit, roughly, so line widths can be given in pixels.
    float scaleOf() const {
        // Measures how far 100 horizontal pixels reach in design space: if they span 50 units the
        // scale is 2 pixels a unit. A mapping that collapses to one point gives 1 instead of a
        // division by zero.
        Vec2 a = at(0, 0), b = at(100, 0);
        float d = b.distance(a);
        return d > 0 ? 100.0f / d : 1.0f;
    }

private:
    engine::Renderer& r_;
    const OverlayFrame& f_;
};

void drawBanner(Painter& p, float w, float h, float fraction) {
    // The strip hugs the bottom edge: a fraction of 0.1 in a 768 pixel high frame starts at y =
    // 691.2 and is 76.8 high.
    PixelRect strip{0, h * (1 - fraction), w, h * fraction};
    p.fill(strip, Color4F(0.12f, 0.14f, 0.22f, 1));
    p.frame({2, strip.y + 2, w - 4, strip.h - 4}, Color4F(0.95f, 0.75f, 0.2f, 1), 2 / p.scaleOf());
    p.text("BANNER AD", w / 2, strip.y + strip.h / 2, std::min(strip.h * 0.45f, 40.0f), Color4F(1, 1, 1, 1));
}

void drawMoreButton(Painter& p, float w, float h) {
    PixelRect r = DesktopHost::moreButtonRect(w, h);
    p.fill(r, Color4F(1.0f, 0.55f, 0.1f, 0.95f));
    p.frame(r, Color4F(1, 1, 1, 1), 3 / p.scaleOf());
    float cell = r.w * 0.18f, gap = r.w * 0.08f;
    // Centres two cells and one gap: a button 100 wide has cells of 18 and a gap of 8, so the grid
    // is 44 wide and starts 28 in.
    float gridX = r.x + (r.w - 2 * cell - gap) / 2, gridY = r.y + r.h * 0.12f;
    for (int i = 0; i < 4; ++i) {
        PixelRect icon{gridX + float(i % 2) * (cell + gap), gridY + float(i / 2) * (cell + gap), cell, cell};
        p.fill(icon, Color4F(1, 1, 1, 1));
    }
    p.text("MORE", r.x + r.w / 2, r.y + r.h * 0.8f, r.h * 0.16f, Color4F(1, 1, 1, 1));
}

void drawAd(Painter& p, float w, float h, float secondsLeft) {
    p.fill({0, 0, w, h}, Color4F(0.05f, 0.05f, 0.08f, 0.92f));
    PixelRect panel{w * 0.2f, h * 0.25f, w * 0.6f, h * 0.5f};
    p.fill(panel, Color4F(0.2f, 0.45f, 0.75f, 1));
    p.frame(panel, Color4F(1, 1, 1, 1), 3 / p.scaleOf());
    p.text("ADVERTISEMENT", w / 2, panel.y + panel.h * 0.4f, panel.h * 0.1f, Color4F(1, 1, 1, 1));
    // The share of time left, kept within 0 to 1 so the fill can't run outside its frame. The bar
    // empties towards its left end.
    float left = std::clamp(secondsLeft / DesktopHost::kAdSeconds, 0.0f, 1.0f);
    PixelRect bar{panel.x + panel.w * 0.1f, panel.y + panel.h * 0.75f, panel.w * 0.8f, panel.h * 0.06f};
    p.frame(bar, Color4F(1, 1, 1, 1), 2 / p.scaleOf());
    p.fill({bar.x, bar.y, bar.w * left, bar.h}, Color4F(0.95f, 0.75f, 0.2f, 1));
}

}  // namespace

void drawHostOverlay(engine::Renderer& renderer, const DesktopHost& host, const OverlayFrame& frame) {
    engine::Size size = frame.frameSize();
    if (size.width <= 0 || size.height <= 0) return;
    Painter p(renderer, frame);
    // Order matters, as later widgets cover earlier ones: the advertisement comes last and dims
    // the banner and the button too.
    if (host.bannerFraction() > 0) drawBanner(p, size.width, size.height, host.bannerFraction());
    if (host.moreButtonShown()) drawMoreButton(p, size.width, size.height);
    if (host.adShowing()) drawAd(p, size.width, size.height, host.adSecondsLeft());
}

void OverlayRenderer::endFrame() {
    if (physicsDebugView_) PhysicsWorld::drawDebugViewsOnTop(*inner_);
    drawHostOverlay(*inner_, *host_, frame_);
    inner_->endFrame();
    ++frames_;
}

}  // namespace desktop

#include "host/desktop/HostOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop {

using engine::Color4F;
using engine::Vec2;

namespace {

// A stroke font on a 4 x 6 grid (x right, y up), enough letters for the widgets' labels.
struct Glyph {
    char c;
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

const char* strokesOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.strokes;
    return nullptr;
}

class Painter {
public:
    Painter(engine::Renderer& r, const OverlayFrame& f) : r_(r), f_(f) {}

    Vec2 at(float px, float py) const { return f_.toDesign(Vec2(px, py)); }

    void fill(const PixelRect& rect, Color4F color) {
        Vec2 quad[4] = {at(rect.x, rect.y + rect.h), at(rect.x + rect.w, rect.y + rect.h), at(rect.x + rect.w, rect.y),
                        at(rect.x, rect.y)};
        r_.drawSolidPoly(quad, 4, color);
    }

    void frame(const PixelRect& rect, Color4F color, float width) {
        Vec2 quad[4] = {at(rect.x, rect.y + rect.h), at(rect.x + rect.w, rect.y + rect.h), at(rect.x + rect.w, rect.y),
                        at(rect.x, rect.y)};
        r_.drawPoly(quad, 4, true, color, width);
    }

    // Text centred on (cx, cy) in pixels, letters h pixels tall.
    void text(const char* s, float cx, float cy, float h, Color4F color) {
        float unit = h / 6.0f;
        float advance = 6.0f * unit;
        float width = advance * float(std::strlen(s)) - 2.0f * unit;
        float x0 = cx - width / 2, yBase = cy + h / 2;
        float lineWidth = std::max(1.0f, unit * 0.8f) / scaleOf();
        for (size_t i = 0; s[i]; ++i) {
            const char* strokes = strokesOf(s[i]);
            if (!strokes) continue;
            float gx = x0 + advance * float(i);
            for (const char* p = strokes; std::strlen(p) >= 4; p += 4) {
                Vec2 a = at(gx + float(p[0] - '0') * unit, yBase - float(p[1] - '0') * unit);
                Vec2 b = at(gx + float(p[2] - '0') * unit, yBase - float(p[3] - '0') * unit);
                r_.drawLine(a, b, color, lineWidth);
                if (p[4] == ' ') ++p;
            }
        }
    }

    // Pixels per design unit, roughly, so line widths can be given in pixels.
    float scaleOf() const {
        Vec2 a = at(0, 0), b = at(100, 0);
        float d = b.distance(a);
        return d > 0 ? 100.0f / d : 1.0f;
    }

private:
    engine::Renderer& r_;
    const OverlayFrame& f_;
};

void drawBanner(Painter& p, float w, float h, float fraction) {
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
    if (host.bannerFraction() > 0) drawBanner(p, size.width, size.height, host.bannerFraction());
    if (host.moreButtonShown()) drawMoreButton(p, size.width, size.height);
    if (host.adShowing()) drawAd(p, size.width, size.height, host.adSecondsLeft());
}

namespace {

engine::Vertex blendCorners(const engine::Vertex c[4], float s, float t) {
    float w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
    engine::Vertex v{};
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        v.pos += c[i].pos * w[i];
        v.uv += c[i].uv * w[i];
        r += float(c[i].color.r) * w[i];
        g += float(c[i].color.g) * w[i];
        b += float(c[i].color.b) * w[i];
        a += float(c[i].color.a) * w[i];
    }
    auto byte = [](float x) { return uint8_t(std::clamp(x + 0.5f, 0.0f, 255.0f)); };
    v.color = engine::Color4B(byte(r), byte(g), byte(b), byte(a));
    return v;
}

// Area of the quad in pixels (two triangles).
float pixelArea(const engine::Vertex c[4], Vec2 scale) {
    auto cross = [](Vec2 o, Vec2 p, Vec2 q) { return std::abs((p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x)); };
    float design = 0.5f * (cross(c[0].pos, c[1].pos, c[2].pos) + cross(c[0].pos, c[2].pos, c[3].pos));
    return design * scale.x * scale.y;
}

}  // namespace

void OverlayRenderer::drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex corners[4]) {
    float area = texture && frame_.pixelsPerUnit ? pixelArea(corners, frame_.pixelsPerUnit()) : 0;
    if (area <= kMaxQuadPixels) {
        inner_->drawQuad(texture, blend, corners);
        return;
    }
    int n = std::min(16, int(std::ceil(std::sqrt(area / kMaxQuadPixels))));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            float s0 = float(i) / float(n), s1 = float(i + 1) / float(n);
            float t0 = float(j) / float(n), t1 = float(j + 1) / float(n);
            engine::Vertex piece[4] = {blendCorners(corners, s0, t0), blendCorners(corners, s1, t0),
                                       blendCorners(corners, s1, t1), blendCorners(corners, s0, t1)};
            inner_->drawQuad(texture, blend, piece);
        }
    }
}

void OverlayRenderer::endFrame() {
    drawHostOverlay(*inner_, *host_, frame_);
    inner_->endFrame();
    ++frames_;
}

}  // namespace desktop

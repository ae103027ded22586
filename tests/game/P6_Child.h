// The paint-by-number activity on the activity fixture, and a scripted child that paints it. The
// child looks at the screen as it is drawn: which part shows at each point (from the part pictures'
// own pixels, placed as the scene placed them, later parts over earlier ones, the pencils and
// buttons over all), where each part's visible centre is (the visible point farthest from the
// part's visible edges), and which number each label shows.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/Phase6_PaintView.h"
#include "Classes/Phase6_PaintView_pictures.h"
#include "Classes/SettingPanel.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace p6test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<6, Phase6_PaintView>;
namespace pics = Phase6_PaintView_pictures;

// The alpha of a picture of the pack, read from its file (x right, y down).
struct AlphaMask {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    bool opaque(int u, int v) const {
        return u >= 0 && v >= 0 && u < w && v < h && alpha[size_t(v * w + u)] >= 128;
    }
};

inline AlphaMask loadAlpha(const std::string& picture) {
    AlphaMask m;
    const engine::Picture pixels = engine::loadPicture(picture);
    const SDL_Surface* s = pixels.get();
    if (!s) return m;
    m.w = s->w;
    m.h = s->h;
    m.alpha.resize(size_t(m.w * m.h));
    for (int v = 0; v < m.h; ++v) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + v * s->pitch;
        for (int u = 0; u < m.w; ++u) m.alpha[size_t(v * m.w + u)] = row[u * 4 + 3];
    }
    return m;
}

// Where a part shows: its visible centre on screen and how far that is from the visible edges.
struct Visible {
    bool shown = false;
    Vec2 centre;
    float depth = 0;  // design units to the nearest point where the part does not show
};

class P6Test : public Fixture {
protected:
    // Opens the activity on picture n as the selection does (image_no carries it).
    Phase6_PaintView* open(int picture = 1) {
        image_no = picture;
        view = Fixture::open();
        return view;
    }
    // After a scene change (the next button): the new layer.
    Phase6_PaintView* current() {
        view = layer();
        visible_.clear();
        return view;
    }

    // --- the finger, at the child's pace (a new tap after the 0.3 s pencil lock) -----------------
    void tapAndWait(Vec2 screenPoint) {
        tap(screenPoint);
        run(0.4f);
    }
    void choosePencil(int k) { tapAndWait(centreOf(view->getPencil(k))); }
    void tapPart(int i) { tapAndWait(visible(i).centre); }
    void pressNext() {
        tapAndWait(centreOf(view->getNextButton()));
        current();
    }

    // --- what the child sees ------------------------------------------------------------------
    bool painted(int i) const { return view->getNumberHolder(i)->getTag() == Phase6_PaintView::kPainted; }
    // The number a part's label shows; empty when it shows none.
    static std::string labelOf(const engine::Node* part) {
        for (engine::Node* child : part->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
        return {};
    }
    std::string labelOf(int i) const { return labelOf(view->getPart(i)); }
    // The parts that show number k, in part order.
    std::vector<int> partsShowing(int k) const {
        std::vector<int> out;
        for (int i = 1; i <= view->getPartCount(); ++i)
            if (labelOf(i) == std::to_string(k)) out.push_back(i);
        return out;
    }
    const pics::Picture& picture() const { return *pics::picture(view->getPicture()); }
    // The node part i's tap is tested against: its hit copy, or the part itself.
    engine::Node* tapTarget(int i) const {
        engine::Node* copy = view->getHitCopy(i);
        return copy ? copy : view->getPart(i);
    }
    int paintedNow() const {
        int n = 0;
        for (int i = 1; i <= view->getPartCount(); ++i) n += painted(i);
        return n;
    }

    // Which part shows at a screen pixel (0: none, or covered by a pencil, a button or the panel).
    int partAt(Vec2 p) {
        see();
        const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return owner_[size_t(y * width_ + x)];
    }
    const Visible& visible(int i) {
        see();
        return visible_[size_t(i)];
    }

    Phase6_PaintView* view = nullptr;

private:
    // Draws the picture as the screen shows it: every part from its picture's pixels, in drawing
    // order; then marks what the pencils (where they are and where a chosen one sticks out to), the
    // buttons and the panel cover; then finds each part's visible centre.
    void see() {
        if (!visible_.empty()) return;
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        width_ = int(screen.width);
        height_ = int(screen.height);
        owner_.assign(size_t(width_ * height_), 0);
        const int n = view->getPartCount();
        std::vector<int> order;
        for (int i = 1; i <= n; ++i) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return view->getPart(a)->getZOrder() < view->getPart(b)->getZOrder();
        });
        for (int i : order) {
            const engine::Sprite* part = view->getPart(i);
            const AlphaMask mask = loadAlpha(pics::partFileName(picture(), i));
            forPixels(screenBox(part), [&](int x, int y) {
                const Vec2 local = part->convertToNodeSpace(Vec2(float(x) + 0.5f, float(y) + 0.5f));
                const float u = part->isFlipX() ? float(mask.w) - local.x : local.x;
                if (mask.opaque(int(std::floor(u)), int(std::floor(float(mask.h) - local.y))))
                    owner_[size_t(y * width_ + x)] = i;
            });
        }
        std::vector<engine::Rect> covers;
        for (int k = 1; k <= Phase6_PaintView::kPencils; ++k) {
            engine::Rect box = screenBox(view->getPencil(k));
            box.size.width += 30;  // a chosen pencil sticks out by 30
            covers.push_back(box);
        }
        for (const engine::Node* button : std::initializer_list<const engine::Node*>{
                 view->getNextButton(), view->getCloseButton(), view->getSettingPanel()->getMenuButton(),
                 view->getSettingPanel()->getPreviousButton(), view->getSettingPanel()->getNextButton()})
            covers.push_back(screenBox(button));
        for (const engine::Rect& box : covers)
            forPixels(box, [&](int x, int y) { owner_[size_t(y * width_ + x)] = 0; });

        visible_.assign(size_t(n) + 1, Visible{});
        for (int i = 1; i <= n; ++i) visible_[size_t(i)] = visibleCentre(i, screenBox(view->getPart(i)));
    }

    template <class F>
    void forPixels(const engine::Rect& box, F f) const {
        const int x0 = std::max(0, int(std::floor(box.getMinX()))),
                  x1 = std::min(width_, int(std::ceil(box.getMaxX())));
        const int y0 = std::max(0, int(std::floor(box.getMinY()))),
                  y1 = std::min(height_, int(std::ceil(box.getMaxY())));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y);
    }

    // The visible point of part i farthest from where it does not show (chamfer distances 3 and
    // 4); among equals, the one nearest the middle of what shows.
    Visible visibleCentre(int i, const engine::Rect& box) const {
        const int x0 = std::max(0, int(std::floor(box.getMinX())) - 1),
                  x1 = std::min(width_, int(std::ceil(box.getMaxX())) + 1);
        const int y0 = std::max(0, int(std::floor(box.getMinY())) - 1),
                  y1 = std::min(height_, int(std::ceil(box.getMaxY())) + 1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return {};
        constexpr int kFar = 1 << 28;
        std::vector<int> d(size_t(w * h));
        double sx = 0, sy = 0, count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool mine = owner_[size_t((y + y0) * width_ + x + x0)] == i;
                d[size_t(y * w + x)] = mine ? kFar : 0;
                if (mine) sx += x, sy += y, ++count;
            }
        if (count == 0) return {};
        auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[size_t(y * w + x)]; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int& v = d[size_t(y * w + x)];
                if (v)
                    v = std::min(
                        {v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
            }
        for (int y = h - 1; y >= 0; --y)
            for (int x = w - 1; x >= 0; --x) {
                int& v = d[size_t(y * w + x)];
                if (v)
                    v = std::min(
                        {v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
            }
        const double mx = sx / count, my = sy / count;
        int best = -1, bx = 0, by = 0;
        double bestSpread = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = d[size_t(y * w + x)];
                const double spread = (x - mx) * (x - mx) + (y - my) * (y - my);
                if (v > best || (v == best && spread < bestSpread))
                    best = v, bx = x, by = y, bestSpread = spread;
            }
        return {true, Vec2(float(bx + x0) + 0.5f, float(by + y0) + 0.5f), float(best) / 3};
    }

    int width_ = 0, height_ = 0;
    std::vector<int> owner_;
    std::vector<Visible> visible_;
};

}  // namespace p6test

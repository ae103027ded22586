// The arrange-blocks activity on the activity fixture, and a scripted child that plays it: it reads
// the numbers on the blocks in the panel, carries a block by its middle over the pile (or wherever it
// wants), holds it still for a moment and lets go; then it waits for the block to land. Points are
// design units of the screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/ArrangeBlocks.h"
#include "Classes/ArrangeBlocks_blocks.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

namespace p4test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<4, ArrangeBlocks>;
namespace blocks = ArrangeBlocks_blocks;

// Where the child builds, unless a test says otherwise.
inline constexpr float kTowerX = 545;
// Seconds for a block let go above the pile to land and light (the animals come out of the
// finished tower 0.8 s after its last block lit, later than that).
inline constexpr float kLand = 0.6f;

class P4Test : public Fixture {
protected:
    ArrangeBlocks* open() { return view = Fixture::open(); }

    // --- what the child sees --------------------------------------------------------------------
    // The block showing number n, -1 when none does.
    int blockShowing(int n) const {
        for (int k = 0; k < ArrangeBlocks::kBlocks; ++k)
            if (view->getLabel(k)->getString() == std::to_string(n)) return k;
        return -1;
    }
    // Both windows of block k lit.
    bool lit(int k) const {
        return isShown(view->getLightWindow(k, 0)) && isShown(view->getLightWindow(k, 1));
    }
    int litCount() const {
        int n = 0;
        for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) n += lit(k);
        return n;
    }
    Vec2 centre(int k) const { return centreOf(view->getBlock(k)); }
    // Whether block k sits in panel slot s at the panel's size.
    bool inSlot(int k, int s) const {
        const Vec2 c = centre(k);
        return std::abs(c.x - blocks::kPanelSlots[s].x) < 0.5f &&
               std::abs(c.y - blocks::kPanelSlots[s].y) < 0.5f &&
               screenBox(view->getBlock(k)).size.width < 0.8f * blocks::kBlockWidth;
    }
    // The top of the blocks standing near x (the floor when there are none).
    float pileTop(float x) const {
        float top = blocks::floorAt(x);
        for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
            const engine::Rect box = screenBox(view->getBlock(k));
            if (view->getBody(k) && box.getMinX() < x && x < box.getMaxX())
                top = std::max(top, box.getMaxY());
        }
        return top;
    }

    // --- what the child does --------------------------------------------------------------------
    // Picks block k up by its middle, carries it to `to` in 0.5 s, holds it there `hold` seconds
    // and lets go.
    void carry(int k, Vec2 to, float hold = 0.4f) {
        down(centre(k));
        const Vec2 from = centre(k);
        const int moves = 30;
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (static_cast<float>(i) / moves));
        run(hold);
        up(to);
    }
    // Block k let go a little above the pile at x; then the wait for it to land.
    void dropOnPile(int k, float x = kTowerX) {
        carry(k, Vec2(x, pileTop(x) + blocks::kBlockHeight / 2.0f + 20));
        run(kLand);
    }
    // The blocks of numbers first + 1 ... first + 5 one after the other onto the tower.
    void buildTower(float x = kTowerX) {
        for (int n = view->getFirstNumber() + 1; n <= view->getFirstNumber() + ArrangeBlocks::kBlocks; ++n)
            dropOnPile(blockShowing(n), x);
    }

    ArrangeBlocks* view = nullptr;
};

}  // namespace p4test

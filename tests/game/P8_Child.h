// The seesaw activity on the activity fixture, and a scripted child that plays it: it reads the
// number on the board character and on every character in the row, and drags characters with one
// finger at points of the screen (design units), as it sees them.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Classes/P8_sea_saw_view.h"
#include "Classes/SkeletonSprite.h"
#include "engine/base/Random.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"
#include "engine/skeleton/SkeletonNode.h"

namespace p8test {

using engine::Vec2;
using Fixture = activitytest::ActivityTest<8, P8_sea_saw_view>;

// A character the child sees in the row: the number it shows and where to touch it.
struct InRow {
    int number;
    engine::SkeletonNode* node;
};

class P8Test : public Fixture {
protected:
    // A turn as it is after the next button (no opening voice, touches on at once), risen and
    // tipped: the row has risen after 1.0 s, the plank is tipped after 1.4 s.
    P8_sea_saw_view* openTurn(uint32_t seed = 8) {
        engine::seedRandom(seed);
        isFirst = true;
        view = Fixture::open();
        run(1.5f);
        return view;
    }
    // Presses the next button until a fresh turn's board shows `board` (and `wanted` holds for the
    // row, when given); at most `presses` turns. False when no such turn came.
    template <class Wanted>
    bool nextUntil(int board, Wanted wanted, int presses = 400) {
        if (view->isDone() || view->getSeat(1) != 0) pressNext();  // this turn has been played
        for (int i = 0; i < presses; ++i) {
            if (boardNumber() == board && wanted()) return true;
            pressNext();
        }
        return boardNumber() == board && wanted();
    }
    bool nextUntil(int board) {
        return nextUntil(board, [] { return true; });
    }

    // --- what the child reads -------------------------------------------------------------------
    static int shownNumber(const engine::SkeletonNode* character) {
        const engine::LabelTTF* label = P8_sea_saw_view::numberLabel(character);
        return label ? std::stoi(label->getString()) : 0;
    }
    int boardNumber() const { return shownNumber(view->getBoardCharacter()); }
    // The characters standing in the row (on screen, children of the layer), left to right.
    std::vector<InRow> row() const {
        std::vector<InRow> out;
        for (int i = 1; i <= P8_sea_saw_view::kCandidates; ++i) {
            engine::SkeletonNode* node = view->getCandidateNode(i);
            if (node && node->getParent() == view && isShown(node)) out.push_back({shownNumber(node), node});
        }
        std::sort(out.begin(), out.end(), [](const InRow& a, const InRow& b) {
            return screenPoint(a.node).x < screenPoint(b.node).x;
        });
        return out;
    }
    std::vector<int> rowNumbers() const {
        std::vector<int> out;
        for (const InRow& c : row()) out.push_back(c.number);
        return out;
    }
    // The first character in the row showing n (null when none).
    engine::SkeletonNode* inRowShowing(int n) const {
        for (const InRow& c : row())
            if (c.number == n) return c.node;
        return nullptr;
    }
    bool rowShows(std::vector<int> numbers) const {
        std::vector<int> left = rowNumbers();
        for (int n : numbers) {
            auto it = std::find(left.begin(), left.end(), n);
            if (it == left.end()) return false;
            left.erase(it);
        }
        return true;
    }
    // The character on seat 1 or 2, as placed on the plank (null when it is free).
    engine::SkeletonNode* seated(int seat) const { return view->getCandidateNode(view->getSeat(seat)); }
    // Where the child puts a character down on the plank: the free seat's point on screen.
    Vec2 freeSeatOnScreen() const {
        const int seat = view->getSeat(1) == 0 ? 1 : 2;
        return view->getPlank()->convertToWorldSpace(P8_sea_saw_view::seatPoint(seat));
    }
    float plankRotation() const { return view->getPlank()->getRotation(); }

    // --- what the child does --------------------------------------------------------------------
    // Picks the character up where it stands and drags it onto the free seat (0.4 s).
    void dragOntoSeat(const engine::SkeletonNode* character) { dragFrom(character, freeSeatOnScreen()); }
    // The character in the row showing n onto the plank; false when the row shows no n.
    bool seatNumber(int n) {
        const engine::SkeletonNode* c = inRowShowing(n);
        if (!c) return false;
        dragOntoSeat(c);
        run(0.6f);  // the plank's turn
        return true;
    }
    // Lifts the character off seat 1 or 2 and lets it go at `to` (screen).
    void liftTo(int seat, Vec2 to) {
        dragFrom(seated(seat), to);
        run(0.6f);
    }
    void liftToRow(int seat) { liftTo(seat, Vec2(512, 120)); }
    void dragFrom(const engine::Node* character, Vec2 to, float seconds = 0.4f) {
        drag(centreOf(character), to, seconds);
    }
    void pressNext() {
        tapNode(view->getNextButton());
        view = layer();
        run(1.5f);
    }

    // --- what the game did ----------------------------------------------------------------------
    int tryAgainLines() const {
        return sounds.timesPlayed("NO THAT'S WRONG .mp3") + sounds.timesPlayed("A AW.mp3") +
               sounds.timesPlayed("TRY AGAIN .mp3");
    }
    int praiseLines() const {
        return sounds.timesPlayed("SO CLEVER .mp3") + sounds.timesPlayed("VERY GOOD .mp3") +
               sounds.timesPlayed("YOU DID IT .mp3") + sounds.timesPlayed("SUPERB .mp3");
    }
    int numberVoices() const {
        int n = 0;
        for (int k = 1; k <= 8; ++k) n += sounds.timesPlayed("p2_voice" + std::to_string(k) + ".mp3");
        return n;
    }
    int celebrations() const {
        const auto& c = view->getChildren();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](const engine::Node* n) {
            return n->getName() == "PhaseCompleteParticle.plist";
        }));
    }

    P8_sea_saw_view* view = nullptr;
};

// How a number label looks on screen: the angle of its upright (degrees, clockwise from straight
// up) and whether it is mirrored.
struct LabelOnScreen {
    float tilt = 0;
    bool mirrored = false;
};
inline LabelOnScreen onScreen(const engine::Node* label) {
    const engine::AffineTransform t = label->nodeToWorldTransform();
    // The label's own up (0, 1) on screen is (c, d); its right (1, 0) is (a, b).
    LabelOnScreen out;
    out.tilt = std::atan2(t.c, t.d) * 180 / 3.14159265f;
    out.mirrored = t.a * t.d - t.b * t.c < 0;
    return out;
}

}  // namespace p8test

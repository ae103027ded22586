// Balance the seesaw, played by a scripted child: every board number balanced both ways, the wrong
// paths (too much on the plank, lifting, a full plank, a refused drop), the numbers a turn draws,
// the number voices, the tags reading upright in every place, the opening voice, leaving, routes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Classes/LevelScreen.h"
#include "Classes/P8_sea_saw_layout.h"
#include "Classes/SettingPanel.h"
#include "NavigationFixture.h"
#include "P8_Child.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using engine::Vec2;
using p8test::InRow;
using p8test::P8Test;
namespace layout = P8_sea_saw_layout;

const std::set<std::string> kTryAgain = {"NO THAT'S WRONG .mp3", "A AW.mp3", "TRY AGAIN .mp3"};
const std::set<std::string> kPraise = {"SO CLEVER .mp3", "VERY GOOD .mp3", "YOU DID IT .mp3", "SUPERB .mp3"};

// --- whole turns ---------------------------------------------------------------------------------

TEST_F(P8Test, TheChildBalancesEveryBoardNumberWithTheEqualOneAndWithAPair) {
    openTurn();
    for (int board = 1; board <= 8; ++board) {
        for (bool pair : {false, true}) {
            if (pair && board == 1) continue;  // only a 1 balances a 1
            SCOPED_TRACE("board " + std::to_string(board) + (pair ? ", a pair" : ", the equal one"));
            ASSERT_TRUE(nextUntil(board));
            sounds.clear();

            // The child reads the row: the one that shows the board's number, or two that add up to it.
            std::vector<int> plan;
            if (!pair) {
                plan = {board};
            } else {
                const std::vector<int> shown = rowNumbers();
                for (size_t i = 0; i < shown.size() && plan.empty(); ++i)
                    for (size_t j = i + 1; j < shown.size() && plan.empty(); ++j)
                        if (shown[i] != board && shown[j] != board && shown[i] + shown[j] == board)
                            plan = {shown[i], shown[j]};
            }
            ASSERT_FALSE(plan.empty()) << "the row offers no way to balance " << board;
            for (int n : plan) ASSERT_TRUE(seatNumber(n)) << n;

            EXPECT_TRUE(view->isDone());
            EXPECT_EQ(view->getPlankTotal(), board);
            EXPECT_EQ(praiseLines(), 1);
            EXPECT_EQ(tryAgainLines(), pair ? 1 : 0);  // the first of a pair leaves the plank short
            EXPECT_EQ(sounds.timesPlayed("seesaw.mp3"), pair ? 2 : 1);
            EXPECT_EQ(celebrations(), 1);
            run(2.0f);  // the wobble, and the row leaves 1.5 s after the last move
            EXPECT_NEAR(plankRotation(), layout::kPlankBalanced, 0.01f);
            EXPECT_NEAR(view->getBoardCharacter()->getRotation(), -8.5f, 0.01f);
            EXPECT_TRUE(row().empty()) << "the characters left in the row slide away";
            EXPECT_TRUE(isShown(view->getNextButton()));
        }
    }
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

TEST_F(P8Test, TooMuchOnThePlankTipsItTheOtherWayWithATryAgain) {
    openTurn();
    ASSERT_TRUE(nextUntil(6));
    sounds.clear();
    const int below = view->getSubNumber();  // a number below the board's, then the board's own
    ASSERT_TRUE(seatNumber(below));
    EXPECT_FALSE(view->isDone());
    EXPECT_EQ(tryAgainLines(), 1);
    EXPECT_NEAR(plankRotation(), 25.0f - below, 0.01f);

    ASSERT_TRUE(seatNumber(6));
    EXPECT_EQ(view->getPlankTotal(), below + 6);
    EXPECT_FALSE(view->isDone());
    EXPECT_EQ(tryAgainLines(), 2);
    EXPECT_EQ(sounds.timesPlayed("seesaw.mp3"), 2);
    EXPECT_EQ(praiseLines(), 0);
    EXPECT_NEAR(plankRotation(), -5.0f, 0.01f);
    EXPECT_TRUE(logs.contains("total1- " + std::to_string(below + 6)));
    // A try-again is a sound, not a block: the next button still starts a fresh turn.
    P8_sea_saw_view* before = view;
    pressNext();
    EXPECT_NE(view, before);
    EXPECT_FALSE(view->isDone());
    EXPECT_EQ(view->getPlankTotal(), 0);
}

TEST_F(P8Test, TheNextButtonStartsAFreshTurnButHidesDuringADrag) {
    openTurn();
    P8_sea_saw_view* first = view;
    engine::SkeletonNode* c = row().front().node;
    down(centreOf(c));
    move(Vec2(500, 300));
    EXPECT_FALSE(isShown(view->getNextButton()));
    EXPECT_FALSE(isShown(view->getSettingPanel()->getMenuButton()));
    const Vec2 next = gametest::toWindow(centreOf(view->getNextButton()));
    tumbleroo::touchBegan(1, next.x, next.y);  // a second finger: the hidden button takes nothing
    tumbleroo::touchEnded(1, next.x, next.y);
    run(0.1f);
    EXPECT_EQ(layer(), first);
    EXPECT_NE(view->getPicked(), 0) << "the drag goes on";
    up(Vec2(500, 300));
    EXPECT_TRUE(isShown(view->getNextButton()));
    EXPECT_TRUE(isShown(view->getSettingPanel()->getMenuButton()));

    sounds.clear();
    pressNext();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view, first);
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    EXPECT_EQ(sounds.timesPlayed("LOOK AT THE NUMBER AND TRY AND BALANCE IT .mp3"), 0);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(row().size(), 4u);
}

// --- the edge cases of a turn, as a table --------------------------------------------------------

enum class Op {
    Seat,        // the row's `number` onto the free seat
    Drop,        // the row's `number` onto the seats, which refuse it
    LiftToRow,   // the character on seat `number` lifted off and let go over the row
    LiftToZone,  // the same, let go over the drop zone
};
struct Step {
    Op op;
    int number;
    float plank;  // the plank's rotation 0.6 s later
    int total;
    int tryAgain;  // try-again lines this step
    bool done;
};
struct EdgeCase {
    const char* name;
    int board;
    std::vector<int> row;  // numbers the turn must show
    std::vector<Step> steps;
};

TEST_F(P8Test, EdgeCasesOfATurn) {
    const EdgeCase cases[] = {
        {"board 8: a 3 tips the plank to 22, a 1 to 18; a full plank refuses a third; lifting seat 1 "
         "moves seat 2 to seat 1 and turns the plank by 1.2 times the total",
         8,
         {3, 1},
         {{Op::Seat, 3, 22, 3, 1, false},
          {Op::Seat, 1, 18, 4, 1, false},
          {Op::Drop, 8, 18, 4, 0, false},
          {Op::LiftToRow, 1, 22.8f, 1, 0, false}}},
        {"board 5: 3 then 5 is too much; a reached total refuses a third; the 3 lifted and let go over "
         "the drop zone goes back to the row and that balances the seesaw",
         5,
         {3, 5, 2},
         {{Op::Seat, 3, 22, 3, 1, false},
          {Op::Seat, 5, -5, 8, 1, false},
          {Op::Drop, 2, -5, 8, 0, false},
          {Op::LiftToZone, 1, 0, 5, 0, true}}},
        {"lifting the only seated character tips the plank back to 25",
         7,
         {},
         {{Op::Seat, 0, 0, 0, 1, false}, {Op::LiftToRow, 1, 25, 0, 0, false}}},
        {"board 1: anything above 1 is too much at once", 1, {}, {{Op::Seat, 0, -5, 0, 1, false}}},
    };
    openTurn();
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(nextUntil(c.board, [&] { return rowShows(c.row); }));
        for (const Step& step : c.steps) {
            // 0 stands for the turn's sub_number (a number below the board's, or above it for board 1).
            const int number = step.number == 0 && step.op == Op::Seat ? view->getSubNumber() : step.number;
            const float plank = step.plank == 0 ? 25.0f - number : step.plank;
            const int total = step.total == 0 && step.op == Op::Seat ? number : step.total;
            SCOPED_TRACE("step with " + std::to_string(number));
            sounds.clear();
            const Vec2 seat2 = seated(2) ? screenPoint(seated(2)) : Vec2();
            switch (step.op) {
                case Op::Seat:
                case Op::Drop: {
                    engine::SkeletonNode* node = inRowShowing(number);
                    ASSERT_NE(node, nullptr);
                    const int slot = [&] {
                        for (int i = 1; i <= 4; ++i)
                            if (view->getCandidateNode(i) == node) return view->getCandidateSlot(i);
                        return 0;
                    }();
                    dragOntoSeat(node);
                    run(0.6f);
                    if (step.op == Op::Drop) {
                        EXPECT_EQ(node->getParent(), view) << "refused: back in the row";
                        EXPECT_EQ(node->getPosition(), P8_sea_saw_view::rowSlotPoint(slot));
                        for (const std::string& played : sounds.plays())
                            EXPECT_TRUE(played.starts_with("p2_voice"))
                                << played << ": a refused drop plays nothing";
                    }
                    break;
                }
                case Op::LiftToRow:
                case Op::LiftToZone: {
                    engine::SkeletonNode* lifted = seated(step.number);
                    ASSERT_NE(lifted, nullptr);
                    const bool otherSeated = seated(3 - step.number) != nullptr;
                    down(centreOf(lifted));
                    if (step.number == 1 && otherSeated) {
                        EXPECT_EQ(screenPoint(seated(2)),
                                  view->getPlank()->convertToWorldSpace(P8_sea_saw_view::seatPoint(1)))
                            << "seat 2 moves to seat 1 at once";
                        EXPECT_NE(seat2, screenPoint(seated(2)));
                    }
                    const Vec2 from = centreOf(lifted);
                    const Vec2 to =
                        step.op == Op::LiftToZone ? centreOf(view->getDropZone()) : Vec2(512, 120);
                    for (int i = 1; i <= 20; ++i) move(from + (to - from) * (i / 20.0f));
                    up(to);
                    run(0.6f);
                    EXPECT_EQ(lifted->getParent(), view) << "a lifted character always goes back to the row";
                    EXPECT_EQ(view->getSeat(2), 0);
                    break;
                }
            }
            if (!step.done) {
                EXPECT_NEAR(plankRotation(), plank, 0.01f);
            }
            EXPECT_EQ(view->getPlankTotal(), total);
            EXPECT_EQ(tryAgainLines(), step.tryAgain);
            EXPECT_EQ(view->isDone(), step.done);
            if (step.done) {
                EXPECT_EQ(praiseLines(), 1);
                EXPECT_EQ(celebrations(), 1);
                for (const InRow& r : row())  // the one just sent back included: no number upside down
                    EXPECT_NEAR(p8test::onScreen(P8_sea_saw_view::numberLabel(r.node)).tilt,
                                r.node->getRotation(), 12);
                run(1.5f);
                EXPECT_NEAR(plankRotation(), layout::kPlankBalanced, 0.01f);
                EXPECT_TRUE(row().empty());
            }
        }
    }
}

// --- the numbers of a turn -----------------------------------------------------------------------

TEST_F(P8Test, TheRowAlwaysOffersTheBoardsNumberAndOnePairAndTheExtraNeverHelps) {
    openTurn(3);
    std::set<int> boards;
    for (int turn = 0; turn < 120; ++turn) {
        const int board = boardNumber();
        const int sub = view->getSubNumber(), rest = view->getRestNumber(), extra = view->getExtraNumber();
        SCOPED_TRACE("board " + std::to_string(board) + ": " + std::to_string(sub) + ", " +
                     std::to_string(rest) + ", " + std::to_string(extra));
        boards.insert(board);
        EXPECT_EQ(board, view->getTargetNumber());
        // What the child sees in the row, slot by slot, is the turn's four numbers.
        std::multiset<int> shown, drawn = {board, sub, rest, extra};
        for (const InRow& c : row()) shown.insert(c.number);
        EXPECT_EQ(shown, drawn);
        std::set<int> slots;
        for (int i = 1; i <= 4; ++i) {
            slots.insert(view->getCandidateSlot(i));
            EXPECT_EQ(view->getCandidateNode(i)->getPosition().x,
                      P8_sea_saw_view::rowSlotPoint(view->getCandidateSlot(i)).x + 1);
        }
        EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4}));

        EXPECT_NE(extra, board);
        EXPECT_NE(extra, sub);
        EXPECT_NE(extra, rest);
        for (int other : {board, sub, rest}) EXPECT_NE(extra + other, board);
        if (board == 1) {
            EXPECT_GE(sub, 2);
            EXPECT_EQ(rest, sub - 1);
        } else {
            EXPECT_GE(sub, 1);
            EXPECT_LT(sub, board);
            EXPECT_EQ(sub + rest, board);
        }
        if (board == 2) {
            EXPECT_EQ(drawn.count(1), 2u);
        }
        pressNext();
    }
    EXPECT_EQ(boards.size(), 8u) << "every board number came up";
}

// --- voices, taps and leaves ---------------------------------------------------------------------

TEST_F(P8Test, TheBoardCharacterSpeaksItsNumberOnceWithinTheVoicesTime) {
    openTurn();
    const std::string voice = "p2_voice" + std::to_string(boardNumber()) + ".mp3";
    tapNode(view->getBoardCharacter());
    run(0.5f);
    tapNode(view->getBoardCharacter());
    EXPECT_EQ(sounds.timesPlayed(voice), 1);
    EXPECT_FALSE(view->isVoiceOk());
    run(0.9f);  // 1.3 s after the first
    EXPECT_TRUE(view->isVoiceOk());
    EXPECT_TRUE(sounds.stopped(sounds.handleOf(voice)));
    tapNode(view->getBoardCharacter());
    EXPECT_EQ(sounds.timesPlayed(voice), 2);

    // Picking a character up speaks its number too, through the same lock.
    run(1.4f);
    const InRow c = row().front();
    const int before = numberVoices();
    down(centreOf(c.node));
    EXPECT_EQ(numberVoices(), before + 1);
    EXPECT_EQ(sounds.handleOf("p2_voice" + std::to_string(c.number) + ".mp3"), sounds.all.back().handle);
    up(centreOf(c.node));
}

TEST_F(P8Test, TappingALeafShedsLeaves) {
    openTurn();
    for (int leaf : {1, 2}) {
        // A point of this leaf's box outside the other's (leaf 1 is tested first where they overlap)
        // and away from the panel's button at the right edge.
        const engine::Rect box = screenBox(view->getLeaf(leaf)), other = screenBox(view->getLeaf(3 - leaf));
        const Vec2 p(box.getMinX() + 30,
                     leaf == 1 ? box.getMinY() + 30 : std::min(box.getMaxY(), 768.0f) - 30);
        ASSERT_FALSE(other.containsPoint(p));
        tap(p);
        int bursts = 0;
        for (engine::Node* n : view->getChildren())
            if (n->getName() == "driveminigameleaf.plist") {
                ++bursts;
                EXPECT_EQ(n->getPosition(), view->getLeaf(leaf)->getPosition());
            }
        EXPECT_EQ(bursts, 1);
        run(4.0f);  // the burst is over and gone
    }
}

TEST_F(P8Test, AfterTheBalanceNoCharacterCanBePickedUpButTheSeatedOnesStillSpeak) {
    openTurn();
    ASSERT_TRUE(nextUntil(4, [&] { return rowShows({1, 3}); }));
    ASSERT_TRUE(seatNumber(3));
    run(1.4f);  // the number voice is free again
    ASSERT_TRUE(seatNumber(1));
    ASSERT_TRUE(view->isDone());

    // The row is still on screen for a second: it cannot be picked up.
    ASSERT_FALSE(row().empty());
    engine::SkeletonNode* left = row().front().node;
    const Vec2 at = screenPoint(left);
    sounds.clear();
    drag(centreOf(left), freeSeatOnScreen(), 0.3f);
    EXPECT_EQ(view->getPicked(), 0);
    EXPECT_EQ(left->getParent(), view);
    EXPECT_EQ(screenPoint(left).y, at.y) << "still where it stood";
    EXPECT_EQ(view->getPlankTotal(), 4);
    run(1.5f);
    EXPECT_TRUE(row().empty());
    EXPECT_LT(screenBox(left).getMaxY(), 0.0f) << "gone below the screen";

    // Lifting a seated one does nothing now; tapping it says its number.
    sounds.clear();
    tapNode(seated(1));
    EXPECT_NE(view->getSeat(1), 0);
    EXPECT_NE(view->getSeat(2), 0);
    EXPECT_EQ(numberVoices(), 1);
    EXPECT_EQ(view->getPlankTotal(), 4);
}

// --- number tags ---------------------------------------------------------------------------------

// The label of every character reads upright (turned no more than the plank under it, never
// mirrored) and sits on the character, in the row, while dragged, on a seat, back in the row and on
// the board.
TEST_F(P8Test, EveryNumberTagReadsUprightAndSitsOnItsCharacter) {
    openTurn(5);
    const auto expectUpright = [&](const engine::SkeletonNode* character, float turnedBy, const char* where) {
        SCOPED_TRACE(where);
        const engine::LabelTTF* label = P8_sea_saw_view::numberLabel(character);
        ASSERT_NE(label, nullptr);
        const p8test::LabelOnScreen seen = p8test::onScreen(label);
        EXPECT_FALSE(seen.mirrored);
        EXPECT_NEAR(seen.tilt, turnedBy, 12.0f);
        EXPECT_TRUE(screenBox(character).containsPoint(centreOf(label))) << "the number is on the character";
    };
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE("character " + std::to_string(k));
        ASSERT_TRUE(nextUntil(k, [] { return true; }));
        run(1.0f);
        expectUpright(view->getBoardCharacter(), plankRotation() + view->getBoardCharacter()->getRotation(),
                      "board");
        // k in the row, on a turn where it does not balance the board alone
        ASSERT_TRUE(nextUntil(k == 8 ? 7 : 8, [&] { return inRowShowing(k) != nullptr; }));
        int candidate = 0;
        for (int i = 1; i <= 4; ++i)
            if (view->getCandidateNode(i) == inRowShowing(k)) candidate = i;
        ASSERT_NE(candidate, 0);
        engine::SkeletonNode* c = view->getCandidateNode(candidate);
        expectUpright(c, 0, "row");
        down(centreOf(c));
        move(Vec2(500, 420));
        expectUpright(c, 0, "dragged");
        move(freeSeatOnScreen());
        up(freeSeatOnScreen());
        run(0.6f);
        ASSERT_EQ(view->getSeat(1), candidate);
        expectUpright(view->getCandidateNode(candidate), plankRotation(), "seat");
        liftToRow(1);
        ASSERT_EQ(view->getCandidateNode(candidate)->getParent(), view);
        expectUpright(view->getCandidateNode(candidate), 0, "back in the row");
    }
}

// --- the first visit, the frame, leaving and the routes -----------------------------------------

TEST_F(P8Test, TheFirstVisitSpeaksAnOpeningLineWhileTouchesWait) {
    std::set<bool> seen;  // both openings: two lines, or one
    for (uint32_t seed = 1; seed <= 20 && seen.size() < 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::seedRandom(seed);
        isFirst = false;
        sounds.clear();
        view = p8test::Fixture::open();
        EXPECT_TRUE(isFirst);
        EXPECT_FALSE(view->isTouchEnabled());
        ASSERT_FALSE(sounds.plays().empty());
        const std::string first = sounds.plays().front();
        const bool twoLines = first == "LET'S LEARN ABOUT NUMBERS IN A DIFFERENT WAY.mp3";
        if (!twoLines) {
            EXPECT_EQ(first, "LOOK AT THE NUMBER AND TRY AND BALANCE IT .mp3");
        }
        seen.insert(twoLines);
        run(1.0f);
        tapNode(view->getBoardCharacter());
        EXPECT_EQ(numberVoices(), 0) << "touches are off for 3.5 s";
        run(2.6f);
        EXPECT_TRUE(view->isTouchEnabled());
        EXPECT_TRUE(sounds.stopped(sounds.handleOf(first))) << "cut at the end of its step";
        if (twoLines) {
            EXPECT_EQ(sounds.timesPlayed("YOU NEED TO BALANCE THE SEE SAW.mp3"), 1);
            run(2.6f);
            EXPECT_TRUE(sounds.stopped(sounds.handleOf("YOU NEED TO BALANCE THE SEE SAW.mp3")));
        }
        tapNode(view->getBoardCharacter());
        EXPECT_EQ(numberVoices(), 1);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(P8Test, TheSceneLiftsForTheBannerAndItsPanelSitsAtTheLeft) {
    openTurn();
    EXPECT_EQ(view->getContentSize().width, 0);
    EXPECT_EQ(view->getContentSize().height, 0);
    EXPECT_EQ(view->getPosition().y, 0);
    ScalePixels = 91;
    IsScaleWithAnimation = true;
    run(0.6f);
    EXPECT_NEAR(view->getScaleY(), 0.91f, 1e-4f);
    EXPECT_NEAR(view->getPosition().y, 70.0f, 1e-3f);
    SettingPanel* panel = view->getSettingPanel();
    ASSERT_EQ(panel, setting_p8);
    EXPECT_EQ(panel->getZOrder(), 50);
    EXPECT_FLOAT_EQ(panel->getPosition().x, -153);
}

TEST_F(P8Test, TheCloseButtonLeavesAtOnceAndTheBackKeyStopsTheSounds) {
    openTurn();
    tapNode(view->getBoardCharacter());
    sounds.clear();
    back();
    EXPECT_EQ(sounds.count("stop-all"), 1);
    EXPECT_EQ(layer(), view) << "the back key alone does not leave before the panel takes it";

    // Mid-drag, a second finger on the close button leaves at once.
    const InRow c = row().front();
    down(centreOf(c.node));
    move(Vec2(300, 400));
    const Vec2 close = gametest::toWindow(centreOf(view->getCloseButton()));
    tumbleroo::touchBegan(1, close.x, close.y);
    frame();
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    view = nullptr;
    run(1.0f);
}

TEST_F(P8Test, ASecondFingerPicksNothingAndACancelledDragGoesBackToTheRow) {
    openTurn();
    ASSERT_TRUE(nextUntil(8));
    const std::vector<InRow> r = row();
    down(centreOf(r[0].node));
    move(Vec2(400, 420));
    const Vec2 other = gametest::toWindow(centreOf(r[1].node));
    tumbleroo::touchBegan(1, other.x, other.y);
    frame();
    tumbleroo::touchMoved(1, other.x + 50, other.y + 200);
    frame();
    tumbleroo::touchEnded(1, other.x + 50, other.y + 200);
    frame();
    EXPECT_NE(view->getPicked(), 0) << "the first finger still holds its character";
    EXPECT_NEAR(screenPoint(r[0].node).x, 400, 0.5f);
    EXPECT_NEAR(screenPoint(r[0].node).y, 420, 0.5f);
    EXPECT_EQ(r[1].node->getParent(), view);

    // The system takes the first finger away: its character goes back, nothing is seated.
    const Vec2 at = gametest::toWindow(freeSeatOnScreen());
    tumbleroo::touchMoved(0, at.x, at.y);
    frame();
    tumbleroo::touchCancelled(0, at.x, at.y);
    frame();
    EXPECT_EQ(view->getPicked(), 0);
    EXPECT_EQ(view->getPlankTotal(), 0);
    EXPECT_EQ(view->getSeat(1), 0);
    EXPECT_EQ(r[0].node->getParent(), view);
    EXPECT_TRUE(isShown(view->getNextButton()));
}

TEST_F(P8Test, ASeatingDuringTheFirstTipTurnsThePlankFromTheTippedAngle) {
    openTurn();
    // A fresh turn with a board of 3 or more, the row just risen, the plank still on its way to 25.
    for (int i = 0; i < 100; ++i) {
        tapNode(view->getNextButton());
        view = layer();
        run(1.05f);
        if (view->getTargetNumber() >= 3) break;
    }
    ASSERT_GE(view->getTargetNumber(), 3);
    ASSERT_LT(plankRotation(), 20.0f);
    const int below = view->getSubNumber();
    dragFrom(inRowShowing(below), freeSeatOnScreen(), 0.15f);
    ASSERT_EQ(view->getPlankTotal(), below);
    run(1.0f);
    EXPECT_NEAR(plankRotation(), 25.0f - below, 0.01f);
}

TEST_F(P8Test, PageEightOfTheSelectionAndTheNeighboursPanelsOpenTheSeesaw) {
    view = openFromSelection();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getSettingPanel()->getActivity(), 8);
    EXPECT_EQ(missing.names(), std::vector<std::string>{});

    navtest::ActivityStandIns standIns;  // activities 7 and 9 as stand-ins, the seesaw itself
    SceneRegistry::add("P8_sea_saw_view", &P8_sea_saw_view::scene);
    for (int from : {7, 9}) {
        SCOPED_TRACE(from);
        Level_count = from;
        director()->replaceScene(SceneRegistry::create(activityInfo(from)->sceneClass));
        run(0.5f);
        SettingPanel* panel = *settingPanelSlot(from);
        tapNode(from == 7 ? static_cast<engine::Node*>(panel->getNextButton()) : panel->getPreviousButton());
        run(1.6f);
        EXPECT_EQ(gametest::runningClass(), "P8_sea_saw_view");
        EXPECT_EQ(Level_count, 8);
    }
}

}  // namespace

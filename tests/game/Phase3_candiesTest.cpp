// The candy activity played by a scripted child: a whole game to the cheer and the next game, wrong
// candies and the voice gate, the edge cases of the mouth, the nozzle's grab and turn, leaving on a
// wide phone frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Classes/GameApp.h"
#include "Classes/LevelScreen.h"
#include "Classes/Phase3_candies_rules.h"
#include "Classes/SettingPanel.h"
#include "P3_Child.h"
#include "engine/base/Random.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItem.h"

namespace {

using engine::Sprite;
using engine::Vec2;
using P3Test = p3test::P3Test;

const std::set<std::string> kRightLines = {"WOW .mp3", "AWWW LOVELY .mp3", "SO FAST .mp3",
                                           "YES YOU DID IT .mp3", "YES YOU GOT THEM .mp3"};
const std::set<std::string> kWrongLines = {"A AW NOT THAT 1 .mp3", "AW WRONG PIC MY DEAR .mp3",
                                           "HURRY UP.mp3", "LOOK AT THE CANDY CAREFULLY .mp3",
                                           "NO THAT'S WRONG .mp3"};
const std::set<std::string> kCheers = {"AW LOOK YOU GOT ALL THE CANDYS.mp3",
                                       "THAT'S PERFECT YOU COLLECTED THE CANDIES.mp3",
                                       "WOW YOU COLLECTED ALL THE CANDIES.mp3",
                                       "YOU ARE SO QUICK AND INTELLIGENT ALL THE CANDIES ARE YOURS .mp3"};

int playsOf(const gametest::AudioRecord& sounds, const std::set<std::string>& lines) {
    int n = 0;
    for (const std::string& file : sounds.plays()) n += static_cast<int>(lines.count(file));
    return n;
}

TEST(Phase3Rules, TheNozzleTurnsItsMouthTowardTheFinger) {
    // dx, dy: nozzle minus finger. The mouth hangs straight down at 0 and turns clockwise with the
    // rotation, so it points along (-sin, -cos) of it; it must point at the finger, (-dx, -dy).
    const struct {
        float dx, dy;
    } cases[] = {{30, 40}, {-30, 40}, {-30, -40},  {30, -40},    {0, 50},   {0, -50},
                 {50, 0},  {-50, 0},  {0.001f, 9}, {-1e-6f, -1}, {1e5f, 1}, {-3, 1e-7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const auto degrees = candies::nozzleTurnDegrees(c.dx, c.dy);
        ASSERT_TRUE(degrees.has_value());
        ASSERT_TRUE(std::isfinite(*degrees));
        const float r = *degrees * static_cast<float>(M_PI) / 180;
        const float pointing = std::atan2(-std::cos(r), -std::sin(r));
        const float wanted = std::atan2(-c.dy, -c.dx);
        EXPECT_NEAR(std::remainder(pointing - wanted, 2 * static_cast<float>(M_PI)), 0, 0.002f);
    }
    // The finger on the nozzle itself, or numbers that are not numbers: no turn (keep the angle).
    EXPECT_FALSE(candies::nozzleTurnDegrees(0, 0).has_value());
    EXPECT_FALSE(candies::nozzleTurnDegrees(NAN, 1).has_value());
    EXPECT_FALSE(candies::nozzleTurnDegrees(1, INFINITY).has_value());
    // The first candy is never told "you got them".
    EXPECT_STREQ(candies::voiceLine(true, 4, 1).file, "WOW .mp3");
    EXPECT_FLOAT_EQ(candies::voiceLine(true, 4, 1).gateSeconds, 1.22f);
    EXPECT_STREQ(candies::voiceLine(true, 4, 2).file, "YES YOU GOT THEM .mp3");
    EXPECT_STREQ(candies::voiceLine(false, 4, 1).file, "NO THAT'S WRONG .mp3");
}

TEST_F(P3Test, AChildFillsThePanelAndANewGameStartsFourSecondsLater) {
    game = openFromSelection();
    ASSERT_NE(game, nullptr);
    run(1.8f);
    EXPECT_EQ(runningView, 3);
    EXPECT_EQ(playsOf(sounds, {"AS PER THE PANNEL SHOWN YOU NEED TO COLLECT THE CANDIES .mp3",
                               "COLLECT THE CANDY YOU SEE ON THE SCREEN .mp3"}),
              1);
    const int required = game->getRequiredCount();
    ASSERT_GE(required, 4);
    ASSERT_LE(required, 9);
    for (int i = 1; i <= 9; ++i) {
        const Sprite* silhouette = game->getSilhouette(i);
        EXPECT_EQ(silhouette && isShown(silhouette), i <= required) << i;
    }
    EXPECT_TRUE(isShown(game->getHandHint()));

    grab();
    ASSERT_TRUE(holding());
    EXPECT_FALSE(isShown(game->getHandHint()));
    EXPECT_FALSE(game->getSettingPanel()->getNextButton()->isVisible());
    const unsigned vacuum = sounds.handleOf("vacuum machine sound.mp3");
    EXPECT_NE(vacuum, 0u);

    collectAll();
    ASSERT_EQ(game->getCollectedCount(), required);
    EXPECT_EQ(game->getCounterLabel()->getString(), std::to_string(required));
    EXPECT_EQ(sounds.timesPlayed("vacuum suck.mp3"), required);
    EXPECT_LE(playsOf(sounds, kRightLines), required);
    release();
    EXPECT_TRUE(sounds.stopped(vacuum));
    EXPECT_TRUE(game->getSettingPanel()->getNextButton()->isVisible());

    // The last candy goes up the tube (1.65 s) and flies to its silhouette (1.5 s); the first
    // arrival after it has left the tube completes the panel.
    for (int f = 0; f < 200 && !game->isCompleted(); ++f) frame();
    ASSERT_TRUE(game->isCompleted());
    run(1.6f);
    ASSERT_EQ(static_cast<int>(game->getPanelCandies().size()), required);
    for (int i = 1; i <= required; ++i) {
        const Sprite* landed = game->getPanelCandies()[i - 1];
        EXPECT_TRUE(shows(landed, "phase3_" + std::to_string(askedKind()) + ".png"));
        EXPECT_EQ(landed->getPosition(), game->getSilhouette(i)->getPosition()) << i;
        EXPECT_FLOAT_EQ(landed->getScale(), SCALE_AVG);
    }
    EXPECT_EQ(playsOf(sounds, kCheers), 1);
    EXPECT_EQ(childrenNamed("PhaseCompleteParticle.plist"), 1);
    // One invitation to go on, however many candies came.
    EXPECT_EQ(game->getSettingPanel()->getNextButton()->numberOfRunningActions(), 1);

    // 4 s after the cheer the new game fades in, through 4 s.
    sounds.clear();
    run(2.3f);
    EXPECT_EQ(layer(), game);
    run(1.0f);
    EXPECT_EQ(layer(), nullptr) << "the fade runs";
    run(4.0f);
    Phase3_candies* next = layer();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getCollectedCount(), 0);
    EXPECT_EQ(next->getPanelIndex(), 1);
    EXPECT_FALSE(next->isCompleted());
    EXPECT_EQ(next->getCounterLabel()->getString(), "0");
    EXPECT_EQ(sounds.timesPlayed("AS PER THE PANNEL SHOWN YOU NEED TO COLLECT THE CANDIES .mp3") +
                  sounds.timesPlayed("COLLECT THE CANDY YOU SEE ON THE SCREEN .mp3"),
              0)
        << "the opening line is for the first entry only";
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

TEST_F(P3Test, AWrongCandyShakesAndTheTryAgainLineComesOncePerGate) {
    open();
    grab();
    Sprite* wrong = aWrongCandy();
    ASSERT_NE(wrong, nullptr);
    meetAtMouth({wrong});
    ASSERT_EQ(playsOf(sounds, kWrongLines), 1);
    EXPECT_EQ(wrong->getOpacity(), Phase3_candies::kTaken);
    EXPECT_FLOAT_EQ(wrong->getScale(), SCALE_AVG) << "a wrong candy stays";
    EXPECT_EQ(game->getCollectedCount(), 0);
    // It shakes 5 units either way for 0.4 s.
    float left = wrong->getPositionX(), right = left;
    for (int f = 0; f < 24; ++f) {
        frame();
        left = std::min(left, wrong->getPositionX());
        right = std::max(right, wrong->getPositionX());
    }
    EXPECT_NEAR(right - left, 10, 2);

    // Another wrong candy while the gate is shut: it shakes, silently.
    Sprite* second = aWrongCandy();
    ASSERT_NE(second, nullptr);
    meetAtMouth({second});
    EXPECT_EQ(second->getOpacity(), Phase3_candies::kTaken);
    EXPECT_EQ(playsOf(sounds, kWrongLines), 1);

    // Once the gate is open again (2.14 s at most), a third one is told off again.
    run(2.2f);
    ASSERT_TRUE(game->isVoiceGateOpen());
    Sprite* third = aWrongCandy();
    ASSERT_NE(third, nullptr);
    meetAtMouth({third});
    EXPECT_EQ(playsOf(sounds, kWrongLines), 2);
    EXPECT_EQ(game->getCollectedCount(), 0);
}

TEST_F(P3Test, ARejectedCandyCoolsDownForOnePointFourSeconds) {
    open();
    grab();
    Sprite* wrong = aWrongCandy();
    ASSERT_NE(wrong, nullptr);
    meetAtMouth({wrong});
    ASSERT_EQ(wrong->getOpacity(), Phase3_candies::kTaken);
    // Met again during its cool-down (and with the gate open again): it is not rejected anew,
    // which would start its shake and cool-down over.
    run(1.1f);
    game->Set_Sound_Pool_Available();
    meetAtMouth({wrong});
    EXPECT_EQ(playsOf(sounds, kWrongLines), 1);
    run(0.3f);
    EXPECT_EQ(wrong->getOpacity(), 255) << "cool-down over 1.4 s after the first touch";
    meetAtMouth({wrong});
    EXPECT_EQ(wrong->getOpacity(), Phase3_candies::kTaken) << "rejected again after it";
}

TEST_F(P3Test, TheMouthIgnoresHiddenCandiesAndEveryCandyOnceThePanelIsFull) {
    // A game whose panel needs more candies than are on screen to begin with.
    openWhere([](const Phase3_candies& g) { return g.getRequiredCount() >= 6; });
    grab();
    const int required = game->getRequiredCount();
    Sprite* hidden = firstCandy([](const Sprite* c) { return c->getScale() == 0; });
    ASSERT_NE(hidden, nullptr);
    meetAtMouth({hidden});
    EXPECT_EQ(hidden->getOpacity(), 255);
    EXPECT_EQ(hidden->getScale(), 0);
    EXPECT_EQ(playsOf(sounds, kRightLines) + playsOf(sounds, kWrongLines), 0);
    EXPECT_EQ(game->getCollectedCount(), 0);

    // Two right candies in one gate window: both count, one voice line.
    Sprite* first = aRightCandy();
    ASSERT_NE(first, nullptr);
    meetAtMouth({first});
    Sprite* second = aRightCandy();
    ASSERT_NE(second, nullptr);
    meetAtMouth({second});
    EXPECT_EQ(game->getCollectedCount(), 2);
    EXPECT_EQ(game->getCounterLabel()->getString(), "2");
    EXPECT_EQ(playsOf(sounds, kRightLines), 1);
    EXPECT_EQ(sounds.timesPlayed("vacuum suck.mp3"), 2);

    // The rest of the panel in one sweep over a heap of right candies: the count stops at the
    // panel's number, and what comes after, right or wrong, is ignored.
    while (game->getCollectedCount() < required) {
        Sprite* right = aRightCandy();
        ASSERT_NE(right, nullptr);
        meetAtMouth({right});
    }
    sounds.clear();
    Sprite* onceMore = aRightCandy();
    Sprite* wrong = aWrongCandy();
    ASSERT_NE(onceMore, nullptr);
    ASSERT_NE(wrong, nullptr);
    game->Set_Sound_Pool_Available();
    meetAtMouth({onceMore, wrong});
    EXPECT_EQ(game->getCollectedCount(), required);
    EXPECT_FLOAT_EQ(onceMore->getScale(), SCALE_AVG);
    EXPECT_EQ(wrong->getOpacity(), 255);
    EXPECT_TRUE(sounds.plays().empty());

    // Every candy reaches the panel; the cheer comes once.
    release();
    run(4.0f);
    EXPECT_TRUE(game->isCompleted());
    EXPECT_EQ(static_cast<int>(game->getPanelCandies().size()), required);
    EXPECT_EQ(playsOf(sounds, kCheers), 1);
    EXPECT_EQ(childrenNamed("PhaseCompleteParticle.plist"), 1);
}

TEST_F(P3Test, TakingTheLastShownCandyOfTheKindShowsExactlyOneHiddenOne) {
    // A game that asks for more candies than it shows of the kind at first.
    openWhere([](const Phase3_candies& g) { return g.getRequiredCount() > g.getVisibleTargetCount(); });
    grab();
    const auto rightShown = [&] {
        int n = 0;
        for (int j = 1; j <= Phase3_candies::kCandies; ++j)
            if (collectable(game->getCandy(j)) && kindOf(game->getCandy(j)) == askedKind()) ++n;
        return n;
    };
    const int visible = game->getVisibleTargetCount();
    ASSERT_EQ(rightShown(), visible);
    for (int taken = 1; taken <= visible; ++taken) {
        Sprite* firstHidden = firstCandy([&](const Sprite* c) {
            return c->getScale() == 0 && c->getOpacity() == 255 && kindOf(c) == askedKind();
        });
        ASSERT_NE(firstHidden, nullptr);
        meetAtMouth({aRightCandy()});
        ASSERT_EQ(game->getCollectedCount(), taken);
        // Only when the last one shown is taken does one hidden candy, the lowest-numbered, come out.
        EXPECT_EQ(rightShown(), taken < visible ? visible - taken : 1);
        EXPECT_EQ(firstHidden->getScale(), taken < visible ? 0 : SCALE_AVG);
    }
}

TEST_F(P3Test, OnlyTheNozzlesBodyGrabsItAndItTurnsTowardTheFingerWithoutEverBreaking) {
    open();
    Sprite* nozzle = game->getNozzle();
    const engine::Rect box = screenBox(nozzle);
    const Vec2 top = screenPoint(nozzle);  // the top centre, where it hangs from the tube
    // The nozzle's body is a box around its hanging point: its mouth end, beyond the box, and the
    // space beside it grab nothing; its middle does.
    const struct {
        Vec2 at;
        bool onPicture, grabs;
    } touches[] = {{mouth() + (top - mouth()) * 0.28f, true, false},
                   {Vec2(box.getMaxX() + 40, box.getMidY()), false, false},
                   {centreOf(nozzle), true, true}};
    for (const auto& t : touches) {
        SCOPED_TRACE(std::to_string(t.at.x) + ", " + std::to_string(t.at.y));
        EXPECT_EQ(box.containsPoint(t.at), t.onPicture);
        down(t.at);
        EXPECT_EQ(holding(), t.grabs);
        EXPECT_EQ(isShown(game->getHandHint()), !t.grabs);
        if (!t.grabs) up(t.at);
    }
    finger = centreOf(nozzle);
    // The finger on the nozzle's hanging point gives no direction: the angle stays (a turn computed
    // there would hand Box2D a NaN, and its asserts abort).
    moveTo(screenPoint(nozzle));
    EXPECT_TRUE(std::isfinite(game->getNozzleBody()->GetAngle()));
    // Straight below, straight above, level to the left and right: the mouth turns to the finger.
    for (const Vec2 offset : {Vec2(0, -150), Vec2(0, 150), Vec2(-150, 0), Vec2(150, 0)}) {
        for (int i = 0; i < 30; ++i) moveTo(screenPoint(nozzle) + offset);
        const Vec2 toMouth = mouth() - screenPoint(nozzle);
        EXPECT_GT(toMouth.dot(offset) / (toMouth.length() * offset.length()), 0.9f)
            << offset.x << ", " << offset.y;
    }
    // Let go: the rest point is where the finger lifted; the settings panel comes back.
    release();
    EXPECT_FALSE(holding());
    const b2Vec2 rest = game->getRestPoint();
    EXPECT_NEAR(rest.x * PTM_RATIO, game->convertToNodeSpace(finger).x, 0.5f);
    EXPECT_TRUE(game->getSettingPanel()->getMenuButton()->isVisible());
}

class P3WideTest : public P3Test {
protected:
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P3WideTest, CloseGoesToTheSmallSelectionAndTheActivityComesBackFullSize) {
    open();
    ASSERT_TRUE(isIphone5);
    EXPECT_FLOAT_EQ(game->getCloseButton()->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(game->getCounterPlate()->getScaleX(), 0.85f);
    tap(centreOf(game->getCloseButton()));
    frame();
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(My_ScreenSize, engine::Size(480, 320));
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);

    // Page 3 again from the small selection: the tube needs the full design space, and gets it.
    run(0.5f);
    auto* selection = dynamic_cast<LevelScreen*>(runningLayer());
    ASSERT_NE(selection, nullptr);
    tap(centreOf(selection->getPage(3)));
    run(1.6f);
    game = layer();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(My_ScreenSize, engine::Size(1024, 768));
    EXPECT_FLOAT_EQ(POSX, 1);
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(screen, engine::Size(1024, 768));
    EXPECT_NEAR(screenPoint(game->getCloseButton()).x, 982, 1);
    EXPECT_EQ(missing.names(), std::vector<std::string>{});
}

TEST_F(P3Test, LeavingWhileCandiesAreOnTheirWayIsClean) {
    open();
    grab();
    meetAtMouth({aRightCandy()});
    run(1.0f);  // the bulge is half way up the tube
    tap(centreOf(game->getCloseButton()));
    run(2.0f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(sounds.count("stop-all"), 1);
}

}  // namespace

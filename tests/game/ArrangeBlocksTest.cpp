// The arrange-blocks activity played by a scripted child: the tower built at every step and the
// steps walked round; towers across the play area; blocks dropped out of order; the edge cases of
// the placed rule, the panel and the spoken number; leaving; the routes; the wide frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Classes/GB2ShapeCache.h"
#include "Classes/GameApp.h"
#include "Classes/SettingPanel.h"
#include "NavigationFixture.h"
#include "P4_Child.h"
#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using engine::Vec2;
using p4test::kTowerX;
using p4test::P4Test;
namespace blocks = ArrangeBlocks_blocks;

constexpr const char* kKnock = "blocks put down sound.mp3";
constexpr const char* kLight = "light on.mp3";

std::string voiceOf(int n) {
    return "p1_" + std::to_string(n) + ".mp3";
}

int towerHeight(int k) {
    return static_cast<int>(blocks::kTowerHeights[k]);
}

// --- the layout ----------------------------------------------------------------------------------

TEST_F(P4Test, TheSceneIsLaidOutAsDrawn) {
    engine::seedRandom(2);
    open();
    using activitytest::PlacedPicture;
    std::vector<PlacedPicture> rows = {
        {"background", view->getBackground(), "P4_ipad_bg.png", Vec2(512, 384), 1, 1, 0},
        {"border", view->getBorder(), "P4_border_i-pad.png", Vec2(512, 384), 1, 1, 12},
        {"next step", view->getNextStepButton(), "next.png", Vec2(946, 160), 1, 1, 15},
        {"restart", view->getRestartButton(), "reset.png", Vec2(946, 260), 1, 1, 15},
        {"close", view->getCloseButton(), "p2_close-button.png", Vec2(982, 723), 1, 1, 15},
        {"side panel", view->getSidePanel(), "P4_side_panel.png", Vec2(94, 383), 1, 1, 2},
    };
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
        const blocks::Point slot = blocks::kPanelSlots[view->getStartSlot(k)];
        rows.push_back({"block " + std::to_string(k), view->getBlock(k),
                        "P4_block" + std::to_string(k + 1) + ".png", Vec2(slot.x, slot.y), 0.75f, 0.75f, 12});
        for (int w = 0; w < 2; ++w) {
            const blocks::Point p = blocks::kWindows[k][w];
            rows.push_back({"window " + std::to_string(k) + "." + std::to_string(w),
                            view->getLightWindow(k, w), "P4_light_window.png", Vec2(p.x, p.y), 1, 1, 0});
            EXPECT_EQ(view->getLightWindow(k, w)->getTag(), 100 + k);
        }
        EXPECT_EQ(view->getBlock(k)->getTag(), k + 1);
        EXPECT_FLOAT_EQ(view->getLabel(k)->getScaleX(), 0.5f);
        EXPECT_EQ(view->getLabel(k)->getPosition(),
                  Vec2(blocks::kBlockWidth / 2.0f, blocks::kBlockHeight / 2.0f));
    }
    const int bear = view->getAnimalBlock(ArrangeBlocks::kBear),
              rabbit = view->getAnimalBlock(ArrangeBlocks::kRabbit),
              elephant = view->getAnimalBlock(ArrangeBlocks::kElephant);
    EXPECT_EQ(std::set<int>({bear, rabbit, elephant}).size(), 3u) << "three blocks";
    rows.push_back({"bear", view->getAnimal(ArrangeBlocks::kBear), "P4_bear_1.png",
                    Vec2(blocks::kWindows[bear][0].x, blocks::kWindows[bear][0].y - blocks::kBearDrop), 1, 1,
                    0});
    rows.push_back({"rabbit", view->getAnimal(ArrangeBlocks::kRabbit), "P4_rabbit_1.png",
                    Vec2(blocks::kWindows[rabbit][1].x, blocks::kWindows[rabbit][1].y), 1, 1, 0});
    rows.push_back({"elephant", view->getAnimal(ArrangeBlocks::kElephant), "P4_elephant_1.png",
                    Vec2(blocks::kWindows[elephant][0].x, blocks::kWindows[elephant][0].y), 1, 1, 0});
    expectLayout(rows);
    EXPECT_EQ(view->getSettingPanel()->getPositionX(), -150);
    EXPECT_EQ(view->getSettingPanel()->getZOrder(), 50);
    EXPECT_EQ(setting_p4, view->getSettingPanel());
}

// --- the blocks' art and bodies ------------------------------------------------------------------

// The pixel (x, y from the bottom left) of an RGBA picture: {r, g, b, a}.
std::array<int, 4> pixelOf(const SDL_Surface* s, float x, float y) {
    const int px = static_cast<int>(x), py = s->h - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= s->w || py >= s->h) return {0, 0, 0, 0};
    const auto* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + 4 * px;
    return {p[0], p[1], p[2], p[3]};
}

// The shape file and the pictures are made from one outline per block: the bodies have exactly
// those points, each picture is opaque just inside its outline and clear just outside, and its dark
// windows sit where the light windows go.
TEST_F(P4Test, EachBlockPictureFillsExactlyItsBody) {
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->addShapesWithFile("blockShape.plist");
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
        SCOPED_TRACE("block " + std::to_string(k));
        const blocks::Outline outline = blocks::outlineOf(k);
        const BodyDef* body = cache->bodyDef("P4_block" + std::to_string(k + 1));
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->fixtures.size(), 1u);
        const auto* polygon = static_cast<const b2PolygonShape*>(body->fixtures[0].shape.get());
        ASSERT_EQ(polygon->m_count, 8);
        for (const blocks::Point p : outline.points) {
            bool found = false;
            for (int i = 0; i < polygon->m_count; ++i)
                found |= b2Distance(polygon->m_vertices[i], b2Vec2(p.x / PTM_RATIO, p.y / PTM_RATIO)) < 1e-4f;
            EXPECT_TRUE(found) << p.x << "," << p.y;
        }

        const engine::Picture block = engine::loadPicture("P4_block" + std::to_string(k + 1) + ".png");
        const SDL_Surface* picture = block.get();
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->w, blocks::kBlockWidth);
        ASSERT_EQ(picture->h, blocks::kBlockHeight);
        const Vec2 centre(blocks::kBlockWidth / 2.0f, blocks::kBlockHeight / 2.0f);
        for (int i = 0; i < 8; ++i) {
            const blocks::Point a = outline.points[i], b = outline.points[(i + 1) % 8];
            const Vec2 mid = centre + Vec2((a.x + b.x) / 2, (a.y + b.y) / 2);
            Vec2 out(b.y - a.y, a.x - b.x);  // counter-clockwise: outwards
            out = out / out.length();
            EXPECT_GT(pixelOf(picture, mid.x - 2 * out.x, mid.y - 2 * out.y)[3], 200) << "inside edge " << i;
            EXPECT_LT(pixelOf(picture, mid.x + 2 * out.x, mid.y + 2 * out.y)[3], 40) << "outside edge " << i;
        }
        for (const blocks::Point w : blocks::kWindows[k]) {
            const auto glass = pixelOf(picture, w.x, w.y + 4);
            EXPECT_GT(glass[2], glass[0] + 40) << "dark blue glass at " << w.x << "," << w.y;
        }
    }
}

// --- whole rounds ----------------------------------------------------------------------------------

TEST_F(P4Test, AChildBuildsTheTowerAtEveryStepAndTheNextStepButtonWalksRound) {
    engine::seedRandom(4);
    view = openFromSelection();
    ASSERT_NE(view, nullptr) << "page 4 of the selection does not open the activity";
    EXPECT_EQ(runningView, 4);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(stepNo, step);
        const int first = 5 * (step - 1);
        ASSERT_EQ(view->getFirstNumber(), first);
        std::set<int> slots;
        for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
            EXPECT_EQ(view->getLabel(k)->getString(), std::to_string(first + k + 1));
            EXPECT_TRUE(inSlot(k, view->getStartSlot(k))) << "block " << k;
            slots.insert(view->getStartSlot(k));
            EXPECT_FALSE(lit(k));
        }
        EXPECT_EQ(slots.size(), 5u) << "every block has a slot of its own";

        for (int n = first + 1; n <= first + 5; ++n) {
            const int k = blockShowing(n);
            ASSERT_GE(k, 0) << n;
            sounds.clear();
            dropOnPile(k);
            EXPECT_TRUE(lit(k)) << n;
            EXPECT_EQ(litCount(), k + 1) << "the blocks below stay lit";
            EXPECT_EQ(sounds.timesPlayed(kKnock), 1) << n;
            EXPECT_EQ(sounds.timesPlayed(kLight), 1) << n;
            EXPECT_EQ(sounds.timesPlayed("put button.mp3"), 1) << n;
            EXPECT_EQ(sounds.timesPlayed(voiceOf(n)), 1) << n;
        }

        // 0.8 s after the last block: the animals peek out; 0.8 s later the praise and the burst.
        run(0.6f);
        EXPECT_EQ(sounds.timesPlayed("animal cheer.mp3"), 1);
        for (auto a : {ArrangeBlocks::kBear, ArrangeBlocks::kRabbit, ArrangeBlocks::kElephant}) {
            EXPECT_TRUE(isShown(view->getAnimal(a))) << a;
            EXPECT_EQ(view->getAnimal(a)->getParent(), view->getBlock(view->getAnimalBlock(a)));
        }
        EXPECT_FALSE(view->getLightWindow(view->getAnimalBlock(ArrangeBlocks::kBear), 0)->isVisible());
        EXPECT_FALSE(view->getLightWindow(view->getAnimalBlock(ArrangeBlocks::kRabbit), 1)->isVisible());
        EXPECT_EQ(sounds.timesPlayed("VERY SMART .mp3"), 0);
        run(0.8f);
        EXPECT_EQ(sounds.timesPlayed("VERY SMART .mp3"), 1);
        EXPECT_EQ(sounds.timesPlayed("particle 2.mp3"), 1);
        ASSERT_NE(view->getCompleteParticles(), nullptr);
        EXPECT_EQ(view->getCompleteParticles()->getName(), "PhaseCompleteParticle.plist");
        SettingPanel* panel = view->getSettingPanel();
        EXPECT_EQ(view->getNextStepButton()->numberOfRunningActions() > 0, step != 4) << "next step pulses";
        EXPECT_EQ(panel->getNextButton()->numberOfRunningActions() > 0, step == 4) << "next activity pulses";
        run(3.5f);  // 21 frames out and 21 back in, 0.1 s each
        for (auto a : {ArrangeBlocks::kBear, ArrangeBlocks::kRabbit, ArrangeBlocks::kElephant})
            EXPECT_FALSE(isShown(view->getAnimal(a))) << a;
        EXPECT_EQ(litCount(), 5) << "the animals' windows are lit again";

        ArrangeBlocks* done = view;
        sounds.clear();
        tapNode(view->getNextStepButton());
        EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
        view = layer();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view, done) << "a new scene at once";
    }
    EXPECT_EQ(stepNo, 1) << "after step 4 comes step 1";
    EXPECT_EQ(view->getFirstNumber(), 0);
    EXPECT_EQ(view->getLabel(0)->getString(), "1");
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// The shapes carry every block to its height wherever the child builds in the play area, and
// wherever along the block below it lets go; no block goes dark and lights again while the tower
// grows (one knock each).
TEST_F(P4Test, TowersStandAtTheirHeightsAcrossThePlayArea) {
    struct Case {
        float x;
        float stagger;  // blocks let go alternately this far left and right of x
    };
    for (const Case c : {Case{210, 0}, Case{kTowerX, 0}, Case{880, 0}, Case{kTowerX, 40}, Case{330, 30}}) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " stagger " + std::to_string(c.stagger));
        engine::seedRandom(11);
        open();
        sounds.clear();
        for (int n = 1; n <= ArrangeBlocks::kBlocks; ++n) {
            const float x = c.x + (n % 2 ? -c.stagger : c.stagger);
            const int k = blockShowing(n);
            dropOnPile(k, x);
            EXPECT_TRUE(lit(k)) << k;
        }
        run(2.0f);
        for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) {
            const float y = view->getBlock(k)->getPositionY();
            EXPECT_LE(std::abs(static_cast<int>(y) - towerHeight(k)), 1) << "block " << k << " at " << y;
            EXPECT_GE(y, blocks::kLowest);
            EXPECT_TRUE(view->isPlaced(k)) << k;
        }
        EXPECT_EQ(sounds.timesPlayed(kKnock), 5);
        EXPECT_TRUE(view->isCompletionScheduled());
    }
}

// A block lights only while the one below it in the order is lit. The rule reads heights: the
// second block on the floor stays dark; standing at its height on another block it stays dark
// until the first block is lit, then lights too.
TEST_F(P4Test, BlocksDroppedOutOfOrderLightOnlyOnceTheBlockBelowIsLit) {
    engine::seedRandom(5);
    open();
    const int one = blockShowing(1), two = blockShowing(2), four = blockShowing(4);

    dropOnPile(two, 330);  // the second number on the floor first
    EXPECT_FALSE(lit(two));
    carry(two, Vec2(950, 400));  // taken away: let go right of the play area, back to its slot
    frame();
    EXPECT_TRUE(inSlot(two, view->getStartSlot(two)));

    dropOnPile(four, 330);
    dropOnPile(two, 330);  // on block 4: at its own height, but block 1 is not lit
    EXPECT_LE(std::abs(static_cast<int>(view->getBlock(two)->getPositionY()) - towerHeight(two)), 1);
    run(1.0f);
    EXPECT_FALSE(lit(two));
    EXPECT_FALSE(lit(four));
    EXPECT_EQ(sounds.timesPlayed(kLight), 0);

    dropOnPile(one, 720);
    EXPECT_TRUE(lit(one));
    EXPECT_TRUE(lit(two)) << "block 1 is lit now";
    EXPECT_EQ(sounds.timesPlayed(kLight), 2);

    for (int n : {2, 3, 4, 5}) dropOnPile(blockShowing(n), 720);  // the tower done right
    EXPECT_EQ(litCount(), 5);
    EXPECT_TRUE(view->isCompletionScheduled());
}

// --- edge cases ----------------------------------------------------------------------------------

TEST_F(P4Test, ABlockBelowTheLowestHeightIsLiftedAndSetUpright) {
    struct Case {
        float y;      // design units
        float angle;  // radians
    };
    for (const Case c : {Case{100, 0.6f}, Case{60, -1.0f}, Case{-40, 2.0f}}) {
        SCOPED_TRACE(c.y);
        open();
        const int k = blockShowing(3);
        dropOnPile(k, 600);
        b2Body* body = view->getBody(k);
        ASSERT_NE(body, nullptr);
        body->SetTransform(b2Vec2(600 / PTM_RATIO, c.y / PTM_RATIO), c.angle);
        frame();
        EXPECT_FLOAT_EQ(view->getBlock(k)->getPositionY(), blocks::kLowest);
        EXPECT_FLOAT_EQ(view->getBlock(k)->getRotation(), 0);
        EXPECT_FLOAT_EQ(body->GetPosition().y * PTM_RATIO, blocks::kLowest);
        EXPECT_FLOAT_EQ(body->GetAngle(), 0);
    }
}

TEST_F(P4Test, ATapOnAPanelBlockSpeaksItsNumberAndLeavesItInThePanel) {
    engine::seedRandom(6);
    open();
    const int k = blockShowing(4);
    tapNode(view->getBlock(k));
    frame();
    EXPECT_TRUE(inSlot(k, view->getStartSlot(k)));
    EXPECT_EQ(view->getBody(k), nullptr);
    EXPECT_FALSE(view->isPicked(k));
    EXPECT_EQ(sounds.timesPlayed("Tap button.mp3"), 1);
    EXPECT_EQ(sounds.timesPlayed("put button.mp3"), 1);
    EXPECT_EQ(sounds.timesPlayed(voiceOf(4)), 1);
    EXPECT_EQ(view->physics().world()->GetJointCount(), 0);
}

// Let go at its height, block 1 lights at once and silently; let go above, it lights when it lands,
// with the knock and the light.
TEST_F(P4Test, ABlockLetGoAtItsHeightLightsSilentlyOneThatLandsThereWithSounds) {
    struct Case {
        float above;  // height over the tower height where the child lets go
        bool litAtOnce;
        int sounds;
    };
    for (const Case c : {Case{0.9f, true, 0}, Case{140, false, 1}}) {
        SCOPED_TRACE(c.above);
        engine::seedRandom(7);
        open();
        const int k = blockShowing(1);
        const float target = blocks::kTowerHeights[0] + c.above;
        down(centre(k));
        move(Vec2(kTowerX, target));
        run(0.8f);
        const Vec2 finger(kTowerX, 2 * target - centre(k).y);  // the block hangs a little below the finger
        move(finger);
        run(0.8f);
        ASSERT_NEAR(view->getBlock(k)->getPositionY(), target, 0.3f);
        up(finger);
        EXPECT_EQ(lit(k), c.litAtOnce);
        run(1.5f);
        EXPECT_TRUE(lit(k));
        EXPECT_EQ(sounds.timesPlayed(kKnock), c.sounds);
        EXPECT_EQ(sounds.timesPlayed(kLight), c.sounds);
        sounds.clear();
    }
}

TEST_F(P4Test, TheNumberIsSpokenAtMostOnceIn1_2Seconds) {
    struct Case {
        float gap;  // seconds between two taps on two panel blocks
        int secondSpoken;
    };
    for (const Case c : {Case{0.5f, 0}, Case{1.1f, 0}, Case{1.3f, 1}}) {
        SCOPED_TRACE(c.gap);
        engine::seedRandom(8);
        open();
        sounds.clear();
        tapNode(view->getBlock(blockShowing(2)));
        run(c.gap);
        tapNode(view->getBlock(blockShowing(5)));
        EXPECT_EQ(sounds.timesPlayed(voiceOf(2)), 1);
        EXPECT_EQ(sounds.timesPlayed(voiceOf(5)), c.secondSpoken);
        EXPECT_EQ(sounds.timesPlayed("put button.mp3"), 1 + c.secondSpoken);
        EXPECT_EQ(sounds.timesPlayed("Tap button.mp3"), 2);
    }
}

// The upper block let go outside the play area goes back to its slot without its body; the block
// below stays lit and is not lit again (no knock).
TEST_F(P4Test, ABlockLetGoOutsideThePlayAreaGoesBackAndTheOneBelowStaysLit) {
    for (const Vec2 out : {Vec2(960, 400), Vec2(120, 400), Vec2(545, 760)}) {
        SCOPED_TRACE(std::to_string(out.x) + "," + std::to_string(out.y));
        engine::seedRandom(9);
        open();
        const int one = blockShowing(1), two = blockShowing(2);
        dropOnPile(one);
        dropOnPile(two);
        ASSERT_TRUE(lit(two));
        sounds.clear();
        carry(two, out);
        frame();
        EXPECT_TRUE(inSlot(two, view->getStartSlot(two)));
        EXPECT_EQ(view->getBody(two), nullptr);
        EXPECT_FALSE(view->isPicked(two));
        EXPECT_FALSE(view->isPlaced(two));
        EXPECT_FALSE(view->getLightWindow(two, 0)->isVisible());
        run(1.0f);
        EXPECT_TRUE(lit(one));
        EXPECT_EQ(sounds.timesPlayed(kKnock), 0);
    }
}

// While a block is dragged the panel and the two buttons hide, and the block passes through the
// resting blocks; let go, it lands on them.
TEST_F(P4Test, ADraggedBlockPassesThroughTheTowerAndHidesTheControls) {
    engine::seedRandom(10);
    open();
    const int one = blockShowing(1), two = blockShowing(2);
    dropOnPile(one);
    const Vec2 resting = view->getBlock(one)->getPosition();
    down(centre(two));
    move(Vec2(kTowerX, 300));
    run(0.5f);
    EXPECT_FALSE(view->getNextStepButton()->isVisible());
    EXPECT_FALSE(view->getRestartButton()->isVisible());
    EXPECT_FALSE(view->getSettingPanel()->getMenuButton()->isVisible());
    move(Vec2(kTowerX, 150));  // right through block 1
    run(0.8f);
    EXPECT_LT(centre(two).y, 200);
    EXPECT_NEAR(view->getBlock(one)->getPositionX(), resting.x, 0.01f);
    EXPECT_NEAR(view->getBlock(one)->getPositionY(), resting.y, 0.01f);
    move(Vec2(kTowerX, 330));
    run(0.8f);
    up(Vec2(kTowerX, 330));
    EXPECT_TRUE(view->getNextStepButton()->isVisible());
    EXPECT_TRUE(view->getRestartButton()->isVisible());
    EXPECT_TRUE(view->getSettingPanel()->getMenuButton()->isVisible());
    run(1.5f);
    EXPECT_TRUE(lit(two)) << "it landed on block 1";
}

// --- leaving and the routes ----------------------------------------------------------------------

TEST_F(P4Test, TheRestartButtonDealsTheSameStepAgain) {
    engine::seedRandom(12);
    stepNo = 3;
    open();
    ArrangeBlocks* first = view;
    dropOnPile(blockShowing(11));
    tapNode(view->getRestartButton());
    view = layer();
    ASSERT_NE(view, first);
    EXPECT_EQ(stepNo, 3);
    EXPECT_EQ(view->getFirstNumber(), 10);
    for (int k = 0; k < ArrangeBlocks::kBlocks; ++k) EXPECT_TRUE(inSlot(k, view->getStartSlot(k)));
}

// The panel's next activity fades out over 1.5 s; a tap on the next-step button meanwhile counts
// no step (the fade takes the touches).
TEST_F(P4Test, TheNextStepButtonDuringTheFadeToTheNextActivityCountsNoStep) {
    open();
    tapNode(view->getSettingPanel()->getNextButton());
    ASSERT_TRUE(director()->isTransitionRunning());
    tapNode(view->getNextStepButton());
    EXPECT_EQ(stepNo, 1);
    run(1.6f);
    EXPECT_EQ(Level_count, 5);
    EXPECT_EQ(layer(), nullptr) << "activity 5 runs";
}

TEST_F(P4Test, TheBackKeyDoesNothingAndTheCloseButtonLeavesAtOnce) {
    open();
    run(0.5f);
    sounds.clear();
    back();  // the panel takes the key only after 2 s
    EXPECT_TRUE(sounds.events.empty());
    EXPECT_EQ(layer(), view);
    carry(blockShowing(1), Vec2(kTowerX, 400), 0.1f);  // falling when the child leaves
    tapNode(view->getCloseButton());
    EXPECT_EQ(sounds.count("stop-all"), 1);
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(My_ScreenSize.width, 1024) << "tablet frames keep their design space";
    run(0.5f);
}

TEST_F(P4Test, LeavingDuringTheAnimalsShowIsSafe) {
    engine::seedRandom(13);
    open();
    buildTower();
    run(0.6f);
    ASSERT_TRUE(isShown(view->getAnimal(ArrangeBlocks::kBear)));
    tapNode(view->getSettingPanel()->getMenuButton());  // at once: runningView is 4
    EXPECT_EQ(runningView, 100);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    run(5.0f);
}

// Page 4 of the selection opens the activity (above); so do the panel's next in activity 3 and
// previous in activity 5.
TEST_F(P4Test, TheNeighboursPanelsOpenIt) {
    for (const int from : {3, 5}) {
        SCOPED_TRACE(from);
        const char* name = activityInfo(from)->sceneClass;
        const SceneRegistry::Factory saved = SceneRegistry::find(name);
        SceneRegistry::add(
            name, from == 3 ? &navtest::ActivityStandIn<3>::scene : &navtest::ActivityStandIn<5>::scene);
        Level_count = from;
        director()->replaceScene(SceneRegistry::create(name));
        run(0.5f);
        SettingPanel* panel = *settingPanelSlot(from);
        ASSERT_NE(panel, nullptr);
        tap(centreOf(from == 3 ? panel->getNextButton() : panel->getPreviousButton()));
        run(1.6f);
        EXPECT_NE(layer(), nullptr) << gametest::runningClass();
        EXPECT_EQ(Level_count, 4);
        if (saved)
            SceneRegistry::add(name, saved);
        else
            SceneRegistry::remove(name);
    }
}

// --- the wide frames -----------------------------------------------------------------------------

class P4WideTest : public P4Test {
protected:
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P4WideTest, TheWideFrameNarrowsTheBlocksAndTheChildStillBuildsTheTower) {
    engine::seedRandom(14);
    open();
    const engine::Sprite* block = view->getBlock(0);
    EXPECT_FLOAT_EQ(block->getScaleX(), 0.66f);
    EXPECT_FLOAT_EQ(block->getScaleY(), 0.75f);
    EXPECT_FLOAT_EQ(view->getNextStepButton()->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(view->getSettingPanel()->getPositionX(), -185);
    EXPECT_FLOAT_EQ(view->getSettingPanel()->getScaleX(), 0.85f);
    buildTower();
    EXPECT_FLOAT_EQ(block->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(block->getScaleY(), 1.0f);
    EXPECT_EQ(litCount(), 5);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// Leaving by the close button switches the phone frames to the small design space; the selection's
// page 4 brings the full one back.
TEST_F(P4WideTest, TheCloseButtonEntersTheSmallFrameAndPage4LeavesIt) {
    open();
    tapNode(view->getCloseButton());
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(My_ScreenSize.width, 480);
    EXPECT_EQ(My_ScreenSize.height, 320);
    EXPECT_EQ(director()->getWinSize().width, 568);
    EXPECT_EQ(director()->getWinSize().height, 320);
    run(0.5f);
    auto* selection = dynamic_cast<LevelScreen*>(runningLayer());
    ASSERT_NE(selection, nullptr);
    tap(centreOf(selection->getPage(4)));
    run(0.5f);
    EXPECT_NE(layer(), nullptr);
    EXPECT_EQ(My_ScreenSize.width, 1024);
    EXPECT_EQ(director()->getWinSize().width, 1024);
}

}  // namespace

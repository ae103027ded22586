// The paint-by-number activity: a scripted child paints the five pictures through, the drawn parts
// and the tap targets agree, the cases at the edges, the layout on both frame classes, the pencils,
// the buttons and the routes into the activity.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/ActivityTable.h"
#include "Classes/SettingPanel.h"
#include "NavigationFixture.h"
#include "P6_Child.h"
#include "engine/base/Random.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using p6test::P6Test;
namespace pics = Phase6_PaintView_pictures;

const char* const kPraise[] = {"WOW.mp3", "THAT'S SO PERFECT .mp3", "GOOD 1 .mp3",
                               "WOW IT LOOKS BEAUTIFUL .mp3"};
constexpr const char* kFill = "Color fill tap.mp3";

class P6Play : public P6Test {
protected:
    std::set<int> paintedParts() const {
        std::set<int> out;
        for (int i = 1; i <= view->getPartCount(); ++i)
            if (painted(i)) out.insert(i);
        return out;
    }
    // Parts painted along with part i by one tap: the two halves of picture 2's big leaf.
    std::set<int> paintedWith(int i) const {
        if (view->getPicture() == 2 && (i == 14 || i == 15)) return {14, 15};
        return {i};
    }
    // For each number, the child takes its pencil and taps every part that shows the number, at the
    // part's visible centre. Each tap paints the part it touched (and nothing else).
    void paintLikeAChild() {
        for (int k = 1; k <= Phase6_PaintView::kPencils; ++k) {
            const std::vector<int> parts = partsShowing(k);
            if (parts.empty()) continue;
            choosePencil(k);
            ASSERT_EQ(view->getSelectedNumber(), k);
            for (int i : parts) {
                if (!view->isTouchEnabled()) return;  // complete
                SCOPED_TRACE("part " + std::to_string(i));
                ASSERT_FALSE(painted(i)) << "painted by an earlier tap";
                ASSERT_TRUE(visible(i).shown);
                const std::set<int> before = paintedParts();
                const int count = view->getPaintedCount(view->getPicture());
                tapPart(i);
                std::set<int> now = paintedParts();
                std::set<int> added;
                std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                                    std::inserter(added, added.end()));
                EXPECT_EQ(added, paintedWith(i));
                EXPECT_EQ(view->getPaintedCount(view->getPicture()), count + int(added.size()));
                const Color3B c = view->getPencilColor(k);
                EXPECT_EQ(view->getPart(i)->getColor(), c);
                EXPECT_EQ(labelOf(i), "");
            }
        }
    }
    void paint(int k, const std::vector<int>& parts) {
        choosePencil(k);
        for (int i : parts) tapPart(i);
    }
    int praiseLines() const {
        int n = 0;
        for (const char* line : kPraise) n += sounds.timesPlayed(line);
        return n;
    }
};

TEST_F(P6Play, AChildPaintsEveryPictureAndNextLeadsRoundToTheFirst) {
    engine::seedRandom(6);
    open(1);
    run(0.5f);
    for (int n = 1; n <= Phase6_PaintView::kPictures; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->getPicture(), n);
        const pics::Picture& pic = picture();
        paintLikeAChild();
        if (n == 1) {
            // The painting tap ends picture 1's touch; the celebration waits for the next tap.
            EXPECT_EQ(sounds.timesPlayed(pic.completionLine), 0);
            EXPECT_TRUE(view->isTouchEnabled());
            choosePencil(1);
        }
        EXPECT_EQ(view->getPaintedCount(n), pic.needed);
        EXPECT_EQ(sounds.timesPlayed(pic.completionLine), 1);
        EXPECT_EQ(sounds.timesPlayed("particle 2.mp3"), 1);
        EXPECT_TRUE(view->getParticles()->isActive());
        EXPECT_FALSE(view->isTouchEnabled());
        run(1.0f);
        engine::Node* pulsing = view->getNextButton();
        engine::Node* still = view->getSettingPanel()->getNextButton();
        if (n == Phase6_PaintView::kPictures) std::swap(pulsing, still);
        EXPECT_GT(pulsing->numberOfRunningActions(), 0);
        EXPECT_NE(pulsing->getScale(), 1.0f);
        EXPECT_EQ(still->numberOfRunningActions(), 0);
        EXPECT_GT(view->getParticles()->getParticleCount(), 0);

        const int painted = view->getPaintedCount(n);
        for (int i = 1; i <= view->getPartCount(); ++i)
            if (visible(i).shown) tap(visible(i).centre);
        EXPECT_EQ(view->getPaintedCount(n), painted) << "touches are off after completion";

        sounds.clear();
        pressNext();
        EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getPicture(), 1);
    EXPECT_EQ(image_no, 1);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// Every part that can be painted shows on screen where its tap target is: its visible centre lies
// on its own picture's opaque pixels, inside the box the game tests taps against, away from the
// pencils and buttons, with room for a fingertip; a tap there paints it. Every number label sits on
// its own part where the part shows.
class P6TapTargets : public P6Test, public ::testing::WithParamInterface<int> {};

TEST_P(P6TapTargets, AgreeWithTheDrawnParts) {
    open(GetParam());
    run(0.5f);
    const pics::Picture& pic = picture();
    ASSERT_EQ(view->getPartCount(), pic.partCount);
    std::vector<int> paintable;
    for (int i = 1; i <= pic.partCount; ++i) {
        const pics::Part& part = *pics::part(pic, i);
        const engine::Sprite* sprite = view->getPart(i);
        int w = 0, h = 0;
        pics::canvasSize(part, &w, &h);
        EXPECT_EQ(sprite->getContentSize().width, w) << "part " << i << ": the pack and the table differ";
        EXPECT_EQ(sprite->getContentSize().height, h) << "part " << i;
        if (part.needs == 0) continue;
        paintable.push_back(i);
        const p6test::Visible& v = visible(i);
        ASSERT_TRUE(v.shown) << "part " << i << " does not show";
        EXPECT_EQ(partAt(v.centre), i);
        EXPECT_TRUE(screenBox(tapTarget(i)).containsPoint(v.centre))
            << "part " << i << ": its visible centre " << v.centre.x << "," << v.centre.y
            << " is outside its tap target";
        EXPECT_GE(v.depth, 10.0f) << "part " << i << " shows too little for a fingertip";
    }
    for (int i = 1; i <= pic.partCount; ++i) {
        const engine::Sprite* sprite = view->getPart(i);
        for (engine::Node* label : sprite->getChildren())
            EXPECT_EQ(partAt(gametest::screenPoint(label)), i) << "the label of part " << i << " is hidden";
    }

    // Unlabelled parts first: a child can paint them too, when it guesses their number.
    std::stable_partition(paintable.begin(), paintable.end(), [&](int i) { return labelOf(i).empty(); });
    for (int i : paintable) {
        if (painted(i)) continue;
        choosePencil(pics::part(pic, i)->needs);
        if (!view->isTouchEnabled()) {  // complete (in picture 1 by this tap): the rest on a fresh picture
            open(GetParam());
            run(0.5f);
            choosePencil(pics::part(pic, i)->needs);
        }
        tapPart(i);
        EXPECT_TRUE(painted(i)) << "a tap at the visible centre of part " << i << " did not paint it";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, P6TapTargets, ::testing::Range(1, Phase6_PaintView::kPictures + 1),
                         [](const auto& info) { return "Picture" + std::to_string(info.param); });

// --- the cases at the edges, as a table ----------------------------------------------------------
class P6Edge : public P6Play {
public:
    struct Case {
        const char* name;
        int picture;
        void (P6Edge::*play)();
    };

    // Before any pencil, no tap on a numbered part paints or sounds.
    void noPencilPaintsNothing() {
        for (int i = 1; i <= view->getPartCount(); ++i)
            if (pics::part(picture(), i)->needs > 0) tapPart(i);
        EXPECT_EQ(paintedNow(), 0);
        EXPECT_EQ(view->getSelectedNumber(), 0);
        EXPECT_TRUE(sounds.plays().empty());
    }
    // Pencil 4 and the grass: green, no label, the fill sound; again: nothing.
    void pencilFourPaintsTheGrassOnce() {
        choosePencil(4);
        const int grass = 10;
        ASSERT_EQ(labelOf(grass), "4");
        tapPart(grass);
        EXPECT_TRUE(painted(grass));
        EXPECT_EQ(view->getPart(grass)->getColor(), (Color3B{100, 211, 0}));
        EXPECT_TRUE(view->getPart(grass)->getChildren().empty());
        EXPECT_EQ(sounds.timesPlayed(kFill), 1);
        EXPECT_EQ(view->getPaintedCount(1), 1);
        tapPart(grass);
        EXPECT_EQ(sounds.timesPlayed(kFill), 1);
        EXPECT_EQ(view->getPaintedCount(1), 1);
        // Another number's part stays as it is.
        tapPart(2);
        EXPECT_FALSE(painted(2));
        EXPECT_EQ(labelOf(2), "9");
    }
    // A second pencil within 0.3 s is not taken; after the lock it is.
    void secondPencilWithinTheLockIsIgnored() {
        tap(centreOf(view->getPencil(3)));
        run(0.1f);
        tap(centreOf(view->getPencil(5)));
        EXPECT_EQ(view->getSelectedNumber(), 3);
        EXPECT_EQ(sounds.timesPlayed("5.mp3"), 0);
        EXPECT_EQ(sounds.timesPlayed("color tap.mp3"), 1);
        run(0.3f);
        tap(centreOf(view->getPencil(5)));
        EXPECT_EQ(view->getSelectedNumber(), 5);
        EXPECT_EQ(sounds.timesPlayed("5.mp3"), 1);
        EXPECT_EQ(view->getPencil(5)->getPositionX(), 128);
        EXPECT_EQ(view->getPencil(3)->getPositionX(), 98);
    }
    // Picture 2's part 15 lies on part 14: one tap paints both and counts two.
    void fifteenPaintsFourteenToo() {
        choosePencil(4);
        EXPECT_EQ(labelOf(14), "");
        EXPECT_EQ(view->getPart(14)->getPosition(), view->getPart(15)->getPosition());
        tapPart(15);
        EXPECT_TRUE(painted(14));
        EXPECT_TRUE(painted(15));
        EXPECT_EQ(view->getPaintedCount(2), 2);
        EXPECT_EQ(sounds.timesPlayed(kFill), 2);
    }
    // Picture 3 is complete after 7 of its 8 numbered parts; the eighth can no longer be painted.
    void carCompletesAfterSevenOfEight() {
        paintLikeAChild();
        EXPECT_EQ(view->getPaintedCount(3), 7);
        EXPECT_FALSE(painted(4));
        EXPECT_EQ(sounds.timesPlayed("THAT'S SO WONDERFUL PICTURE.mp3"), 1);
        EXPECT_FALSE(view->isTouchEnabled());
        choosePencil(2);
        tapPart(4);
        EXPECT_FALSE(painted(4));
    }
    // Picture 1 with all nine parts painted, the ninth straight after the eighth: the celebration
    // still comes with the next tap, which paints nothing.
    void elephantWithAllNinePaintedCompletesOnTheNextTap() {
        paint(5, {4, 1});  // the unlabelled drop too: blue like the splash
        paint(4, {10});
        paint(6, {11});
        paint(7, {3});
        paint(9, {2, 12, 13});
        EXPECT_EQ(view->getPaintedCount(1), 8);
        EXPECT_EQ(sounds.timesPlayed("GOOD JOB IT LOOKS NICE .mp3"), 0);
        tapPart(14);  // the ninth
        EXPECT_EQ(view->getPaintedCount(1), 9);
        EXPECT_EQ(sounds.timesPlayed("GOOD JOB IT LOOKS NICE .mp3"), 0);
        choosePencil(1);
        EXPECT_EQ(sounds.timesPlayed("GOOD JOB IT LOOKS NICE .mp3"), 1);
        EXPECT_FALSE(view->isTouchEnabled());
    }
    // Praise: only after even parts, one line for a burst of them, 1.5 s after the first.
    void praiseOnlyAfterEvenPartsAndOnceInOnePointFiveSeconds() {
        paint(1, {3});  // odd
        run(2.0f);
        EXPECT_EQ(praiseLines(), 0);
        choosePencil(5);
        tapPart(4);   // even: praise 1.5 s later
        tapPart(8);   // even, while that praise waits: no second one
        tapPart(12);  // 1.3 s after the first
        run(0.05f);
        EXPECT_EQ(praiseLines(), 0);
        run(0.2f);
        EXPECT_EQ(praiseLines(), 1);
        EXPECT_FALSE(view->isPraiseOn());
        view->correct_appri_sound();  // while locked: nothing
        EXPECT_EQ(praiseLines(), 1);
        choosePencil(6);
        tapPart(6);  // even
        run(1.0f);
        EXPECT_EQ(praiseLines(), 1);
        run(0.2f);
        EXPECT_EQ(praiseLines(), 2);
    }
    // The back key silences the effects and nothing else; the panel takes it from 2 s on.
    void backKeyOnlySilencesEffects() {
        choosePencil(9);
        tapPart(2);
        const int count = view->getPaintedCount(1);
        back();
        EXPECT_EQ(sounds.count("stop-all"), 1);
        run(0.5f);
        ASSERT_EQ(layer(), view);
        EXPECT_EQ(view->getSelectedNumber(), 9);
        EXPECT_EQ(view->getPaintedCount(1), count);
        EXPECT_TRUE(view->isTouchEnabled());
        run(1.0f);
        back();
        run(1.5f);
        EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    }
    // Next twice before the scene changes: one step.
    void nextPressedTwiceStepsOnce() {
        const Vec2 next = centreOf(view->getNextButton());
        gametest::press(next);
        gametest::press(next);
        EXPECT_EQ(image_no, 3);
        EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
        run(0.1f);
        EXPECT_EQ(current()->getPicture(), 3);
    }
    // After the fish, next leads to the elephant.
    void afterTheFishComesTheElephant() {
        pressNext();
        EXPECT_EQ(view->getPicture(), 1);
        EXPECT_EQ(image_no, 1);
    }
};

class P6EdgeCases : public P6Edge, public ::testing::WithParamInterface<P6Edge::Case> {};

TEST_P(P6EdgeCases, Hold) {
    isFirst = true;  // no opening voice
    open(GetParam().picture);
    run(0.5f);
    sounds.clear();
    (this->*GetParam().play)();
}

INSTANTIATE_TEST_SUITE_P(
    Paint, P6EdgeCases,
    ::testing::Values(
        P6Edge::Case{"NoPencilElephant", 1, &P6Edge::noPencilPaintsNothing},
        P6Edge::Case{"NoPencilGiraffe", 2, &P6Edge::noPencilPaintsNothing},
        P6Edge::Case{"NoPencilCar", 3, &P6Edge::noPencilPaintsNothing},
        P6Edge::Case{"NoPencilRocket", 4, &P6Edge::noPencilPaintsNothing},
        P6Edge::Case{"NoPencilFish", 5, &P6Edge::noPencilPaintsNothing},
        P6Edge::Case{"PencilFourPaintsOnce", 1, &P6Edge::pencilFourPaintsTheGrassOnce},
        P6Edge::Case{"SecondPencilWithinLock", 1, &P6Edge::secondPencilWithinTheLockIsIgnored},
        P6Edge::Case{"FifteenPaintsFourteen", 2, &P6Edge::fifteenPaintsFourteenToo},
        P6Edge::Case{"CarSevenOfEight", 3, &P6Edge::carCompletesAfterSevenOfEight},
        P6Edge::Case{"ElephantAllNine", 1, &P6Edge::elephantWithAllNinePaintedCompletesOnTheNextTap},
        P6Edge::Case{"Praise", 5, &P6Edge::praiseOnlyAfterEvenPartsAndOnceInOnePointFiveSeconds},
        P6Edge::Case{"BackKey", 1, &P6Edge::backKeyOnlySilencesEffects},
        P6Edge::Case{"NextTwice", 2, &P6Edge::nextPressedTwiceStepsOnce},
        P6Edge::Case{"FishThenElephant", 5, &P6Edge::afterTheFishComesTheElephant}),
    [](const auto& info) { return std::string(info.param.name); });

// --- layout ----------------------------------------------------------------------------------
// The menu item's place on the layer (its menu's point).
Vec2 placeOf(const engine::Node* item) {
    return item->getParent()->getPosition() + item->getPosition();
}

class P6Layout : public P6Test, public ::testing::WithParamInterface<int> {};

// Every picture: its parts in their files, points and special cases, the hit copies, the numbers
// kept on the part or the copy, and the labels with the numbers their parts require.
TEST_P(P6Layout, PictureIsBuiltFromItsTable) {
    const int n = GetParam();
    open(n);
    const pics::Picture& pic = picture();
    ASSERT_EQ(view->getPartCount(), pic.partCount);
    const int* numbers[] = {nullptr,         picture_animal,  picture_animal2,
                            picture_animal3, picture_animal4, picture_animal5};
    int labels = 0;
    for (int i = 1; i <= pic.partCount; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        const pics::Part& data = *pics::part(pic, i);
        engine::Sprite* part = view->getPart(i);
        EXPECT_TRUE(shows(part, pics::partFileName(pic, i)));
        EXPECT_EQ(part->getZOrder(), n == 2 && i >= 27 && i <= 34 ? 11 : 10);
        EXPECT_EQ(part->isFlipX(), n == 4 && i == 23);
        const pics::Point at = pics::partPoint(data);
        if (n == 2 && i == 16) {
            EXPECT_EQ(part->getPosition(), Vec2(10000, 10000));
        } else {
            EXPECT_EQ(part->getPosition(), Vec2(at.x, at.y));
        }
        EXPECT_FLOAT_EQ(part->getScaleX(), n == 1 && i == 3 ? 1.08f : 1.0f);
        // The number: on the copy in picture 2, else on the part; unnumbered parts keep the default tag.
        const int tag = data.needs > 0 ? data.needs : engine::kInvalidTag;
        EXPECT_EQ(view->getNumberHolder(i)->getTag(), tag);
        engine::Sprite* copy = view->getHitCopy(i);
        if (pic.target == pics::TapTarget::Copy) {
            ASSERT_NE(copy, nullptr);
            EXPECT_FALSE(copy->isVisible());
            EXPECT_TRUE(shows(copy, pics::partFileName(pic, i)));
            EXPECT_EQ(copy->getZOrder(), 10);
            EXPECT_FLOAT_EQ(copy->getScale(), n == 2 ? 0.5f : i == 1 ? 0.8f : 0.6f);
            EXPECT_EQ(copy->getPosition(), n == 2 && i == 16 ? Vec2() : part->getPosition());
            EXPECT_EQ((n == 2 ? part : copy)->getTag(), engine::kInvalidTag);
        } else {
            EXPECT_EQ(copy, nullptr);
        }
        // Its label shows the number it requires.
        for (engine::Node* child : part->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            ASSERT_NE(label, nullptr);
            ++labels;
            EXPECT_EQ(label->getString(), std::to_string(data.needs));
            EXPECT_EQ(label->getFontName(), "font.fnt");
            EXPECT_EQ(label->getFontSize(), n == 2 ? 30 : 35);
            EXPECT_EQ(label->getFontFillColor(), (Color3B{255, 255, 255}));
            EXPECT_TRUE(label->isStrokeEnabled());
            EXPECT_EQ(label->getZOrder(), data.labelZ);
            EXPECT_FLOAT_EQ(label->getScale(), data.labelScale);
        }
    }
    EXPECT_EQ(labels, pic.labelCount);
    for (int k = 1; k <= pic.labelCount; ++k)
        EXPECT_EQ(labelOf(pic.labelParts[k - 1]), std::to_string(numbers[n][k]));
}

INSTANTIATE_TEST_SUITE_P(Pictures, P6Layout, ::testing::Range(1, Phase6_PaintView::kPictures + 1),
                         [](const auto& info) { return "Picture" + std::to_string(info.param); });

TEST_F(P6Test, TheSpecialPlacesOfThePartsAndLabels) {
    open(1);
    // Picture 1: part 3's label is half its width across and a quarter of part 1's height up;
    // part 1's is at its centre; parts 2 and 10 keep their points.
    const auto labelAt = [&](int i) { return view->getPart(i)->getChildren().front()->getPosition(); };
    const engine::Size one = view->getPart(1)->getContentSize(), three = view->getPart(3)->getContentSize();
    EXPECT_EQ(labelAt(3), Vec2(three.width / 2, one.height / 4));
    EXPECT_EQ(labelAt(1), Vec2(one.width / 2, one.height / 2));
    EXPECT_EQ(labelAt(2), Vec2(426, 230));
    EXPECT_EQ(labelAt(10), Vec2(715, 113));
    for (auto [i, at] :
         {std::pair{1, Vec2(827, 571)}, {2, Vec2(554, 319)}, {3, Vec2(203, 347)}, {22, Vec2(395, 157)}})
        EXPECT_EQ(view->getPart(i)->getPosition(), at) << "part " << i;
    struct Row {
        int picture;
        std::vector<std::pair<int, Vec2>> points, labels;
    };
    const Row rows[] = {
        {2,
         {{1, {525, 380}}, {2, {489, 357}}, {35, {740, 421}}},
         {{35, {293, 295}}, {7, {124, 54}}, {27, {31, 28}}, {33, {31, 28}}}},
        {3, {{1, {582, 521}}, {2, {469, 563}}, {3, {802, 479}}}, {{1, {211, 141}}, {3, {23, 25}}}},
        {4,
         {{1, {701, 491}}, {2, {700, 461}}, {3, {711, 443}}},
         {{1, {159, 302}}, {2, {75, 94}}, {4, {48, 81}}, {11, {48, 81}}}},
        {5,
         {{1, {483, 413}}, {2, {837, 484}}, {3, {705, 601}}},
         {{1, {203, 368}}, {3, {28, 28}}, {11, {28, 28}}}},
    };
    for (const Row& row : rows) {
        open(row.picture);
        for (auto [i, at] : row.points)
            EXPECT_EQ(view->getPart(i)->getPosition(), at) << row.picture << "/" << i;
        for (auto [i, at] : row.labels) EXPECT_EQ(labelAt(i), at) << row.picture << "/" << i;
    }
}

TEST_F(P6Test, LayoutOnTheTablet) {
    open(1);
    EXPECT_EQ(view->getPosition(), Vec2());
    expectLayout({{"background", view->getBackground(), "Phase6_bg.png", {512, 384}, 1, 1, 0},
                  {"frame", view->getFrame(), "popup1.png", {512, 384}, 1, 1, 10},
                  {"paper", view->getPaper(), "phase6_popup_bg.png", {512, 392}, 1, 1, 0},
                  {"tray", view->getTray(), "panel.png", {70, 385}, 1, 1, 0}});
    EXPECT_EQ(placeOf(view->getCloseButton()), Vec2(982, 723));
    EXPECT_EQ(placeOf(view->getNextButton()), Vec2(950, 95));
    EXPECT_EQ(view->getCloseButton()->getTag(), Phase6_PaintView::kCloseTag);
    EXPECT_EQ(view->getNextButton()->getTag(), Phase6_PaintView::kNextTag);
    EXPECT_EQ(view->getSettingPanel(), setting_p6);
    EXPECT_EQ(setting_p6->getPositionX(), -150);
    EXPECT_EQ(setting_p6->getZOrder(), 100);
    for (int k = 1; k <= Phase6_PaintView::kPencils; ++k) {
        engine::Sprite* pencil = view->getPencil(k);
        EXPECT_TRUE(shows(pencil, "phase6_pencle" + std::to_string(k) + ".png"));
        EXPECT_EQ(pencil->getPosition(), Vec2(98, 640 - 60 * (k - 1)));
        EXPECT_EQ(pencil->getTag(), k);
        EXPECT_EQ(pencil->getZOrder(), 50);
        auto* label = dynamic_cast<engine::LabelBMFont*>(pencil->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(k));
        EXPECT_EQ(label->getFntFile(), "fontwhite.fnt");
        EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
        EXPECT_EQ(label->getPosition(),
                  Vec2(pencil->getContentSize().width / 2, pencil->getContentSize().height / 2));
    }
    for (int k = 1; k <= Phase6_PaintView::kPencils; ++k) {
        const pics::Rgb8 c = pics::pencilColor(k);
        EXPECT_EQ(view->getPencilColor(k), (Color3B{c.r, c.g, c.b}));
    }
    EXPECT_EQ(view->getPencilColor(4), (Color3B{100, 211, 0}));
    EXPECT_EQ(view->getPencilColor(10), (Color3B{160, 132, 100}));
    EXPECT_FALSE(view->getParticles()->isActive());
    EXPECT_EQ(view->getParticles()->getName(), "PhaseCompleteParticle.plist");
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

class P6Wide : public P6Test {
protected:
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P6Wide, TheWideFramesHaveTheirPicturesAndPlaces) {
    ASSERT_TRUE(isIphone5);
    open(2);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_EQ(view->getPositionX(), 44);
    expectLayout({{"background", view->getBackground(), "Phase6_iphone_BG.png", {512, 384}, 1, 1, 0},
                  {"frame", view->getFrame(), "Phase_6_i-phone.png", {512, 384}, 1, 1, 10},
                  {"paper", view->getPaper(), "Phase_6_popup_bg-i-phone.png", {512, 392}, 1, 1, 0},
                  {"tray", view->getTray(), "panel.png", {5, 385}, 1, 1, 0}});
    EXPECT_EQ(placeOf(view->getCloseButton()), Vec2(982 + 44, 723));
    EXPECT_EQ(placeOf(view->getNextButton()), Vec2(950 + 44, 95));
    EXPECT_EQ(setting_p6->getPositionX(), -150 - 44);
    for (int k = 1; k <= Phase6_PaintView::kPencils; ++k) {
        EXPECT_EQ(view->getPencil(k)->getPosition(), Vec2(20, 580 - 60 * (k - 1) + 25));
        EXPECT_FLOAT_EQ(view->getPencil(k)->getChildren().front()->getScale(), 0.88f);
    }
    for (int i = 1; i <= view->getPartCount(); ++i) EXPECT_FLOAT_EQ(view->getHitCopy(i)->getScale(), 0.8f);

    // The shifted layer is painted through its own points.
    choosePencil(2);
    EXPECT_EQ(view->getPencil(2)->getPositionX(), 128 - 44);
    EXPECT_EQ(view->getPencil(1)->getPositionX(), 98 - 44);
    tapPart(35);
    EXPECT_TRUE(painted(35));
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// --- the pencils ------------------------------------------------------------------------------
TEST_F(P6Test, ChoosingAPencil) {
    isFirst = true;
    open(1);
    run(0.5f);
    tap(centreOf(view->getPencil(7)));
    EXPECT_EQ(view->getSelectedNumber(), 7);
    EXPECT_EQ(view->getPencil(7)->getTag(), 7);
    EXPECT_TRUE(logs.contains("tag=7"));
    EXPECT_EQ(sounds.timesPlayed("color tap.mp3"), 1);
    EXPECT_EQ(sounds.timesPlayed("7.mp3"), 1);
    for (int k = 1; k <= Phase6_PaintView::kPencils; ++k)
        EXPECT_EQ(view->getPencil(k)->getPositionX(), k == 7 ? 128 : 98) << k;
    EXPECT_FALSE(view->isPencilTouchOn());
    EXPECT_FALSE(view->isPencilSoundOn());
    run(0.17f);
    EXPECT_GT(view->getPencil(7)->getScale(), 1.25f);
    // After 0.3 s another pencil is taken, but its number is said only after 0.4 s.
    run(0.15f);
    EXPECT_TRUE(view->isPencilTouchOn());
    tap(centreOf(view->getPencil(8)));
    EXPECT_EQ(view->getSelectedNumber(), 8);
    EXPECT_EQ(sounds.timesPlayed("8.mp3"), 0);
    run(0.4f);
    EXPECT_FLOAT_EQ(view->getPencil(7)->getScale(), 1.0f);
    tap(centreOf(view->getPencil(9)));
    EXPECT_EQ(sounds.timesPlayed("9.mp3"), 1);
    // The number's voice lasts at most a second.
    const unsigned seven = sounds.handleOf("7.mp3");
    EXPECT_FALSE(sounds.stopped(seven));
    run(0.5f);
    EXPECT_TRUE(sounds.stopped(seven));
    // A tap elsewhere also locks the pencils for 0.3 s.
    tap(Vec2(600, 700));
    EXPECT_FALSE(view->isPencilTouchOn());
    tap(centreOf(view->getPencil(1)));
    EXPECT_EQ(view->getSelectedNumber(), 9);
}

// --- voices and leaving -----------------------------------------------------------------------
TEST_F(P6Test, TheOpeningVoiceIsForTheFirstPictureOfAFreshVisit) {
    const struct {
        int picture;
        bool isFirst;
        int voiced;
    } rows[] = {{1, false, 1}, {2, false, 0}, {1, true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.picture) + (row.isFirst ? " again" : " fresh"));
        isFirst = row.isFirst;
        sounds.clear();
        open(row.picture);
        EXPECT_TRUE(isFirst);
        run(1.1f);
        EXPECT_EQ(sounds.timesPlayed("FILL THE COLORS AS PER THE NUMBER INDICATED.mp3"), 0);
        run(0.2f);
        EXPECT_EQ(sounds.timesPlayed("FILL THE COLORS AS PER THE NUMBER INDICATED.mp3"), row.voiced);
    }
}

TEST_F(P6Test, CloseLeavesForTheSelectionAndTheNextVisitShowsTheSamePicture) {
    open(4);
    run(0.5f);
    sounds.clear();
    tap(centreOf(view->getCloseButton()));
    EXPECT_EQ(sounds.events.front(), "stop-all");
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    EXPECT_TRUE(logs.contains("102"));
    run(1.6f);
    EXPECT_EQ(gametest::runningClass(), "LevelScreen");
    EXPECT_EQ(image_no, 4);
    // Page 6 of the selection opens the activity again, on the same picture.
    Phase6_PaintView* again = openFromSelection();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPicture(), 4);
}

// The neighbours' panels lead here: next from activity 5, previous from activity 7.
TEST_F(P6Test, TheNeighboursPanelsOpenTheActivity) {
    navtest::ActivityStandIns standIns;  // activities 5 and 7 as stand-ins, this one itself
    SceneRegistry::add("Phase6_PaintView", &Phase6_PaintView::scene);
    for (int from : {5, 7}) {
        SCOPED_TRACE(from);
        Level_count = from;
        director()->replaceScene(SceneRegistry::create(activityInfo(from)->sceneClass));
        run(0.5f);
        SettingPanel* panel = *settingPanelSlot(from);
        ASSERT_NE(panel, nullptr);
        tapNode(from == 5 ? static_cast<engine::Node*>(panel->getNextButton()) : panel->getPreviousButton());
        run(1.6f);
        EXPECT_EQ(gametest::runningClass(), "Phase6_PaintView");
        EXPECT_EQ(Level_count, 6);
    }
}

}  // namespace

// Spot the numbers played by a scripted child: every creature that shows the target found, the
// celebration and the next game; wrong and flattened taps; the rules of the appearances; the
// starfish and the try-again line behind their gates; the layout on both frame classes; the routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Classes/P2_water_random_view_points.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/SettingPanel.h"
#include "P2_Child.h"
#include "engine/scene/MenuItem.h"

namespace {

using engine::Vec2;
using p2test::kCharacters;
using p2test::P2Test;
namespace points = P2_water_random_view_points;
// Tag of a creature that has been found. Until then getTag() holds the number the creature shows,
// so comparing the tag with the target also rules out creatures already found.
constexpr int kFound = P2_water_random_view::kFound;

TEST_F(P2Test, AChildFindsEveryCreatureShowingTheTargetAndANewGameBegins) {
    openFromSelection();
    ASSERT_NE(view, nullptr);
    const int target = this->target();
    ASSERT_EQ(target, view->getTarget());
    P2_water_random_view* firstGame = view;
    SettingPanel* panel = view->getSettingPanel();

    // The test keeps its own copy of the finds and compares it with the game's list. Each pass
    // asks findUntil for one find more than it knows of, then reads every entry added since. The
    // code allows for several, because creatures' boxes can overlap and one tap may reach two.
    std::vector<int> found;
    while (found.size() < kCharacters) {
        SCOPED_TRACE("found so far: " + std::to_string(found.size()));
        // Clearing the log makes the sound counts below cover this pass alone, so they are
        // compared with newly. The bubble nodes stay on the layer, so their count is compared with
        // the total found.
        sounds.clear();
        // findUntil returns the number of taps. It is 0 if no creature came up with the target
        // within its 400 s.
        ASSERT_GT(findUntil(static_cast<int>(found.size()) + 1), 0)
            << "no creature came up showing " << target;
        const std::vector<int>& list = view->getFoundList();
        ASSERT_GT(list.size(), found.size());
        const int newly = static_cast<int>(list.size() - found.size());
        for (size_t k = found.size(); k < list.size(); ++k) {
            const int i = list[k];
            SCOPED_TRACE("creature " + std::to_string(i));
            EXPECT_EQ(std::count(found.begin(), found.end(), i), 0) << "found twice";
            found.push_back(i);
            EXPECT_EQ(character(i)->getTag(), kFound);
            EXPECT_EQ(character(i)->getZOrder(), 20);
            ASSERT_NE(character(i)->getCurrent(0), nullptr);
            EXPECT_EQ(character(i)->getCurrent(0)->name(), "Up_Eb_Fast");
            // isUp accepts a rise of 70 to 90, so anything above 90 is already beyond the height
            // at which a creature stands still to be tapped.
            EXPECT_GT(rise(i), 90) << "a found creature shoots up";
        }
        // Per creature found: the target said, a praise line, a stream of bubbles.
        EXPECT_EQ(sounds.timesPlayed(voiceOf(target)), newly);
        EXPECT_EQ(praiseLines(), newly);
        EXPECT_EQ(childrenNamed("bubble1.plist"), static_cast<int>(found.size()));
        // The seventh find switches touches off, so these two checks hold only while creatures are
        // left.
        if (found.size() < kCharacters) {
            EXPECT_TRUE(view->isTouchEnabled());
            EXPECT_EQ(view->getFoundCount(), static_cast<int>(found.size()));
        }
    }
    EXPECT_EQ(view->getFoundList(), found);

    // The seventh find: touches off, the sparkle and the celebration, the panel invites on.
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(sounds.timesPlayed("Sparkle.mp3"), 1);
    EXPECT_EQ(childrenNamed("PhaseCompleteParticle.plist"), 1);
    EXPECT_GT(panel->getNextButton()->numberOfRunningActions(), 0);

    // The creatures fly off and the same game goes on for 1.5 s.
    run(1.4f);
    EXPECT_EQ(layer(), firstGame);
    // The loop stops one short of the end: the creature found last began its flight only 1.4 s ago
    // and is not required to be gone yet.
    for (int k = 0; k + 1 < kCharacters; ++k) EXPECT_FALSE(isShown(character(found[k]))) << found[k];
    // 1.4 s and 0.15 s make 1.55 s, just past the 1.5 s after which the scene is replaced.
    run(0.15f);
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr) << runningSceneClass();
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    EXPECT_EQ(fade->getColor(), engine::Color3B(255, 0, 0));
    // Slightly longer than the 1.5 s fade, so the new scene is running by itself when the child
    // looks again.
    run(1.6f);

    // A new game in a new scene: every creature back in its burrow, the starfish shows the target
    // the new game chose, and the child plays on.
    ASSERT_NE(lookAgain(), nullptr);
    // The scene of the first game has been replaced, so its pointer is only compared here and not
    // followed. lookAgain has to come before any other use of view, because it also records the
    // hiding places that rise() measures from.
    ASSERT_NE(view, firstGame);
    EXPECT_EQ(view->getFoundCount(), 0);
    EXPECT_TRUE(view->getFoundList().empty());
    EXPECT_EQ(this->target(), view->getTarget());
    for (int i = 1; i <= kCharacters; ++i) EXPECT_NE(character(i)->getTag(), kFound);
    EXPECT_EQ(view->getSettingPanel()->getNextButton()->numberOfRunningActions(), 0);
    EXPECT_GT(findUntil(1), 0);
    EXPECT_EQ(view->getFoundList().size(), 1u);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// Plays a minute of taps that must not count, of three kinds: a standing creature with another
// number, a target carrier squashed to nothing, and one that is still growing back.
TEST_F(P2Test, WrongNumbersAndFlattenedCreaturesAreNeverFound) {
    open();
    run(5.0f);
    const int target = this->target();
    // Taps that land on one creature only: a hidden creature that shows the target counts.
    int wrong = 0, flat = 0, growing = 0;
    // Holds the creatures already tapped in their present appearance. Without it a wrong creature
    // would be tapped again in each frame it stands; it leaves the set as soon as it is no longer
    // up.
    std::set<const engine::Node*> tappedThisTime;
    for (int f = 0; f < 60 * 60; ++f) {
        for (int i = 1; i <= kCharacters; ++i) {
            engine::SkeletonNode* c = character(i);
            // onlyOn keeps the tap away from places where another creature's box overlaps. If that
            // other one carried the target, the tap would be a proper find and the zero counts at
            // the end would fail.
            if (isUp(i) && shows(i) != target && onlyOn(i, numberOn(i)) && !tappedThisTime.count(c)) {
                tap(numberOn(i));
                tappedThisTime.insert(c);
                ++wrong;
            } else if (c->getTag() == target && c->getScaleY() == 0) {
                // At scale 0 the creature has no height left, so the tap goes to its position and
                // not to the centre of a box.
                tap(screenPoint(c));
                ++flat;
            } else if (c->getTag() == target && c->getScaleY() > 0.1f && isFlattened(i) && atHome(i) &&
                       onlyOn(i, centreOf(c))) {
                // Here the box has some height again, with a scale between 0.1 and 0.85, so its
                // centre can be tapped. From 0.85 on isFlattened is false and a tap would be a
                // find.
                tap(centreOf(c));
                ++growing;
            }
            if (!isUp(i)) tappedThisTime.erase(c);
        }
        frame();
    }
    // These three guard the zeros below: they show that each kind of tap really took place during
    // the minute.
    EXPECT_GT(wrong, 10);
    EXPECT_GT(flat, 0);
    EXPECT_GT(growing, 0);
    EXPECT_EQ(view->getFoundCount(), 0);
    EXPECT_TRUE(view->getFoundList().empty());
    EXPECT_EQ(praiseLines(), 0);
    EXPECT_EQ(childrenNamed("bubble1.plist"), 0);
    // At least one wrong tap was answered, so the taps did reach the creatures.
    EXPECT_GT(tryAgainLines(), 0);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

TEST_F(P2Test, AnAppearanceRisesShowsItsNumberAndGoesBackFlat) {
    open();
    run(4.9f);
    sounds.clear();
    EXPECT_TRUE(upNow().empty()) << "nothing comes up in the first 5 s";
    int i = 0;
    // The window runs from 4.9 s to 5.2 s and so holds the first choice at 5 s. Choices come about
    // 0.7 s apart, so no second creature can open in it and i is unambiguous.
    ASSERT_TRUE(waitFor(
        [&] {
            for (int j = 1; j <= kCharacters; ++j)
                if (view->isOpen(j)) i = j;
            return i != 0;
        },
        0.3f));
    frame();
    // It carries the number it was given, says its own sound, and is up after 0.25 s.
    EXPECT_EQ(character(i)->getTag(), shows(i));
    EXPECT_TRUE(view->isOpen(i));
    EXPECT_EQ(sounds.timesPlayed("Character " + std::to_string(i) + ".mp3"), 1);
    const unsigned sound = sounds.handleOf("Character " + std::to_string(i) + ".mp3");
    // The waits add up along one appearance: about 0.3 s in it is up, about 1.8 s in it lies
    // between flat (1.7 s) and grown back (2.3 s), about 2.4 s in it is over, and about 2.7 s in
    // its sound has ended (2.6 s). Changing one wait shifts all later checks.
    run(0.3f);
    EXPECT_TRUE(isUp(i));
    EXPECT_FLOAT_EQ(rise(i), 80);
    EXPECT_TRUE(isShown(view->getLabel(i)));
    run(1.5f);  // down again after 1.45 s, flat from 1.7 s
    EXPECT_TRUE(atHome(i));
    EXPECT_EQ(character(i)->getScaleY(), 0);
    EXPECT_TRUE(isFlattened(i));
    run(0.55f);  // grown back by 2.3 s: the appearance is over, the number stays
    EXPECT_FALSE(isFlattened(i));
    EXPECT_FLOAT_EQ(character(i)->getScaleY(), 1);
    EXPECT_FALSE(view->isOpen(i));
    EXPECT_EQ(character(i)->getTag(), shows(i));
    run(0.3f);  // the sound step ends 2.6 s after it began
    EXPECT_TRUE(sounds.stopped(sound));
}

// The rules of the appearances, one game each.
TEST_F(P2Test, TheAppearancesFollowTheirRules) {
    struct Case {
        const char* what;
        std::function<void()> check;
    };
    // Starts of appearances (creature, number shown) over `seconds`, as the child sees them rise.
    const auto watchAppearances = [&](float seconds, std::vector<std::pair<int, int>>* seen,
                                      std::vector<float>* at = nullptr) {
        std::array<float, kCharacters> before{};
        for (int i = 1; i <= kCharacters; ++i) before[i - 1] = rise(i);
        for (int f = 0; f < seconds * 60; ++f) {
            frame();
            for (int i = 1; i <= kCharacters; ++i) {
                const float now = rise(i);
                // A found creature also rises when it shoots off, and the tag check keeps that
                // from being taken for an appearance.
                if (before[i - 1] < 0.5f && now >= 0.5f && character(i)->getTag() != kFound) {
                    seen->push_back({i, shows(i)});
                    if (at) at->push_back(f / 60.0f);
                }
                before[i - 1] = now;
            }
        }
    };
    // The two ranges overlap at 4 and 5. With target 7, a 4 belongs to its half and a 3 does not;
    // with target 2, a 5 belongs and a 6 does not.
    const auto inHalfOfTarget = [&](int n) {
        return view->getTarget() <= 4 ? n >= 0 && n <= 5 : n >= 4 && n <= 9;
    };
    // Each case opens its own game, but the random generator is seeded once, in SetUp. Adding,
    // removing or reordering cases therefore changes the numbers that later ones meet.
    const Case cases[] = {
        {"each number drawn differs from the one before; 0 to 9 before the third find",
         [&] {
             open();
             std::set<int> values;
             // The number drawn before the loop starts, so that the first draw too has something
             // to differ from.
             int last = view->getNextNumber();
             for (int k = 0; k < 300; ++k) {
                 const int n = view->getDigit();
                 EXPECT_NE(n, last);
                 EXPECT_TRUE(n >= 0 && n <= 9) << n;
                 values.insert(n);
                 last = n;
             }
             EXPECT_EQ(values.size(), 10u);
         }},
        {"from the third find on, the numbers come from the half that holds a small target",
         [&] {
             openWithTarget([](int t) { return t <= 4; });
             run(5.0f);
             std::vector<std::pair<int, int>> late;
             findUntil(3);
             ASSERT_EQ(view->getFoundList().size(), 3u);
             run(0.2f);  // past the rise of a creature chosen before the find
             watchAppearances(30, &late);
             ASSERT_GT(late.size(), 10u);
             for (auto [i, n] : late) EXPECT_TRUE(n >= 0 && n <= 5) << "creature " << i << " showed " << n;
             std::set<int> values;
             for (int k = 0; k < 300; ++k) values.insert(view->getDigit());
             // Comparing the whole set proves more than a range check: nothing outside 0 to 5
             // comes, and each of the six does come. 300 draws leave ample room for that.
             EXPECT_EQ(values, (std::set<int>{0, 1, 2, 3, 4, 5}));
         }},
        {"from the third find on, the numbers come from the half that holds a large target",
         [&] {
             openWithTarget([](int t) { return t >= 5; });
             std::vector<std::pair<int, int>> early, late;
             watchAppearances(5.0f + 20, &early);
             // Without a number from outside the half in the first 25 s, the check after the third
             // find would prove nothing, since the numbers might have been confined from the
             // start.
             const bool anyOutside =
                 std::any_of(early.begin(), early.end(), [&](auto a) { return !inHalfOfTarget(a.second); });
             EXPECT_TRUE(anyOutside) << "before the third find every number can come";
             findUntil(3);
             ASSERT_EQ(view->getFoundList().size(), 3u);
             run(0.2f);
             watchAppearances(30, &late);
             ASSERT_GT(late.size(), 10u);
             for (auto [i, n] : late) EXPECT_TRUE(n >= 4 && n <= 9) << "creature " << i << " showed " << n;
         }},
        {"the same creature is never chosen twice in a row",
         [&] {
             open();
             // Choices fall at about 5.0, 5.7 and 6.4 s, and the samples at 5.35, 6.05 and 6.75 s,
             // midway between them. The steps of 0.7 s have to match the game's pace, or a choice
             // would be skipped or read twice.
             run(5.0f + 0.35f);  // between the first choice and the second
             int last = view->getCurrentCharacter();
             for (int k = 0; k < 60; ++k) {
                 frames(0.7f);
                 const int now = view->getCurrentCharacter();
                 EXPECT_NE(now, last) << "choice " << k;
                 EXPECT_TRUE(now >= 1 && now <= kCharacters);
                 last = now;
             }
         }},
        {"a flattened creature showing the target is not found; grown back at home it is",
         [&] {
             open();
             run(5.0f);
             int i = 0;
             ASSERT_TRUE(waitFor(
                 [&] {
                     // The assignment inside the condition keeps the creature that ended the wait;
                     // targetCarrier gives 0 while there is none.
                     return (i = targetCarrier([&](int j) { return character(j)->getScaleY() == 0; })) != 0;
                 },
                 120));
             tap(screenPoint(character(i)));
             ASSERT_TRUE(waitFor([&] { return character(i)->getScaleY() > 0.3f; }, 1));
             ASSERT_TRUE(isFlattened(i));
             tap(centreOf(character(i)));
             EXPECT_TRUE(view->getFoundList().empty());
             // Growth passes from 0.3 to 0.85 here. The appearance ends only when the creature is
             // back at full size, so there is a short span in which it is tappable at home and
             // still open.
             ASSERT_TRUE(waitFor([&] { return !isFlattened(i); }, 1));
             ASSERT_TRUE(atHome(i));
             ASSERT_TRUE(view->isOpen(i)) << "still in its appearance, so still showing the target";
             tap(centreOf(character(i)));
             EXPECT_EQ(view->getFoundList(), std::vector<int>{i});
         }},
        {"a creature found before it ever came up flies off showing the target",
         [&] {
             // At the start creature i shows the number i, so only targets 1 to 7 have a carrier
             // before anything has come up. With target 3, that is creature 3. A find counts even
             // in these first 5 s, when the starfish and wrong numbers stay silent.
             openWithTarget([](int t) { return t >= 1 && t <= kCharacters; });
             const int i = target();
             EXPECT_EQ(shows(i), i);
             tap(centreOf(character(i)));
             EXPECT_EQ(view->getFoundList(), std::vector<int>{i});
             EXPECT_EQ(shows(i), target());
         }},
        {"a found creature never comes back",
         [&] {
             open();
             findUntil(1);
             ASSERT_EQ(view->getFoundList().size(), 1u);
             const int i = view->getFoundList().front();
             run(2.0f);
             EXPECT_FALSE(isShown(character(i)));
             std::vector<std::pair<int, int>> seen;
             watchAppearances(20, &seen);
             EXPECT_GT(seen.size(), 10u);
             for (auto a : seen) EXPECT_NE(a.first, i);
             EXPECT_EQ(screenPoint(character(i)).y, 2000);
             // Being out of sight does not show that the game has stopped choosing the creature,
             // so the choice itself is checked in each frame of another 20 s.
             for (int f = 0; f < 20 * 60; ++f, frame())
                 ASSERT_NE(view->getCurrentCharacter(), i) << "chosen again";
         }},
        {"with six found only the last comes up, tried every 1.0 s",
         [&] {
             open();
             findUntil(6);
             ASSERT_EQ(view->getFoundList().size(), 6u);
             run(1.0f);
             std::vector<std::pair<int, int>> seen;
             std::vector<float> at;
             watchAppearances(12.5f, &seen, &at);
             ASSERT_GE(seen.size(), 3u);
             for (auto a : seen)
                 EXPECT_EQ(std::count(view->getFoundList().begin(), view->getFoundList().end(), a.first), 0);
             for (size_t k = 1; k < seen.size(); ++k) {
                 // With one creature left, the rule against choosing the same one twice in a row
                 // no longer applies.
                 EXPECT_EQ(seen[k].first, seen[0].first);
                 // A try at 0 s opens the creature; the tries at 1 s and 2 s find it still in its
                 // 2.3 s appearance; the one at 3 s opens it again.
                 EXPECT_NEAR(at[k] - at[k - 1], 3.0f, 0.1f) << "an appearance of 2.3 s, tried every 1.0 s";
             }
         }},
        {"the back key does nothing",
         [&] {
             open();
             run(0.5f);
             sounds.clear();
             P2_water_random_view* game = view;
             back();
             run(0.5f);
             EXPECT_EQ(layer(), game);
             EXPECT_EQ(sounds.count("stop-all"), 0);
             // 0.5, 0.5 and 4.2 s make 5.2 s, just past the first appearance, so a creature's
             // sound must be in the log by now.
             run(4.2f);
             const auto plays = sounds.plays();
             EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const std::string& s) {
                 return s.starts_with("Character ");
             })) << "the appearances go on";
         }},
    };
    // An ASSERT that fails inside a check leaves only that lambda, so the remaining cases still
    // run, and the trace names the case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

TEST_F(P2Test, TheStarfishAndTheTryAgainLineWaitForTheFirstAppearanceAndTakeTurns) {
    // Makes this count as a fresh visit, which is what lets the opening voice play.
    isFirst = false;
    open();
    const int target = this->target();
    run(1.3f);
    EXPECT_EQ(sounds.timesPlayed("TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3"), 1);
    // Shut until the first appearance: the opening voice has the floor.
    tapNode(view->getStarfish());
    int hidden = 0;  // a creature at home that does not carry the target
    for (int i = 1; i <= kCharacters && !hidden; ++i)
        if (character(i)->getTag() != target) hidden = i;
    tap(centreOf(character(hidden)));
    EXPECT_EQ(sounds.timesPlayed(voiceOf(target)), 0);
    EXPECT_EQ(sounds.timesPlayed(voiceOf(character(hidden)->getTag())), 0);
    EXPECT_EQ(view->getStarfish()->numberOfRunningActions(), 0);

    // Together with the 1.3 s above this passes the 5 s mark, where the first appearance opens the
    // gate for the starfish and the wrong numbers.
    run(3.8f);
    // The starfish says the target and grows; once at a time.
    sounds.clear();
    tapNode(view->getStarfish());
    EXPECT_EQ(sounds.timesPlayed(voiceOf(target)), 1);
    run(0.55f);
    EXPECT_NEAR(view->getStarfish()->getScaleX(), 1.5f, 0.05f);
    // Tapped while the starfish is still growing, so the voice count must stay at 1. After 0.8 s
    // more it is back at scale 1 and takes a tap again.
    tapNode(view->getStarfish());
    EXPECT_EQ(sounds.timesPlayed(voiceOf(target)), 1);
    run(0.8f);
    EXPECT_TRUE(sounds.stopped(sounds.handleOf(voiceOf(target))));
    EXPECT_FLOAT_EQ(view->getStarfish()->getScaleX(), 1);
    tapNode(view->getStarfish());
    EXPECT_EQ(sounds.timesPlayed(voiceOf(target)), 2);
    run(1.4f);

    // A creature up with another number: its number, then a try-again line; once at a time.
    int wrong = 0;
    ASSERT_TRUE(waitFor([&] {
        for (int i : upNow())
            if (shows(i) != target && onlyOn(i, numberOn(i))) wrong = i;
        return wrong != 0;
    }));
    const int number = shows(wrong);
    sounds.clear();
    tap(numberOn(wrong));
    EXPECT_EQ(sounds.timesPlayed(voiceOf(number)), 1);
    EXPECT_EQ(tryAgainLines(), 0) << "the line waits for the number";
    run(0.75f);
    ASSERT_EQ(tryAgainLines(), 1);
    // The game uses one of two lines and they differ in length, so the wait until the line is over
    // depends on which was heard.
    const bool lookProperly = sounds.timesPlayed("LOOK PROPERLY MY DEAR .mp3") == 1;
    // The creature may have gone down in the meantime. The count below must be 1 whether or not
    // this tap is made.
    if (isUp(wrong)) tap(numberOn(wrong));
    EXPECT_EQ(sounds.timesPlayed(voiceOf(number)), 1) << "the try-again line is still on";
    run(lookProperly ? 2.0f : 1.45f);
    EXPECT_EQ(view->getTryAgainHandle(), 0u);
    EXPECT_EQ(view->getFoundCount(), 0);

    // A found creature on its way out says nothing.
    findUntil(1);
    ASSERT_EQ(view->getFoundList().size(), 1u);
    const int gone = view->getFoundList().front();
    sounds.clear();
    ASSERT_TRUE(isShown(character(gone)));
    if (onlyOn(gone, numberOn(gone))) tap(numberOn(gone));
    run(1.0f);
    // This is the name voiceOf gives for -1. The tag of a found creature is a marker and must not
    // be spoken as if it were a number.
    EXPECT_EQ(sounds.timesPlayed("p2_voice-1.mp3"), 0);
    EXPECT_EQ(sounds.timesPlayed(voiceOf(target)), 0);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

TEST_F(P2Test, OpeningVoiceOnAFreshVisitOnlyAndTheCloseButtonLeavesThroughARedFade) {
    isFirst = false;
    open();
    EXPECT_TRUE(isFirst);
    run(1.25f);
    EXPECT_EQ(sounds.timesPlayed("TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3"), 1);
    open();
    run(1.5f);
    // The log was not cleared between the two openings, so a count still at 1 means that the
    // second one stayed silent.
    EXPECT_EQ(sounds.timesPlayed("TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3"), 1);

    // 5.5 s into this game the first appearance, which lasts from 5.0 to 7.3 s, is under way, so
    // the close button is tried while a creature is moving.
    run(4.0f);  // mid-appearance
    sounds.clear();
    tapNode(view->getCloseButton());
    EXPECT_EQ(sounds.count("stop-all"), 1);
    EXPECT_EQ(sounds.timesPlayed("Other button.mp3"), 1);
    auto* fade = dynamic_cast<RoundFadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    EXPECT_EQ(fade->getColor(), engine::Color3B(255, 0, 0));
    run(1.6f);
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    EXPECT_EQ(Level_count, 2);
}

TEST_F(P2Test, LayoutOnATablet) {
    open();
    EXPECT_EQ(view->getPositionX(), 0);
    std::vector<activitytest::PlacedPicture> rows = {
        {"background", view->getBackground(), "bg1.png", {512, 384}, 1, 1, 0},
        {"board", view->getBoard(), "p2_popup-bg.png", {512, 392}, 1, 1, 0},
        {"front board", view->getFrontBoard(), "popup1.png", {512, 384}, 1, 1, 60},
        {"starfish", view->getStarfish(), "p2_star-fish.png", {512, 674}, 1, 1, 120},
        {"close", view->getCloseButton(), "p2_close-button.png", {983, 724}, 1, 1, 100},
    };
    // For each creature the z orders rise from hole to creature to covering part, or are equal for
    // the first two: creature 4 has 42, 45 and 50, creature 1 has 5, 5 and 15. The part must stay
    // above the creature, or a hidden one would be seen.
    const int digZ[] = {5, 5, 5, 42, 5, 5, 42}, partZ[] = {15, 50, 15, 50, 15, 15, 50};
    for (int i = 1; i <= kCharacters; ++i) {
        const auto n = std::to_string(i);
        rows.push_back({"dig " + n,
                        view->getDig(i),
                        "p2_dig.png",
                        {points::kDig[i - 1].x, points::kDig[i - 1].y},
                        1,
                        1,
                        digZ[i - 1]});
        rows.push_back({"part " + n,
                        view->getPart(i),
                        "p2_part" + n + ".png",
                        {points::kPart[i - 1].x, points::kPart[i - 1].y},
                        1,
                        i == 7 ? 0.82f : 1,
                        partZ[i - 1]});
    }
    expectLayout(rows);
    // The creatures: skeletons 2, 2, 1, 3, 3, 1, 1 at their homes, idle, each with its label.
    const int skeleton[] = {2, 2, 1, 3, 3, 1, 1}, characterZ[] = {5, 45, 5, 45, 5, 5, 45};
    for (int i = 1; i <= kCharacters; ++i) {
        SCOPED_TRACE("creature " + std::to_string(i));
        engine::SkeletonNode* c = character(i);
        EXPECT_EQ(c->getData().name, "character" + std::to_string(skeleton[i - 1]) + ".json");
        EXPECT_EQ(c->getPosition(), Vec2(points::kHome[i - 1].x, points::kHome[i - 1].y));
        EXPECT_EQ(c->getZOrder(), characterZ[i - 1]);
        EXPECT_EQ(c->getTag(), i);
        ASSERT_NE(c->getCurrent(0), nullptr);
        EXPECT_EQ(c->getCurrent(0)->name(), "idle");
        for (const char* animation : {"idle", "down", "left", "right", "up", "Up_Eb_Fast"})
            EXPECT_NE(c->findAnimation(animation), nullptr) << animation;
        engine::LabelTTF* label = view->getLabel(i);
        EXPECT_EQ(label->getParent(), c);
        EXPECT_EQ(label->getPosition(), Vec2(0, 50));
        EXPECT_EQ(label->getFontSize(), 50);
        EXPECT_EQ(label->getFontName(), "font.fnt");
        EXPECT_TRUE(label->isStrokeEnabled());
        EXPECT_EQ(label->getFontFillColor(), engine::Color3B(255, 255, 255));
        // Hidden at home: the box lies inside the part's picture, under its top edge.
        const engine::Rect box = c->boundingBox(), part = view->getPart(i)->boundingBox();
        // Both boxes are upright rectangles, so two opposite corners inside the part mean that the
        // whole creature is inside it.
        EXPECT_TRUE(part.containsPoint(Vec2(box.getMinX(), box.getMinY())));
        EXPECT_TRUE(part.containsPoint(Vec2(box.getMaxX(), box.getMaxY())));
        EXPECT_LE(box.getMaxY(), points::kHome[i - 1].y + points::kPartTop);
    }
    engine::LabelTTF* star = view->getStarfishLabel();
    EXPECT_EQ(star->getParent(), view->getStarfish());
    EXPECT_EQ(star->getPosition(), Vec2(70, 70));
    EXPECT_EQ(star->getZOrder(), 1);
    EXPECT_EQ(star->getString(), std::to_string(view->getTarget()));

    SettingPanel* panel = view->getSettingPanel();
    EXPECT_EQ(setting_p2, panel);
    EXPECT_EQ(panel->getPositionX(), -150);
    EXPECT_EQ(panel->getZOrder(), 100);
    EXPECT_TRUE(logs.contains("cd=Water%20Random%20View"));
    const auto calls = host.texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hideMore"), calls.end());
}

class P2WideTest : public P2Test {
protected:
    // Runs the inherited fixture and child on a wide frame. Tests that need the wide layout have
    // to use this class.
    void launchFrame() override { launch(1136, 640); }
};

TEST_F(P2WideTest, WideFramesShiftTheLayerAndUseTheirOwnPictures) {
    ASSERT_TRUE(isIphone5);
    open();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(view->getPositionX(), 44);
    // This is the fixture's two-argument shows, which compares a sprite with a picture; the one
    // with a single index reads a creature's number.
    EXPECT_TRUE(shows(view->getBackground(), "mini-game-2_i-phone.png"));
    EXPECT_TRUE(shows(view->getBoard(), "i-phone.png"));
    EXPECT_TRUE(shows(view->getFrontBoard(), "p1_i-phone.png"));
    EXPECT_EQ(view->getFrontBoard()->getPosition(), Vec2(515, 385));
    EXPECT_EQ(view->getFrontBoard()->getZOrder(), 15);
    for (const engine::Sprite* picture : {view->getBackground(), view->getBoard(), view->getFrontBoard()}) {
        EXPECT_FLOAT_EQ(picture->getScaleX(), 1);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 1);
    }
    EXPECT_EQ(view->getCloseButton()->getPosition(), Vec2(1032, 723));
    EXPECT_FLOAT_EQ(view->getCloseButton()->getScaleX(), 0.92f);
    EXPECT_EQ(view->getSettingPanel()->getPositionX(), -150 - I5_Width);
    // The shifted layer is played where it is seen.
    EXPECT_GT(findUntil(1), 0);
    EXPECT_EQ(view->getFoundList().size(), 1u);
    EXPECT_TRUE(missing.names().empty()) << missing.names().front();
}

// The routes into the activity: the selection's second page and the panel of activity 1; and out
// of it through its own panel.
TEST_F(P2Test, TheSelectionsSecondPageAndTheNeighboursPanelsOpenIt) {
    openFromSelection();
    EXPECT_EQ(runningSceneClass(), "P2_water_random_view");
    EXPECT_EQ(view->getSettingPanel()->getActivity(), 2);

    // Previous on its panel: activity 1.
    run(0.5f);
    tapNode(view->getSettingPanel()->getPreviousButton());
    run(1.6f);
    EXPECT_EQ(Level_count, 1);
    EXPECT_EQ(runningSceneClass(), "P1_number_view");
    // Next on the panel of activity 1 comes back here, with the opening voice.
    engine::Node* next = setting_p1->getNextButton();
    sounds.clear();
    tap(next->getParent()->convertToWorldSpace(next->getPosition()));
    run(1.6f);
    EXPECT_EQ(Level_count, 2);
    EXPECT_EQ(runningSceneClass(), "P2_water_random_view");
    run(1.3f);
    EXPECT_EQ(sounds.timesPlayed("TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3"), 1);
}

}  // namespace

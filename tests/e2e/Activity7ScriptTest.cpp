// Activity 7 end to end: tests/e2e/activity7.script played by `tumbleroo --headless`, its trace read
// back. Home -> selection -> page 7 -> the fox's turn -> two foods dropped on the bread -> close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostRun.h"

namespace fs = std::filesystem;

namespace {

bool isTryAgain(const std::string& event) {
    for (const char* line : {"A AW.mp3", "AW I FEAR IT'S WRONG .mp3", "LOOK AT THE SHAPE PROPERLY .mp3",
                             "NO THAT'S WRONG .mp3", "TRY AGAIN MY DEAR .mp3"})
        if (event.starts_with(std::string("sound play \"") + line + "\"")) return true;
    return false;
}

TEST(Activity7Script, HomeToTheFoxTwoFoodsOnTheBreadAndBack) {
    const fs::path script = fs::path(__FILE__).parent_path() / "activity7.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const testsupport::HostRun run =
        testsupport::runHostScript(TUMBLEROO_BINARY, "activity7", script.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const testsupport::Trace& trace = run.trace;
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.problems(), std::vector<std::string>{});

    int at = 0;
    for (const char* scene : {"SplashScreen", "Main_screen", "LevelScreen", "P7_food_view", "LevelScreen"}) {
        at = trace.find(std::string("scene ") + scene, at);
        ASSERT_GE(at, 0) << "no scene " << scene;
        ++at;
    }
    const int opened = trace.find("touch began 513 384");  // page 7 picked; the voice comes during the fade
    ASSERT_GE(opened, 0);
    EXPECT_GE(trace.find("sound play \"PLACE THE FOOD ITEM AS PER THE SHADOW .mp3\"", opened), 0);

    // Each drop (the fox's top two foods, 1 and 2) fills its shadow or brings a try-again line.
    int from = opened;
    for (int food : {1, 2}) {
        SCOPED_TRACE(food);
        const int drop = trace.find("log used_food[select]->getTag()" + std::to_string(food), from);
        ASSERT_GE(drop, 0) << "food " << food << " was not dropped";
        const int placed = trace.find("sound play \"food put in shadow.mp3\"", drop);
        int answer = -1;
        for (int i = drop; i < static_cast<int>(trace.lines.size()) && answer < 0; ++i)
            if (isTryAgain(trace.lines[i].event) || i == placed) answer = i;
        ASSERT_GE(answer, 0) << "the drop got no answer";
        EXPECT_LT(trace.lines[answer].time - trace.lines[drop].time, 0.05);
        from = drop + 1;
    }
    EXPECT_GE(trace.find("sound play \"Other button.mp3\"", from), 0) << "the close button";

    EXPECT_EQ(run.badShots(
                  {"a7-01-page-7", "a7-02-fox", "a7-03-first-food", "a7-04-second-food", "a7-05-selection"}),
              std::vector<std::string>{});
}

}  // namespace

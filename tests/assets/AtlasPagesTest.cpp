// The pack's atlas pages as the scenes draw from them: what a scene draws together lies on one page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Classes/Phase6_PaintView_pictures.h"

namespace fs = std::filesystem;

namespace {

// The pages of "picture-atlas.txt" each picture name lies on.
std::map<std::string, std::set<std::string>> pagesOfPictures(const fs::path& table) {
    // The table is read in order: a "page" line names the page for the picture lines that follow.
    // After "page 512 512 a.png", the line "0 0 64 64 b.png" adds a.png to the pages of b.png. A
    // set is kept per picture because one may be copied onto several pages. A file that cannot be
    // opened gives an empty map.
    std::map<std::string, std::set<std::string>> pages;
    std::ifstream in(table);
    std::string line, page;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        if (line.starts_with("page ")) {
            std::string word;
            int w = 0, h = 0;
            fields >> word >> w >> h >> page;
            continue;
        }
        int x = 0, y = 0, w = 0, h = 0;
        fields >> x >> y >> w >> h;
        std::string name;
        // The name is the rest of the line, not one word, so a name with a space such as "p1_arrow
        // (2).png" stays whole.
        std::getline(fields >> std::ws, name);
        pages[name].insert(page);
    }
    return pages;
}

}  // namespace

TEST(AtlasPages, APaintPicturesPartsShareAPageAndActivitiesCarryTheShellsSmallPictures) {
    const char* assets = std::getenv("TUMBLEROO_ASSETS");
    ASSERT_NE(assets, nullptr);
    const fs::path table = fs::path(assets) / "picture-atlas.txt";
    ASSERT_TRUE(fs::exists(table)) << table;
    const auto pages = pagesOfPictures(table);

    namespace pics = Phase6_PaintView_pictures;
    for (int n = 1; n <= pics::kPictureCount; ++n) {
        const pics::Picture& picture = *pics::picture(n);
        std::set<std::string> used;
        // Parts, like pictures, are numbered from 1, so both loops include their upper bound.
        for (int i = 1; i <= picture.partCount; ++i) {
            auto it = pages.find(pics::partFileName(picture, i));
            ASSERT_NE(it, pages.end()) << pics::partFileName(picture, i);
            used.insert(it->second.begin(), it->second.end());
        }
        // used is the union over all parts, so a single part with a copy on a second page fails
        // this too.
        EXPECT_EQ(used.size(), 1u) << "the parts of paint picture " << n << " lie on " << used.size()
                                   << " pages";
    }

    // The close button: on the shell's page, and a copy on a page of every activity.
    const auto close = pages.find("p2_close-button.png");
    ASSERT_NE(close, pages.end());
    for (int activity = 1; activity <= 9; ++activity) {
        // The closing dash keeps activity 1 from matching a page of an activity 10.
        const std::string prefix = "atlas-activity" + std::to_string(activity) + "-";
        const bool copied = std::any_of(close->second.begin(), close->second.end(),
                                        [&](const std::string& page) { return page.starts_with(prefix); });
        EXPECT_TRUE(copied) << "activity " << activity;
    }
    EXPECT_TRUE(std::any_of(close->second.begin(), close->second.end(),
                            [](const std::string& page) { return page.starts_with("atlas-shell-"); }));
}

// The pack's picture atlas table: which page holds each picture, and where.
//
// A text file, one entry a line ('#' starts a comment line):
//     page WIDTH HEIGHT FILE      a page file of WIDTH x HEIGHT pixels (see PictureFile.h)
//     X Y WIDTH HEIGHT NAME       the picture NAME (the rest of the line) on the page above, in
//                                 page pixels from its top-left corner
// A page file named "atlas-GROUP-N.EXT" belongs to the group GROUP (the art of one scene). A picture
// shared by several scenes may have a frame in the pages of each group that draws it beside its own
// art: the first frame of a name is its frame, a later one on another group's pages is that group's
// copy. A line that does not read, a frame that leaves its page or comes before any page, and a
// second frame of a name in one group are skipped and reported; the rest of the table is used.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
    std::string group;  // from the file name; "" when it is not "atlas-GROUP-N.EXT"
};

struct AtlasFrame {
    int page = 0;  // index into pages()
    Rect rect;     // page pixels, top-left origin
};

class AtlasTable {
public:
    // The table in text; problems (line number and what is wrong) are added to problems.
    static AtlasTable parse(std::string_view text, std::vector<std::string>* problems = nullptr);

    // The frame of a picture name, or null.
    const AtlasFrame* find(const std::string& name) const;
    // The group's copy of the picture when it has one, else find(name).
    const AtlasFrame* find(const std::string& name, const std::string& group) const;
    const std::vector<AtlasPage>& pages() const { return pages_; }
    size_t frameCount() const { return frames_.size(); }
    bool empty() const { return frames_.empty(); }

private:
    std::vector<AtlasPage> pages_;
    std::unordered_map<std::string, AtlasFrame> frames_;
    std::unordered_map<std::string, std::unordered_map<std::string, AtlasFrame>> copies_;  // by group
};

}  // namespace engine

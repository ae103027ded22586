// The text texture atlas: pages (one image each) and the named regions packed into them.
//
// Format: a blank line, the page's image file name, page fields ("size: W,H", "format: ...",
// "filter: min,mag", "repeat: none", optional "pma: true"), then one block per region: its name and
// indented fields "rotate: false|true|90", "xy: X, Y", "size: W, H", "orig: W, H",
// "offset: X, Y", "index: N" (also "bounds: X,Y,W,H" and "offsets: X,Y,W,H"). Another blank line
// starts the next page. Pixel coordinates have the origin at the page's top-left corner; a rotated
// region is stored turned 90 degrees counter-clockwise and its size is that of the upright image.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::skeleton {

struct AtlasPage {
    std::string name;  // image file name
    int width = 0, height = 0;
    std::string format, minFilter, magFilter, repeat;
    bool premultipliedAlpha = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // packed rectangle (upright width/height)
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;  // whitespace stripped at the left/bottom, pixels
    int index = -1;
    bool rotate = false;
};

class Atlas {
public:
    // Parses atlas text. On malformed text logs one line naming source and returns an empty atlas.
    static Atlas parse(std::string_view text, const std::string& source);
    // Reads and parses a file through FileUtils; a missing file logs and gives an empty atlas.
    static Atlas load(const std::string& file);

    bool empty() const { return pages_.empty(); }
    // The reason the atlas is empty, if it failed to load.
    const std::string& error() const { return error_; }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The first region with the name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::string error_;
};

}  // namespace engine::skeleton

// The atlas step: after the jobs, the pictures of each group (the scene or activity whose file
// adds them) are packed into a few pages, so that a scene draws from few textures.
//
// Each page is written as "atlas-GROUP-N.rgba.zst" (its RGBA pixels, one zstd frame) and every
// group's frames go into the table "picture-atlas.txt" (the format the engine's AtlasTable reads).
// The pictures stay in the pack as PNG files as well: they are the jobs' outputs, what tests and
// the contact sheet read, and what a user override replaces.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr const char* kAtlasTable = "picture-atlas.txt";
// Bumped when packing or the page format changes.
inline constexpr const char* kAtlasVersion = "atlas-3";
// Largest page side, and the pixels kept free around each picture (filled with its edge pixels,
// so that smooth sampling at a picture's edge never reads its neighbour). A page's texture is made
// in one frame: 1536 x 1536 (9 MB) takes 6-10 ms on the desktop's software renderer, 2048 x 2048
// up to 20 ms, more than a frame.
inline constexpr int kMaxPageSide = 1536;
inline constexpr int kFramePadding = 1;
// A picture of at least this many pixels (a background, a character's page) gets a page of its
// own: sharing a page would keep it in memory for as long as any picture of that page is used.
inline constexpr int kOwnPagePixels = 1024 * 512;

struct Placement {
    int page = 0;
    int x = 0, y = 0;  // top-left corner of the picture (padding not included)
};

struct PageSize {
    int width = 0, height = 0;
    int cluster = -1;  // packPictures' input: pictures of one cluster (>= 0) go on one page if they fit
};

// Packs pictures of the given sizes into pages of at most maxSide x maxSide, padding pixels
// kept around each; a picture of ownPagePixels or more, or too large for a page, gets a page of its
// own size, without padding. The pictures of a cluster go together on the first page that takes
// them all (a new one when none does; a cluster larger than a page is spread over pages); the
// others then fill the pages. Returns each picture's place, in the order given. Deterministic.
std::vector<Placement> packPictures(const std::vector<PageSize>& sizes, int maxSide, int padding,
                                    int ownPagePixels, std::vector<PageSize>& pages);

struct AtlasGroup {
    std::string name;                   // "home", "activity3", ...
    std::vector<std::string> pictures;  // PNG file names in the pack
    std::vector<std::string> clusters;  // of each picture ("" for none)
    // Pictures of another group packed on this group's pages too, those small enough to share a
    // page: copies that the game draws while this group's scene is built, so that they batch with
    // its art (the table lists them on both groups' pages).
    std::vector<std::string> borrowed;
    std::string hash;  // of the pictures' recipes: unchanged hash, unchanged pages
};

struct AtlasResult {
    int packed = 0;                     // groups packed anew
    std::vector<std::string> failures;  // "atlas GROUP: why"
};

// Packs every group whose hash differs from the one kept in `state` (or whose pages are gone)
// on up to `threads` threads, writes its pages into packDir, removes pages it no longer has, and
// writes the table. `state` is the manifest's record of the atlases (updated). A group that fails
// is left out of the table (its pictures are then read from their PNG files).
AtlasResult buildAtlases(const std::filesystem::path& packDir, const std::vector<AtlasGroup>& groups,
                         nlohmann::json& state, unsigned threads);

}  // namespace assetgen

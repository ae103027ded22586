/*
 * Packs groups of PNG pictures into larger pages, stored as zstd-compressed RGBA, and writes a
 * text table saying where each picture sits. buildAtlases picks the groups whose hash changed or
 * whose page files are gone, and worker threads read, lay out, draw and compress them. The layout
 * works on sizes alone and comes before any drawing, since a page's buffer can be made only once
 * its final size is known. The JSON state carries each group's hash, page names and table text
 * from one run to the next, so unchanged groups cost only file checks. Workers share that state
 * and the result under one mutex, and the table is put together after they have all ended.
 */
#include "tools/assetgen/Atlas.h"

#include <png.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// A higher level gives smaller pages for more packing time, and zstd readers need no change. A new
// value reaches a group only when that group is packed again.
constexpr int kZstdLevel = 3;

// The heights a page's columns are filled to, as runs of equal height (a skyline).
class Skyline {
public:
    // The runs stay sorted by x and cover the full width without gaps or overlaps; find and place
    // both rely on this. y counts from the page's top edge, so the "lowest" place is the one with
    // the smallest y.
    Skyline(int width, int height) : width_(width), height_(height), runs_{{0, 0, width}} {}

    // The lowest, then leftmost, free place for a w x h box; false when there is none.
    bool find(int w, int h, int& bestX, int& bestY) const {
        // One more than any valid y, so it marks "nothing found yet" and the first fitting place
        // replaces it.
        bestY = height_ + 1;
        // Only the left ends of runs are tried. With runs of 40 columns filled to 30 and 60
        // columns filled to 0, a box 60 wide would rest at y 30 from x 0, but at y 0 from x 40, so
        // x 40 wins. A box 70 wide passes the right edge from x 40 and must take x 0.
        for (size_t i = 0; i < runs_.size(); ++i) {
            const int x = runs_[i].x;
            if (x + w > width_) break;
            int y = 0;
            // The box rests on the highest run it spans, so the room above the lower runs beneath
            // it is lost.
            for (size_t j = i; j < runs_.size() && runs_[j].x < x + w; ++j) y = std::max(y, runs_[j].y);
            // The strict comparison keeps the leftmost of equally low places, because the runs are
            // visited from left to right.
            if (y + h <= height_ && y < bestY) {
                bestX = x;
                bestY = y;
            }
        }
        return bestY <= height_;
    }

    // Expects a place that find returned; nothing here checks the bounds. Runs under the box are
    // cut to the parts that stick out, and one run at the box's bottom takes their room. On an
    // empty page 100 wide, a 40 x 30 box at (0, 0) leaves 40 columns at 30 and 60 columns at 0.
    void place(int x, int y, int w, int h) {
        std::vector<Run> next;
        for (const Run& r : runs_) {
            const int end = r.x + r.width;
            if (end <= x || r.x >= x + w) {
                next.push_back(r);
                continue;
            }
            if (r.x < x) next.push_back({r.x, r.y, x - r.x});
            if (end > x + w) next.push_back({x + w, r.y, end - (x + w)});
        }
        next.push_back({x, y + h, w});
        // The new run was added last, so the order by x has to be restored before neighbours can
        // be merged.
        std::sort(next.begin(), next.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
        runs_.clear();
        for (const Run& r : next) {
            // Neighbours of equal height become one run, which keeps the list short and gives find
            // fewer starts to try.
            if (!runs_.empty() && runs_.back().y == r.y)
                runs_.back().width += r.width;
            else
                runs_.push_back(r);
        }
    }

private:
    struct Run {
        int x, y, width;
    };
    int width_, height_;
    std::vector<Run> runs_;
};

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // R, G, B, A, not premultiplied, rows top first
};

Rgba readPng(const fs::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error("cannot read " + file.filename().string() + ": " + image.message);
    // Asking for RGBA makes libpng convert grey, palette and opaque pictures too. It has to be set
    // before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + file.filename().string() + ": " + image.message);
    }
    return out;
}

// Copies picture into page at (x, y) and repeats its edge pixels `padding` pixels outwards.
void blit(const Rgba& picture, Rgba& page, int x, int y, int padding) {
    const int w = picture.width, h = picture.height;
    auto at = [&page](int px, int py) {
        return &page.pixels[(size_t(py) * size_t(page.width) + size_t(px)) * 4];
    };
    for (int row = 0; row < h; ++row) {
        std::memcpy(at(x, y + row), &picture.pixels[size_t(row) * size_t(w) * 4], size_t(w) * 4);
        for (int p = 1; p <= padding; ++p) {
            std::memcpy(at(x - p, y + row), at(x, y + row), 4);
            std::memcpy(at(x + w - 1 + p, y + row), at(x + w - 1, y + row), 4);
        }
    }
    // The rows copied up and down include the side padding made above, which is what fills the
    // corners; the sides therefore have to come first. A picture 10 wide with padding 2 copies 14
    // pixels per row.
    const size_t span = size_t(w + 2 * padding) * 4;
    for (int p = 1; p <= padding; ++p) {
        std::memcpy(at(x - padding, y - p), at(x - padding, y), span);
        std::memcpy(at(x - padding, y + h - 1 + p), at(x - padding, y + h - 1), span);
    }
}

// The data goes to a temporary name in the same folder and is then renamed over the target, so a
// reader doesn't meet a half-written file under the final name.
void writeFileAtomically(const fs::path& file, const void* data, size_t size) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        // The stream lives only in this block, so it is closed and its buffer flushed before the
        // rename.
        std::ofstream out(tmp, std::ios::binary);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, file);
}

struct PackedGroup {
    std::vector<std::string> pages;
    std::string table;
};

// pictures, sizes and names run in parallel: one index means the same picture in all three, and in
// the places returned by the layout. May throw on a read, compression or write error, which the
// worker catches.
PackedGroup packGroup(const fs::path& packDir, const AtlasGroup& group) {
    std::vector<Rgba> pictures;
    std::vector<PageSize> sizes;
    std::vector<std::string> names;
    std::vector<std::string> clusterNames;
    for (size_t p = 0; p < group.pictures.size(); ++p) {
        const std::string& name = group.pictures[p];
        int cluster = -1;
        if (p < group.clusters.size() && !group.clusters[p].empty()) {
            auto it = std::find(clusterNames.begin(), clusterNames.end(), group.clusters[p]);
            // Clusters are numbered by first appearance: the names a, (empty), b, a give 0, -1, 1,
            // 0. For a new name the search ends at end(), whose distance is the index push_back is
            // about to fill.
            cluster = int(it - clusterNames.begin());
            if (it == clusterNames.end()) clusterNames.push_back(group.clusters[p]);
        }
        pictures.push_back(readPng(packDir / name));
        sizes.push_back({pictures.back().width, pictures.back().height, cluster});
        names.push_back(name);
    }
    for (const std::string& name : group.borrowed) {
        Rgba picture = readPng(packDir / name);
        const int w = picture.width + 2 * kFramePadding, h = picture.height + 2 * kFramePadding;
        // The same test as ownPage in packPictures: a borrowed picture that would need a page to
        // itself is left out of this group.
        if (w > kMaxPageSide || h > kMaxPageSide || picture.width * picture.height >= kOwnPagePixels)
            continue;
        sizes.push_back({picture.width, picture.height});
        pictures.push_back(std::move(picture));
        names.push_back(name);
    }
    std::vector<PageSize> pageSizes;
    const std::vector<Placement> places =
        packPictures(sizes, kMaxPageSide, kFramePadding, kOwnPagePixels, pageSizes);
    PackedGroup out;
    for (size_t p = 0; p < pageSizes.size(); ++p) {
        Rgba page;
        page.width = pageSizes[p].width;
        page.height = pageSizes[p].height;
        // Zero bytes leave the gaps between pictures fully transparent.
        page.pixels.assign(size_t(page.width) * size_t(page.height) * 4, 0);
        const std::string file = "atlas-" + group.name + "-" + std::to_string(p) + ".rgba.zst";
        out.table +=
            "page " + std::to_string(page.width) + " " + std::to_string(page.height) + " " + file + "\n";
        for (size_t i = 0; i < pictures.size(); ++i) {
            if (places[i].page != int(p)) continue;
            // A page of its own is exactly as large as its picture and has no room for padding;
            // padding there would write outside the buffer. Shared pages include the padding in
            // their size.
            const bool alone = pictures[i].width == page.width && pictures[i].height == page.height;
            blit(pictures[i], page, places[i].x, places[i].y, alone ? 0 : kFramePadding);
            out.table += std::to_string(places[i].x) + " " + std::to_string(places[i].y) + " " +
                         std::to_string(pictures[i].width) + " " + std::to_string(pictures[i].height) + " " +
                         names[i] + "\n";
        }
        // The bound covers the worst case, so the output can't run out of room; only the `size`
        // bytes really used are written.
        std::vector<char> packed(ZSTD_compressBound(page.pixels.size()));
        const size_t size =
            ZSTD_compress(packed.data(), packed.size(), page.pixels.data(), page.pixels.size(), kZstdLevel);
        if (ZSTD_isError(size)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(size));
        writeFileAtomically(packDir / file, packed.data(), size);
        out.pages.push_back(file);
    }
    return out;
}

// An unchanged hash isn't enough to skip a group, since its page files may have been deleted in
// the meantime.
bool pagesPresent(const fs::path& packDir, const nlohmann::json& entry) {
    if (!entry.is_object() || !entry["pages"].is_array() || !entry["table"].is_string()) return false;
    for (const auto& page : entry["pages"])
        if (!page.is_string() || !fs::exists(packDir / page.get<std::string>())) return false;
    return true;
}

// Page names are reused when a group is packed again, so the pages just written must be in `keep`.
// If three pages shrink to two, only the third file is deleted. A file that is already gone is no
// error.
void removePages(const fs::path& packDir, const nlohmann::json& entry, const std::vector<std::string>& keep) {
    if (!entry.is_object() || !entry["pages"].is_array()) return;
    for (const auto& page : entry["pages"]) {
        if (!page.is_string()) continue;
        const std::string file = page.get<std::string>();
        std::error_code ignored;
        if (std::find(keep.begin(), keep.end(), file) == keep.end()) fs::remove(packDir / file, ignored);
    }
}

}  // namespace

std::vector<Placement> packPictures(const std::vector<PageSize>& sizes, int maxSide, int padding,
                                    int ownPagePixels, std::vector<PageSize>& pages) {
    std::vector<Placement> places(sizes.size());
    const auto taller = [&](size_t a, size_t b) {
        return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height
                                                  : sizes[a].width > sizes[b].width;
    };
    // Both limits are exact: with maxSide 2048 and padding 2, a width of 2044 still shares a page
    // and 2045 doesn't, while an area equal to ownPagePixels already gets its own page.
    const auto ownPage = [&](size_t i) {
        return sizes[i].width + 2 * padding > maxSide || sizes[i].height + 2 * padding > maxSide ||
               sizes[i].width * sizes[i].height >= ownPagePixels;
    };
    std::vector<Skyline> open;
    std::vector<int> openPage;  // page index of each open skyline
    // Puts picture i at the lowest free place of open skyline s, when it fits there.
    const auto placeOn = [&](size_t s, size_t i) {
        // The skyline deals in padded boxes, but the placement names the picture's own corner.
        // With padding 2, a 100 x 50 picture on an empty page takes 104 x 54 and is placed at (2,
        // 2). When it doesn't fit, nothing has changed.
        const int w = sizes[i].width + 2 * padding, h = sizes[i].height + 2 * padding;
        int x = 0, y = 0;
        if (!open[s].find(w, h, x, y)) return false;
        open[s].place(x, y, w, h);
        places[i] = {openPage[s], x + padding, y + padding};
        PageSize& page = pages[size_t(openPage[s])];
        page.width = std::max(page.width, x + w);
        page.height = std::max(page.height, y + h);
        return true;
    };
    const auto newPage = [&] {
        // The skyline has the full size, while the page starts at 0 x 0 and grows only as far as
        // its pictures reach.
        open.emplace_back(maxSide, maxSide);
        openPage.push_back(int(pages.size()));
        pages.push_back({0, 0});
        return open.size() - 1;
    };
    // The first open page that takes the picture, else a new one.
    const auto placeAnywhere = [&](size_t i) {
        for (size_t s = 0; s < open.size(); ++s)
            if (placeOn(s, i)) return;
        // The result needs no check: pictures for which ownPage holds don't come here, and any
        // other fits an empty page.
        placeOn(newPage(), i);
    };

    // Clusters first, each whole on the first page that takes it, largest first.
    std::vector<std::vector<size_t>> clusters;
    std::vector<bool> clustered(sizes.size(), false);
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Members too big to share a page drop out of their cluster and are placed with the
        // unclustered pictures below.
        if (sizes[i].cluster < 0 || ownPage(i)) continue;
        if (size_t(sizes[i].cluster) >= clusters.size()) clusters.resize(size_t(sizes[i].cluster) + 1);
        clusters[size_t(sizes[i].cluster)].push_back(i);
        clustered[i] = true;
    }
    const auto area = [&](const std::vector<size_t>& members) {
        long long total = 0;
        for (size_t i : members) total += (long long)(sizes[i].width) * sizes[i].height;
        return total;
    };
    std::stable_sort(clusters.begin(), clusters.end(),
                     [&](const auto& a, const auto& b) { return area(a) > area(b); });
    for (std::vector<size_t>& members : clusters) {
        // A cluster number can have no members left, for instance when they all need their own
        // pages.
        if (members.empty()) continue;
        std::stable_sort(members.begin(), members.end(), taller);
        bool placed = false;
        for (size_t s = 0; s < open.size() && !placed; ++s) {
            // A try may place some members before one fails, so the skyline and page size are
            // saved and put back. The entries already written to places need no undo, because the
            // next try overwrites them.
            const Skyline before = open[s];
            const PageSize pageBefore = pages[size_t(openPage[s])];
            placed = std::all_of(members.begin(), members.end(), [&](size_t i) { return placeOn(s, i); });
            if (!placed) {
                open[s] = before;
                pages[size_t(openPage[s])] = pageBefore;
            }
        }
        if (placed) continue;
        const size_t fresh = newPage();
        // A cluster too big for one page is split: what the fresh page can't take goes to the
        // first open page with room, or to another new one.
        for (size_t i : members)
            if (!placeOn(fresh, i)) placeAnywhere(i);
    }

    // Then the others, tallest first.
    std::vector<size_t> order;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (!clustered[i]) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), taller);
    for (size_t i : order) {
        if (ownPage(i)) {
            // The page has no skyline, so nothing else can land on it. This is why openPage is
            // needed: with pages shared, own, shared, the second skyline belongs to page 2.
            places[i] = {int(pages.size()), 0, 0};
            pages.push_back({sizes[i].width, sizes[i].height});
            continue;
        }
        placeAnywhere(i);
    }
    return places;
}

AtlasResult buildAtlases(const fs::path& packDir, const std::vector<AtlasGroup>& groups,
                         nlohmann::json& state, unsigned threads) {
    if (!state.is_object()) state = nlohmann::json::object();
    std::vector<const AtlasGroup*> todo;
    for (const AtlasGroup& g : groups) {
        // A group whose pictures are not all there (a subset made with --only, a failed job) gets
        // no pages: its pictures are read from their files.
        const auto present = [&](const std::string& name) { return fs::exists(packDir / name); };
        if (!std::all_of(g.pictures.begin(), g.pictures.end(), present) ||
            !std::all_of(g.borrowed.begin(), g.borrowed.end(), present)) {
            if (state.contains(g.name)) removePages(packDir, state[g.name], {});
            state.erase(g.name);
            continue;
        }
        const nlohmann::json* entry = state.contains(g.name) ? &state[g.name] : nullptr;
        // The hash comes from the caller, and a picture changed without a new hash isn't noticed
        // here.
        if (!entry || (*entry)["hash"] != g.hash || !pagesPresent(packDir, *entry)) todo.push_back(&g);
    }
    AtlasResult result;
    std::mutex mutex;
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to one thread, so no group is packed twice.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const AtlasGroup& g = *todo[i];
            std::string error;
            PackedGroup packed;
            // An exception leaving a thread's function would end the whole program, so it becomes
            // a message in the result.
            try {
                packed = packGroup(packDir, g);
            } catch (const std::exception& e) {
                error = e.what();
            }
            // Reading and compressing run in parallel; the lock covers just the bookkeeping,
            // because the JSON state and the result can't take writes from several threads at
            // once.
            std::lock_guard<std::mutex> lock(mutex);
            // After a failure packed.pages is empty, so all the group's recorded pages go. Its
            // entry goes too, which makes the next run with this state try again.
            if (state.contains(g.name)) removePages(packDir, state[g.name], packed.pages);
            if (error.empty()) {
                state[g.name] = {{"hash", g.hash}, {"pages", packed.pages}, {"table", packed.table}};
                ++result.packed;
            } else {
                state.erase(g.name);
                result.failures.push_back("atlas " + g.name + ": " + error);
            }
        }
    };
    std::vector<std::thread> pool;
    // At least one thread when there is work, and no more than there are groups: 8 threads for 3
    // groups start 3, and 0 threads count as 1.
    for (unsigned t = 0; t < std::min<size_t>(std::max(1u, threads), todo.size()); ++t)
        pool.emplace_back(worker);
    // From here on the state is read and changed without the lock, which is valid only once every
    // worker has ended.
    for (std::thread& t : pool) t.join();

    // Groups that no longer exist leave with their pages.
    for (auto it = state.begin(); it != state.end();) {
        const bool known = std::any_of(groups.begin(), groups.end(),
                                       [&](const AtlasGroup& g) { return g.name == it.key(); });
        if (known) {
            ++it;
            continue;
        }
        removePages(packDir, it.value(), {});
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = state.erase(it);
    }

    std::string table =
        "# The pack's pictures packed into pages by assetgen: page WIDTH HEIGHT FILE, then\n"
        "# X Y WIDTH HEIGHT NAME for each picture of that page (page pixels from its top-left corner).\n";
    // Following the order of `groups`, not the order in which threads finished, gives the same
    // text for the same input. Groups without pages are left out.
    for (const AtlasGroup& g : groups)
        if (state.contains(g.name)) table += "# " + g.name + "\n" + state[g.name]["table"].get<std::string>();
    std::ifstream current(packDir / kAtlasTable, std::ios::binary);
    std::stringstream old;
    old << current.rdbuf();
    // An unchanged table isn't rewritten and keeps its file time; a missing one fails the stream
    // and is written.
    if (!current || old.str() != table)
        writeFileAtomically(packDir / kAtlasTable, table.data(), table.size());
    return result;
}

}  // namespace assetgen

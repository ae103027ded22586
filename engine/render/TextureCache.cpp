/*
 * Turns picture names into shared textures, which are either frames cut from atlas pages or files
 * decoded on the spot. addImage picks the chosen picture group's copy and otherwise hands over to
 * namedImage; both store what they get in textures_ and reach atlas pages through page(), which
 * fills pages_. New pages and freshly decoded files also go on toPrepare_, a list of bare pointers
 * that prepareForDrawing works off frame by frame. Page indices and frames have meaning only in
 * the table last read, so loading consults refreshTable before it looks a frame up.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// How long prepareForDrawing() may spend on one frame (it always does one thing).
constexpr double kPrepareBudgetSeconds = 0.003;

// With the error_code overload a failed lookup gives false instead of throwing, so a search path
// that does not exist is just passed over.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::placeholder() {
    if (!placeholder_) placeholder_ = Texture2D::createSolid(64, 64, 255, 0, 255);
    return placeholder_.get();
}

// The null test matters until the first failed picture: placeholder_ is null as well by then, and
// a null texture would compare equal to it.
bool TextureCache::isPlaceholder(const Texture2D* texture) const {
    return texture && texture == placeholder_.get();
}

// Does nothing while the search path version is the one last read for. Entries in textures_ are
// left alone, so a name that is already cached goes on giving its old texture until it is removed.
void TextureCache::refreshTable() {
    const FileUtils& files = FileUtils::instance();
    if (tableSearchPaths_ == files.searchPathsVersion()) return;
    tableSearchPaths_ = files.searchPathsVersion();
    table_ = AtlasTable();
    tableDir_.clear();
    // The keys are page indices of the old table, and the same index may mean another page in the
    // new one.
    pages_.clear();  // frames already handed out keep their pages
    const std::vector<std::string>& paths = files.searchPaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        const fs::path file = fs::path(paths[i]) / kAtlasTableFile;
        if (!isFile(file)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        table_ = AtlasTable::parse(text.str(), &problems);
        for (const std::string& p : problems) log("TextureCache: %s %s", kAtlasTableFile, p.c_str());
        tableDir_ = paths[i];
        tableSearchIndex_ = i;
        // The first search path that has a table wins, even if parsing reported problems; tables
        // are not merged.
        break;
    }
    // Comes after the new table is in place, because page() reads table_ and tableDir_.
    keptPages_.clear();
    for (const std::string& group : keptGroups_) addGroupPages(group, keptPages_);
}

void TextureCache::addGroupPages(const std::string& group, std::vector<RefPtr<Texture2D>>& out) {
    const std::vector<AtlasPage>& pages = table_.pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].group == group) out.emplace_back(page(int(i)));
    }
}

std::vector<RefPtr<Texture2D>> TextureCache::groupPages(const std::string& group) {
    refreshTable();
    std::vector<RefPtr<Texture2D>> out;
    addGroupPages(group, out);
    return out;
}

void TextureCache::keepGroup(const std::string& group) {
    // Refreshing comes before the group is recorded. refreshTable adds the pages of every group in
    // keptGroups_, so the other order could put this group's pages in keptPages_ twice.
    refreshTable();
    // Each launch of the game asks again; a group is kept once.
    if (std::find(keptGroups_.begin(), keptGroups_.end(), group) != keptGroups_.end()) return;
    keptGroups_.push_back(group);
    addGroupPages(group, keptPages_);
}

void TextureCache::keepPicture(const std::string& name) {
    Texture2D* texture = addImage(name);
    // Textures are compared, not names, so several names that failed to load take one entry for
    // the placeholder they share.
    for (const RefPtr<Texture2D>& kept : keptPictures_)
        if (kept.get() == texture) return;
    keptPictures_.emplace_back(texture);
}

// With the table in paths[2], paths[0] and paths[1] are tried in that order; with it in paths[0]
// nothing can override. The index is meaningful only once a table was found, so callers make sure
// the name has a frame first.
std::string TextureCache::overridingFile(const std::string& name) const {
    const std::vector<std::string>& paths = FileUtils::instance().searchPaths();
    for (size_t i = 0; i < tableSearchIndex_ && i < paths.size(); ++i) {
        fs::path candidate = fs::path(paths[i]) / name;
        if (isFile(candidate)) return candidate.string();
    }
    return {};
}

bool TextureCache::servesFromAtlas(const std::string& name) {
    refreshTable();
    return table_.find(name) && overridingFile(name).empty();
}

// The index must be valid in the current table, as it is not checked here. The size comes from the
// table, so frames can be cut before the page's pixels exist.
Texture2D* TextureCache::page(int index) {
    if (auto it = pages_.find(index); it != pages_.end()) return it->second.get();
    const AtlasPage& p = table_.pages()[size_t(index)];
    Texture2D* texture =
        Texture2D::createAtlasPage((fs::path(tableDir_) / p.file).string(), p.width, p.height);
    pages_[index] = texture;
    toPrepare_.push_back(texture);
    return texture;
}

// Gives null too when the group's frame is the name's own frame, so that picture stays under its
// plain key and is not made twice. It reads the table as it stands, which is why addImage
// refreshes first.
const AtlasFrame* TextureCache::groupCopy(const std::string& name) const {
    if (pictureGroup_.empty()) return nullptr;
    const AtlasFrame* copy = table_.find(name, pictureGroup_);
    return copy != table_.find(name) ? copy : nullptr;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (!pictureGroup_.empty()) refreshTable();
    const AtlasFrame* copy = groupCopy(name);
    if (!copy) return namedImage(name);
    // A group's copy is cached under the name, '\0' and the group.
    const std::string key = name + '\0' + pictureGroup_;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    // An override file serves every group.
    Texture2D* texture = overridingFile(name).empty() ? Texture2D::createFrame(page(copy->page), copy->rect)
                                                      : namedImage(name);
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::namedImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    refreshTable();
    Texture2D* texture = nullptr;
    const AtlasFrame* frame = table_.find(name);
    // A name with a frame is looked for only among the overrides, so a picture that lives just in
    // the atlas is not reported as a missing file.
    std::string path = frame ? overridingFile(name) : FileUtils::instance().fullPathForFilename(name);
    if (frame && path.empty()) {
        texture = Texture2D::createFrame(page(frame->page), frame->rect);
    } else if (!path.empty()) {
        // A missing file is logged once by FileUtils' missing report; a broken one is logged here.
        std::string error;
        {
            StatsTimer timer(&FrameStats::pictureDecodeSeconds);
            ++frameStats().picturesDecoded;
            texture = Texture2D::createWithFile(path, &error);
        }
        if (!texture)
            log("TextureCache: cannot decode \"%s\" (%s), using the placeholder", name.c_str(),
                error.c_str());
        else
            toPrepare_.push_back(texture);
    }
    if (!texture) texture = placeholder();
    // Failures are cached like successes: a bad name costs one lookup and one log line, then gives
    // the placeholder until it is removed.
    textures_[name] = texture;
    return texture;
}

// Neither loads nor refreshes anything. If the group has a copy that is not cached yet, the plain
// entry is given when there is one.
Texture2D* TextureCache::textureForKey(const std::string& name) const {
    if (groupCopy(name)) {
        auto it = textures_.find(name + '\0' + pictureGroup_);
        if (it != textures_.end()) return it->second.get();
    }
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// toPrepare_ does not hold references, so the removal methods call this before they erase the map
// entry, which may be the texture's last owner.
void TextureCache::forgetPrepared(const Texture2D* texture) {
    std::erase(toPrepare_, texture);
}

void TextureCache::removeTextureForKey(const std::string& name) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const std::string& key = it->first;
        // Removing "a.png" takes "a.png" and "a.png", '\0', "menu", but leaves "a.png2", whose
        // next character is not '\0'.
        if (key.starts_with(name) && (key.size() == name.size() || key[name.size()] == '\0')) {
            forgetPrepared(it->second.get());
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

int TextureCache::removeUnusedTextures() {
    int removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map's own reference is the only one left.
        if (it->second->referenceCount() == 1 && it->second.get() != placeholder_.get()) {
            forgetPrepared(it->second.get());
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    // Pages go second, since a frame keeps its page: only after the unused frames are erased can a
    // page's count fall to one.
    int pages = 0;
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (it->second->referenceCount() == 1) {
            forgetPrepared(it->second.get());
            it = pages_.erase(it);
            ++pages;
        } else {
            ++it;
        }
    }
    pages += LabelAtlas::instance().removeEmptyPages();
    frameStats().texturesFreed += removed;
    frameStats().pagesFreed += pages;
    return removed;
}

// The kept groups are forgotten as well, so a later table read does not bring their pages back.
// The table itself and the chosen picture group stay.
void TextureCache::purge() {
    keptPictures_.clear();
    keptGroups_.clear();
    keptPages_.clear();
    toPrepare_.clear();
    textures_.clear();
    pages_.clear();
    placeholder_.reset();
    LabelAtlas::instance().removeEmptyPages();
}

void TextureCache::prepareForDrawing(Renderer& renderer) {
    if (toPrepare_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    auto spent = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    bool started = false;
    for (size_t i = 0; i < toPrepare_.size();) {
        Texture2D* texture = toPrepare_[i];
        if (texture->awaitsDecode()) {
            // One page a frame: making the texture it decodes into is a large allocation.
            if (started) {
                ++i;
                continue;
            }
            // The index is not advanced, so the next pass looks at this texture again; once a
            // start succeeds, other waiting pages are skipped until a later frame.
            started = texture->startAwaitedDecode();
        } else if (!texture->isReady()) {
            ++i;
            continue;
        } else {
            // Erasing moves the next entry into slot i, so i stays.
            toPrepare_.erase(toPrepare_.begin() + std::ptrdiff_t(i));
            renderer.prepareTexture(texture);
        }
        // Checked after the work, so a slow step can overrun: one that takes 5 ms finishes, then
        // ends the loop for this frame.
        if (spent() > kPrepareBudgetSeconds) break;
    }
}

void FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Picture loadPicture(const std::string& name) {
    TextureCache& cache = TextureCache::getInstance();
    std::string error;
    // This call also refreshes the table, so the frame lookup below finds an entry. The picture
    // group plays no part here.
    if (cache.servesFromAtlas(name)) {
        const AtlasFrame* frame = cache.table_.find(name);
        const AtlasPage& page = cache.table_.pages()[size_t(frame->page)];
        SDL_Surface* pixels =
            decodeAtlasPage((fs::path(cache.tableDir_) / page.file).string(), page.width, page.height, error);
        if (!pixels) return nullptr;
        const SDL_Rect from{int(frame->rect.origin.x), int(frame->rect.origin.y), int(frame->rect.size.width),
                            int(frame->rect.size.height)};
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (picture) {
            // Copies colour and alpha unchanged. Blending onto the new, transparent surface would
            // darken see-through pixels: a 200 at half alpha would arrive as about 100.
            SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(pixels, &from, picture, nullptr);
        }
        SDL_FreeSurface(pixels);
        return Picture(picture);
    }
    std::string path = FileUtils::instance().findFile(name);
    return Picture(path.empty() ? nullptr : decodePictureFile(path, error));
}

}  // namespace engine

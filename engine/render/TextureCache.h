// Pictures by file name, loaded once and shared.
//
// A name is served, in this order:
// 1. by a file of that name in a search path that comes before the atlas table's (the user
//    override folder): the file wins over the atlas;
// 2. by its frame in the pack's atlas table ("picture-atlas.txt", AtlasTable.h): a texture of the
//    frame's size cut from its page, whose pixels a worker thread decodes. While a picture group is
//    chosen (setPictureGroup, the scene being built), a picture with a copy on that group's pages
//    is served from the copy, so that it draws in one batch with the scene's own art;
// 3. by the file found through FileUtils, decoded at once.
// A name that is missing or cannot be decoded gets the shared magenta placeholder texture: one log
// line, the FileUtils missing report for a missing file, and the game goes on. The cache holds one
// reference to each texture until it is removed or the cache is purged; removeUnusedTextures()
// (the director calls it after each scene change) lets go of what nothing else holds, pages
// included. The table is read again when the search paths change. Game thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/AtlasTable.h"
#include "engine/render/Texture2D.h"

struct SDL_Surface;

namespace engine {

class Renderer;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const;
};
// Decoded pixels owned by the holder (RGBA32).
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

class TextureCache {
public:
    // The file name of the pack's atlas table.
    static constexpr const char* kAtlasTableFile = "picture-atlas.txt";

    static TextureCache& getInstance();

    // The texture for a picture file name, loading it on first use; never null (placeholder on
    // failure). The cache owns the texture; callers retain it to keep it past a purge.
    Texture2D* addImage(const std::string& name);
    // The cached texture addImage(name) gives (the picture group's copy while one is chosen), or
    // null when it has not been loaded.
    Texture2D* textureForKey(const std::string& name) const;
    // Whether texture is the shared placeholder of missing pictures.
    bool isPlaceholder(const Texture2D* texture) const;
    // The shared placeholder (64 x 64 magenta).
    Texture2D* placeholder();
    // Whether addImage(name) would give an atlas frame (the table has it and no override file).
    bool servesFromAtlas(const std::string& name);

    // The atlas pages of a group of pictures (the pages the asset generator names
    // "atlas-GROUP-N.*", one group for each scene's art), asked for now: prepareForDrawing decodes
    // and makes them, one a frame, ahead of a scene that draws them. They live while the caller
    // holds them. Empty when the table has no such page.
    std::vector<RefPtr<Texture2D>> groupPages(const std::string& group);
    // Keeps a group's pages (groupPages) until purge(), across scene changes and table re-reads:
    // for the art of a scene that is entered without a transition from many places.
    void keepGroup(const std::string& group);
    // Keeps a picture (addImage(name)) and so its page until purge(): for a picture every scene
    // change draws in its first frame (the transition's).
    void keepPicture(const std::string& name);

    // The group whose copies of shared pictures addImage serves from now on ("" for none): the
    // art of the scene being built. Textures already handed out stay as they are.
    void setPictureGroup(std::string group) { pictureGroup_ = std::move(group); }
    const std::string& pictureGroup() const { return pictureGroup_; }

    // Forgets the name's texture and its groups' copies.
    void removeTextureForKey(const std::string& name);
    // Drops every cached texture that nobody else retains, then every atlas page that no frame
    // uses any more (the label atlas's too); returns how many cached textures went.
    int removeUnusedTextures();
    // Drops every cached texture and page, and the label atlas's empty pages (textures retained
    // elsewhere live on).
    void purge();
    int cachedCount() const { return static_cast<int>(textures_.size()); }
    // Atlas pages alive in the cache.
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // Called once a frame before drawing: starts the decode of one atlas page that waits for its
    // software renderer's texture, and has renderer make the drawable copies of pictures whose
    // pixels are decoded and not drawn yet (the first draw then has nothing left to do), a few
    // milliseconds' worth at most. Never waits for a decode.
    void prepareForDrawing(Renderer& renderer);

private:
    friend Picture loadPicture(const std::string& name);
    // Reads the table again when the search paths have changed.
    void refreshTable();
    // A file of that name in a search path before the table's, or "".
    std::string overridingFile(const std::string& name) const;
    Texture2D* page(int index);
    // addImage without the picture group: the override file, the frame or the pack's file.
    Texture2D* namedImage(const std::string& name);
    // The picture group's copy of the name on its pages (not the name's own frame), or null.
    const AtlasFrame* groupCopy(const std::string& name) const;
    void addGroupPages(const std::string& group, std::vector<RefPtr<Texture2D>>& out);
    void forgetPrepared(const Texture2D* texture);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<int, RefPtr<Texture2D>> pages_;
    std::vector<Texture2D*> toPrepare_;  // pages and files not drawn yet (owned by the maps)
    std::vector<std::string> keptGroups_;
    std::string pictureGroup_;
    std::vector<RefPtr<Texture2D>> keptPages_;  // the pages of keptGroups_ in the current table
    std::vector<RefPtr<Texture2D>> keptPictures_;
    RefPtr<Texture2D> placeholder_;
    AtlasTable table_;
    std::string tableDir_;
    size_t tableSearchIndex_ = 0;
    uint64_t tableSearchPaths_ = ~uint64_t(0);  // FileUtils::searchPathsVersion() it was read for
};

// The pixels a picture name stands for, decoded afresh, from where addImage(name) would draw them:
// the override file, the atlas frame or the pack's file. Null when the picture is missing or
// cannot be decoded. For code that reads pixels (tests, tools); textures do not keep theirs.
Picture loadPicture(const std::string& name);

}  // namespace engine

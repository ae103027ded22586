// Pictures by file name, loaded once and shared.
//
// Names are resolved through FileUtils (override folder first, then the pack). A name that is
// missing or cannot be decoded gets the shared magenta placeholder texture: one log line, the
// FileUtils missing report for a missing file, and the game goes on. The cache holds one
// reference to each texture until it is removed or the cache is purged.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture for a picture file name, loading it on first use; never null (placeholder on
    // failure). The cache owns the texture; callers retain it to keep it past a purge.
    Texture2D* addImage(const std::string& name);
    // The cached texture for the name, or null when it has not been loaded.
    Texture2D* textureForKey(const std::string& name) const;
    // Whether texture is the shared placeholder of missing pictures.
    bool isPlaceholder(const Texture2D* texture) const;
    // The shared placeholder (64 x 64 magenta).
    Texture2D* placeholder();

    void removeTextureForKey(const std::string& name);
    // Drops every cached texture that nobody else retains.
    void removeUnusedTextures();
    // Drops every cached texture (textures retained elsewhere live on).
    void purge();
    int cachedCount() const { return static_cast<int>(textures_.size()); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> placeholder_;
};

}  // namespace engine

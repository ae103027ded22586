#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::placeholder() {
    if (!placeholder_) placeholder_ = Texture2D::createSolid(64, 64, 255, 0, 255);
    return placeholder_.get();
}

bool TextureCache::isPlaceholder(const Texture2D* texture) const {
    return texture && texture == placeholder_.get();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    std::string path = FileUtils::instance().fullPathForFilename(name);
    Texture2D* texture = nullptr;
    // A missing file is logged once by FileUtils' missing report; a broken one is logged here.
    if (!path.empty()) {
        std::string error;
        texture = Texture2D::createWithFile(path, &error);
        if (!texture)
            log("TextureCache: cannot decode \"%s\" (%s), using the placeholder", name.c_str(),
                error.c_str());
    }
    if (!texture) texture = placeholder();
    textures_[name] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(name);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::purge() {
    textures_.clear();
    placeholder_.reset();
}

}  // namespace engine

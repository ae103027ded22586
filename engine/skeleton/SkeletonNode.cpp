/*
 * Draws an animated skeleton as a scene node. create() loads a skeleton and its atlas, or reuses
 * data that another node still holds, and setData() builds a private pose and animation state on
 * top of that shared data. Each update() advances the animations, writes them into the pose and
 * recomputes the bones; draw() and boundingBox() then read the result without changing it.
 * Attachments refer to textures by page index, so the order of pages_ must match the atlas the
 * data was bound to.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

namespace {

// The page picture beside the atlas file when it is there, else the name as written.
std::string pagePicture(const std::string& atlasFile, const std::string& page) {
    // Keeps the slash when joining: atlas "a/b.atlas" and page "p.png" give "a/p.png". An atlas
    // name without a slash leaves the page name as it is.
    const size_t slash = atlasFile.find_last_of('/');
    if (slash != std::string::npos) {
        std::string beside = atlasFile.substr(0, slash + 1) + page;
        if (FileUtils::instance().isFileExist(beside)) return beside;
    }
    return page;
}

// Data already loaded for a (skeleton file, atlas file, scale) while some node still draws it:
// the hens of a flock, the animals of a row, share one parse. An entry serves only the search
// paths and page sizes it was bound for, so an override folder that changes a page is seen.
struct LoadedSkeleton {
    // Weak, so the table does not keep a skeleton in memory once the last node using it is gone.
    std::weak_ptr<const skeleton::SkeletonData> data;
    // The search path version at load time. A different version makes create() load again, since
    // the same name may now lead to another file.
    uint64_t searchPaths = 0;
    std::vector<std::string> pictures;  // the atlas pages' pictures
    std::vector<Size> sizes;            // their sizes when the data was bound
};

// A local static is built on first use, so it does not depend on the order in which other globals
// are initialized.
std::map<std::string, LoadedSkeleton>& loadedSkeletons() {
    static std::map<std::string, LoadedSkeleton> loaded;
    return loaded;
}

// Clamps first, as a value outside 0..255 must not reach the cast, then adds 0.5 to round to
// nearest: 0.5 * 255 + 0.5 gives 128.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Starts with empty data so that skeleton_ and state_ are never null; the methods below use them
// without a check.
SkeletonNode::SkeletonNode() {
    setData(std::make_shared<skeleton::SkeletonData>(), {});
}

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto* node = new SkeletonNode();
    node->autorelease();
    TextureCache& textures = TextureCache::getInstance();
    const uint64_t searchPaths = FileUtils::instance().searchPathsVersion();
    std::string key = jsonFile;
    // The zero characters separate the parts, so that "ab" with "c" and "a" with "bc" give
    // different keys.
    key.append(1, '\0').append(atlasFile).append(1, '\0').append(std::to_string(scale));
    auto& loaded = loadedSkeletons();
    auto found = loaded.find(key);
    if (found != loaded.end() && found->second.searchPaths == searchPaths) {
        // lock() yields an owning pointer, so the data cannot disappear while its pages are being
        // checked.
        if (std::shared_ptr<const skeleton::SkeletonData> data = found->second.data.lock()) {
            std::vector<RefPtr<Texture2D>> pages;
            bool sameSizes = true;
            for (size_t i = 0; i < found->second.pictures.size() && sameSizes; ++i) {
                Texture2D* texture = textures.addImage(found->second.pictures[i]);
                pages.emplace_back(texture);
                // The regions were bound using these sizes, so a picture that now has another size
                // makes the binding wrong. The loop stops at the first difference and the data is
                // loaded afresh below.
                sameSizes = texture->getContentSize() == found->second.sizes[i];
            }
            if (sameSizes) {
                node->setData(std::move(data), std::move(pages));
                return node;
            }
        }
    }

    std::shared_ptr<skeleton::SkeletonData> data = skeleton::SkeletonJson::load(jsonFile, scale);
    // Failed loads are not entered in the table, so the next call tries the file again.
    if (data->empty()) {
        node->setData(std::move(data), {});
        return node;
    }
    const skeleton::Atlas atlas = skeleton::Atlas::load(atlasFile);
    LoadedSkeleton entry;
    entry.searchPaths = searchPaths;
    std::vector<RefPtr<Texture2D>> pages;
    // Pictures, sizes and textures are gathered in atlas page order, because an attachment's page
    // number indexes all three.
    for (const skeleton::AtlasPage& page : atlas.pages()) {
        entry.pictures.push_back(pagePicture(atlasFile, page.name));
        Texture2D* texture = textures.addImage(entry.pictures.back());
        pages.emplace_back(texture);
        entry.sizes.push_back(texture->getContentSize());
    }
    // Binding changes the data, so it happens while this function is the only owner, before the
    // node and the table see it.
    data->bindAtlas(atlas, entry.sizes);
    entry.data = data;
    // Entries whose data every node let go of are dropped as others are added.
    std::erase_if(loaded, [](const auto& item) { return item.second.data.expired(); });
    // Replaces an entry under the same key that failed the checks above. Nodes still holding the
    // older data keep it.
    loaded[std::move(key)] = std::move(entry);
    node->setData(std::move(data), std::move(pages));
    return node;
}

// Skips the table. Nothing is bound here, so the data must already be bound to an atlas whose page
// order matches pages; otherwise draw() skips its regions or picks the wrong texture.
SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const skeleton::SkeletonData> data,
                                           const std::vector<Texture2D*>& pages) {
    auto* node = new SkeletonNode();
    node->autorelease();
    node->setData(std::move(data), std::vector<RefPtr<Texture2D>>(pages.begin(), pages.end()));
    return node;
}

// Replaces the pose and the animation state together, as both must refer to the same data. Running
// tracks and the listener go with the old state, and Bone or Slot pointers obtained earlier become
// invalid.
void SkeletonNode::setData(std::shared_ptr<const skeleton::SkeletonData> data,
                           std::vector<RefPtr<Texture2D>> pages) {
    if (!data) data = std::make_shared<skeleton::SkeletonData>();
    data_ = std::move(data);
    skeleton_ = std::make_unique<skeleton::Skeleton>(data_);
    state_ = std::make_unique<skeleton::AnimationState>(data_);
    pages_ = std::move(pages);
    scheduleUpdate();
}

skeleton::TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return state_->setAnimation(track, name, loop);
}

skeleton::TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return state_->addAnimation(track, name, loop, delay);
}

void SkeletonNode::clearTrack(int track) {
    state_->clearTrack(track);
}
void SkeletonNode::clearTracks() {
    state_->clearTracks();
}
skeleton::TrackEntry* SkeletonNode::getCurrent(int track) const {
    return state_->getCurrent(track);
}
void SkeletonNode::setTimeScale(float scale) {
    state_->setTimeScale(scale);
}
float SkeletonNode::getTimeScale() const {
    return state_->getTimeScale();
}

void SkeletonNode::setAnimationListener(skeleton::AnimationState::Listener listener) {
    state_->setListener(std::move(listener));
}

void SkeletonNode::setToSetupPose() {
    skeleton_->setToSetupPose();
    // Skeleton::setToSetupPose() resets only local values, so the world transforms are brought up
    // to date here. setSlotsToSetupPose() below needs no such step, as slots have no transform.
    skeleton_->updateWorldTransform();
}

void SkeletonNode::setBonesToSetupPose() {
    skeleton_->setBonesToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonNode::setSlotsToSetupPose() {
    skeleton_->setSlotsToSetupPose();
}

skeleton::Bone* SkeletonNode::findBone(const std::string& name) {
    return skeleton_->findBone(name);
}
skeleton::Slot* SkeletonNode::findSlot(const std::string& name) {
    return skeleton_->findSlot(name);
}

const skeleton::Animation* SkeletonNode::findAnimation(const std::string& name) const {
    return data_->findAnimation(name);
}

// False means only that the slot is unknown. An attachment name the skin lacks still returns true
// and leaves the slot showing nothing.
bool SkeletonNode::setAttachment(const std::string& slot, const std::string& attachment) {
    const int index = data_->findSlot(slot);
    if (index < 0) return false;
    skeleton_->setAttachment(index, attachment);
    return true;
}

// The order matters: time moves first, then the tracks write local values, then the world
// transforms follow. Local bone changes made before this call can be overwritten by apply(); those
// made after it need another updateWorldTransform().
void SkeletonNode::update(float dt) {
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

// Box around the current region corners in the parent's space. Slots with an attachment count even
// if they are transparent or have no atlas page.
Rect SkeletonNode::boundingBox() const {
    const AffineTransform toParent = nodeToParentTransform();
    // Starts inverted, so the first corner sets all four limits. If no slot has an attachment,
    // minX stays above maxX and the node's ordinary box is returned.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const skeleton::Slot& slot : skeleton_->slots()) {
        const skeleton::RegionAttachment* at = slot.attachment();
        if (!at) continue;
        for (Vec2 corner : at->worldVertices(skeleton_->bones()[slot.bone()])) {
            const Vec2 p = toParent.apply(corner);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return Node::boundingBox();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Draws in slot order, so later slots cover earlier ones. The skeleton, slot, attachment and node
// colours are multiplied per channel; the node's are bytes, hence the division by 255.
void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color4F& sk = skeleton_->color;
    for (const skeleton::Slot& slot : skeleton_->slots()) {
        const skeleton::RegionAttachment* at = slot.attachment();
        // Skips attachments that bindAtlas() left at page -1, and page numbers beyond the textures
        // this node was given.
        if (!at || at->page < 0 || at->page >= static_cast<int>(pages_.size())) continue;
        const Color4F& sc = slot.color;
        const Color4B color(toByte(sk.r * sc.r * at->color.r * tint.r / 255.0f),
                            toByte(sk.g * sc.g * at->color.g * tint.g / 255.0f),
                            toByte(sk.b * sc.b * at->color.b * tint.b / 255.0f),
                            toByte(sk.a * sc.a * at->color.a * opacity));
        // Tested after rounding to a byte, so alpha below about 0.002 also saves the vertex work.
        if (color.a == 0) continue;
        const auto corners = at->worldVertices(skeleton_->bones()[slot.bone()]);
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) quad[i] = {nodeToWorld.apply(corners[i]), color, at->uvs[i]};
        const BlendMode blend =
            slot.data().blend == skeleton::SlotBlend::Additive ? BlendMode::Additive : BlendMode::Normal;
        renderer.drawQuad(pages_[at->page].get(), blend, quad);
    }
    if (debugBones_) {
        for (const skeleton::Bone& bone : skeleton_->bones()) {
            const Vec2 origin = nodeToWorld.apply({bone.worldX(), bone.worldY()});
            // A bone extends along its own x axis, so its tip is the local point (length, 0). With
            // length 0 the line shrinks to the origin and the point drawn below marks the bone.
            const Vec2 tip = nodeToWorld.apply(bone.localToWorld({bone.data().length, 0}));
            renderer.drawLine(origin, tip, Color4F(1, 0, 0, 1), 2);
            renderer.drawPoint(origin, 4, Color4F(0, 0, 1, 1));
        }
    }
}

}  // namespace engine

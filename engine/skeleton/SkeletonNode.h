// A scene-graph node that draws and plays a skeleton read from a JSON skeleton file and a text atlas.
//
// The skeleton's space is the node's content space (skeleton units, y up); the node's position,
// scale (negative x mirrors), rotation, colour and opacity apply on top. Every frame the node
// advances its animation state by dt (times the time scale), poses the skeleton and recomputes
// the bones' world transforms; it draws the region attachments in slot order as textured quads.
// Bone angles are counter-clockwise like the file format; node rotation stays clockwise.
//
// A missing or malformed file gives an empty node: it draws nothing, logs once, and every call
// on it is safe. Unknown animation names log and change nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonNode : public Node {
public:
    using Bone = skeleton::Bone;
    using Slot = skeleton::Slot;
    using TrackEntry = skeleton::TrackEntry;

    // Loads jsonFile and atlasFile through FileUtils (positions scaled by scale); atlas page
    // pictures are looked up beside the atlas first, then by name. Nodes made from the same files
    // and scale while one of them lives share the data loaded for the first. Never null;
    // autoreleased.
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // A node over already loaded data whose attachments were bound to an atlas whose page pictures
    // are pages (retained; index = atlas page). Autoreleased.
    static SkeletonNode* createWithData(std::shared_ptr<const skeleton::SkeletonData> data,
                                        const std::vector<Texture2D*>& pages);

    // False for an empty node (its files were missing or malformed).
    bool isLoaded() const { return !data_->empty(); }

    // --- animation (seconds; track 0 is the base track) -------------------------------------------
    // Replaces the track's animation; null (and a log line) for an unknown name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry; delay <= 0 = when it ends (see AnimationState).
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    // The track's current entry (its name() is the animation's), or null.
    TrackEntry* getCurrent(int track = 0) const;
    // Multiplies the time the animations advance per second of frame time (1 = normal speed).
    void setTimeScale(float scale);
    float getTimeScale() const;
    // Events of every track (start, complete, end); the game chains animations with it.
    void setAnimationListener(skeleton::AnimationState::Listener listener);

    // --- pose --------------------------------------------------------------------------------------
    // Setup values for bones and/or slots; world transforms are updated at once.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Bone by name (world values in this node's space), or null. Owned by the node.
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    // Animation of the data by name, or null.
    const skeleton::Animation* findAnimation(const std::string& name) const;
    // Shows the named attachment of the default skin on the named slot (empty = none); false if no such slot.
    bool setAttachment(const std::string& slot, const std::string& attachment);

    skeleton::Skeleton& getSkeleton() { return *skeleton_; }
    skeleton::AnimationState& getState() { return *state_; }
    const skeleton::SkeletonData& getData() const { return *data_; }

    // Draws the bones as lines (and their origins as points) over the attachments.
    void setDebugBones(bool on) { debugBones_ = on; }
    bool getDebugBones() const { return debugBones_; }

    // Parent-space box of the current attachments' corners (a zero box at the position when none).
    Rect boundingBox() const override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    SkeletonNode();
    void setData(std::shared_ptr<const skeleton::SkeletonData> data, std::vector<RefPtr<Texture2D>> pages);

private:
    std::shared_ptr<const skeleton::SkeletonData> data_;
    std::unique_ptr<skeleton::Skeleton> skeleton_;
    std::unique_ptr<skeleton::AnimationState> state_;
    std::vector<RefPtr<Texture2D>> pages_;
    bool debugBones_ = false;
};

}  // namespace engine

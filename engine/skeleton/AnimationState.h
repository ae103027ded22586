// Plays animations on numbered tracks and poses a skeleton with them.
//
// Each track has a current entry and a queue. setAnimation replaces the track's entries at once;
// addAnimation queues an entry that starts when the previous one has played for `delay` seconds
// (delay <= 0: when the previous entry ends, i.e. at the end of its current loop if it loops, or of
// its duration). Time left over in a frame carries into the next entry. A non-looping entry that
// has ended stays current and holds its last pose until something replaces it. When one entry
// replaces another, the properties the old animation keyed go back to the setup pose before the new
// one applies. Tracks apply in order, higher tracks over lower ones; track 0 also poses properties
// whose keys have not started yet at their setup value. Clearing a track stops posing: the
// skeleton keeps the pose it has.
//
// Times are seconds; the state's time scale multiplies every entry's own time scale.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Skeleton;

class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop, float delay)
        : animation_(&animation), track_(track), loop_(loop), delay_(delay) {}

    const Animation& animation() const { return *animation_; }
    const std::string& name() const { return animation_->name; }
    int track() const { return track_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Seconds this entry has played (scaled).
    float trackTime() const { return trackTime_; }
    // The animation time being shown: wrapped for loops, held at the end otherwise.
    float animationTime() const;
    // Seconds after the previous entry's start at which this queued entry starts.
    float delay() const { return delay_; }
    // Multiplies the time this entry advances per second (1 = normal).
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // Whether a non-looping entry has reached its end.
    bool isComplete() const { return !loop_ && trackTime_ >= animation_->duration; }

private:
    friend class AnimationState;
    const Animation* animation_;
    int track_;
    bool loop_;
    float delay_;
    float trackTime_ = 0;
    float timeScale_ = 1;
};

enum class AnimationEvent : unsigned char {
    Start,     // an entry became current
    Complete,  // an entry finished a loop, or reached its end when not looping
    End,       // an entry stopped being current (replaced, cleared, or followed by the next one)
};

class AnimationState {
public:
    // Animations are looked up in data, which must outlive the state.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Advances every track by dt seconds times the time scale; starts queued entries that are due.
    void update(float dt);
    // Poses the skeleton with the tracks' current entries.
    void apply(Skeleton& skeleton);

    // Replaces the track's entries by the named animation (starting now). Unknown names log, change
    // nothing and return null. The entry is owned by the state and lives while it is current or queued.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues the named animation after the track's last entry (see above for delay); on an empty
    // track it starts now. Unknown names log and return null.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Drops the track's current and queued entries; the skeleton keeps its pose.
    void clearTrack(int track);
    void clearTracks();
    // The track's current entry, or null.
    TrackEntry* getCurrent(int track) const;
    // Number of entries waiting behind the current one.
    int queuedCount(int track) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Called for start/complete/end of every entry, after the state has changed. The listener may
    // set, add and clear animations; the entry it is given is valid during the call only.
    using Listener = std::function<void(AnimationEvent event, const TrackEntry& entry)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        std::vector<const Animation*> replaced;  // their keyed properties return to setup at the next apply
    };
    const Animation* lookUp(const std::string& name) const;
    Track& track(int index);
    void startEntry(Track& track, std::unique_ptr<TrackEntry> entry);
    void endCurrent(Track& track);
    void advance(Track& track, float dt);
    void emit(AnimationEvent event, const TrackEntry& entry);
    void drainEvents();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    Listener listener_;
    struct Pending {
        AnimationEvent event;
        TrackEntry entry;  // a copy, so it outlives the entry it describes
    };
    std::vector<Pending> pending_;
    bool draining_ = false;
};

}  // namespace engine::skeleton

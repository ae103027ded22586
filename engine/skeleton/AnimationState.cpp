/*
 * Advances playback time on each track and turns it into poses: update() moves the clocks and
 * switches entries, apply() writes the result to a skeleton. A switch notes the outgoing animation
 * in the track's replaced list, and the next apply() resets its properties before posing. Events
 * are copied into one pending_ list and handed out after the tracks have changed, so a listener
 * can call back into the state.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {
constexpr int kMaxTracks = 64;
constexpr int kMaxStartsPerFrame = 64;  // bounds chains of zero-length entries
}  // namespace

float TrackEntry::animationTime() const {
    // With a duration of 2 and 5 seconds played, a loop shows time 1 and a non-looping entry holds
    // at 2. A zero duration skips fmod, which would give NaN.
    const float duration = animation_->duration;
    if (loop_ && duration > 0) return std::fmod(trackTime_, duration);
    return std::min(trackTime_, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
}

const Animation* AnimationState::lookUp(const std::string& name) const {
    const Animation* animation = data_->findAnimation(name);
    if (!animation) log("Skeleton: no animation \"%s\" in \"%s\"", name.c_str(), data_->name.c_str());
    return animation;
}

AnimationState::Track& AnimationState::track(int index) {
    // Growing may move the Track objects, so a Track& must not be held across this call; entries
    // sit behind unique_ptr and keep their address.
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
    return tracks_[index];
}

void AnimationState::emit(AnimationEvent event, const TrackEntry& entry) {
    pending_.push_back({event, entry});
}

void AnimationState::drainEvents() {
    // A listener that changes the state gets here again; its events are left for the outer loop,
    // which rereads the size and delivers them in order.
    if (draining_) return;
    draining_ = true;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending event = pending_[i];  // the listener may add events
        if (listener_) listener_(event.event, event.entry);
    }
    pending_.clear();
    draining_ = false;
}

void AnimationState::startEntry(Track& t, std::unique_ptr<TrackEntry> entry) {
    t.current = std::move(entry);
    emit(AnimationEvent::Start, *t.current);
}

void AnimationState::endCurrent(Track& t) {
    if (!t.current) return;
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    emit(AnimationEvent::End, *old);
}

void AnimationState::advance(Track& t, float dt) {
    for (int starts = 0; t.current && starts < kMaxStartsPerFrame; ++starts) {
        TrackEntry& cur = *t.current;
        const float scale = timeScale_ * cur.timeScale_;
        float delta = dt * scale;
        // The wait runs in scaled time, and what overshoots it is played: a delay of 0.5 with a
        // delta of 0.7 leaves 0.2.
        if (cur.delay_ > 0) {  // a delayed entry on a track that was empty: wait before playing
            cur.delay_ -= delta;
            if (cur.delay_ > 0) return;
            delta = -cur.delay_;
            cur.delay_ = 0;
        }
        const float before = cur.trackTime_;
        const bool due = !t.queue.empty() && before + delta >= t.queue.front()->delay_;
        // A due switch stops the clock at the next entry's delay, or where it stands if that has
        // passed. With scale 2, dt 0.3, 0.9 played and a delay of 1.0, it stops at 1.0 and 0.5 / 2
        // = 0.25 seconds go to the next entry.
        const float after = due ? std::max(before, t.queue.front()->delay_) : std::max(0.0f, before + delta);
        cur.trackTime_ = after;
        const float duration = cur.animation_->duration;
        // Loops compare whole passes before and after, so one step over several loop ends emits a
        // single Complete.
        if (cur.loop_ ? duration > 0 && std::floor(after / duration) > std::floor(before / duration)
                      : before < duration && after >= duration)
            emit(AnimationEvent::Complete, cur);
        if (!due) return;
        // Seconds of this frame left after the switch, carried into the next entry.
        dt = scale > 0 ? (before + delta - after) / scale : 0;
        std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
        t.queue.pop_front();
        // Used up by the queue; left set, the next pass would wait for it again.
        next->delay_ = 0;
        // Must come before endCurrent(), which destroys cur.
        t.replaced.push_back(cur.animation_);
        endCurrent(t);
        startEntry(t, std::move(next));
    }
}

void AnimationState::update(float dt) {
    // Events wait until this loop ends, because a listener could grow tracks_ and invalidate the
    // iteration.
    for (Track& t : tracks_) advance(t, dt);
    drainEvents();
}

void AnimationState::apply(Skeleton& skeleton) {
    // All resets run before any posing, so a reset on a higher track cannot wipe out what a lower
    // one has just posed.
    for (Track& t : tracks_) {
        for (const Animation* animation : t.replaced) animation->resetKeyedToSetup(skeleton);
        t.replaced.clear();
    }
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (const TrackEntry* cur = tracks_[i].current.get())
            cur->animation_->apply(skeleton, cur->animationTime(), i == 0);
}

TrackEntry* AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    ENGINE_ASSERT(index >= 0 && index < kMaxTracks, "track index out of range");
    if (index < 0 || index >= kMaxTracks) return nullptr;
    const Animation* animation = lookUp(name);
    if (!animation) return nullptr;
    Track& t = track(index);
    t.queue.clear();
    if (t.current) t.replaced.push_back(t.current->animation_);
    endCurrent(t);
    startEntry(t, std::make_unique<TrackEntry>(*animation, index, loop, 0.0f));
    TrackEntry* entry = t.current.get();
    drainEvents();
    return entry;
}

TrackEntry* AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
    ENGINE_ASSERT(index >= 0 && index < kMaxTracks, "track index out of range");
    if (index < 0 || index >= kMaxTracks) return nullptr;
    const Animation* animation = lookUp(name);
    if (!animation) return nullptr;
    Track& t = track(index);
    if (!t.current) {
        startEntry(t, std::make_unique<TrackEntry>(*animation, index, loop, std::max(0.0f, delay)));
        TrackEntry* entry = t.current.get();
        drainEvents();
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // A 2 second loop that has played 5 ends its pass at 2 x (1 + 2) = 6, so a delay of -0.5
    // queues at 5.5. An entry still queued has played 0.
    if (delay <= 0) {  // at the end of the last entry's current loop, or of its duration
        const float duration = last.animation_->duration;
        if (duration <= 0)
            delay += last.trackTime_;
        else if (last.loop_)
            delay += duration * (1 + std::floor(last.trackTime_ / duration));
        else
            delay += std::max(duration, last.trackTime_);
    }
    t.queue.push_back(std::make_unique<TrackEntry>(*animation, index, loop, delay));
    return t.queue.back().get();
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[index];
    t.queue.clear();
    // Forgetting these too keeps the next apply() from resetting the pose.
    t.replaced.clear();
    endCurrent(t);
    drainEvents();
}

void AnimationState::clearTracks() {
    for (Track& t : tracks_) {
        t.queue.clear();
        t.replaced.clear();
        endCurrent(t);
    }
    drainEvents();
}

TrackEntry* AnimationState::getCurrent(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[index].current.get();
}

int AnimationState::queuedCount(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return 0;
    return static_cast<int>(tracks_[index].queue.size());
}

}  // namespace engine::skeleton

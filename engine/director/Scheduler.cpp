/*
 * Runs callbacks on virtual time. Per-frame updates and keyed timers share one list of
 * heap-allocated entries, told apart by isUpdate; update walks it once for each kind and leaves
 * timers to tickEntry, which decides whether one is due. Scheduling changes a live entry in place
 * or appends a new one. Removal marks an entry dead, and compact frees it at once outside a tick,
 * or when the outermost tick ends.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Virtual time is summed from float frame times; a call that is due within this margin fires now.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() = default;

// Dead entries are passed over, so a key removed and scheduled again within one tick gets a new
// entry. A target has one live update at most, hence no key comparison for updates.
Scheduler::Entry* Scheduler::find(void* target, const std::string& key, bool isUpdate) const {
    for (const auto& e : entries_) {
        if (!e->dead && e->target == target && e->isUpdate == isUpdate && (isUpdate || e->key == key))
            return e.get();
    }
    return nullptr;
}

void Scheduler::schedule(void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    ENGINE_ASSERT(target != nullptr, "schedule without a target");
    ENGINE_ASSERT(static_cast<bool>(callback), "schedule without a callback");
    if (!target || !callback) return;
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    // Rescheduling restarts the call count but keeps the time already gathered and the pause
    // state; the paused argument counts only for new entries. A new delay is used only if the
    // first one is still being waited for.
    if (Entry* e = find(target, key, false)) {
        e->callback = std::move(callback);
        e->interval = interval;
        e->repeat = repeat;
        e->calls = 0;
        if (e->waitingDelay) e->delay = delay;
        e->waitingDelay = e->waitingDelay && delay > 0;
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = interval;
    e->repeat = repeat;
    e->delay = delay;
    e->waitingDelay = delay > 0;
    e->paused = paused;
    entries_.push_back(std::move(e));
}

void Scheduler::scheduleOnce(void* target, const std::string& key, Callback callback, float delay,
                             bool paused) {
    // Repeat counts the calls after the first, so 0 means a single call.
    schedule(target, key, std::move(callback), 0, 0, delay, paused);
}

void Scheduler::scheduleUpdate(void* target, Callback callback, bool paused) {
    ENGINE_ASSERT(target != nullptr, "scheduleUpdate without a target");
    ENGINE_ASSERT(static_cast<bool>(callback), "scheduleUpdate without a callback");
    if (!target || !callback) return;
    if (Entry* e = find(target, std::string(), true)) {
        e->callback = std::move(callback);
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->isUpdate = true;
    e->callback = std::move(callback);
    e->paused = paused;
    entries_.push_back(std::move(e));
}

void Scheduler::remove(Entry* entry) {
    entry->dead = true;
    hasDead_ = true;
    // Erasing during a tick would shift the entries under update's index loops and free the one
    // whose callback is running.
    if (!ticking_) compact();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Entry* e = find(target, std::string(), true)) remove(e);
}

void Scheduler::unschedule(void* target, const std::string& key) {
    if (Entry* e = find(target, key, false)) remove(e);
}

bool Scheduler::isScheduled(void* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return find(target, std::string(), true) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    bool any = false;
    for (auto& e : entries_) {
        if (e->target == target && !e->dead) {
            e->dead = true;
            any = true;
        }
    }
    if (!any) return;
    hasDead_ = true;
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    hasDead_ = true;
    if (!ticking_) compact();
}

// Affects only entries that exist now; a later schedule call brings its own paused argument.
void Scheduler::pauseTarget(void* target) {
    for (auto& e : entries_)
        if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (auto& e : entries_)
        if (e->target == target) e->paused = false;
}

// True when the target has at least one live entry and all of them are paused; false when it has
// none.
bool Scheduler::isTargetPaused(void* target) const {
    bool any = false;
    for (const auto& e : entries_) {
        if (e->dead || e->target != target) continue;
        if (!e->paused) return false;
        any = true;
    }
    return any;
}

int Scheduler::entryCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

// phase is the time gathered toward the next call, sinceCall the time reported to it. With
// interval 0.5 and frames of 0.3, the second frame reaches 0.6, passes 0.6 to the callback and
// carries about 0.1 over, so the rhythm does not drift.
void Scheduler::tickEntry(Entry& e, float dt) {
    e.phase += dt;
    e.sinceCall += dt;
    double due = e.waitingDelay ? e.delay : e.interval;
    if (e.phase + kEpsilon < due) return;
    float given = static_cast<float>(e.sinceCall);
    e.phase -= due;
    // A long frame gives one call, not several: with interval 0.5, a first frame of 1.7 leaves
    // 1.2, which fmod cuts to about 0.2. The remainder can be slightly negative when the margin
    // let the call fire early.
    if (e.phase < 0 || e.interval <= 0)
        e.phase = 0;
    else if (e.phase >= e.interval)
        e.phase = std::fmod(e.phase, e.interval);
    e.sinceCall = 0;
    e.waitingDelay = false;
    ++e.calls;
    // With repeat 2 the third call is the last.
    bool last = e.repeat != kRepeatForever && e.calls > e.repeat;
    if (last) {
        // Marked before the callback runs, so isScheduled is already false inside it and
        // scheduling the same key there adds a new entry.
        e.dead = true;
        hasDead_ = true;
    }
    // The entry is heap-allocated and freed only after the tick, so the callback may reschedule
    // anything, itself included.
    e.callback(given);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // A callback may call update again; only the outermost call ends the tick and compacts.
    bool outer = !ticking_;
    ticking_ = true;
    std::size_t count = entries_.size();
    // Per-frame updates first, then timers; entries added during the tick wait for the next one.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.isUpdate && !e.dead && !e.paused) e.callback(dt);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.isUpdate && !e.dead && !e.paused) tickEntry(e, dt);
    }
    if (outer) {
        ticking_ = false;
        compact();
    }
}

void Scheduler::compact() {
    if (!hasDead_) return;
    // Reset before anything is freed, so removals made by destructors below can set it again and
    // are not lost.
    hasDead_ = false;
    // Move the dead entries out before freeing them: destroying a callback may release objects
    // whose destructors unschedule again.
    auto firstDead =
        std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; });
    std::vector<std::unique_ptr<Entry>> dead;
    dead.reserve(static_cast<std::size_t>(entries_.end() - firstDead));
    for (auto it = firstDead; it != entries_.end(); ++it) dead.push_back(std::move(*it));
    entries_.erase(firstDead, entries_.end());
    // The list holds only whole, live entries by now, so a nested compact can work on it.
    dead.clear();
}

}  // namespace engine

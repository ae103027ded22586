// Timers and per-frame updates, keyed by (target, key), advanced once per frame by the director.
//
// A timer with an interval fires at most once per frame: when the time accumulated since its last
// call reaches the interval it is called with that accumulated time as dt and keeps the remainder
// (less than one interval) towards the next call, so it keeps its average rate without bursts after
// a long frame. Interval 0 means every frame. A first delay, when given, replaces the interval before
// the first call. Repeat counts the calls after the first (kRepeatForever: no end).
//
// Callbacks may schedule and unschedule anything, themselves included, while the scheduler ticks:
// removed entries are skipped at once and freed after the tick; new ones start with the next tick.
// Targets are not owned and not retained; a target must unschedule itself before it dies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls callback every interval seconds (0 = every frame), repeat more times after the first, the
    // first call after delay seconds (0 = after interval). An existing (target, key) keeps its
    // progress and takes the new callback, interval and repeat count (counted from now); the new
    // delay applies when it has not fired yet. paused is used for a new entry only.
    void schedule(void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    // One call after delay seconds.
    void scheduleOnce(void* target, const std::string& key, Callback callback, float delay,
                      bool paused = false);
    // Calls callback every frame with the frame time; one per target (a second call replaces it).
    // Updates run before the timers, in the order they were scheduled.
    void scheduleUpdate(void* target, Callback callback, bool paused = false);
    void unscheduleUpdate(void* target);
    void unschedule(void* target, const std::string& key);
    bool isScheduled(void* target, const std::string& key) const;
    bool isUpdateScheduled(void* target) const;
    // Removes every timer of target and its per-frame update.
    void unscheduleAllForTarget(void* target);
    // Removes everything (director purge).
    void unscheduleAll();

    // Paused entries keep their progress and are skipped until resumed.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    // True when target has entries and all of them are paused.
    bool isTargetPaused(void* target) const;

    // Multiplies every dt given to update() (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Advances every unpaused entry by dt seconds and calls those that are due.
    void update(float dt);

    // Live entries (timers plus updates), for tests and benchmarks.
    int entryCount() const;

private:
    struct Entry {
        void* target = nullptr;
        std::string key;
        bool isUpdate = false;
        Callback callback;
        double interval = 0;
        unsigned repeat = kRepeatForever;
        double delay = 0;
        double phase = 0;      // time counted towards the next call
        double sinceCall = 0;  // time since the last call (the dt given)
        unsigned calls = 0;
        bool waitingDelay = false;
        bool paused = false;
        bool dead = false;
    };

    Entry* find(void* target, const std::string& key, bool isUpdate) const;
    void remove(Entry* entry);
    void tickEntry(Entry& entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    float timeScale_ = 1;
    bool ticking_ = false;
    bool hasDead_ = false;
};

}  // namespace engine

/*
 * Runs actions inside actions by turning the progress of the whole into progress of its parts.
 * Sequence, Spawn and Repeat receive update(t), convert t to seconds or cycles, and advance or
 * finish the parts that point has reached. RepeatForever has no end to measure against, so it
 * hands seconds to its inner action's step. In the first three, flags record which parts are
 * started, so stop and discard reach only those. A part can run code that discards the composite
 * in the middle of a call, so the loops read discarded_ again and return early.
 */
#include "engine/action/ActionCompose.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Keeps the non-null parts, retained; reports null ones.
std::vector<FiniteTimeAction*> retainParts(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        ENGINE_ASSERT(a != nullptr, "null action in a sequence or spawn");
        // Null parts are dropped here, so the later loops can use every pointer without a check.
        if (!a) continue;
        a->retain();
        parts.push_back(a);
    }
    return parts;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* a : parts) a->release();
    parts.clear();
}

}  // namespace

// --- Sequence -------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> retained = retainParts(actions);
    parts_.reserve(retained.size());
    // Each part gets its own time range. Parts of 1 s, 0 s and 2 s become 0..1, 1..1 and 1..3,
    // with a total of 3.
    float total = 0;
    for (FiniteTimeAction* a : retained) {
        const float start = total;
        total += a->getDuration();
        parts_.push_back(Part{a, start, total});
    }
    setDuration(total);
}

Sequence::~Sequence() {
    for (Part& p : parts_) p.action->release();
}

// No part starts here: the first one starts in the first update, unlike Spawn, which starts its
// parts at once.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// One call may pass several parts, and none is skipped. With parts of 1, 0 and 2 s, the first
// update at t = 0.5 means 1.5 s: the first two are started, brought to 1 and stopped in turn, then
// the third starts and gets 0.25.
void Sequence::update(float t) {
    const float time = t * duration_;
    // The end is decided from t, not from seconds, so rounding in t * duration_ cannot leave the
    // last part unfinished.
    const bool atEnd = t >= 1;
    while (current_ < parts_.size()) {
        const Part& part = parts_[current_];
        if (!currentStarted_) {
            part.action->startWithTarget(target_);
            currentStarted_ = true;
            if (discarded_) return;
        }
        if (!atEnd && time < part.end) {
            // An easing below 0 gives a negative time, which can land here on a zero-length part;
            // the test avoids dividing by zero.
            if (part.end > part.start) part.action->update((time - part.start) / (part.end - part.start));
            return;
        }
        part.action->update(1);
        // A discarded action must not get stop(), so this check comes before it.
        if (discarded_) return;
        part.action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    // Matters when the sequence is stopped before its end; after a full run current_ is past the
    // last part and there is nothing to stop.
    if (currentStarted_ && current_ < parts_.size()) parts_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::discard() {
    ActionInterval::discard();
    if (currentStarted_ && current_ < parts_.size()) parts_[current_].action->discard();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(parts_.size());
    for (const Part& p : parts_) parts.push_back(p.action->clone());
    return create(parts);
}

// Depends on what each part's reverse() gives: a FadeTo or TintTo asserts and returns a plain
// copy.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(parts_.size());
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) parts.push_back(it->action->reverse());
    return create(parts);
}

// --- Spawn ----------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : actions_(retainParts(actions)), running_(actions_.size(), 0) {
    float longest = 0;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    setDuration(longest);
}

Spawn::~Spawn() {
    releaseParts(actions_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(running_.begin(), running_.end(), 0);
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = 1;
        if (discarded_) return;
    }
}

// With parts of 1 s and 3 s, t = 0.5 means 1.5 s: the first is brought to 1, stopped and left
// alone from then on, while the second gets 0.5.
void Spawn::update(float t) {
    const float time = t * duration_;
    const bool atEnd = t >= 1;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* part = actions_[i];
        const float d = part->getDuration();
        if (!atEnd && time < d) {
            // Zero-length parts reach this only when an easing makes time negative; they wait
            // without dividing by zero.
            if (d > 0) part->update(time / d);
        } else {
            part->update(1);
            if (discarded_) return;
            part->stop();
            running_[i] = 0;
        }
        if (discarded_) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (running_[i]) actions_[i]->stop();
        running_[i] = 0;
    }
    ActionInterval::stop();
}

void Spawn::discard() {
    ActionInterval::discard();
    for (size_t i = 0; i < actions_.size(); ++i)
        if (running_[i]) actions_[i]->discard();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions_.size());
    for (FiniteTimeAction* a : actions_) parts.push_back(a->clone());
    return create(parts);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions_.size());
    for (FiniteTimeAction* a : actions_) parts.push_back(a->reverse());
    return create(parts);
}

// --- Repeat ---------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    ENGINE_ASSERT(action != nullptr, "Repeat of a null action");
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : inner_(action), times_(times) {
    inner_->retain();
    setDuration(inner_->getDuration() * static_cast<float>(times_));
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

// Measured in cycles, not seconds. With 3 times, t = 0.5 is cycle 1.5: the first run is completed
// if it was not yet, and the second is put at 0.5. A long frame still plays each passed cycle to
// its end.
void Repeat::update(float t) {
    const float cycles = t * static_cast<float>(times_);
    const bool atEnd = t >= 1;
    while (completed_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
            if (discarded_) return;
        }
        if (!atEnd && cycles < static_cast<float>(completed_ + 1)) {
            // All cycles are equally long, so the fraction left after the completed ones is
            // already the inner progress.
            if (inner_->getDuration() > 0) inner_->update(cycles - static_cast<float>(completed_));
            return;
        }
        inner_->update(1);
        if (discarded_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::discard() {
    ActionInterval::discard();
    if (innerRunning_) inner_->discard();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    return create(inner_->reverse(), times_);
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    ENGINE_ASSERT(action != nullptr, "RepeatForever of a null action");
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

// The inner action starts together with this one, because step() advances it directly and expects
// it to be running.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have removed this action; restarting the inner one would then revive
    // something already dropped.
    if (discarded_) return;
    const float d = inner_->getDuration();
    // With no duration the loop below could not use up any time: each restart would be done again
    // at once.
    if (d <= 0) {
        // Nothing to carry over: one cycle per step.
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    while (inner_->isDone()) {
        // Read before the restart, which begins a new cycle. For a 1 s action at 1.25 s, 0.25 s
        // goes into the next cycle. If the leftover is longer than a cycle, the loop goes round
        // again.
        const float leftover = inner_->getElapsed() - d;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (discarded_) return;
        inner_->step(leftover);
        if (discarded_) return;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::discard() {
    Action::discard();
    inner_->discard();
}

// The cloned inner action is autoreleased; the new RepeatForever keeps it alive by retaining it in
// its constructor.
RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    return create(inner_->reverse());
}

}  // namespace engine

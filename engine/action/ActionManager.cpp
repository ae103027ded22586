#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"

namespace engine {

// Update rules that keep call-backs safe:
//  - only the targets and slots that exist when update() begins are stepped in that frame (a
//    target counts its slots when it is first visited or first given an action in that update),
//    so actions run from a call-back start counting on the next frame;
//  - the action being stepped is retained for the step, so a call-back may remove it (it is then
//    marked discarded and its composites return at once);
//  - removal never erases from the containers during update(): slots become null and are
//    squeezed out afterwards, so indices stay valid.

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = byNode_.find(node);
    return it == byNode_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action != nullptr, "running a null action");
    ENGINE_ASSERT(target != nullptr, "running an action on a null node");
    if (!action || !target) return;
    Target* entry = find(target);
    if (!entry) {
        entry = new Target;
        entry->node = target;
        byNode_.emplace(target, entry);
        targets_.push_back(entry);
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        ENGINE_ASSERT(false, "action is already running on this node");
        return;
    }
    if (!entry->holdsNode) {
        target->retain();
        entry->holdsNode = true;
        entry->paused = paused;
    }
    if (updating_) markFrame(*entry);  // an entry not yet visited this frame keeps its count
    action->retain();
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::markFrame(Target& target) const {
    if (target.frame == frame_) return;
    target.frame = frame_;
    target.slotsThisFrame = target.actions.size();
}

void ActionManager::dropSlot(Target& target, std::size_t index, bool discard) {
    Action* action = target.actions[index];
    target.actions[index] = nullptr;
    --target.live;
    dirty_ = true;
    if (discard) action->discard();
    action->release();
}

void ActionManager::releaseIfEmpty(Target& target) {
    if (target.live > 0 || !target.holdsNode) return;
    target.holdsNode = false;
    target.paused = false;
    dirty_ = true;
    target.node->release();  // may delete the node, which may call back into this manager
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* entry = find(target);
    if (!entry) return;
    // Indexing (not iterators): releasing an action may run destructors that call back in.
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i]) dropSlot(*entry, i, true);
    releaseIfEmpty(*entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Target* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] == action) {
            dropSlot(*entry, i, true);
            releaseIfEmpty(*entry);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    ENGINE_ASSERT(tag != kInvalidTag, "removing an action by the invalid tag");
    Target* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            dropSlot(*entry, i, true);
            releaseIfEmpty(*entry);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Target* entry = find(target);
    if (!entry) return nullptr;
    for (Action* a : entry->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Target* entry = find(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Target* entry = find(target); entry && entry->holdsNode) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Target* entry = find(target)) entry->paused = false;
}

int ActionManager::runningActionCount() const {
    int total = 0;
    for (const Target* t : targets_) total += t->live;
    return total;
}

void ActionManager::update(float dt) {
    if (updating_) {
        ENGINE_ASSERT(false, "ActionManager::update called from inside an action");
        return;
    }
    if (dirty_) compact();
    updating_ = true;
    ++frame_;
    const std::size_t targetCount = targets_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        Target& entry = *targets_[i];
        markFrame(entry);
        for (std::size_t k = 0; k < entry.slotsThisFrame && !entry.paused; ++k) {
            Action* action = entry.actions[k];
            if (!action) continue;
            action->retain();
            action->step(dt);
            if (entry.actions[k] == action && action->isDone()) {
                action->stop();
                if (entry.actions[k] == action) dropSlot(entry, k, false);
            }
            action->release();
        }
        releaseIfEmpty(entry);
    }
    updating_ = false;
    if (dirty_) compact();
}

void ActionManager::compact() {
    dirty_ = false;
    std::size_t kept = 0;
    for (Target* t : targets_) {
        if (!t->holdsNode) {
            byNode_.erase(t->node);
            delete t;
            continue;
        }
        std::erase(t->actions, nullptr);
        targets_[kept++] = t;
    }
    targets_.resize(kept);
}

void ActionManager::clear() {
    // Drop everything without stop steps; releases may call back in, so detach first.
    std::vector<Target*> targets;
    targets.swap(targets_);
    byNode_.clear();
    for (Target* t : targets) {
        for (Action*& a : t->actions) {
            if (!a) continue;
            Action* action = a;
            a = nullptr;
            action->discard();
            action->release();
        }
        if (t->holdsNode) t->node->release();
        delete t;
    }
}

}  // namespace engine

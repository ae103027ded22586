// Runs actions: each running action is paired with its target node and advanced once per frame.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target; both are retained until the action is done or removed. A null
    // action or target, or an action already running on the target, asserts and does nothing.
    // paused applies when the target has no running actions yet.
    void addAction(Action* action, Node* target, bool paused);
    // Discards actions without calling their stop step.
    void removeAllActionsFromTarget(Node* target);
    // Discards one action (no stop step); unknown actions are ignored.
    void removeAction(Action* action);
    // Discards the target's first action with the tag (no stop step).
    void removeActionByTag(int tag, Node* target);
    // The target's first running action with the tag, or null (not retained for the caller).
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    // Freezes the target's running actions; actions added while any of them runs join the pause.
    // A target with no running actions keeps no state (the next addAction's flag decides).
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Total running actions (tests, benchmarks).
    int runningActionCount() const;

    // Advances every running, unpaused action by dt seconds; finished actions are stopped and dropped.
    void update(float dt);

private:
    // The actions of one node. Slots of removed actions are null until the next compaction; an
    // entry whose last action is gone releases its node at once and is freed at the compaction.
    struct Target {
        Node* node = nullptr;
        bool holdsNode = false;  // the node is retained (it has live actions)
        bool paused = false;
        int live = 0;                    // non-null slots
        std::size_t slotsThisFrame = 0;  // slots that existed when the running update began
        unsigned frame = 0;              // the update that last counted slotsThisFrame
        std::vector<Action*> actions;
    };

    Target* find(const Node* node) const;
    // Counts the slots to step in the running update, once per update.
    void markFrame(Target& target) const;
    // Nulls one slot and releases its action; discard marks it dropped without its stop step.
    void dropSlot(Target& target, std::size_t index, bool discard);
    // Releases the node of a target that has no live actions left.
    void releaseIfEmpty(Target& target);
    // Frees empty targets and null slots (never during update()).
    void compact();
    void clear();

    std::unordered_map<const Node*, Target*> byNode_;
    std::vector<Target*> targets_;  // update order: order of first action
    unsigned frame_ = 0;            // number of updates begun
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine

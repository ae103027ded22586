// Runs actions: each running action is paired with its target node and advanced once per frame.
#pragma once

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

    // Starts action on target; both are retained until the action is done or removed.
    void addAction(Action* action, Node* target, bool paused);
    // Discards actions without calling their stop step.
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Total running actions (tests, benchmarks).
    int runningActionCount() const;

    // Advances every running, unpaused action by dt seconds; finished actions are stopped and dropped.
    void update(float dt);
};

}  // namespace engine

// Temporary stand-in so the core branch links on its own; replaced by the real action manager.
#include "engine/action/ActionManager.h"

namespace engine {

ActionManager::~ActionManager() = default;
void ActionManager::addAction(Action*, Node*, bool) {}
void ActionManager::removeAllActionsFromTarget(Node*) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeActionByTag(int, Node*) {}
Action* ActionManager::getActionByTag(int, const Node*) const { return nullptr; }
int ActionManager::numberOfRunningActionsInTarget(const Node*) const { return 0; }
void ActionManager::pauseTarget(Node*) {}
void ActionManager::resumeTarget(Node*) {}
int ActionManager::runningActionCount() const { return 0; }
void ActionManager::update(float) {}

}  // namespace engine

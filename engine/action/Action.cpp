/*
 * Starting an action sets both target pointers and clears an earlier discard, so one object can
 * run again; stopping clears only the running target.
 */
#include "engine/action/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    discarded_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

void FiniteTimeAction::setDuration(float seconds) {
    ENGINE_ASSERT(seconds >= 0, "action duration must not be negative");
    duration_ = seconds >= 0 ? seconds : 0;
}

}  // namespace engine

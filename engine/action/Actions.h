// Actions: timed changes of a node, run by the director's ActionManager once per frame.
//
//   node->runAction(Sequence::create(
//       EaseBackOut::create(MoveBy::create(0.05f, Vec2(0, 100))), DelayTime::create(0.3f),
//       MoveTo::create(1.3f, Vec2(x, 2000)), Show::create(), CallFunc::create([this] { done(); })));
//
// Timing (virtual seconds, the dt of ActionManager::update):
//  - An action run between frames is first stepped by the next frame's whole dt; one run from a
//    call-back during the action update starts on the following frame.
//  - Interval actions map elapsed / duration onto update(t), t in 0..1; 0 s actions and instant
//    actions (Show, Hide, Place, CallFunc...) apply on their first step.
//  - Inside a Sequence, a part applies at its own moment: Sequence(Delay 1, CallFunc, Delay 1)
//    calls at exactly t = 1. Spawn lasts as long as its longest part. RepeatForever carries the
//    time left over at the end of a cycle into the next, so repeated cycles do not drift.
//  - A part is stopped (stop()) when it ends or its sequence moves on; removing actions from a
//    node (stopAllActions, stopAction, stopActionByTag, clean-up) discards them without stop().
//
// Ownership: create(), clone() and reverse() return autoreleased actions; the manager retains a
// running action and its node until the action is done or removed.
//
// Writing a new action: derive from ActionInterval (or ActionInstant), read the node's starting
// state in startWithTarget() after calling the base, apply progress in update(t), and return
// fresh autoreleased copies from clone() and reverse(). Frame animation (Animate, Animation.h) and
// the game's sound step are built this way.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/ActionAppearance.h"
#include "engine/action/ActionCompose.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/action/ActionMove.h"
#include "engine/action/ActionTransform.h"
#include "engine/action/Animation.h"

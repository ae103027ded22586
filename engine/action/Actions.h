// Every action in one include.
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

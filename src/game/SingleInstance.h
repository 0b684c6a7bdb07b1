// The game runs once per user: the first start takes the instance lock for the whole run; a
// second one hands over to it (its window comes to the front) or says it is running.
#pragma once

#include "base/InstanceLock.h"

namespace Vela {

// The lock's file name in the user's runtime folder (named after the desktop entry).
constexpr const char* kInstanceLockName = "com.pelwick.saltreach.lock";

// Takes `lock` for this run. False when another copy holds it: it has then been asked to
// come forward, or the player has been told that the game is already running, and this
// start must end. A lock that cannot be made at all does not stop the game.
bool BecomeTheOnlyInstance(InstanceLock& lock);

}  // namespace Vela

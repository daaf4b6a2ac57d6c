#pragma once
// The creation step shared by every kept-alive singleton (world state, keepers,
// camera): the first copy keeps its scene object alive across scene loads and becomes
// the class's instance; a later copy destroys its own scene object at once.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// Runs the step for `self`; `instance` is the class's static slot (a weak reference, so
// it reads as null once the kept object is gone). Returns false when `self` is a later
// copy whose scene object is now being destroyed: the caller must stop there.
bool ClaimKeptAliveInstance(engine::Component& self, engine::RefBase& instance);

}  // namespace game

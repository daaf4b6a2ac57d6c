#pragma once
// FallGuard: keeps a doll or prop that a child let go from falling out of the world.
// A release over no floor at all (below the lowest floor, or beside the open drawer)
// would otherwise fall for ever. The guard remembers where the object was picked up
// and, while the released object falls, watches its height every physics step.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine { class SceneObject; }

namespace game {

class FallGuard {
public:
    // Call at a pick-up, before the object is held still. Caught while falling, it keeps
    // the spot where it last rested, so a put-back never leaves it in mid-air.
    void PickedUp(const engine::SceneObject& object);
    // Runs while `object` falls (its body dynamic and `held` false); calls `fallen` each
    // time it passes below `limitY`, and ends when it stops falling or is picked up.
    engine::Routine Watch(engine::SceneObject& object, const bool& held, float limitY, std::function<void()> fallen);
    // Back where it last rested when picked up: falling again from there the first time
    // (onto the floor it came from), held still there if it falls out once more.
    void PutBack(engine::SceneObject& object);

private:
    engine::Vec3 restedAt_{};
    bool hasRested_ = false;
    int putBacks_ = 0;
};

}  // namespace game

#pragma once
// FallGuard: keeps a doll or prop that a child let go from falling out of the world.
// A release over no floor at all (below the lowest floor, or beside the open drawer)
// would otherwise fall for ever. The guard remembers where the object last rested
// and, while the released object falls, watches its height every physics step.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine { class SceneObject; }

namespace game {

class FallGuard {
public:
    // Call at a pick-up, before the object is drawn as held, with the sorting layer it
    // rests in. Caught while falling, it keeps the spot where it last rested, so a
    // put-back never leaves it in mid-air.
    void PickedUp(const engine::SceneObject& object, const std::string& sortingLayer);
    // Runs while `object` falls (its body dynamic and `held` false); calls `fallen` each
    // time it passes below `limitY`, and ends when it stops falling, is picked up, or a
    // later release starts a new watch.
    engine::Routine Watch(engine::SceneObject& object, const bool& held, float limitY, std::function<void()> fallen);
    // Back where it last rested when picked up: falling again from there the first time
    // (onto the floor it came from), held still there if it falls out once more. Returns
    // true when it is held still: the caller then draws it in restedLayer() again.
    bool PutBack(engine::SceneObject& object);
    const std::string& restedLayer() const { return restedLayer_; }

private:
    engine::Vec3 restedAt_{};
    std::string restedLayer_;
    bool hasRested_ = false;
    int putBacks_ = 0;
    uint32_t watch_ = 0;   // the newest watch; older ones end
};

}  // namespace game

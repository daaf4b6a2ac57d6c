#include "game/characters/doll_foot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/environment/floor_collider.h"

namespace game {

// The trolley strips ("TrolleyFloor") carry only a doll that pushes a trolley, and the
// front floor under them ("FrontFloor") only one that does not; the sensor passes the
// other kind as if it were not there, so where a doll lands never depends on which of
// two overlapping floors it met last.
bool Doll_Foot::MeetsFloor(const engine::SceneObject& floor) const {
    const Doll_Controller* doll = dollParent.get();
    const bool pushing = doll && doll->isPushingTrolley;
    if (floor.CompareTag("TrolleyFloor")) return pushing;
    if (floor.CompareTag("FrontFloor")) return !pushing;
    return true;
}

void Doll_Foot::OnCreate() { dollParent = object().GetComponentInParent<Doll_Controller>(); }

void Doll_Foot::OnContactBegin(engine::Collider& other) {
    engine::SceneObject& floor = other.object();
    if (floor.layer() != Doll_Controller::kFloorColliderLayer) return;
    if (!MeetsFloor(floor)) return;
    // A floor object without an ENV_FloorCollider leaves the last values in place.
    if (const ENV_FloorCollider* info = floor.GetComponent<ENV_FloorCollider>()) {
        level = info->floorColliderLevel;
        x = info->collidesWith;
    }
    floorColliderVector = floor.position();
    floorObject = &floor;
    Doll_Controller* doll = dollParent.get();
    if (!doll) return;
    doll->collidingWithFloor = true;
    doll->FloorLayer = level;
    doll->FloorCollisionEnum = x;
    doll->floorVector = floorColliderVector;
    doll->SetFloorLayer(x);
}

void Doll_Foot::OnContactEnd(engine::Collider& other) {
    if (other.object().layer() != Doll_Controller::kFloorColliderLayer) return;
    if (!MeetsFloor(other.object())) return;
    // Only leaving the floor entered last takes her off the floor: walked across the
    // seam of two floor pieces side by side, she meets the next before she leaves the
    // last, and still stands on the next one.
    if (floorObject && floorObject.get() != &other.object()) return;
    floorObject = nullptr;
    level = 0;
    if (Doll_Controller* doll = dollParent.get()) doll->collidingWithFloor = false;
}

void Doll_Foot::Reflect(engine::TypeBuilder<Doll_Foot>& t) {
    t.ENGINE_FIELD(dollParent)
        .ENGINE_FIELD(level)
        .ENGINE_FIELD(x)
        .ENGINE_FIELD(floorColliderVector)
        .ENGINE_FIELD(floorObject);
}

}  // namespace game

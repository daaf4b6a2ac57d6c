#include "game/props/prop_foot.h"

#include "engine/core/scene_object.h"
#include "game/props/prop_controller.h"

namespace game {

namespace {

// A floor for dolls only (the front floor and the trolley strips under the props' strips)
// is passed: met last, it would leave the prop over a floor it does not land on, and the
// prop would fall through the props' strip its foot is already in.
bool IsFloor(const engine::SceneObject& o) {
    if (o.layer() != Prop_Controller::kPropFloorLayer && o.layer() != Prop_Controller::kFloorLayer) return false;
    const auto* info = o.GetComponent<ENV_FloorCollider>();
    return !info || info->collidesWith != ENV_FloorCollider::FloorCollidesWith::Doll;
}

}  // namespace

void Prop_Foot::OnCreate() {
    if (!propParent) propParent = object().GetComponentInParent<Prop_Controller>();
    if (!mycollider) mycollider = object().GetComponent<engine::BoxCollider>();
}

void Prop_Foot::OnContactBegin(engine::Collider& other) {
    engine::SceneObject& floor = other.object();
    if (!IsFloor(floor)) return;
    Prop_Controller* prop = propParent.get();
    // Only play-shop goods stand on a shop counter; everything else falls through.
    if (floor.CompareTag("ShopCounter") && !(prop && prop->object().CompareTag("Unpurchased"))) return;

    if (const auto* info = floor.GetComponent<ENV_FloorCollider>()) {
        level = info->floorColliderLevel;
        x = info->collidesWith;
    }
    floorColliderVector = floor.position();
    floorObject = &floor;
    if (!prop) return;
    prop->collidingWithFloor = true;
    prop->FloorLayer = level;
    prop->FloorCollisionEnum = x;
    prop->floorVector = floorColliderVector;
    prop->SetFloorLayer(x);
    if (prop->isFarmAnimal && floor.CompareTag("SleepArea")) prop->farmAnimalIsSleeping = true;
}

void Prop_Foot::OnContactEnd(engine::Collider& other) {
    if (!IsFloor(other.object())) return;
    // Only leaving the floor entered last takes it off the floor: moved from one floor on
    // to the next below or beside it, it meets the next before it leaves the last.
    if (floorObject && floorObject.get() != &other.object()) return;
    floorObject = nullptr;
    level = kLevelWhenOffFloor;
    if (Prop_Controller* prop = propParent.get()) prop->collidingWithFloor = false;
}

void Prop_Foot::Reflect(engine::TypeBuilder<Prop_Foot>& t) {
    t.ENGINE_FIELD(propParent)
        .ENGINE_FIELD(mycollider)
        .ENGINE_FIELD(floorColliderVector)
        .ENGINE_FIELD(level)
        .ENGINE_FIELD(x)
        .ENGINE_FIELD(floorObject);
}

}  // namespace game

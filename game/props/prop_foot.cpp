#include "game/props/prop_foot.h"

#include "engine/core/scene_object.h"
#include "game/props/prop_controller.h"

namespace game {

namespace {

bool IsFloor(const engine::SceneObject& o) {
    return o.layer() == Prop_Controller::kPropFloorLayer || o.layer() == Prop_Controller::kFloorLayer;
}

}  // namespace

void Prop_Foot::OnCreate() {
    if (!propParent) propParent = object().GetComponentInParent<Prop_Controller>();
    if (!mycollider) mycollider = object().GetComponent<engine::BoxCollider>();
}

void Prop_Foot::OnContactBegin(engine::Collider& other) {
    const engine::SceneObject& floor = other.object();
    if (!IsFloor(floor)) return;
    Prop_Controller* prop = propParent.get();
    // Only play-shop goods stand on a shop counter; everything else falls through.
    if (floor.CompareTag("ShopCounter") && !(prop && prop->object().CompareTag("Unpurchased"))) return;

    if (const auto* info = floor.GetComponent<ENV_FloorCollider>()) {
        level = info->floorColliderLevel;
        x = info->collidesWith;
    }
    floorColliderVector = floor.position();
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
    level = kLevelWhenOffFloor;
    if (Prop_Controller* prop = propParent.get()) prop->collidingWithFloor = false;
}

void Prop_Foot::Reflect(engine::TypeBuilder<Prop_Foot>& t) {
    t.ENGINE_FIELD(propParent)
        .ENGINE_FIELD(mycollider)
        .ENGINE_FIELD(floorColliderVector)
        .ENGINE_FIELD(level)
        .ENGINE_FIELD(x);
}

}  // namespace game

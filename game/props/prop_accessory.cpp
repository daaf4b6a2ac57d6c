#include "game/props/prop_accessory.h"

#include "game/props/prop_controller.h"
#include "game/props/prop_hat.h"

namespace game {

void Prop_Accessory::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step != PickUpStep::Freed || !prop.object().CompareTag("Accessory") || !isRotated) return;
    prop.TurnAboutZ(UprightTurn(accessoryDirection));
    isRotated = false;
}

bool Prop_Accessory::TakeDrop(Prop_Controller& prop) {
    if (!prop.object().CompareTag("Accessory")) return false;
    if (prop.dollFaceObject) CheckIfDollShouldWearAccessory(prop.dollFaceObject.get(), prop.overDollFace);
    else prop.PawStep();
    return true;
}

void Prop_Accessory::WearAgain(engine::SceneObject& /*part*/) { PositionAccessory(); }

void Prop_Accessory::LieDown(bool asleep, ENV_Bed::bedDirection direction) {
    isRotated = asleep;
    if (asleep) accessoryDirection = direction;
}

// Where it sits on the face comes with the wearables' own behaviour.
void Prop_Accessory::PositionAccessory() {}
void Prop_Accessory::CheckIfDollShouldWearAccessory(engine::SceneObject* /*face*/, bool /*overDollFace*/) {}

void Prop_Accessory::Reflect(engine::TypeBuilder<Prop_Accessory>& t) {
    t.ENGINE_FIELD(isRotated).ENGINE_FIELD(accessoryDirection);
    t.ENGINE_METHOD(PositionAccessory);
}

}  // namespace game

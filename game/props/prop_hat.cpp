#include "game/props/prop_hat.h"

#include "game/props/prop_controller.h"

namespace game {

float UprightTurn(ENV_Bed::bedDirection direction) {
    return direction == ENV_Bed::bedDirection::left ? -90.0f : 90.0f;
}

void Prop_Hat::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step != PickUpStep::OffWearer || !prop.object().CompareTag("Hat")) return;
    if (prop.dollHeadObject) {
        TuckDollEars(false);
        isOnWigStand = false;
    }
    if (isRotated) {
        prop.TurnAboutZ(UprightTurn(hatDirection));
        isRotated = false;
    } else if (hideWigAccessory) {
        HideWigAccessory(false);
    }
}

bool Prop_Hat::TakeDrop(Prop_Controller& prop) {
    if (!prop.object().CompareTag("Hat")) return false;
    if (prop.dollHeadObject) {
        CheckIfDollShouldWearHat(prop.dollHeadObject.get(), prop.overDollHead);
    } else {
        prop.PawStep();
        if (hideWigAccessory) HideWigAccessory(true);
    }
    return true;
}

void Prop_Hat::WearAgain(engine::SceneObject& part) { CheckIfDollShouldWearHat(&part, true); }

void Prop_Hat::LieDown(bool asleep, ENV_Bed::bedDirection direction) {
    isRotated = asleep;
    if (asleep) hatDirection = direction;
}

// Putting the hat on, the ears and the wig's accessory come with the wearables' own
// behaviour.
void Prop_Hat::TuckDollEars(bool /*tuck*/) {}
void Prop_Hat::HideWigAccessory(bool /*hide*/) {}
void Prop_Hat::CheckIfDollShouldWearHat(engine::SceneObject* /*head*/, bool /*overDollHead*/) {}

void Prop_Hat::Reflect(engine::TypeBuilder<Prop_Hat>& t) {
    t.ENGINE_FIELD(isRotated)
        .ENGINE_FIELD(hatDirection)
        .ENGINE_FIELD(hideWigAccessory)
        .ENGINE_FIELD(isOnWigStand);
    t.ENGINE_METHOD(TuckDollEars).ENGINE_METHOD(HideWigAccessory);
}

}  // namespace game

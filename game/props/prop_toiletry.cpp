#include "game/props/prop_toiletry.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_Toiletry::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.object().CompareTag("Perfume")) SprayPerfume(true);
}

void Prop_Toiletry::OnDroppedElsewhere(Prop_Controller& prop) {
    if (prop.object().CompareTag("ToiletRoll")) CheckIfRollSHouldGoInHolder();
    else if (prop.object().CompareTag("Perfume")) SprayPerfume(false);
}

// The spray's look and sound come with the toiletries' own behaviour.
void Prop_Toiletry::SprayPerfume(bool spray) { isSpraying = spray; }

// The holder's side of it comes with the paper dispensers.
void Prop_Toiletry::CheckIfRollSHouldGoInHolder() {}

void Prop_Toiletry::Reflect(engine::TypeBuilder<Prop_Toiletry>& t) {
    t.ENGINE_FIELD(isSpraying);
    t.ENGINE_METHOD(SprayPerfume)
        .ENGINE_METHOD(CheckIfRollSHouldGoInHolder);
}

}  // namespace game

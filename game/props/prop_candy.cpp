#include "game/props/prop_candy.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_Candy::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.isCandy) OnSelect();
}

// What the kind does when it is picked up comes with its own behaviour.
void Prop_Candy::OnSelect() {}

void Prop_Candy::Reflect(engine::TypeBuilder<Prop_Candy>& t) { t.ENGINE_METHOD(OnSelect); }

}  // namespace game

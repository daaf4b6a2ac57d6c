#include "game/props/prop_delivery_box.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_DeliveryBox::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.object().CompareTag("DeliveryBox")) OnSelect();
}

// What the kind does when it is picked up comes with its own behaviour.
void Prop_DeliveryBox::OnSelect() {}

void Prop_DeliveryBox::Reflect(engine::TypeBuilder<Prop_DeliveryBox>& t) { t.ENGINE_METHOD(OnSelect); }

}  // namespace game

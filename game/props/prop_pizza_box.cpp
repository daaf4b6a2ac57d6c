#include "game/props/prop_pizza_box.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_PizzaBox_Closed::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.object().CompareTag("PizzaBox")) OnSelect();
}

// What the kind does when it is picked up comes with its own behaviour.
void Prop_PizzaBox_Closed::OnSelect() {}

void Prop_PizzaBox_Closed::Reflect(engine::TypeBuilder<Prop_PizzaBox_Closed>& t) { t.ENGINE_METHOD(OnSelect); }

}  // namespace game

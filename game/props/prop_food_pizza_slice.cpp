#include "game/props/prop_food_pizza_slice.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_Food_PizzaSlice::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (!prop.isSliceOfPizza) return;
    if (step == PickUpStep::Grabbed) SelectPortion();
    else if (step == PickUpStep::Held) CheckIfLastPortion();
}

// The pizza's side of it comes with the food's own behaviour.
void Prop_Food_PizzaSlice::SelectPortion() {}
void Prop_Food_PizzaSlice::CheckIfLastPortion() {}

void Prop_Food_PizzaSlice::Reflect(engine::TypeBuilder<Prop_Food_PizzaSlice>& t) {
    t.ENGINE_METHOD(SelectPortion)
        .ENGINE_METHOD(CheckIfLastPortion);
}

}  // namespace game

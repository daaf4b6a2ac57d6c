/*
 * Turns the Held step of a pick-up into a call of OnSelect for props with the bag tag; the school
 * variant first looks for a plain bag component and gives way to it.
 */
#include "game/props/prop_grocery_bag.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_GroceryBag::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.object().CompareTag("GroceryBag")) OnSelect();
}

// What the bag does when it is picked up comes with its own behaviour.
void Prop_GroceryBag::OnSelect() {}

void Prop_GroceryBag::Reflect(engine::TypeBuilder<Prop_GroceryBag>& t) {
    t.ENGINE_METHOD(OnSelect);
}

void Prop_GroceryBag_SCHOOL::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step != PickUpStep::Held || !prop.object().CompareTag("GroceryBag")) return;
    // Both components get the same step, so without this test a bag carrying both would be
    // selected twice.
    if (prop.object().GetComponentInChildren<Prop_GroceryBag>(true)) return;
    OnSelect();
}

void Prop_GroceryBag_SCHOOL::OnSelect() {}

void Prop_GroceryBag_SCHOOL::Reflect(engine::TypeBuilder<Prop_GroceryBag_SCHOOL>& t) {
    t.ENGINE_METHOD(OnSelect);
}

}  // namespace game

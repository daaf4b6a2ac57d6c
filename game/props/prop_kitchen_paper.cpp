#include "game/props/prop_kitchen_paper.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_KitchenPaper_Roll::OnDroppedElsewhere(Prop_Controller& prop) {
    if (prop.object().CompareTag("KitchenRoll")) CheckIfRollSHouldGoInHolder();
}

// The holder's side of it comes with the paper dispensers.
void Prop_KitchenPaper_Roll::CheckIfRollSHouldGoInHolder() {}

void Prop_KitchenPaper_Roll::Reflect(engine::TypeBuilder<Prop_KitchenPaper_Roll>& t) {
    t.ENGINE_METHOD(CheckIfRollSHouldGoInHolder);
}

void Prop_KitchenPaper_Sheet::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.isKitchenPaper) OnSelect();
}

void Prop_KitchenPaper_Sheet::OnSelect() {}

void Prop_KitchenPaper_Sheet::Reflect(engine::TypeBuilder<Prop_KitchenPaper_Sheet>& t) {
    t.ENGINE_METHOD(OnSelect);
}

}  // namespace game

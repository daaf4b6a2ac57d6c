#include "game/props/prop_toilet_paper.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_ToiletPaper::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.isToiletPaper) OnSelect();
}

// What the kind does when it is picked up comes with its own behaviour.
void Prop_ToiletPaper::OnSelect() {}

void Prop_ToiletPaper::Reflect(engine::TypeBuilder<Prop_ToiletPaper>& t) { t.ENGINE_METHOD(OnSelect); }

}  // namespace game

#include "game/props/prop_stackable.h"

namespace game {

void Prop_Stackable::OnPickUp(Prop_Controller& /*prop*/, PickUpStep step) {
    if (step == PickUpStep::Raised) UnStackProp();
}

// The rest of the stack comes with the stacking behaviour.
void Prop_Stackable::UnStackProp() { isStacked = false; }

void Prop_Stackable::Reflect(engine::TypeBuilder<Prop_Stackable>& t) {
    t.ENGINE_FIELD(isStacked).ENGINE_FIELD(hasStackedProp);
    t.ENGINE_METHOD(UnStackProp);
}

}  // namespace game

/*
 * Acts on the Pressed phase alone, so holding, dragging and lifting change nothing.
 */
#include "game/input/fixed_tapable.h"

namespace game {

void FixedTapable::OnUpdate() {
    if (press_.Poll(*this) == PointerPress::Phase::Pressed) OnPressed();
}

void FixedTapable::OnPressed() {
    if (engine::Animator* animator = myAnimator.get()) animator->SetTrigger(FT_active ? "deactivate" : "activate");
    // Flips even with no animator, so the state still alternates.
    FT_active = !FT_active;
}

void FixedTapable::Reflect(engine::TypeBuilder<FixedTapable>& t) {
    t.ENGINE_FIELD(FT_active).ENGINE_FIELD(myAnimator);
    t.ENGINE_METHOD(OnPressed);
}

}  // namespace game

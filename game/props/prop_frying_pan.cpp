/*
 * Moves the child particle effect to the pan's sorting layer at two moments: when a pick-up brings
 * the pan in front, and when a release has dropped it.
 */
#include "game/props/prop_frying_pan.h"

#include "engine/anim/particle_player.h"
#include "game/props/prop_controller.h"

namespace game {

void Prop_FryingPan::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::InFront) SetEffectLayer(prop, "Selected");
}

void Prop_FryingPan::OnRelease(Prop_Controller& prop, ReleaseStep step) {
    if (step == ReleaseStep::Dropped) SetEffectLayer(prop, "Props");
}

void Prop_FryingPan::SetEffectLayer(const Prop_Controller& prop, const char* layer) {
    if (auto* effect = object().GetComponentInChildren<engine::ParticlePlayer>(true)) {
        effect->sortingLayerName = layer;
        // Read from the prop at the moment of the change: a pan at order 7 puts its effect at 8.
        effect->sortingOrder = prop.SortingOrder() + 1;
    }
}

}  // namespace game

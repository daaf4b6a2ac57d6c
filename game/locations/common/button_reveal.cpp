/*
 * Makes a button visible and usable in one step, and leaves it untouched while no FSM exists.
 * Either part may be null and is then skipped.
 */
#include "game/locations/common/button_reveal.h"

#include "game/world/state/fsm.h"

namespace game {

void RevealButton(engine::Animator* animator, engine::UIButton* button) {
    if (!FSM::instance) return;
    if (animator) animator->SetTrigger("Reveal");
    if (button) button->interactable = true;
}

}  // namespace game

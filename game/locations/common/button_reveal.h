#pragma once
// The step every location button runs when it is created: once the run's FSM exists
// (not on a scene loaded on its own), the button's face comes in with "Reveal" and the
// button takes presses.

#include "engine/anim/animator.h"
#include "engine/ui/ui.h"

namespace game {

void RevealButton(engine::Animator* animator, engine::UIButton* button);

}  // namespace game

/*
 * Shows the button when an interactable prop is grabbed and hides it once the release is done,
 * with isShown holding the state between the two.
 */
#include "game/props/prop_interactive_button.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_InteractiveButton::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Grabbed && prop.isInteractable) ShowButton();
}

void Prop_InteractiveButton::OnRelease(Prop_Controller& prop, ReleaseStep step) {
    // Waits for Done and reads isChildedToDoll then: a prop on a doll passes false, a loose one
    // true.
    if (step == ReleaseStep::Done && prop.isInteractable) HideButton(!prop.isChildedToDoll);
}

// The button's look and its timer come with the button's own behaviour.
void Prop_InteractiveButton::ShowButton() { isShown = true; }
void Prop_InteractiveButton::HideButton(bool /*hideWithTimer*/) { isShown = false; }

void Prop_InteractiveButton::Reflect(engine::TypeBuilder<Prop_InteractiveButton>& t) {
    t.ENGINE_FIELD(isShown);
    t.ENGINE_METHOD(ShowButton)
        .ENGINE_METHOD(HideButton);
}

}  // namespace game

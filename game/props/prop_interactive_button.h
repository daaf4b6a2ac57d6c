#pragma once
// Prop_InteractiveButton: the button a prop with isInteractable shows while it is held
// (on a child of the prop). Hidden again at release, after a while unless the prop went
// into a paw.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_InteractiveButton : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_InteractiveButton)
public:
    bool isShown = false;

    void ShowButton();
    void HideButton(bool hideWithTimer);

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    void OnRelease(Prop_Controller& prop, ReleaseStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_InteractiveButton>& t);
};

}  // namespace game

#pragma once
// FixedTapable: a decoration that toggles an animation each time the pointer is pressed
// on it.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "game/input/pointer_press.h"

namespace game {

class FixedTapable : public engine::Component {
    ENGINE_COMPONENT(FixedTapable)
public:
    bool FT_active = false;
    engine::Ref<engine::Animator> myAnimator;

    // Fires "deactivate" when active, else "activate"; then flips FT_active.
    void OnPressed();

    void OnUpdate() override;
    static void Reflect(engine::TypeBuilder<FixedTapable>& t);

private:
    PointerPress press_;
};

}  // namespace game

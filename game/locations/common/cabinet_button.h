#pragma once
// CabinetButton: a numbered UI button press turned into a cabinet's open operation by
// the active scene's index (each class's dispatch table). A press always plays its
// sound; a pair the table does not name does nothing more.

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/ui/ui.h"

namespace game {

class CabinetButton : public engine::Component {
    ENGINE_COMPONENT(CabinetButton)
public:
    engine::Ref<engine::UIButton> myButton;         // the UI button it sits on
    engine::Ref<engine::Animator> myAnimator;       // the button's animation controller
    engine::Ref<engine::SoundSource> myAudioSource; // the press sound
    int buttonNumber = 0;                           // the number passed to the last press

    // Fires "Reveal" and makes the button interactable once the run's FSM exists.
    void OnCreate() override;
    // Bound to several UI buttons of the scene, each passing its own number.
    void ButtonPressed(int button);

    static void Reflect(engine::TypeBuilder<CabinetButton>& t);

protected:
    // Runs the class's table row for (scene, button); false when no row fits.
    virtual bool Dispatch(int scene, int button) = 0;
};

}  // namespace game

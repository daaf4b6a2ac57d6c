/*
 * Turns a numbered press into a scene-specific action: the derived class's Dispatch gets the
 * active scene's index and the number.
 */
#include "game/locations/common/cabinet_button.h"

#include "engine/core/world.h"
#include "game/locations/common/button_reveal.h"

namespace game {

void CabinetButton::OnCreate() { RevealButton(myAnimator.get(), myButton.get()); }

void CabinetButton::ButtonPressed(int button) {
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    // Stored before Dispatch, so the code it runs already sees the current number. The result of
    // Dispatch is not used.
    buttonNumber = button;
    Dispatch(world().activeSceneIndex(), button);
}

void CabinetButton::Reflect(engine::TypeBuilder<CabinetButton>& t) {
    t.ENGINE_FIELD(myButton).ENGINE_FIELD(myAnimator).ENGINE_FIELD(myAudioSource).ENGINE_FIELD(buttonNumber);
    t.ENGINE_METHOD(ButtonPressed);
}

}  // namespace game

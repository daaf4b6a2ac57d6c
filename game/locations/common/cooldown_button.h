#pragma once
// CooldownButton: a content button that hands out its content at once and then rests.
// A press plays the press sound, runs the class's dispatch table for the active scene
// and the button number, and starts the button's cool-down: its idle face gives way to
// a radial timer that fills by speed x frame time up to 100, then the face comes back
// with "Reveal"; side by side, 20 seconds after the press the button is made
// interactable again. The cool-down runs after every press, also when the table named
// nothing. Progress is not kept across scene loads.
//
// One or two buttons per component; each class declares its scene fields (the second
// button's end in 02) and names them to the base in its constructor.

#include <array>

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"

namespace game {

// One button's parts, pointing into the component's own scene fields.
struct CooldownFace {
    engine::Ref<engine::UIButton>* button = nullptr;         // myButton / myButton02
    engine::Ref<engine::Animator>* animator = nullptr;       // its animation controller
    engine::Ref<engine::SceneObject>* unclicked = nullptr;   // UnclickedButton01: the idle face
    engine::Ref<engine::SceneObject>* radialTimer = nullptr; // RadialTimer01: shown while it rests
    engine::Ref<engine::UIImage>* loadingBar = nullptr;      // LoadingBar01: its fill shows progress
    float* currentAmount = nullptr;                          // progress, 0 to 100
    bool* timerRunning = nullptr;
};

class CooldownButton : public engine::Component {
    ENGINE_COMPONENT(CooldownButton)
public:
    static constexpr float kCooldownSeconds = 20;  // until the button takes presses again
    static constexpr float kFull = 100;

    float speed = 0;                                 // progress per second; a timer takes 100 / speed s
    engine::Ref<engine::SoundSource> myAudioSource;  // the press sound, shared by both buttons
    int buttonNumber = 0;                            // the number passed to the last press

    // Fires "Reveal" on each button and makes it interactable once the run's FSM exists.
    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<CooldownButton>& t);

protected:
    // The press: sound, number, the class's table row for (active scene, button), then
    // the cool-down of `button` (1 the first button, any other number the second).
    void Press(int button);
    // Runs the class's table row for (scene, button); false when no row fits.
    virtual bool Dispatch(int scene, int button) = 0;
    // Names the next button's parts (from the class's constructor; first, then second).
    void AddFace(const CooldownFace& face);
    // The cool-down routine alone (the washing machine starts it without a press).
    void StartCooldown(int button);

private:
    engine::Routine Cooldown(int button, int face);
    engine::Routine Fill(int face);

    std::array<CooldownFace, 2> faces_{};
    int faceCount_ = 0;
};

// The first (or only) button's scene fields, the names every cool-down class shares;
// a two-button class adds the 02 fields and names them with AddFace.
class CooldownButton01 : public CooldownButton {
    ENGINE_COMPONENT_DERIVED(CooldownButton01, CooldownButton)
public:
    engine::Ref<engine::UIButton> myButton;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::SceneObject> UnclickedButton01;  // the idle face
    engine::Ref<engine::SceneObject> RadialTimer01;      // shown while the button rests
    engine::Ref<engine::UIImage> LoadingBar01;           // the ring that fills
    float currentAmount01 = 0;                           // 0 to 100
    bool timerRunning01 = false;

    static void Reflect(engine::TypeBuilder<CooldownButton01>& t);

protected:
    CooldownButton01();
};

}  // namespace game

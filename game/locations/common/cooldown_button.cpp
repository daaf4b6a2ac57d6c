/*
 * Runs a button's press and its cooldown, with up to two buttons on one component. Press plays the
 * sound, dispatches the action and starts Cooldown, which swaps the button's face for a radial
 * timer and starts Fill. The two routines then run side by side: Fill brings the face back when
 * the bar is full, while Cooldown makes the button interactable after a fixed wait. They share the
 * amount and running fields that each CooldownFace points to.
 */
#include "game/locations/common/cooldown_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/locations/common/button_reveal.h"

namespace game {

namespace {

void SetShown(engine::Ref<engine::SceneObject>* part, bool shown) {
    if (!part) return;
    if (engine::SceneObject* o = part->get()) o->SetActive(shown);
}

template <class T>
T* Get(engine::Ref<T>* ref) {
    return ref ? ref->get() : nullptr;
}

}  // namespace

// Faces are numbered in the order they are added: button 1 uses the first, other numbers the
// second. The pointers must lead to fields that live as long as this component, since the routines
// read them later.
void CooldownButton::AddFace(const CooldownFace& face) {
    if (faceCount_ == static_cast<int>(faces_.size())) {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > AddFace() more than two buttons");
        return;
    }
    faces_[faceCount_++] = face;
}

void CooldownButton::OnCreate() {
    // A timer that never fills would keep the button's face hidden for the whole visit.
    if (speed <= 0)
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > OnCreate() speed " + std::to_string(speed) +
                           " on '" + object().Path() + "' must be above 0");
    for (int i = 0; i < faceCount_; ++i) RevealButton(Get(faces_[i].animator), Get(faces_[i].button));
}

void CooldownButton::Press(int button) {
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    buttonNumber = button;
    Dispatch(world().activeSceneIndex(), button);
    // The cooldown starts whether or not Dispatch found a row for the press.
    StartCooldown(button);
}

void CooldownButton::StartCooldown(int button) {
    // Button 1 uses the first button's parts, any other number the second's (the first's
    // where the class has one button only).
    const int face = button == 1 || faceCount_ < 2 ? 0 : 1;
    if (face >= faceCount_) {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > StartCooldown() no button parts");
        return;
    }
    StartRoutine(Cooldown(button, face));
}

engine::Routine CooldownButton::Cooldown(int button, int face) {
    const CooldownFace& parts = faces_[face];
    SetShown(parts.unclicked, false);
    SetShown(parts.radialTimer, true);
    // A press while the timer still fills leaves that fill alone: two fills would run
    // it at twice the speed.
    if (!parts.timerRunning || !*parts.timerRunning) StartRoutine(Fill(face));
    // This wait does not depend on speed, so the button can become interactable before or after
    // the bar is full.
    co_await engine::WaitSeconds{kCooldownSeconds};
    // Only the button of the pressed number takes presses again.
    const int again = button == 1 ? 0 : button == 2 ? 1 : -1;
    if (again >= 0 && again < faceCount_)
        if (engine::UIButton* b = Get(faces_[again].button)) b->interactable = true;
}

engine::Routine CooldownButton::Fill(int face) {
    const CooldownFace& parts = faces_[face];
    float unused = 0;
    bool unusedRunning = false;
    float& amount = parts.currentAmount ? *parts.currentAmount : unused;
    bool& running = parts.timerRunning ? *parts.timerRunning : unusedRunning;
    while (amount < kFull) {
        // Scaling by deltaTime makes speed an amount per second, so a fill from zero takes about
        // kFull / speed seconds at any frame rate. A speed of kFull / 4 takes about four seconds.
        amount += speed * world().time().deltaTime;
        if (engine::UIImage* bar = Get(parts.loadingBar)) bar->fillAmount = amount / kFull;
        running = true;
        co_await engine::NextFrame{};
    }
    SetShown(parts.radialTimer, false);
    SetShown(parts.unclicked, true);
    if (engine::Animator* animator = Get(parts.animator)) animator->SetTrigger("Reveal");
    // Resetting both lets the next press start a new fill from empty; a leftover full amount would
    // end the loop at once.
    amount = 0;
    running = false;
}

CooldownButton01::CooldownButton01() {
    // The initializer is positional, so the order here must follow the members of CooldownFace.
    // Adding the face in the constructor makes it known before OnCreate reveals the buttons.
    AddFace({&myButton, &myAnimator, &UnclickedButton01, &RadialTimer01, &LoadingBar01, &currentAmount01,
             &timerRunning01});
}

void CooldownButton01::Reflect(engine::TypeBuilder<CooldownButton01>& t) {
    t.ENGINE_FIELD(myButton)
        .ENGINE_FIELD(myAnimator)
        .ENGINE_FIELD(UnclickedButton01)
        .ENGINE_FIELD(RadialTimer01)
        .ENGINE_FIELD(LoadingBar01)
        .ENGINE_FIELD(currentAmount01)
        .ENGINE_FIELD(timerRunning01);
}

void CooldownButton::Reflect(engine::TypeBuilder<CooldownButton>& t) {
    t.ENGINE_FIELD(speed).ENGINE_FIELD(myAudioSource).ENGINE_FIELD(buttonNumber);
}

}  // namespace game

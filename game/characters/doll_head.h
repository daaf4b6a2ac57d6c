#pragma once
// Doll_Head: the doll's head (tag "DollHead"). Eyes that blink every few whole seconds,
// closed eyes while asleep, ears tucked under a hat or a wig, the "Yummy" animation
// after eating or dressing, shampoo foam. A wig stand is a head without a doll: it
// neither blinks nor changes its ears.
//
// FaceBlinker is the blink cycle shared with the pony's face: the trigger "Blink", then
// a wait of a random whole number of seconds in [minimumDelay, maximumDelay), then the
// next blink. The cycle stops while the component is disabled.

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_controller.h"
#include "game/characters/bed.h"
#include "game/characters/doll_hook.h"

namespace game {

class FaceBlinker : public engine::Component {
    ENGINE_COMPONENT(FaceBlinker)
public:
    engine::Ref<engine::Animator> myAnimator;  // plays "Blink"
    int minimumDelay = 6;                      // whole seconds between blinks ...
    int maximumDelay = 10;                     // ... this one excluded
    int timeStep = 0;                          // the delay drawn for the next blink

    // Blinks now and draws the delay to the next blink.
    void Blink();
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<FaceBlinker>& t);

private:
    engine::Routine PauseBetweenBlinks();
    bool cycling_ = false;
};

class Doll_Head : public FaceBlinker {
    ENGINE_COMPONENT_DERIVED(Doll_Head, FaceBlinker)
public:
    // ----- scene data -----
    bool isdog = false;        // takes headForWig under a wig
    bool isWigStand = false;   // a display head without a doll
    engine::SpriteRef headWithEars, headForHat, headForWig;
    engine::SpriteRef closedEyeSprite;          // both eyes while asleep
    engine::Ref<engine::SpriteRenderer> leftEye, rightEye;
    engine::Ref<engine::SpriteRenderer> headView;  // the head's sprite; its own when not set
    engine::Ref<engine::ParticlePlayer> shampooPE;

    // ----- state -----
    Doll_Controller::species dollSpecies = Doll_Controller::species::cat;  // read by hats
    bool dollIsSleeping = false;
    ENV_Bed::bedDirection directionDollIsSleeping = ENV_Bed::bedDirection::left;
    std::string dollSortingGroup;  // the doll's sorting layer, written at each landing
    bool isWearingHat = false;
    engine::Ref<engine::SceneObject> hatOnHead;

    void CloseEyes(bool closeThem);
    // Asleep or awake; a worn hat lies down (and gets up) with the doll.
    void SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation);
    void JustEaten();
    void HideEars(bool hideThem, bool propIsWig);
    void WashHair();

    void OnCreate() override;
    void OnEnable() override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Doll_Head>& t);
};

// The piece worn by a head or a face (its DollWearable), or nullptr.
DollWearable* WornPiece(const engine::SceneObject* worn);

}  // namespace game

#include "game/characters/doll_head.h"

#include "engine/core/random.h"
#include "engine/physics/collider2d.h"

namespace game {

// ---------------------------------------------------------------- blinking

void FaceBlinker::Blink() {
    if (engine::Animator* a = myAnimator.get()) a->SetTrigger("Blink");
    timeStep = engine::Random::Range(minimumDelay, maximumDelay);
    // One cycle runs while enabled: the blinks of a whole run allocate nothing.
    if (!cycling_) {
        cycling_ = true;
        StartRoutine(PauseBetweenBlinks());
    }
}

void FaceBlinker::OnDisable() { cycling_ = false; }  // the engine ends the cycle

engine::Routine FaceBlinker::PauseBetweenBlinks() {
    for (;;) {
        // A delay range of zero seconds in the data still waits a frame between blinks.
        if (timeStep > 0) co_await engine::WaitSeconds{static_cast<float>(timeStep)};
        else co_await engine::NextFrame{};
        if (engine::Animator* a = myAnimator.get()) a->SetTrigger("Blink");
        timeStep = engine::Random::Range(minimumDelay, maximumDelay);
    }
}

void FaceBlinker::Reflect(engine::TypeBuilder<FaceBlinker>& t) {
    t.ENGINE_FIELD(myAnimator)
        .ENGINE_FIELD(minimumDelay)
        .ENGINE_FIELD(maximumDelay)
        .ENGINE_FIELD(timeStep);
    t.ENGINE_METHOD(Blink);
}

// ---------------------------------------------------------------- worn props

DollWearable* WornPiece(const engine::SceneObject* worn) { return worn ? worn->GetComponent<DollWearable>() : nullptr; }

// ---------------------------------------------------------------- head

void Doll_Head::OnCreate() {
    if (!headView) headView = object().GetComponent<engine::SpriteRenderer>();
    if (!isWigStand)
        if (const Doll_Controller* doll = object().GetComponentInParent<Doll_Controller>()) dollSpecies = doll->thisDoll;
    if (!isWearingHat) return;
    // A hat worn from the start seats itself on this head again.
    if (DollWearable* hat = WornPiece(hatOnHead.get())) hat->WearAgain(object());
}

void Doll_Head::OnEnable() {
    if (!isWigStand) Blink();
}

void Doll_Head::CloseEyes(bool closeThem) {
    engine::Animator* a = myAnimator.get();
    if (!closeThem) {
        // The animation puts the open eyes back.
        if (a) a->SetEnabled(true);
        return;
    }
    if (a) a->SetEnabled(false);
    if (engine::SpriteRenderer* eye = leftEye.get()) eye->SetSprite(closedEyeSprite);
    if (engine::SpriteRenderer* eye = rightEye.get()) eye->SetSprite(closedEyeSprite);
}

void Doll_Head::SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation) {
    dollIsSleeping = isAsleep;
    if (DollWearable* hat = WornPiece(hatOnHead.get())) hat->LieDown(isAsleep, bedOrientation);
    if (isAsleep) directionDollIsSleeping = bedOrientation;
}

void Doll_Head::JustEaten() {
    if (engine::Animator* a = myAnimator.get()) a->SetTrigger("Yummy");
}

void Doll_Head::HideEars(bool hideThem, bool propIsWig) {
    if (isWigStand) return;
    engine::SpriteRenderer* view = headView.get();
    if (!view) return;
    if (!hideThem) view->SetSprite(headWithEars);
    else view->SetSprite(propIsWig && isdog ? headForWig : headForHat);
}

void Doll_Head::WashHair() {
    if (engine::ParticlePlayer* foam = shampooPE.get()) foam->Play();
}

void Doll_Head::OnContactEnd(engine::Collider& other) {
    // The hat was taken off. A contact that ends while the hat still hangs under this head
    // is the doll being moved or laid down with it (contacts are found afresh then).
    if (!hatOnHead || hatOnHead.get() != &other.object()) return;
    if (other.object().IsChildOf(&object())) return;
    isWearingHat = false;
    hatOnHead = nullptr;
}

void Doll_Head::Reflect(engine::TypeBuilder<Doll_Head>& t) {
    t.ENGINE_FIELD(isdog)
        .ENGINE_FIELD(isWigStand)
        .ENGINE_FIELD(headWithEars)
        .ENGINE_FIELD(headForHat)
        .ENGINE_FIELD(headForWig)
        .ENGINE_FIELD(closedEyeSprite)
        .ENGINE_FIELD(leftEye)
        .ENGINE_FIELD(rightEye)
        .ENGINE_FIELD(headView)
        .ENGINE_FIELD(shampooPE)
        .ENGINE_FIELD(dollSpecies)
        .ENGINE_FIELD(dollIsSleeping)
        .ENGINE_FIELD(directionDollIsSleeping)
        .ENGINE_FIELD(dollSortingGroup)
        .ENGINE_FIELD(isWearingHat)
        .ENGINE_FIELD(hatOnHead);
    t.ENGINE_METHOD(CloseEyes).ENGINE_METHOD(JustEaten).ENGINE_METHOD(WashHair);
}

}  // namespace game

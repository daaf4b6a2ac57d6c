/*
 * Tells the shared toggle code which parts each fixture has and what they show when on or off. A
 * tap leads to Flip(), which the fixtures serve through their state accessors and Parts(). Each
 * Parts() fills in just the entries its fixture uses and leaves the rest at their defaults.
 * References passed through PartOr can fall back to the fixture's own component, while those read
 * with get() stay null when unset. ENV_TriggerAnimation can bypass the toggle, and ENV_SE has no
 * state to toggle.
 */
#include "game/environment/toggle_fixtures.h"

#include "engine/core/scene_object.h"
#include "game/environment/burner_hob.h"

namespace game {

ToggleParts ENV_Lamp::Parts() {
    ToggleParts p;
    // Read without a fallback, so an unset light is not replaced by a renderer on the lamp itself.
    p.view = mySpriteRenderer.get();
    p.sound = PartOr(myAudioSource);
    return p;
}

void ENV_Lamp::Reflect(engine::TypeBuilder<ENV_Lamp>& t) {
    t.ENGINE_FIELD(lampOn).ENGINE_FIELD(mySpriteRenderer).ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(FlipLampState);
}

ToggleParts ENV_Window::Parts() {
    ToggleParts p;
    p.picture = PartOr(mySpriteRenderer);
    // These are addresses of the window's own fields, not copies, so the returned parts must not
    // outlive the window. As windowOpen starts true, the first flip makes it false and selects
    // closedWindow and closeClip.
    p.onSprite = &openWindow;
    p.offSprite = &closedWindow;
    p.sound = PartOr(myAudioSource);
    p.onClip = &openClip;
    p.offClip = &closeClip;
    return p;
}

void ENV_Window::Reflect(engine::TypeBuilder<ENV_Window>& t) {
    t.ENGINE_FIELD(windowOpen)
        .ENGINE_FIELD(closedWindow)
        .ENGINE_FIELD(openWindow)
        .ENGINE_FIELD(openClip)
        .ENGINE_FIELD(closeClip)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(ActivateWindow);
}

ToggleParts ENV_Radio::Parts() {
    ToggleParts p;
    p.sound = PartOr(myAudioSource);
    p.soundWhenOff = SoundWhenOff::Pause;
    // Both effects share the one isPlaying state; either may be unset, which leaves null in its
    // slot.
    p.effects[0] = myPE_01.get();
    p.effects[1] = myPE_02.get();
    return p;
}

void ENV_Radio::Reflect(engine::TypeBuilder<ENV_Radio>& t) {
    t.ENGINE_FIELD(isPlaying).ENGINE_FIELD(myPE_01).ENGINE_FIELD(myPE_02).ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(PlayRadio);
}

ToggleParts ENV_Fireplace::Parts() {
    ToggleParts p;
    p.view = mySpriteRenderer.get();
    return p;
}

void ENV_Fireplace::Reflect(engine::TypeBuilder<ENV_Fireplace>& t) {
    t.ENGINE_FIELD(isOn).ENGINE_FIELD(mySpriteRenderer);
    t.ENGINE_METHOD(ActivateFlame);
}

ToggleParts ENV_Grill::Parts() {
    ToggleParts p;
    p.view = mySpriteRenderer.get();
    // Reverses the rule the lamp and fireplace use: when grillOn goes from false to true, this
    // renderer is hidden while the sound and effect start.
    p.viewWhileOff = true;
    p.sound = PartOr(myAudioSource);
    // Stop where the radio uses Pause, so switching the grill on again does not resume midway
    // through the sound.
    p.soundWhenOff = SoundWhenOff::Stop;
    p.effects[0] = myPE.get();
    return p;
}

void ENV_Grill::Reflect(engine::TypeBuilder<ENV_Grill>& t) {
    t.ENGINE_FIELD(grillOn).ENGINE_FIELD(myPE).ENGINE_FIELD(mySpriteRenderer).ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(FlipGrillState);
}

ToggleParts ENV_Hob_Burners::Parts() {
    ToggleParts p;
    p.animator = PartOr(myAnimator);
    return p;
}

// Passes the new state on to the hob, which is a separate object. If myHob is unset or has no
// BurnerHob, nobody is told and the burners' own flip still stands.
void ENV_Hob_Burners::AfterFlip(bool on) {
    if (const engine::SceneObject* hob = myHob.get())
        if (BurnerHob* burners = hob->GetComponent<BurnerHob>()) burners->BurnersTapped(on);
}

void ENV_Hob_Burners::Reflect(engine::TypeBuilder<ENV_Hob_Burners>& t) {
    t.ENGINE_FIELD(animationIsActive).ENGINE_FIELD(myHob).ENGINE_FIELD(myAnimator);
    t.ENGINE_METHOD(ActivateBurners);
}

ToggleParts ENV_Bathtub::Parts() {
    ToggleParts p;
    p.animator = PartOr(myAnimator);
    p.effects[0] = myPE.get();
    return p;
}

void ENV_Bathtub::Reflect(engine::TypeBuilder<ENV_Bathtub>& t) {
    t.ENGINE_FIELD(bathtubIsActive).ENGINE_FIELD(myAnimator).ENGINE_FIELD(myPE);
    t.ENGINE_METHOD(ActivateBathtub);
}

void ENV_TriggerAnimation::TriggerAnimation() {
    // The flag picks between two behaviours. From off, three taps on a switchable animation leave
    // animationIsActive true; without the flag they fire "activate" three times and
    // animationIsActive stays false.
    if (canBeSwitchedOff) {
        Flip();
        return;
    }
    if (engine::Animator* animator = PartOr(myAnimator)) animator->SetTrigger("activate");
}

ToggleParts ENV_TriggerAnimation::Parts() {
    ToggleParts p;
    p.animator = PartOr(myAnimator);
    return p;
}

void ENV_TriggerAnimation::Reflect(engine::TypeBuilder<ENV_TriggerAnimation>& t) {
    t.ENGINE_FIELD(canBeSwitchedOff).ENGINE_FIELD(animationIsActive).ENGINE_FIELD(myAnimator);
    t.ENGINE_METHOD(TriggerAnimation);
}

ToggleParts ENV_TriggerPE::Parts() {
    ToggleParts p;
    // Neither part falls back to a component on this object: an unset effect or sound is simply
    // absent.
    p.effects[0] = MyPE.get();
    p.sound = MySE.get();
    p.soundWhenOff = SoundWhenOff::Stop;
    return p;
}

void ENV_TriggerPE::Reflect(engine::TypeBuilder<ENV_TriggerPE>& t) {
    t.ENGINE_FIELD(isActive).ENGINE_FIELD(MyPE).ENGINE_FIELD(MySE);
    t.ENGINE_METHOD(ActivatePE);
}

ToggleParts ENV_XmasTree::Parts() {
    ToggleParts p;
    p.shownWhileOn = Lights.get();
    p.sound = PartOr(myAudioSource);
    return p;
}

void ENV_XmasTree::Reflect(engine::TypeBuilder<ENV_XmasTree>& t) {
    t.ENGINE_FIELD(Lights).ENGINE_FIELD(lightsOn).ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(SwitchOnXmasLights);
}

ToggleParts ENV_Bin::Parts() {
    ToggleParts p;
    p.picture = PartOr(mySpriteRenderer);
    p.onSprite = &openLid;
    p.offSprite = &closedLid;
    p.sound = PartOr(myAudioSource);
    p.onClip = &openClip;
    p.offClip = &closeClip;
    // Tied to the same state as the lid's picture, so the two change together. There is no
    // fallback here, so an unset trigger does not make the bin's other colliders follow the lid.
    p.colliderWhileOn = triggerCollider.get();
    return p;
}

void ENV_Bin::Reflect(engine::TypeBuilder<ENV_Bin>& t) {
    t.ENGINE_FIELD(binOpen)
        .ENGINE_FIELD(closedLid)
        .ENGINE_FIELD(openLid)
        .ENGINE_FIELD(triggerCollider)
        .ENGINE_FIELD(openClip)
        .ENGINE_FIELD(closeClip)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(FlipBinLid);
}

ToggleParts ENV_Walternate::Parts() {
    ToggleParts p;
    // Green counts as on, so a flip from red shows GreenLightGO, hides RedLightGO and uses the "go
    // green" log text.
    p.shownWhileOn = GreenLightGO.get();
    p.shownWhileOff = RedLightGO.get();
    p.sound = mySE.get();
    p.logOn = "go green";
    p.logOff = "go red";
    return p;
}

void ENV_Walternate::Reflect(engine::TypeBuilder<ENV_Walternate>& t) {
    t.ENGINE_FIELD(RedLightGO).ENGINE_FIELD(GreenLightGO).ENGINE_FIELD(mySE).ENGINE_FIELD(currentColour);
    t.ENGINE_METHOD(Walternate);
}

void ENV_SE::ActivateSE() {
    engine::SoundSource* sound = myAudioSource.get();
    // Falls back to the source on this object; with neither, the tap is silent. No flag is kept,
    // so each tap calls Play() again.
    if (!sound) sound = object().GetComponent<engine::SoundSource>();
    if (sound) sound->Play();
}

void ENV_SE::Reflect(engine::TypeBuilder<ENV_SE>& t) {
    t.ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(ActivateSE);
}

}  // namespace game

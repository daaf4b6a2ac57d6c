#pragma once
// The fixtures that a tap switches on and off, each on the toggle shape: it names its
// state and its parts, ShowToggle does the rest. Parts left unset in the scene are the
// fixture's own components (its sound, its animation).

#include <vector>

#include "game/environment/fixture_toggle.h"

namespace game {

// A lamp: its light's sprite view is shown while on; a click both ways.
class ENV_Lamp : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Lamp)
public:
    ENV_Lamp() : ToggleFixture(TapKind::Lamp) {}
    bool lampOn = false;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the light
    engine::Ref<engine::SoundSource> myAudioSource;
    void FlipLampState() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Lamp>& t);

protected:
    bool IsOn() const override { return lampOn; }
    void SetOn(bool on) override { lampOn = on; }
    ToggleParts Parts() override;
};

// A window, open at the start: the first tap closes it.
class ENV_Window : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Window)
public:
    ENV_Window() : ToggleFixture(TapKind::Window) {}
    bool windowOpen = true;
    engine::SpriteRef closedWindow, openWindow;
    engine::SoundRef openClip, closeClip;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::SoundSource> myAudioSource;
    void ActivateWindow() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Window>& t);

protected:
    bool IsOn() const override { return windowOpen; }
    void SetOn(bool on) override { windowOpen = on; }
    ToggleParts Parts() override;
};

// A radio: the music plays and pauses (it resumes where it stopped), with two effects.
class ENV_Radio : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Radio)
public:
    ENV_Radio() : ToggleFixture(TapKind::Radio) {}
    bool isPlaying = false;
    engine::Ref<engine::ParticlePlayer> myPE_01, myPE_02;
    engine::Ref<engine::SoundSource> myAudioSource;  // the music
    void PlayRadio() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Radio>& t);

protected:
    bool IsOn() const override { return isPlaying; }
    void SetOn(bool on) override { isPlaying = on; }
    ToggleParts Parts() override;
};

// A fireplace: the flame's sprite view, no sound.
class ENV_Fireplace : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Fireplace)
public:
    ENV_Fireplace() : ToggleFixture(TapKind::Fireplace) {}
    bool isOn = false;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the flame
    void ActivateFlame() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Fireplace>& t);

protected:
    bool IsOn() const override { return isOn; }
    void SetOn(bool on) override { isOn = on; }
    ToggleParts Parts() override;
};

// A grill: while on the cold grill is hidden, the sizzle plays and the effect runs.
class ENV_Grill : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Grill)
public:
    ENV_Grill() : ToggleFixture(TapKind::Grill) {}
    bool grillOn = false;
    engine::Ref<engine::ParticlePlayer> myPE;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the cold grill
    engine::Ref<engine::SoundSource> myAudioSource;
    void FlipGrillState() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Grill>& t);

protected:
    bool IsOn() const override { return grillOn; }
    void SetOn(bool on) override { grillOn = on; }
    ToggleParts Parts() override;
};

// A hob's burners: the animation, then the hob (a BurnerHob on myHob) is told.
class ENV_Hob_Burners : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Hob_Burners)
public:
    ENV_Hob_Burners() : ToggleFixture(TapKind::Hob) {}
    bool animationIsActive = false;
    engine::Ref<engine::SceneObject> myHob;  // its Machine_Kitchen_Hob
    engine::Ref<engine::Animator> myAnimator;
    void ActivateBurners() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Hob_Burners>& t);

protected:
    bool IsOn() const override { return animationIsActive; }
    void SetOn(bool on) override { animationIsActive = on; }
    ToggleParts Parts() override;
    void AfterFlip(bool on) override;
};

// A bathtub: the animation and the effect, no sound.
class ENV_Bathtub : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Bathtub)
public:
    ENV_Bathtub() : ToggleFixture(TapKind::Bathtub) {}
    bool bathtubIsActive = false;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::ParticlePlayer> myPE;
    void ActivateBathtub() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Bathtub>& t);

protected:
    bool IsOn() const override { return bathtubIsActive; }
    void SetOn(bool on) override { bathtubIsActive = on; }
    ToggleParts Parts() override;
};

// An animation: with canBeSwitchedOff a toggle; without, "activate" on every tap.
class ENV_TriggerAnimation : public ToggleFixture {
    ENGINE_COMPONENT(ENV_TriggerAnimation)
public:
    ENV_TriggerAnimation() : ToggleFixture(TapKind::Animation) {}
    bool canBeSwitchedOff = false;
    bool animationIsActive = false;
    engine::Ref<engine::Animator> myAnimator;
    void TriggerAnimation();
    void OnFixtureTap(TapKind) override { TriggerAnimation(); }
    static void Reflect(engine::TypeBuilder<ENV_TriggerAnimation>& t);

protected:
    bool IsOn() const override { return animationIsActive; }
    void SetOn(bool on) override { animationIsActive = on; }
    ToggleParts Parts() override;
};

// An effect with its sound, both started and stopped together.
class ENV_TriggerPE : public ToggleFixture {
    ENGINE_COMPONENT(ENV_TriggerPE)
public:
    ENV_TriggerPE() : ToggleFixture(TapKind::PE) {}
    bool isActive = false;
    engine::Ref<engine::ParticlePlayer> MyPE;
    engine::Ref<engine::SoundSource> MySE;
    void ActivatePE() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_TriggerPE>& t);

protected:
    bool IsOn() const override { return isActive; }
    void SetOn(bool on) override { isActive = on; }
    ToggleParts Parts() override;
};

// A Christmas tree: its Lights object, with a sound both ways.
class ENV_XmasTree : public ToggleFixture {
    ENGINE_COMPONENT(ENV_XmasTree)
public:
    ENV_XmasTree() : ToggleFixture(TapKind::XmasTree) {}
    engine::Ref<engine::SceneObject> Lights;
    bool lightsOn = false;
    engine::Ref<engine::SoundSource> myAudioSource;
    void SwitchOnXmasLights() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_XmasTree>& t);

protected:
    bool IsOn() const override { return lightsOn; }
    void SetOn(bool on) override { lightsOn = on; }
    ToggleParts Parts() override;
};

// A bin: the lid's picture and clip; its trigger collider (tagged "Bin") catches thrown
// props only while the lid is open.
class ENV_Bin : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Bin)
public:
    ENV_Bin() : ToggleFixture(TapKind::Bin) {}
    bool binOpen = false;
    engine::SpriteRef closedLid, openLid;
    engine::Ref<engine::Collider> triggerCollider;
    engine::SoundRef openClip, closeClip;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the lid
    engine::Ref<engine::SoundSource> myAudioSource;
    void FlipBinLid() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Bin>& t);

protected:
    bool IsOn() const override { return binOpen; }
    void SetOn(bool on) override { binOpen = on; }
    ToggleParts Parts() override;
};

// A traffic light: red and green in turn ("on" is green).
class ENV_Walternate : public ToggleFixture {
    ENGINE_COMPONENT(ENV_Walternate)
public:
    enum class LightColour : int { red = 0, green = 1 };
    ENGINE_NESTED_ENUM_NAMES(LightColour, red, green)

    ENV_Walternate() : ToggleFixture(TapKind::AlternateGO) {}
    engine::Ref<engine::SceneObject> RedLightGO, GreenLightGO;
    engine::Ref<engine::SoundSource> mySE;
    LightColour currentColour = LightColour::red;
    void Walternate() { Flip(); }
    static void Reflect(engine::TypeBuilder<ENV_Walternate>& t);

protected:
    bool IsOn() const override { return currentColour == LightColour::green; }
    void SetOn(bool on) override { currentColour = on ? LightColour::green : LightColour::red; }
    ToggleParts Parts() override;
};

// A sound on every tap, no state.
class ENV_SE : public engine::Component, public TapFixture {
    ENGINE_COMPONENT(ENV_SE)
public:
    engine::Ref<engine::SoundSource> myAudioSource;
    void ActivateSE();
    bool AnswersTap(TapKind kind) const override { return kind == TapKind::SE; }
    void OnFixtureTap(TapKind) override { ActivateSE(); }
    static void Reflect(engine::TypeBuilder<ENV_SE>& t);
};

}  // namespace game

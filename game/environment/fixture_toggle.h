#pragma once
// The toggle shape: a fixture with two states that a tap flips (a lamp, a window, a
// radio, a bin lid...). Each fixture names the parts it drives in a ToggleParts; the
// shared ShowToggle shows the new state on them, so every toggle changes its pictures,
// sounds, effects, animation, objects and colliders in the same order.

#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/tap_fixture.h"

namespace game {

// What the sound does when the fixture turns off (it always plays when turning on).
enum class SoundWhenOff { Play, Pause, Stop };

// The parts one toggle drives; a null part is not used.
struct ToggleParts {
    engine::SpriteRenderer* view = nullptr;  // shown while on (while off with viewWhileOff)
    bool viewWhileOff = false;
    engine::SpriteRenderer* picture = nullptr;  // shows onSprite while on, offSprite while off
    const engine::SpriteRef* onSprite = nullptr;
    const engine::SpriteRef* offSprite = nullptr;
    engine::SoundSource* sound = nullptr;
    const engine::SoundRef* onClip = nullptr;  // set on the sound before it plays, when given
    const engine::SoundRef* offClip = nullptr;
    SoundWhenOff soundWhenOff = SoundWhenOff::Play;
    engine::ParticlePlayer* effects[2] = {nullptr, nullptr};  // play while on, stop while off
    engine::Animator* animator = nullptr;                      // trigger "activate" / "deactivate"
    engine::SceneObject* shownWhileOn = nullptr;
    engine::SceneObject* shownWhileOff = nullptr;
    engine::Collider* colliderWhileOn = nullptr;
    const char* logOn = nullptr;  // log messages of the two changes
    const char* logOff = nullptr;
};

// Shows state `on` on the parts.
void ShowToggle(const ToggleParts& parts, bool on);

// The shared base of the toggles: answers one kind of tap by flipping its state.
class ToggleFixture : public engine::Component, public TapFixture {
public:
    bool AnswersTap(TapKind kind) const override { return kind == tapKind_; }
    void OnFixtureTap(TapKind) override { Flip(); }

    // Flips the state, shows it, then tells the fixture (AfterFlip).
    void Flip();

protected:
    explicit ToggleFixture(TapKind kind) : tapKind_(kind) {}
    virtual bool IsOn() const = 0;
    virtual void SetOn(bool on) = 0;
    virtual ToggleParts Parts() = 0;
    virtual void AfterFlip(bool /*on*/) {}

    // The referenced part, or the fixture's own component of that type when none is set.
    template <class T>
    T* PartOr(const engine::Ref<T>& ref) const {
        if (T* part = ref.get()) return part;
        return object().template GetComponent<T>();
    }

private:
    TapKind tapKind_;
};

}  // namespace game

#pragma once
// The cycle shape: a fixture that a tap moves on to its next state, round a fixed number
// of states (a bowling lane, a growing plant, a picture looper, luggage scales, a number
// counter). Each fixture says what the step out of each state shows; the shared Advance
// shows it and moves on. A state outside the cycle (bad scene data) is logged and the
// cycle starts again from its first state, so no step ever reads past its table.

#include <optional>

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/tap_fixture.h"

namespace game {

// What the step out of one state shows.
struct CycleStep {
    const engine::SpriteRef* sprite = nullptr;  // shown on the picture, when given
    bool sound = true;
    bool effect = false;
    std::optional<float> needleDegrees;  // the fixture's own rotation about z
};

// A step that shows `sprite`.
inline CycleStep SpriteStep(const engine::SpriteRef& sprite, bool sound = true, bool effect = false) {
    CycleStep step;
    step.sprite = &sprite;
    step.sound = sound;
    step.effect = effect;
    return step;
}

// The parts every step uses.
struct CycleParts {
    engine::SpriteRenderer* picture = nullptr;
    engine::SoundSource* sound = nullptr;
    engine::ParticlePlayer* effect = nullptr;
};

class CycleFixture : public engine::Component, public TapFixture {
public:
    bool AnswersTap(TapKind kind) const override { return kind == tapKind_; }
    void OnFixtureTap(TapKind) override { Advance(); }

    // Shows the step out of the current state and moves to the next state.
    void Advance();

protected:
    // States run from `first` to first + count - 1; `operation` names the tap operation
    // in the log.
    CycleFixture(TapKind kind, const char* operation, int first, int count)
        : tapKind_(kind), operation_(operation), first_(first), count_(count) {}
    virtual int& State() = 0;
    virtual CycleStep StepFrom(int index) = 0;  // index 0 .. count - 1
    virtual CycleParts Parts() = 0;
    int first() const { return first_; }

    template <class T>
    T* PartOr(const engine::Ref<T>& ref) const {
        if (T* part = ref.get()) return part;
        return object().template GetComponent<T>();
    }

private:
    TapKind tapKind_;
    const char* operation_;
    int first_;
    int count_;
};

}  // namespace game

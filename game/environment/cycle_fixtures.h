#pragma once
// The fixtures that a tap moves round a few states, each on the cycle shape.

#include <vector>

#include "game/environment/fixture_cycle.h"

namespace game {

// A bowling lane: full pins, a spare, a strike; setting the pins up again is silent.
class ENV_BowlingLane : public CycleFixture {
    ENGINE_COMPONENT(ENV_BowlingLane)
public:
    ENV_BowlingLane() : CycleFixture(TapKind::BowlingLane, "GoBowling", 0, 3) {}
    int currentState = 0;  // set to 0 when created
    engine::SpriteRef FullPins, Spare, Strike;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::SoundSource> myAudioSource;
    void GoBowling() { Advance(); }
    void OnCreate() override { currentState = 0; }
    static void Reflect(engine::TypeBuilder<ENV_BowlingLane>& t);

protected:
    int& State() override { return currentState; }
    CycleStep StepFrom(int index) override;
    CycleParts Parts() override { return {PartOr(mySpriteRenderer), PartOr(myAudioSource), nullptr}; }
};

// A plant that grows in three steps (it starts at state 1, the first leaves); when it is
// fully grown the effect plays. Every step has the sound.
class ENV_GrowingPlant : public CycleFixture {
    ENGINE_COMPONENT(ENV_GrowingPlant)
public:
    ENV_GrowingPlant() : CycleFixture(TapKind::Plant, "Grow", 0, 3) {}
    int currentState = 1;  // set to 1 when created
    engine::SpriteRef firstLeaves, secondLeaves, fullyGrown;
    engine::Ref<engine::ParticlePlayer> myPE;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::SoundSource> myAudioSource;
    void Grow() { Advance(); }
    void OnCreate() override { currentState = 1; }
    static void Reflect(engine::TypeBuilder<ENV_GrowingPlant>& t);

protected:
    int& State() override { return currentState; }
    CycleStep StepFrom(int index) override;
    CycleParts Parts() override { return {PartOr(mySpriteRenderer), PartOr(myAudioSource), myPE.get()}; }
};

// A picture that loops through three sprites (states 1 to 3).
class ENV_Looper : public CycleFixture {
    ENGINE_COMPONENT(ENV_Looper)
public:
    ENV_Looper() : CycleFixture(TapKind::LoopedSpriteSwap, "LoopSpriteSwap", 1, 3) {}
    bool hasSoundEffect = false;
    engine::SpriteRef sprite01, sprite02, sprite03;
    int currentSprite = 1;  // set to 1 when created
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::SoundSource> myAudioSource;
    void LoopSpriteSwap() { Advance(); }
    void OnCreate() override { currentSprite = 1; }
    static void Reflect(engine::TypeBuilder<ENV_Looper>& t);

protected:
    int& State() override { return currentSprite; }
    CycleStep StepFrom(int index) override;
    CycleParts Parts() override { return {PartOr(mySpriteRenderer), PartOr(myAudioSource), nullptr}; }
};

// Luggage scales: the needle (this object) turns a quarter further on each tap, and is
// upright again after four.
class ENV_LuggageScales : public CycleFixture {
    ENGINE_COMPONENT(ENV_LuggageScales)
public:
    ENV_LuggageScales() : CycleFixture(TapKind::Scales, "WeighLuggage", 0, 4) {}
    int weightValue = 0;
    engine::Ref<engine::SoundSource> mySE;
    void WeighLuggage() { Advance(); }
    static void Reflect(engine::TypeBuilder<ENV_LuggageScales>& t);

protected:
    int& State() override { return weightValue; }
    CycleStep StepFrom(int index) override;
    CycleParts Parts() override { return {nullptr, mySE.get(), nullptr}; }
};

// A number counter: shows numberImages[Counter] and counts on; the images 0 to 5 repeat.
class ENV_NumberCounter : public CycleFixture {
    ENGINE_COMPONENT(ENV_NumberCounter)
public:
    static constexpr int kNumbers = 6;
    ENV_NumberCounter() : CycleFixture(TapKind::NumberCounter, "UpdateCounter", 0, kNumbers) {}
    int Counter = 0;
    std::vector<engine::SpriteRef> numberImages;  // at least six
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::SoundSource> myAudioSource;
    void UpdateCounter() { Advance(); }
    static void Reflect(engine::TypeBuilder<ENV_NumberCounter>& t);

protected:
    int& State() override { return Counter; }
    CycleStep StepFrom(int index) override;
    CycleParts Parts() override { return {PartOr(mySpriteRenderer), PartOr(myAudioSource), nullptr}; }
};

}  // namespace game

#pragma once
// The dispenser shape: a machine that hands out the next of a fixed list of objects on
// each tap (tickets, documents, ducks), moving it to its dispenser position, until the
// list is used up. The count never goes below zero nor past the list: a count outside
// it (bad scene data or a kept count) is clamped, and a missing entry is logged and
// skipped without being counted.

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/environment/tap_fixture.h"

namespace game {

class DispenserFixture : public engine::Component, public TapFixture {
public:
    bool AnswersTap(TapKind kind) const override { return kind == tapKind_; }
    void OnFixtureTap(TapKind) override { Issue(); }

    // Moves the next item to the dispenser position, counts it and plays the sound.
    void Issue();

protected:
    // `capacity` items; `operation` names the tap operation in the log.
    DispenserFixture(TapKind kind, const char* operation, int capacity)
        : tapKind_(kind), operation_(operation), capacity_(capacity) {}
    virtual int& Counter() = 0;
    virtual bool& Empty() = 0;
    virtual std::vector<engine::Ref<engine::SceneObject>>& Items() = 0;
    virtual engine::Vec3 Position() const = 0;
    virtual engine::SoundSource* Sound() = 0;
    // The count kept for the run (in PERSISTENCE), or nullptr.
    virtual int* KeptCounter() { return nullptr; }
    int capacity() const { return capacity_; }
    // Clamps the counter into 0..capacity and marks the machine empty when all are out.
    void SettleCounter();

private:
    TapKind tapKind_;
    const char* operation_;
    int capacity_;
};

}  // namespace game

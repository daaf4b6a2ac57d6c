#pragma once
// One change or continuation of contact between two colliders, reported by a step.

#include <cstdint>

#include "engine/physics/collider.h"

namespace engine::physics {

// Values are also the order of the phases in a step's event list.
enum class ContactPhase : uint8_t { End, Begin, Stay };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    ColliderId a;                 // a.index < b.index
    ColliderId b;
    uint64_t userA = 0;           // user values as they were when the event was made
    uint64_t userB = 0;
    bool aDestroyed = false;      // End only: that side no longer exists
    bool bDestroyed = false;
};

}  // namespace engine::physics

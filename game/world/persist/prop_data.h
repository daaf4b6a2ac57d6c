#pragma once
// PropData: a prop's snapshot record (Prop_Controller.propSavedState). The prop writes
// position when it lands, isBeingHeld and dollBeingHeldBy when a paw takes it, and
// isDisabled when it is flushed away.

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace game {

struct PropData {
    ENGINE_RECORD(PropData)
    int level = 0;                 // scene index of the prop
    engine::Vec3 position{};       // last landing position
    bool expandable = false;       // the prop can grow
    bool isBeingHeld = false;      // in a doll's paw
    int dollBeingHeldBy = 0;       // dollID of that doll
    int costumeOutfitIndex = 0;    // outfit of a costume prop
    bool isDisabled = false;       // flushed away and switched off

    static void Reflect(engine::TypeBuilder<PropData>& t) {
        t.ENGINE_FIELD(level)
            .ENGINE_FIELD(position)
            .ENGINE_FIELD(expandable)
            .ENGINE_FIELD(isBeingHeld)
            .ENGINE_FIELD(dollBeingHeldBy)
            .ENGINE_FIELD(costumeOutfitIndex)
            .ENGINE_FIELD(isDisabled);
    }
};

}  // namespace game

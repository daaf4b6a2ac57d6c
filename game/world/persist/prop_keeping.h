#pragma once
// Prop_Controller.SAMURAIkitty: the per-prop decision after a scene load. Wakes a
// sleeping barn animal, frees a prop that carries a shop trolley, lets props held by a
// doll travel with it, and otherwise shows or hides the prop by the scene and its level.
// The prop's fields and the kind components it calls are reached by name (game/common/by_name.h).

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace game {

// The classes SAMURAIkitty tests for, looked up once per pass (null when absent).
struct PropKeepTypes {
    const engine::TypeInfo* shopTrolley = nullptr;
    const engine::TypeInfo* farmAnimalFace = nullptr;
    const engine::TypeInfo* hospitalTray = nullptr;
    const engine::TypeInfo* christmasPlate = nullptr;
    const engine::TypeInfo* dollController = nullptr;
    static PropKeepTypes Of(engine::World& world);
};

// Runs the decision for one Prop_Controller in the scene of the given index.
void KeepPropAfterLoad(engine::Component& propController, int scene, const PropKeepTypes& types);
// The same, looking the classes up (for a prop's own SAMURAIkitty operation).
void KeepPropAfterLoad(engine::Component& propController);

}  // namespace game

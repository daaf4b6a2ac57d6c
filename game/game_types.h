#pragma once
// Registers every game component type with the world's type registry, so scene data
// can name them. Each folder keeps its own list.

#include "engine/core/type_registry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry);

// The folders' lists (one .cpp each, beside the types they register).
void RegisterGameStateTypes(engine::TypeRegistry& registry);       // world/state
void RegisterGameInputTypes(engine::TypeRegistry& registry);       // input
void RegisterGameCameraTypes(engine::TypeRegistry& registry);      // world/camera
void RegisterGamePersistTypes(engine::TypeRegistry& registry);     // world/persist
void RegisterGameNavigationTypes(engine::TypeRegistry& registry);  // world/navigation
void RegisterGameDrawerTypes(engine::TypeRegistry& registry);      // world/drawer
void RegisterGameCharacterTypes(engine::TypeRegistry& registry);   // characters (dolls)
void RegisterGamePropTypes(engine::TypeRegistry& registry);        // props
void RegisterGameEnvironmentTypes(engine::TypeRegistry& registry); // environment
void RegisterGameBodyPartTypes(engine::TypeRegistry& registry);   // characters (body parts)
void RegisterGameSeatTypes(engine::TypeRegistry& registry);       // environment (seats, beds)
void RegisterGameLocationTypes(engine::TypeRegistry& registry);   // locations/common
void RegisterGameTownTypes(engine::TypeRegistry& registry);       // locations/town
void RegisterGameIslandTypes(engine::TypeRegistry& registry);     // locations/island
void RegisterGameChristmasTypes(engine::TypeRegistry& registry);  // locations/christmas (gift boxes)

}  // namespace game

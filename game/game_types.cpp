/*
 * Hands the caller's registry to each group's registration function in turn and keeps no state of
 * its own. A list that the header declares but this function does not call is not registered by
 * it.
 */
#include "game/game_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterGameStateTypes(registry);
    RegisterGameInputTypes(registry);
    RegisterGameCameraTypes(registry);
    RegisterGamePersistTypes(registry);
    RegisterGameNavigationTypes(registry);
    RegisterGameDrawerTypes(registry);
    RegisterGameCharacterTypes(registry);
    RegisterGamePropTypes(registry);
    RegisterGameEnvironmentTypes(registry);
    RegisterGameBodyPartTypes(registry);
    RegisterGameSeatTypes(registry);
    RegisterGameLocationTypes(registry);
    RegisterGameTownTypes(registry);
    RegisterGameIslandTypes(registry);
    RegisterGameChristmasTypes(registry);
}

}  // namespace game

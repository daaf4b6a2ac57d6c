/*
 * Adds both global state components to the registry that the caller supplies.
 */
#include "game/game_types.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"

namespace game {

void RegisterGameStateTypes(engine::TypeRegistry& registry) {
    registry.Add<FSM>();
    registry.Add<PERSISTENCE>();
}

}  // namespace game

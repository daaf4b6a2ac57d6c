/*
 * Adds the seat and bed components to the type registry handed in by the caller.
 */
#include "engine/core/type_registry.h"
#include "game/environment/bed.h"
#include "game/environment/seat.h"
#include "game/game_types.h"

namespace game {

void RegisterGameSeatTypes(engine::TypeRegistry& registry) {
    registry.Add<ENV_Seat>();
    registry.Add<ENV_Bed>();
}

}  // namespace game

/*
 * Adds the seat and bed component types to the registry the caller passes in.
 */
#include "engine/core/type_registry.h"
#include "game/characters/bed.h"
#include "game/characters/seat.h"
#include "game/game_types.h"

namespace game {

void RegisterGameSeatTypes(engine::TypeRegistry& registry) {
    registry.Add<ENV_Seat>();
    registry.Add<ENV_Bed>();
}

}  // namespace game

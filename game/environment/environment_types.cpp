#include "engine/core/type_registry.h"
#include "game/environment/elevator.h"
#include "game/environment/floor_collider.h"
#include "game/environment/sun.h"
#include "game/game_types.h"

namespace game {

void RegisterGameEnvironmentTypes(engine::TypeRegistry& registry) {
    registry.Add<ENV_Elevator>();
    registry.Add<ENV_FloorCollider>();
    registry.Add<ENV_Sun>();
}

}  // namespace game

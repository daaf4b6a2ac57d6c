/*
 * Adds the island's two cabinet controllers and its baby controller to the type registry that the
 * caller passes in.
 */
#include "game/game_types.h"
#include "game/locations/island/island_baby_controller.h"
#include "game/locations/island/island_cabinet_controller_01.h"
#include "game/locations/island/island_cabinet_controller_02.h"

namespace game {

void RegisterGameIslandTypes(engine::TypeRegistry& registry) {
    registry.Add<ISLAND_CabinetController_01>();
    registry.Add<ISLAND_CabinetController_02>();
    registry.Add<ISLAND_BabyController>();
}

}  // namespace game

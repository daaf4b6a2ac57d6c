/*
 * Registers the doll controller, foot and trolley components with the registry passed in, one Add
 * call per class.
 */
#include "game/characters/doll_controller.h"
#include "game/characters/doll_foot.h"
#include "game/characters/trolley.h"
#include "game/game_types.h"

namespace game {

void RegisterGameCharacterTypes(engine::TypeRegistry& registry) {
    registry.Add<Doll_Controller>();
    registry.Add<Doll_Foot>();
    registry.Add<Shop_Trolley>();
}

}  // namespace game

/*
 * Adds UI_WorldButton to the type registry that the caller passes in.
 */
#include "game/game_types.h"
#include "game/locations/common/ui_world_button.h"

namespace game {

void RegisterGameLocationTypes(engine::TypeRegistry& registry) { registry.Add<UI_WorldButton>(); }

}  // namespace game

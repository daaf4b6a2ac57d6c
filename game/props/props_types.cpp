#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_foot.h"

namespace game {

void RegisterGamePropTypes(engine::TypeRegistry& registry) {
    registry.Add<Prop_Controller>();
    registry.Add<Prop_Foot>();
}

}  // namespace game

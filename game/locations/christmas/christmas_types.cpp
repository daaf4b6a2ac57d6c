/*
 * Adds the two gift box components to the registry the caller passes in.
 */
#include "engine/core/type_registry.h"
#include "game/locations/christmas/xmas_presents.h"

namespace game {

void RegisterGameChristmasTypes(engine::TypeRegistry& registry) {
    registry.Add<XMAS_Controller>();
    registry.Add<XMAS_Present>();
}

}  // namespace game

/*
 * Registers the input folder's four components; LateType and PointerPress are plain helpers, not
 * components, so they have no entry.
 */
#include "game/game_types.h"
#include "game/input/fixed_tapable.h"
#include "game/input/input_controller.h"
#include "game/input/selectable.h"
#include "game/input/tap_controller.h"

namespace game {

void RegisterGameInputTypes(engine::TypeRegistry& registry) {
    registry.Add<Input_Controller>();
    registry.Add<Tap_Controller>();
    registry.Add<FixedTapable>();
    registry.Add<Selectable>();
}

}  // namespace game

/*
 * Adds the components that keep dolls and props across scene loads to the engine's type registry.
 */
#include "game/game_types.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/persist_doll_keeper.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/persist/persist_props.h"

namespace game {

void RegisterGamePersistTypes(engine::TypeRegistry& registry) {
    registry.Add<PERSIST_DOLLS>();
    registry.Add<Doll_Persistence>();
    // The shared base PERSIST_DollKeeper has no entry: its InstanceSlot() is pure virtual, so it
    // cannot be instantiated.
    registry.Add<PERSIST_Doll_01>();
    registry.Add<PERSIST_Doll_02>();
    registry.Add<PERSIST_Doll_03>();
    registry.Add<PERSIST_Doll_04>();
    registry.Add<PERSIST_Doll_05>();
    registry.Add<PERSIST_Doll_06>();
    registry.Add<PERSIST_PROPS>();
}

}  // namespace game

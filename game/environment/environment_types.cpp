/*
 * Makes the environment components known to the engine's type registry, one Add call per concrete
 * type. It creates no objects and keeps no state; everything goes into the registry passed in.
 */
#include "engine/core/type_registry.h"
#include "game/environment/cycle_fixtures.h"
#include "game/environment/dispenser_fixtures.h"
#include "game/environment/door.h"
#include "game/environment/elevator.h"
#include "game/environment/floor_collider.h"
#include "game/environment/front_door_school.h"
#include "game/environment/paper_holders.h"
#include "game/environment/sliding_doors.h"
#include "game/environment/sun.h"
#include "game/environment/toggle_fixtures.h"
#include "game/environment/toilet_paper_pool.h"
#include "game/game_types.h"

namespace game {

// A new component for this folder needs its header included above and an Add line here. The shared
// bases ToggleFixture, CycleFixture and DispenserFixture have pure virtual methods, so the
// concrete fixtures are listed instead.
void RegisterGameEnvironmentTypes(engine::TypeRegistry& registry) {
    registry.Add<ENV_Elevator>();
    registry.Add<ENV_FloorCollider>();
    registry.Add<ENV_Sun>();

    // Doors.
    registry.Add<ENV_Door>();
    // The interfaces DoorState and DoorMachine are plain classes, not components, and so have no
    // entry here.
    registry.Add<ENV_DoubleDoor>();
    registry.Add<ENV_SlidingDoors>();
    registry.Add<ENV_FrontDoor_SCHOOL>();

    // Paper dispensers.
    registry.Add<ENV_ToiletRollHolder>();
    // Both holders share the PaperHolder base, which is not added by itself.
    registry.Add<ENV_KitchenRollHolder>();
    registry.Add<TEMP_ToiletPaperPool>();

    // Toggles.
    registry.Add<ENV_Lamp>();
    registry.Add<ENV_Window>();
    registry.Add<ENV_Radio>();
    registry.Add<ENV_Fireplace>();
    registry.Add<ENV_Grill>();
    registry.Add<ENV_Hob_Burners>();
    registry.Add<ENV_Bathtub>();
    registry.Add<ENV_TriggerAnimation>();
    registry.Add<ENV_TriggerPE>();
    registry.Add<ENV_XmasTree>();
    registry.Add<ENV_Bin>();
    registry.Add<ENV_Walternate>();
    registry.Add<ENV_SE>();

    // Cycles.
    registry.Add<ENV_BowlingLane>();
    registry.Add<ENV_GrowingPlant>();
    registry.Add<ENV_Looper>();
    registry.Add<ENV_LuggageScales>();
    registry.Add<ENV_NumberCounter>();

    // Dispensers.
    registry.Add<ENV_TicketMachine>();
    registry.Add<ENV_Printer>();
    registry.Add<ENV_DuckMachine>();
    registry.Add<ENV_WaterCooler>();
}

}  // namespace game

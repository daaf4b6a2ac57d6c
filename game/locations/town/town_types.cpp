/*
 * Adds the Town's eleven component types to the engine's type registry through one function, which
 * fills the registry it is handed in place.
 */
#include "game/game_types.h"
#include "game/locations/town/town_bags_controller.h"
#include "game/locations/town/town_button_baby.h"
#include "game/locations/town/town_button_backpack.h"
#include "game/locations/town/town_button_cabinet.h"
#include "game/locations/town/town_button_food.h"
#include "game/locations/town/town_button_shopping_bags.h"
#include "game/locations/town/town_cabinet_controller_01.h"
#include "game/locations/town/town_cabinet_controller_02.h"
#include "game/locations/town/town_cabinet_controller_03.h"
#include "game/locations/town/town_food_controller.h"
#include "game/locations/town/town_shopping_bags_controller.h"

namespace game {

// Add takes the class as a template argument, so the class has to be declared by the time this
// compiles: a further Town component needs both its include above and a line in this list.
void RegisterGameTownTypes(engine::TypeRegistry& registry) {
    registry.Add<TOWN_CabinetController_01>();
    registry.Add<TOWN_CabinetController_02>();
    registry.Add<TOWN_CabinetController_03>();
    registry.Add<TOWN_Button_Cabinet>();
    registry.Add<TOWN_FoodController>();
    registry.Add<TOWN_Button_Food>();
    registry.Add<TOWN_Button_Baby>();
    registry.Add<TOWN_BagsController>();
    registry.Add<TOWN_Button_Backpack>();
    registry.Add<TOWN_ShoppingBagsController>();
    registry.Add<TOWN_Button_ShoppingBags>();
}

}  // namespace game

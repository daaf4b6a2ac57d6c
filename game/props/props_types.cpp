/*
 * Adds the prop components to the type registry through one function, the controller and foot
 * first and then the kinds of prop.
 */
#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/props/machine_container.h"
#include "game/props/prop_accessory.h"
#include "game/props/prop_bottle.h"
#include "game/props/prop_candy.h"
#include "game/props/prop_container.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_costume.h"
#include "game/props/prop_delivery_box.h"
#include "game/props/prop_drink.h"
#include "game/props/prop_food.h"
#include "game/props/prop_food_pizza_slice.h"
#include "game/props/prop_foot.h"
#include "game/props/prop_frying_pan.h"
#include "game/props/prop_grocery_bag.h"
#include "game/props/prop_hat.h"
#include "game/props/prop_interactive_button.h"
#include "game/props/prop_kitchen_paper.h"
#include "game/props/prop_pizza_box.h"
#include "game/props/prop_stackable.h"
#include "game/props/prop_toilet_paper.h"
#include "game/props/prop_toiletry.h"
#include "game/props/prop_tray.h"
#include "game/props/prop_plate.h"

namespace game {

// Each type is named at compile time, so a new prop component needs its header included above and
// its own Add line here.
void RegisterGamePropTypes(engine::TypeRegistry& registry) {
    registry.Add<Prop_Controller>();
    registry.Add<Prop_Foot>();
    // Kinds of prop.
    registry.Add<Prop_Accessory>();
    registry.Add<Prop_Bottle>();
    registry.Add<Prop_Candy>();
    registry.Add<Prop_Container>();
    registry.Add<Prop_Costume>();
    registry.Add<Prop_DeliveryBox>();
    registry.Add<Prop_Drink>();
    registry.Add<Prop_DrinkController>();
    registry.Add<Prop_Food>();
    registry.Add<Prop_Food_PizzaSlice>();
    registry.Add<Prop_FryingPan>();
    registry.Add<Prop_GroceryBag>();
    registry.Add<Prop_GroceryBag_SCHOOL>();
    registry.Add<Prop_Hat>();
    registry.Add<Prop_InteractiveButton>();
    // Roll and sheet are separate components and are added one by one, though a single kitchen
    // paper header is included.
    registry.Add<Prop_KitchenPaper_Roll>();
    registry.Add<Prop_KitchenPaper_Sheet>();
    registry.Add<Prop_PizzaBox_Closed>();
    registry.Add<Prop_Stackable>();
    // This is the hanging sheet; the roll that refills its holder is a Prop_Toiletry.
    registry.Add<Prop_ToiletPaper>();
    registry.Add<Prop_Toiletry>();
    registry.Add<Prop_Tray>();
    registry.Add<MACHINE_Container>();
    // Unlike Prop_Stackable or Prop_Tray, Prop_Plate does not derive from PropKind: it has no
    // OnPickUp hook and works from contacts.
    registry.Add<Prop_Plate>();
}

}  // namespace game

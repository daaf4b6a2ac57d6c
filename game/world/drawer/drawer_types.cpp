/*
 * Adds the four component types of the character drawer to the registry: the drawer itself, its
 * tabs, its slots and the button that goes with it.
 */
#include "game/game_types.h"
#include "game/world/drawer/character_drawer.h"
#include "game/world/drawer/ui_button_character_drawer.h"
#include "game/world/drawer/ui_character_drawer_slot.h"
#include "game/world/drawer/ui_character_drawer_tab.h"

namespace game {

void RegisterGameDrawerTypes(engine::TypeRegistry& registry) {
    registry.Add<Character_Drawer>();
    registry.Add<UI_CharacterDrawer_Tab>();
    registry.Add<UI_CharacterDrawer_Slot>();
    registry.Add<UI_Button_CharacterDrawer>();
}

}  // namespace game

/*
 * Adds the navigation components to the registry: the scene-change buttons, the map and its
 * button, the boat and bonus level buttons, and the two marker types, which declare no fields or
 * methods of their own.
 */
#include "game/game_types.h"
#include "game/world/navigation/bonus_level_button.h"
#include "game/world/navigation/navigation_markers.h"
#include "game/world/navigation/ui_boat_button.h"
#include "game/world/navigation/ui_map.h"
#include "game/world/navigation/ui_scene_change.h"
#include "game/world/navigation/ui_scene_change_school.h"

namespace game {

void RegisterGameNavigationTypes(engine::TypeRegistry& registry) {
    registry.Add<UI_SceneChange>();
    registry.Add<UI_SceneChange_School>();
    registry.Add<UI_Button_Map>();
    registry.Add<UI_Map>();
    registry.Add<UI_BoatButton>();
    registry.Add<BonusLevelButton>();
    registry.Add<UI_SceneChange_Elevator>();
    registry.Add<UI_BackButton_Mall>();
}

}  // namespace game

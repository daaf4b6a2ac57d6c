/*
 * Two thin components pass a scene index straight to the world, one a fixed 0, the other the
 * number it receives.
 */
#include "game/world/navigation/ui_map.h"

#include "engine/core/world.h"

namespace game {

void UI_Button_Map::LoadMap() { world().LoadScene(0); }

void UI_Button_Map::Reflect(engine::TypeBuilder<UI_Button_Map>& t) { t.ENGINE_METHOD(LoadMap); }

void UI_Map::LoadScene(int Sceneint) { world().LoadScene(Sceneint); }

void UI_Map::Reflect(engine::TypeBuilder<UI_Map>& t) { t.ENGINE_METHOD(LoadScene); }

}  // namespace game

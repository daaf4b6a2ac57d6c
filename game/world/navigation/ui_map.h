#pragma once
// The map: UI_Button_Map opens it (scene 0) and UI_Map's location buttons leave it, each
// passing its own scene index. Both load at once, without curtain or sound pause.

#include "engine/core/component.h"

namespace game {

class UI_Button_Map : public engine::Component {
    ENGINE_COMPONENT(UI_Button_Map)
public:
    void LoadMap();
    static void Reflect(engine::TypeBuilder<UI_Button_Map>& t);
};

class UI_Map : public engine::Component {
    ENGINE_COMPONENT(UI_Map)
public:
    void LoadScene(int Sceneint);
    static void Reflect(engine::TypeBuilder<UI_Map>& t);
};

}  // namespace game

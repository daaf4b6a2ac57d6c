#pragma once
// UI_Button_CharacterDrawer: the drawer button. MoveButtonUp lifts it by moveUpBy (for
// a UI control, in the UI's reference units; otherwise in world units).

#include "engine/core/component.h"

namespace game {

class UI_Button_CharacterDrawer : public engine::Component {
    ENGINE_COMPONENT(UI_Button_CharacterDrawer)
public:
    float moveUpBy = 0;

    void MoveButtonUp();
    static void Reflect(engine::TypeBuilder<UI_Button_CharacterDrawer>& t);
};

}  // namespace game

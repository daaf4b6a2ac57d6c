#pragma once
// UI_BoatButton: returns to the first scene. The button goes dull and the curtain shows
// at once; a second later the drawer button shows again and scene 1 loads.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"

namespace game {

class UI_BoatButton : public engine::Component {
    ENGINE_COMPONENT(UI_BoatButton)
public:
    engine::Ref<engine::UIButton> myButton;

    void ReturnToHotel();
    static void Reflect(engine::TypeBuilder<UI_BoatButton>& t);

private:
    engine::Routine WaitAndLoad();
};

}  // namespace game

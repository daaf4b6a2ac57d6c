#include "game/props/prop_tray.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_Tray::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.isTray) OnSelect();
}

// What the kind does when it is picked up comes with its own behaviour.
void Prop_Tray::OnSelect() {}

void Prop_Tray::Reflect(engine::TypeBuilder<Prop_Tray>& t) { t.ENGINE_METHOD(OnSelect); }

}  // namespace game

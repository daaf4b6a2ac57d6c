#include "game/props/prop_costume.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_Costume::OnFingerDown(Prop_Controller& prop) {
    if (prop.object().CompareTag("Costume")) OnTouchBegan();
}

void Prop_Costume::OnFingerUp(Prop_Controller& prop) {
    if (prop.object().CompareTag("Costume")) OnTouchEnded();
}

bool Prop_Costume::MayHangInPaw(const Prop_Controller& /*prop*/) const { return isStacked; }

// Dressing the doll comes with the wearables' own behaviour.
void Prop_Costume::OnTouchBegan() {}
void Prop_Costume::OnTouchEnded() {}

void Prop_Costume::Reflect(engine::TypeBuilder<Prop_Costume>& t) {
    t.ENGINE_FIELD(isStacked);
    t.ENGINE_METHOD(OnTouchBegan).ENGINE_METHOD(OnTouchEnded);
}

}  // namespace game

#include "game/props/prop_food.h"

#include "game/props/prop_controller.h"

namespace game {

void Prop_Food::OnFingerUp(Prop_Controller& prop) {
    if (prop.object().CompareTag("Food")) OnTouchEnded();
}

void Prop_Food::OverMouth(bool overMouthBool, engine::Collider* mouthCollider) {
    overMouth = overMouthBool;
    mouth = overMouthBool ? mouthCollider : nullptr;
}

// Eating comes with the food's own behaviour.
void Prop_Food::OnTouchEnded() {}

void Prop_Food::Reflect(engine::TypeBuilder<Prop_Food>& t) {
    t.ENGINE_FIELD(overMouth);
    t.ENGINE_METHOD(OnTouchEnded);
}

}  // namespace game

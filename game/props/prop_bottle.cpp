#include "game/props/prop_bottle.h"

namespace game {

void Prop_Bottle::Reflect(engine::TypeBuilder<Prop_Bottle>& t) {
    t.Field("isHairDye", &Prop_Bottle::isHairDye).Field("liquidColor", &Prop_Bottle::liquidColor);
}

}  // namespace game

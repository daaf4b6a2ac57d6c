#include "game/props/prop_bottle.h"

namespace game {

void Prop_Bottle::Reflect(engine::TypeBuilder<Prop_Bottle>& t) {
    t.ENGINE_FIELD(isHairDye).ENGINE_FIELD(liquidColor);
}

}  // namespace game

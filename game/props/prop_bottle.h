#pragma once
// Prop_Bottle: a bottle prop (tag "Bottle"); one of hair dye tints a pony's mane with
// its liquid's colour.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/characters/farm_pony_hair.h"

namespace game {

class Prop_Bottle : public engine::Component, public ManeDye {
    ENGINE_COMPONENT(Prop_Bottle)
public:
    bool isHairDye = false;
    engine::Color liquidColor{1, 1, 1, 1};

    const engine::Color* HairDyeColour() const override { return isHairDye ? &liquidColor : nullptr; }
    static void Reflect(engine::TypeBuilder<Prop_Bottle>& t);
};

}  // namespace game

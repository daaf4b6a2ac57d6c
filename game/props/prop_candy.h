#pragma once
// Prop_Candy: a sweet (kind flag isCandy). Reacts when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Candy : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Candy)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_Candy>& t);
};

}  // namespace game

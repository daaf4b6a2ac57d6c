#pragma once
// Prop_PizzaBox_Closed: a closed pizza box (tag "PizzaBox"). Reacts when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_PizzaBox_Closed : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_PizzaBox_Closed)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_PizzaBox_Closed>& t);
};

}  // namespace game

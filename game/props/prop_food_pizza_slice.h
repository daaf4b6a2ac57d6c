#pragma once
// Prop_Food_PizzaSlice: a slice taken from a pizza (kind flag isSliceOfPizza). Chosen at
// the start of a pick-up; at its end the pizza checks whether that was the last slice.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Food_PizzaSlice : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Food_PizzaSlice)
public:
    void SelectPortion();
    void CheckIfLastPortion();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_Food_PizzaSlice>& t);
};

}  // namespace game

#pragma once
// Prop_GroceryBag, and the school's variant Prop_GroceryBag_SCHOOL: a shopping bag (tag
// "GroceryBag"). Reacts when it is picked up; a bag carrying both answers as the plain one.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_GroceryBag : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_GroceryBag)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_GroceryBag>& t);
};

class Prop_GroceryBag_SCHOOL : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_GroceryBag_SCHOOL)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_GroceryBag_SCHOOL>& t);
};

}  // namespace game

#pragma once
// Prop_Stackable: a prop that stacks on others of its kind (cups, plates, folded
// costumes). It leaves its stack when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Stackable : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Stackable)
public:
    bool isStacked = false;
    bool hasStackedProp = false;  // another prop lies on this one

    void UnStackProp();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_Stackable>& t);
};

}  // namespace game

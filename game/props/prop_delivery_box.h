#pragma once
// Prop_DeliveryBox: a parcel (tag "DeliveryBox"). Reacts when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_DeliveryBox : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_DeliveryBox)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_DeliveryBox>& t);
};

}  // namespace game

#pragma once
// Kitchen paper: Prop_KitchenPaper_Roll, the roll (tag "KitchenRoll"), which goes back
// into its holder when let go near it; Prop_KitchenPaper_Sheet, a torn-off sheet (kind
// flag isKitchenPaper), which reacts when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_KitchenPaper_Roll : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_KitchenPaper_Roll)
public:
    void CheckIfRollSHouldGoInHolder();

    void OnDroppedElsewhere(Prop_Controller& prop) override;
    static void Reflect(engine::TypeBuilder<Prop_KitchenPaper_Roll>& t);
};

class Prop_KitchenPaper_Sheet : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_KitchenPaper_Sheet)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_KitchenPaper_Sheet>& t);
};

}  // namespace game

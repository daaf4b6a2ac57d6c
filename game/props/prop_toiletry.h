#pragma once
// Prop_Toiletry: bathroom goods. A perfume (tag "Perfume") sprays while it is held; a
// toilet roll (tag "ToiletRoll") goes back into its holder when let go near it.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Toiletry : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Toiletry)
public:
    bool isSpraying = false;

    void SprayPerfume(bool spray);
    void CheckIfRollSHouldGoInHolder();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    void OnDroppedElsewhere(Prop_Controller& prop) override;
    static void Reflect(engine::TypeBuilder<Prop_Toiletry>& t);
};

}  // namespace game

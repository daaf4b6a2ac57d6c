#pragma once
// Prop_ToiletPaper: a sheet torn off a toilet roll (kind flag isToiletPaper). Reacts
// when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_ToiletPaper : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_ToiletPaper)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_ToiletPaper>& t);
};

}  // namespace game

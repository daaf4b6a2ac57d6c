#pragma once
// Prop_Tray: a tray that carries other props (kind flag isTray). Reacts when it is picked up.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Tray : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Tray)
public:
    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_Tray>& t);
};

}  // namespace game

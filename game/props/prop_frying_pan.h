#pragma once
// Prop_FryingPan: a pan whose particle effect (on a child of the pan) is drawn just above
// the pan: in front with it while it is held, among the props once it is let go.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_FryingPan : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_FryingPan)
public:
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    void OnRelease(Prop_Controller& prop, ReleaseStep step) override;

private:
    void SetEffectLayer(const Prop_Controller& prop, const char* layer);
};

}  // namespace game

#pragma once
// Prop_Costume: an outfit (tag "Costume") that a doll puts on when it is let go over the
// doll's body. Only a folded (stacked) costume goes into a paw.

#include "engine/core/component.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Costume : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Costume)
public:
    bool isStacked = false;

    // Called by the input controller after the prop's own pick-up and release.
    void OnTouchBegan();
    void OnTouchEnded();

    // ----- PropKind -----
    void OnFingerDown(Prop_Controller& prop) override;
    void OnFingerUp(Prop_Controller& prop) override;
    bool MayHangInPaw(const Prop_Controller& prop) const override;

    static void Reflect(engine::TypeBuilder<Prop_Costume>& t);
};

}  // namespace game

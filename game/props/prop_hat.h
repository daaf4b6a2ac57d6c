#pragma once
// Prop_Hat: a hat or a wig (tag "Hat"). Let go over a doll's head it decides whether the
// doll wears it; picked up from a head it lets go of the ears and turns upright again;
// it lies down with a sleeping doll.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/characters/bed.h"
#include "game/characters/doll_hook.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Hat : public engine::Component, public PropKind, public DollWearable {
    ENGINE_COMPONENT(Prop_Hat)
public:
    bool isRotated = false;  // lying with a sleeping doll
    ENV_Bed::bedDirection hatDirection = ENV_Bed::bedDirection::left;
    bool hideWigAccessory = false;
    bool isOnWigStand = false;

    void TuckDollEars(bool tuck);
    void HideWigAccessory(bool hide);
    void CheckIfDollShouldWearHat(engine::SceneObject* head, bool overDollHead);

    // ----- PropKind -----
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    bool TakeDrop(Prop_Controller& prop) override;
    // ----- DollWearable -----
    void WearAgain(engine::SceneObject& part) override;
    void LieDown(bool asleep, ENV_Bed::bedDirection direction) override;

    static void Reflect(engine::TypeBuilder<Prop_Hat>& t);
};

// The quarter turn that puts a prop lying towards `direction` upright again.
float UprightTurn(ENV_Bed::bedDirection direction);

}  // namespace game

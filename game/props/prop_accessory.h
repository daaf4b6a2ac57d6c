#pragma once
// Prop_Accessory: glasses or a beard (tag "Accessory"). Let go over a doll's face it
// decides whether the doll wears it; it lies down with a sleeping doll and turns upright
// again when picked up.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/characters/bed.h"
#include "game/characters/doll_hook.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Accessory : public engine::Component, public PropKind, public DollWearable {
    ENGINE_COMPONENT(Prop_Accessory)
public:
    bool isRotated = false;  // lying with a sleeping doll
    ENV_Bed::bedDirection accessoryDirection = ENV_Bed::bedDirection::left;

    void PositionAccessory();
    void CheckIfDollShouldWearAccessory(engine::SceneObject* face, bool overDollFace);

    // ----- PropKind -----
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    bool TakeDrop(Prop_Controller& prop) override;
    // ----- DollWearable -----
    void WearAgain(engine::SceneObject& part) override;
    void LieDown(bool asleep, ENV_Bed::bedDirection direction) override;

    static void Reflect(engine::TypeBuilder<Prop_Accessory>& t);
};

}  // namespace game

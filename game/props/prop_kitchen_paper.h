#pragma once
// Kitchen paper: Prop_KitchenPaper_Roll, the roll (tag "KitchenRoll"), which goes into the
// kitchen-roll holder and refills it when let go over it while it is empty;
// Prop_KitchenPaper_Sheet, the sheet hanging from that holder (kind flag isKitchenPaper),
// which tears off when pulled, like a toilet-paper sheet.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/common/prop_kind.h"
#include "game/environment/paper_holders.h"

namespace game {

class Prop_KitchenPaper_Roll : public engine::Component, public PropKind, public PaperRoll {
    ENGINE_COMPONENT(Prop_KitchenPaper_Roll)
public:
    bool isOverEmptyKitchenRollHolder = false;
    engine::Ref<engine::SceneObject> rollHolderReference;  // the holder last touched
    bool isEmpty = false;

    void CheckIfRollSHouldGoInHolder();
    void OverHolder(bool over, engine::Collider* holderCollider, bool holderIsEmpty) override;

    void OnDroppedElsewhere(Prop_Controller& prop) override;
    static void Reflect(engine::TypeBuilder<Prop_KitchenPaper_Roll>& t);
};

class Prop_KitchenPaper_Sheet : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_KitchenPaper_Sheet)
public:
    bool inHolder = true;
    // Set in the scene; the kept holder when unset or when it names a copy that went.
    engine::Ref<ENV_KitchenRollHolder> myKitchenRollHolder;

    void OnSelect();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_KitchenPaper_Sheet>& t);
};

}  // namespace game

/*
 * Keeps an arm's bend, fur sprite and holding record together. UpdateHoldingStatus records holding
 * and passes it on to the doll, while BendArm sets the pose and refreshes sleeve and fur. Enabling
 * the arm restores the bend from the doll's paw flags, and the end of contact straightens it and
 * empties its record.
 */
#include "game/characters/doll_arm.h"

#include "engine/physics/collider2d.h"
#include "game/characters/doll_controller.h"
#include "game/characters/doll_sleeve.h"
#include "game/world/state/persistence.h"

namespace game {

void Doll_Arm::OnCreate() {
    if (!armView) armView = object().GetComponent<engine::SpriteRenderer>();
    myDollController = object().GetComponentInParent<Doll_Controller>();
}

void Doll_Arm::OnEnable() {
    // An arm switched back on (after a sleep or a cast) takes the pose of its paw.
    if (!PERSISTENCE::instance) return;
    const Doll_Controller* doll = myDollController.get();
    if (!doll) return;
    BendArm(thisArm == side::left ? doll->holdingPropInLeftPaw : doll->holdingPropInRightPaw);
}

void Doll_Arm::BendArm(bool hasBeenBent) {
    // Stored first because RemoveArmOutfit picks the fur sprite from this flag.
    armIsBent = hasBeenBent;
    if (Doll_Sleeve* sleeve = mySleeve.get()) sleeve->ChangeArmOutfit(currentOutfitIndex);
    RemoveArmOutfit();
}

void Doll_Arm::RemoveArmOutfit() {
    if (engine::SpriteRenderer* view = armView.get()) view->SetSprite(armIsBent ? bentArmFur : straightArmFur);
}

// The doll gets the side as a number, right 0 and left 1. The unpurchased mark counts only while
// holding: letting go with isPropUnpurchased still true reports false for both.
void Doll_Arm::UpdateHoldingStatus(bool isHoldingProp) {
    currentlyHoldingProp = isHoldingProp;
    if (Doll_Controller* doll = myDollController.get())
        doll->UpdateHeldPropStatus(static_cast<int>(thisArm), isHoldingProp, isHoldingProp && isPropUnpurchased);
}

void Doll_Arm::OnContactEnd(engine::Collider& other) {
    const engine::SceneObject& o = other.object();
    if (o.CompareTag("Costume") || o.CompareTag("Trolley")) return;
    // Another prop sliding past a paw that holds something changes nothing.
    if (currentlyHoldingProp && itemBeingHeld.get() != &o) return;
    // Reached when the held prop leaves, or when nothing is held. If holding is flagged while
    // itemBeingHeld is empty, no object matches above and the arm stays bent.
    BendArm(false);
    currentlyHoldingProp = false;
    isPropUnpurchased = false;
    itemBeingHeld = nullptr;
}

void Doll_Arm::Reflect(engine::TypeBuilder<Doll_Arm>& t) {
    t.ENGINE_FIELD(thisArm)
        .ENGINE_FIELD(armView)
        .ENGINE_FIELD(straightArmFur)
        .ENGINE_FIELD(bentArmFur)
        .ENGINE_FIELD(mySleeve)
        .ENGINE_FIELD(armIsBent)
        .ENGINE_FIELD(currentlyHoldingProp)
        .ENGINE_FIELD(isPropUnpurchased)
        .ENGINE_FIELD(itemBeingHeld)
        .ENGINE_FIELD(currentOutfitIndex)
        .ENGINE_FIELD(myDollController);
    t.ENGINE_METHOD(BendArm)
        .ENGINE_METHOD(UpdateHoldingStatus)
        .ENGINE_METHOD(RemoveArmOutfit);
}

}  // namespace game

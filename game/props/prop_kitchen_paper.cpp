/*
 * Links the kitchen roll and its sheet to the helpers PutRollIntoHolder and TearSheetOff.
 * OverHolder stores what the holder reports and a later drop reads it, so the report has to come
 * before the drop. The sheet acts at the Held step of a pick-up.
 */
#include "game/props/prop_kitchen_paper.h"

#include "engine/physics/collider2d.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_toilet_paper.h"
#include "game/props/prop_toiletry.h"

namespace game {

void Prop_KitchenPaper_Roll::OnDroppedElsewhere(Prop_Controller& prop) {
    if (prop.object().CompareTag("KitchenRoll")) CheckIfRollSHouldGoInHolder();
}

void Prop_KitchenPaper_Roll::OverHolder(bool over, engine::Collider* holderCollider, bool holderIsEmpty) {
    rollHolderReference = holderCollider ? &holderCollider->object() : nullptr;
    // Stays false over a full holder, although that holder is still remembered above.
    isOverEmptyKitchenRollHolder = over && holderIsEmpty;
}

void Prop_KitchenPaper_Roll::CheckIfRollSHouldGoInHolder() {
    // Cleared only when the helper reports success, so a roll that went in needs a new report from
    // a holder before it can go in again.
    if (PutRollIntoHolder(object(), isOverEmptyKitchenRollHolder, rollHolderReference.get(),
                          &ENV_KitchenRollHolder::ReplaceKitchenRoll))
        isOverEmptyKitchenRollHolder = false;
}

void Prop_KitchenPaper_Roll::Reflect(engine::TypeBuilder<Prop_KitchenPaper_Roll>& t) {
    t.ENGINE_FIELD(isOverEmptyKitchenRollHolder).ENGINE_FIELD(rollHolderReference).ENGINE_FIELD(isEmpty);
    t.ENGINE_METHOD(CheckIfRollSHouldGoInHolder);
}

void Prop_KitchenPaper_Sheet::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.isKitchenPaper) OnSelect();
}

void Prop_KitchenPaper_Sheet::OnSelect() {
    // Looked up at the pull, and again at later pulls for as long as the reference is empty.
    if (!myKitchenRollHolder) myKitchenRollHolder = ENV_KitchenRollHolder::instance;
    TearSheetOff(object(), inHolder, myKitchenRollHolder.get());
}

void Prop_KitchenPaper_Sheet::Reflect(engine::TypeBuilder<Prop_KitchenPaper_Sheet>& t) {
    t.ENGINE_FIELD(inHolder).ENGINE_FIELD(myKitchenRollHolder);
    t.ENGINE_METHOD(OnSelect);
}

}  // namespace game

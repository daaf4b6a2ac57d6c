/*
 * Ties a hanging sheet to its holder and tears it off when it is pulled. FindHolder runs after
 * each scene load while the component is enabled and resolves the holder from the sheet's place;
 * OnSelect then hands sheet and holder to TearSheetOff.
 */
#include "game/props/prop_toilet_paper.h"

#include "engine/core/world.h"
#include "game/props/prop_controller.h"
#include "game/world/state/persistence.h"

namespace game {

void Prop_ToiletPaper::OnEnable() { world().sceneLoaded.Add(this, &Prop_ToiletPaper::FindHolder); }

void Prop_ToiletPaper::OnDisable() { world().sceneLoaded.Remove(this); }

void Prop_ToiletPaper::FindHolder() {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    // Without the store the earlier reference stays as it is.
    if (!store) return;
    const engine::RefBase* slot = nullptr;
    switch (positionOfHolder) {
        case toiletRollHolder::upstairsLeft: slot = &store->toiletRollHolderUpstairsLeft; break;
        case toiletRollHolder::upstairsRight: slot = &store->toiletRollHolderUpstairsRight; break;
        case toiletRollHolder::downstairsLeft: slot = &store->toiletRollHolderDownstairsLeft; break;
        case toiletRollHolder::downstairsRight: slot = &store->toiletRollHolderDownstairsRight; break;
    }
    // A place outside the four cases, or a slot whose object is of another type, leaves the sheet
    // without a holder.
    myToiletRollHolder = slot ? dynamic_cast<ENV_ToiletRollHolder*>(slot->GetObject()) : nullptr;
}

void Prop_ToiletPaper::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.isToiletPaper) OnSelect();
}

void Prop_ToiletPaper::OnSelect() {
    // A sheet hung by the holder during this scene has not met a scene load yet.
    if (inHolder && !myToiletRollHolder) FindHolder();
    // inHolder goes in by reference: a successful tear clears it, so later pick-ups do nothing
    // here.
    TearSheetOff(object(), inHolder, myToiletRollHolder.get());
}

void Prop_ToiletPaper::Reflect(engine::TypeBuilder<Prop_ToiletPaper>& t) {
    t.ENGINE_FIELD(inHolder).ENGINE_FIELD(myToiletRollHolder).ENGINE_FIELD(positionOfHolder);
    t.ENGINE_METHOD(OnSelect);
}

}  // namespace game

/*
 * Runs a gift slot through its cycle across two components: the controller counts the slots in
 * use, while each slot keeps its own isAvailable flag. A caller takes a slot from
 * ReturnNextAvailableGiftBox, which counts it, and then calls RevealGiftBox(true), which marks it
 * taken. UnWrapGift replaces the box with a drawn present, and RemoveGiftFromTree frees the slot
 * and lowers the count. Count and flag change in different places, so these calls have to stay
 * paired.
 */
#include "game/locations/christmas/xmas_presents.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"

namespace game {

// Static, so all controllers share one draw history and a new controller does not start it afresh.
NoRepeatPick XMAS_Controller::LastFiveGifts{5};

void XMAS_Controller::OnStart() {
    if (PERSISTENCE* p = PERSISTENCE::instance.get()) propsParent = p->PropsParent;
}

// Scans from slot 0, so a freed low slot is reused before a higher one. Entries without an object
// or without an XMAS_Present are passed over.
XMAS_Present* XMAS_Controller::ReturnNextAvailableGiftBox() {
    if (allBoxesUsed) return nullptr;
    const size_t count = std::min(BoxList.size(), static_cast<size_t>(kHandedOutSlots));
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject* slot = BoxList[i].get();
        XMAS_Present* box = slot ? slot->GetComponent<XMAS_Present>() : nullptr;
        if (box && box->isAvailable) {
            NextAvailableBox = slot;
            // The slot is counted here, but its isAvailable stays true until RevealGiftBox(true).
            // Asking again before that returns the same slot and counts it twice.
            CheckBoxAvailable(true);
            return box;
        }
    }
    // Reached when no slot in the list is free although allBoxesUsed is still false: the slot
    // handed out last is given again, or null if there was none.
    engine::SceneObject* last = NextAvailableBox.get();
    return last ? last->GetComponent<XMAS_Present>() : nullptr;
}

// Pass true when a slot is taken and false when it is freed. With 40 slots, usable is 29: the 29th
// take sets allBoxesUsed, and one return brings the counter to 28 and clears it.
void XMAS_Controller::CheckBoxAvailable(bool addBox) {
    boxCounter += addBox ? 1 : -1;
    // Only the first 29 slots are handed out: a longer list is used up at 29.
    const int usable = static_cast<int>(std::min(BoxList.size(), static_cast<size_t>(kHandedOutSlots)));
    allBoxesUsed = boxCounter >= usable;
}

int XMAS_Controller::SelectNextGift() {
    const int count = static_cast<int>(PresentList.size());
    if (count < 1) {
        engine::Log::Error("ERROR INSIDE : XMAS_Controller > SelectNextGift() PresentList is empty");
        return -1;
    }
    // The pick is an index into PresentList, 0 to count - 1. On an empty list nextPresent keeps
    // its earlier value.
    nextPresent = LastFiveGifts.Pick(count);
    return nextPresent;
}

void XMAS_Controller::Reflect(engine::TypeBuilder<XMAS_Controller>& t) {
    t.ENGINE_FIELD(propsParent).ENGINE_FIELD(BoxList).ENGINE_FIELD(boxCounter).ENGINE_FIELD(allBoxesUsed);
    t.ENGINE_FIELD(NextAvailableBox).ENGINE_FIELD(PresentList).ENGINE_FIELD(nextPresent);
}

void XMAS_Present::RevealGiftBox(bool showbox) {
    if (showbox) {
        isAvailable = false;
        if (auto* r = mySpriteRenderer.get()) r->SetEnabled(true);
        if (auto* c = myBoxCollider.get()) c->SetEnabled(true);
        if (auto* a = myAnimator.get()) a->SetTrigger("true");
        if (auto* e = poofEffect.get()) e->Play();
        if (auto* e = sparkleEffect.get()) e->Play();
        if (auto* s = sparkleSound.get()) s->Play();
        return;
    }
    // Hiding leaves isAvailable false, because the unwrapped present still occupies the slot until
    // RemoveGiftFromTree.
    if (auto* r = mySpriteRenderer.get()) r->SetEnabled(false);
    if (auto* c = myBoxCollider.get()) c->SetEnabled(false);
    if (auto* e = sparkleEffect.get()) e->Stop();
    if (auto* e = GiftConfetti_PE.get()) e->Play();
    if (auto* s = poofSound.get()) s->Play();
}

void XMAS_Present::UnWrapGift() {
    XMAS_Controller* controller = myXMASController.get();
    if (!controller) {
        engine::Log::Error("ERROR INSIDE : XMAS_Present > UnWrapGift() no myXMASController");
        return;
    }
    // Draw first: with nothing to draw the box stays shown, nothing is lost.
    const int index = controller->SelectNextGift();
    // An index of -1 fails the range test and gives null, so an empty list and an empty entry both
    // end in the error below.
    engine::SceneObject* present =
        index >= 0 && index < static_cast<int>(controller->PresentList.size()) ? controller->PresentList[index].get() : nullptr;
    if (!present) {
        engine::Log::Error("ERROR INSIDE : XMAS_Present > UnWrapGift() no present to unwrap");
        return;
    }
    RevealGiftBox(false);
    if (auto* e = GiftGlow_PE.get()) e->Play();
    engine::SceneObject* gift = KeepNewProp(world(), present, object().position(), NewPropLevel::FromTemplate);
    newGift = gift;
    if (!gift) return;
    if (auto* prop = gift->GetComponent<Prop_Controller>()) {
        // Links the present back to this slot's object, which carries the GiftSlot whose
        // RemoveGiftFromTree frees the slot.
        prop->presentSlot = &object();
        prop->presentReceivedFromSanta = false;
    }
}

// Ends what UnWrapGift began: the glow stops, the flag frees the slot, and the controller's count
// drops so that allBoxesUsed can clear.
void XMAS_Present::RemoveGiftFromTree() {
    if (auto* e = GiftGlow_PE.get()) e->Stop();
    isAvailable = true;
    if (XMAS_Controller* controller = myXMASController.get()) controller->CheckBoxAvailable(false);
}

void XMAS_Present::Reflect(engine::TypeBuilder<XMAS_Present>& t) {
    t.ENGINE_FIELD(isAvailable).ENGINE_FIELD(myXMASController).ENGINE_FIELD(mySpriteRenderer).ENGINE_FIELD(myBoxCollider);
    t.ENGINE_FIELD(poofEffect).ENGINE_FIELD(sparkleEffect).ENGINE_FIELD(GiftGlow_PE).ENGINE_FIELD(GiftConfetti_PE);
    t.ENGINE_FIELD(sparkleSound).ENGINE_FIELD(poofSound).ENGINE_FIELD(myAnimator).ENGINE_FIELD(newGift).ENGINE_FIELD(propsParent);
    t.ENGINE_METHOD(UnWrapGift).ENGINE_METHOD(RemoveGiftFromTree);
}

}  // namespace game

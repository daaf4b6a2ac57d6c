#include "game/locations/christmas/xmas_presents.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"

namespace game {

std::map<int, int> XMAS_Controller::LastFiveGifts = {
    {1, kNoGift}, {2, kNoGift}, {3, kNoGift}, {4, kNoGift}, {5, kNoGift}};

void XMAS_Controller::OnStart() {
    if (PERSISTENCE* p = PERSISTENCE::instance.get()) propsParent = p->PropsParent;
}

XMAS_Present* XMAS_Controller::ReturnNextAvailableGiftBox() {
    if (allBoxesUsed) return nullptr;
    const size_t count = std::min(BoxList.size(), static_cast<size_t>(kHandedOutSlots));
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject* slot = BoxList[i].get();
        XMAS_Present* box = slot ? slot->GetComponent<XMAS_Present>() : nullptr;
        if (box && box->isAvailable) {
            NextAvailableBox = slot;
            CheckBoxAvailable(true);
            return box;
        }
    }
    engine::SceneObject* last = NextAvailableBox.get();
    return last ? last->GetComponent<XMAS_Present>() : nullptr;
}

void XMAS_Controller::CheckBoxAvailable(bool addBox) {
    boxCounter += addBox ? 1 : -1;
    // Only the first 29 slots are handed out: a longer list is used up at 29.
    const int usable = static_cast<int>(std::min(BoxList.size(), static_cast<size_t>(kHandedOutSlots)));
    allBoxesUsed = boxCounter >= usable;
}

int XMAS_Controller::SelectNextGift() {
    const int drawable = static_cast<int>(PresentList.size()) - 1;  // the last present is never drawn
    if (drawable < 1) {
        engine::Log::Error("ERROR INSIDE : XMAS_Controller > SelectNextGift() PresentList needs at least two presents");
        return -1;
    }
    // Bounded no-repeat: one draw among the indices outside the last five draws; on a
    // list too short for that, outside as many of the latest draws as leave a choice.
    auto recent = [](int index, int depth) {
        for (int key = 1; key <= depth; ++key)
            if (LastFiveGifts[key] == index) return true;
        return false;
    };
    std::vector<int> choices;
    for (int depth = 5; depth >= 0 && choices.empty(); --depth)
        for (int i = 0; i < drawable; ++i)
            if (!recent(i, depth)) choices.push_back(i);
    if (choices.empty())
        for (int i = 0; i < drawable; ++i) choices.push_back(i);
    const int pick = choices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
    for (int key = 5; key > 1; --key) LastFiveGifts[key] = LastFiveGifts[key - 1];
    LastFiveGifts[1] = pick;
    nextPresent = pick;
    return pick;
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
        prop->presentSlot = &object();
        prop->presentReceivedFromSanta = false;
    }
}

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

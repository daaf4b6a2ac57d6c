/*
 * Keeps the sheet count of toilet and kitchen roll holders and hangs a new sheet each time one is
 * taken, until the roll is used up. The PaperHolder base does the counting, picture and hanging.
 * Toilet roll holders copy their count to PERSISTENCE and read it back in OnCreate, while the
 * kitchen holder is a single kept-alive instance that carries its own count and hides outside its
 * scene.
 */
#include "game/environment/paper_holders.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/kept_alive.h"
#include "game/world/state/persistence.h"

namespace game {

// ---------------------------------------------------------------- both holders

bool PaperHolder::TakeSheet() {
    if (empty) return false;  // nothing hangs from an empty roll
    // The count includes the sheet now hanging, and the result says whether another should follow.
    // From 2 it drops to 1 and returns true; from 1 it drops to 0, marks the roll empty and
    // returns false.
    sheetsRemaining = std::max(0, sheetsRemaining - 1);
    if (sheetsRemaining > 0) return true;
    empty = true;
    ShowRoll();
    return false;
}

// Does not test empty itself; both replace methods check it first, so a part-used roll is not
// reset.
void PaperHolder::Refill() {
    empty = false;
    sheetsRemaining = kFreshRoll;
    ShowRoll();
}

void PaperHolder::ShowRoll() {
    engine::SpriteRenderer* view = mySpriteRenderer.get();
    if (!view) view = object().GetComponent<engine::SpriteRenderer>();
    if (view) view->SetSprite(empty ? emptyRoll : fullRoll);
}

void PaperHolder::HangSheet(const engine::Ref<engine::SceneObject>& sheetTemplate) {
    engine::SceneObject* sheet = KeepNewProp(world(), sheetTemplate.get(), object().position());
    if (!sheet) {
        engine::Log::Error(std::string("ERROR INSIDE : ") + Type().name + " > HangSheet() no sheet template");
        return;
    }
    sheet->SetActive(true);  // the template waits switched off
}

void PaperHolder::Reflect(engine::TypeBuilder<PaperHolder>& t) {
    t.ENGINE_FIELD(sheetsRemaining)
        .ENGINE_FIELD(empty)
        .ENGINE_FIELD(emptyRoll)
        .ENGINE_FIELD(fullRoll)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myCollider);
}

void PaperHolder::TellRoll(engine::Collider& other, const char* rollTag, bool over) {
    const engine::SceneObject& o = other.object();
    if (!o.CompareTag(rollTag)) return;
    // The tagged collider may sit on a child of the roll, so the search goes up through its
    // parents.
    if (PaperRoll* roll = o.GetComponentInParent<PaperRoll>()) roll->OverHolder(over, myCollider.get(), empty);
}

// ---------------------------------------------------------------- toilet rolls

int* ENV_ToiletRollHolder::KeptCount() const {
    // Returns a pointer into the store so that one lookup serves both reading in OnCreate and
    // writing in UpdateSheetsRemaining.
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) return nullptr;
    switch (thisToiletRollHolder) {
        case toiletRollHolder::upstairsLeft: return &store->sheetsLeftUpstairs01;
        case toiletRollHolder::upstairsRight: return &store->sheetsLeftUpstairs02;
        case toiletRollHolder::downstairsLeft: return &store->sheetsLeftDownstairs01;
        case toiletRollHolder::downstairsRight: return &store->sheetsLeftDownstairs02;
    }
    return nullptr;  // another value keeps its scene count
}

void ENV_ToiletRollHolder::OnCreate() {
    circle_ = object().GetComponent<engine::CircleCollider>();
    if (PERSISTENCE* store = PERSISTENCE::instance.get()) {
        engine::RefBase* slot = nullptr;
        switch (thisToiletRollHolder) {
            case toiletRollHolder::upstairsLeft: slot = &store->toiletRollHolderUpstairsLeft; break;
            case toiletRollHolder::upstairsRight: slot = &store->toiletRollHolderUpstairsRight; break;
            case toiletRollHolder::downstairsLeft: slot = &store->toiletRollHolderDownstairsLeft; break;
            case toiletRollHolder::downstairsRight: slot = &store->toiletRollHolderDownstairsRight; break;
        }
        if (slot) {
            // KeptCount() cannot be null here: the store exists, and slot is set only for the four
            // holders that KeptCount also handles. A holder added to one switch must be added to
            // the other.
            sheetsRemaining = *KeptCount();
            // Points the store's reference for this position at the newly created holder.
            slot->handle = handle();
        }
    }
    sheetsRemaining = std::min(sheetsRemaining, kFreshRoll);  // no roll holds more
    // Covers a negative count too: a kept -2 becomes 0 and the holder starts out empty.
    if (sheetsRemaining <= 0) {
        sheetsRemaining = 0;
        empty = true;
        ShowRoll();
    }
}

void ENV_ToiletRollHolder::DispenseSheetOfToiletPaper() {
    if (empty) return;
    const bool more = TakeSheet();
    // Saved even when the last sheet goes, so the store holds 0 and the holder comes back empty.
    UpdateSheetsRemaining();
    engine::Log::Info(" Just dispensed sheet ... " + std::to_string(sheetsRemaining) + " sheets left");
    if (more) HangSheet(mySheetOfToiletPaper);
}

void ENV_ToiletRollHolder::ReplaceToiletRoll() {
    if (!empty) return;  // a roll only goes onto an empty holder
    Refill();
    UpdateSheetsRemaining();
    HangSheet(mySheetOfToiletPaper);
}

void ENV_ToiletRollHolder::UpdateSheetsRemaining() {
    // A holder without a kept slot, or a run without PERSISTENCE, simply saves nothing.
    if (int* kept = KeptCount()) *kept = sheetsRemaining;
}

void ENV_ToiletRollHolder::Reflect(engine::TypeBuilder<ENV_ToiletRollHolder>& t) {
    t.ENGINE_FIELD(thisToiletRollHolder).ENGINE_FIELD(mySheetOfToiletPaper);
    t.ENGINE_METHOD(DispenseSheetOfToiletPaper).ENGINE_METHOD(ReplaceToiletRoll).ENGINE_METHOD(UpdateSheetsRemaining);
}

// ---------------------------------------------------------------- the kitchen roll

engine::Ref<ENV_KitchenRollHolder> ENV_KitchenRollHolder::instance;

void ENV_KitchenRollHolder::OnCreate() {
    circle_ = object().GetComponent<engine::CircleCollider>();
    ClaimKeptAliveInstance(*this, instance);
}

void ENV_KitchenRollHolder::OnEnable() {
    // Only the claimed instance listens for scene loads, so OnCreate's claim has to come before
    // this.
    if (instance.get() == this) world().sceneLoaded.Add(this, &ENV_KitchenRollHolder::OnSceneLoaded);
}

void ENV_KitchenRollHolder::OnDisable() { world().sceneLoaded.Remove(this); }

// Shown only in its own scene: kept alive, it would otherwise stay in view wherever the
// player went from there (the map, the street).
void ENV_KitchenRollHolder::OnSceneLoaded() {
    // Any level other than 1 or 2 leaves the holder's visibility alone.
    if (holderIsOnLevel == 1 || holderIsOnLevel == 2) Show(holderIsOnLevel == world().activeSceneIndex());
}

void ENV_KitchenRollHolder::Show(bool shown) {
    // Hidden by scaling to zero instead of being deactivated, so the holder stays active and can
    // be shown again at a later scene load. The circle collider is switched separately to match.
    object().SetLocalScale(shown ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0});
    if (engine::CircleCollider* circle = circle_.get()) circle->SetEnabled(shown);
}

// Despite its name this hands out kitchen paper; the name is also the one registered in Reflect,
// so both must change together.
void ENV_KitchenRollHolder::DispenseSheetOfToiletPaper() {
    if (TakeSheet()) HangSheet(mySheetOfKitchenPaper);
}

void ENV_KitchenRollHolder::ReplaceKitchenRoll() {
    if (!empty) return;
    Refill();
    HangSheet(mySheetOfKitchenPaper);
}

void ENV_KitchenRollHolder::Reflect(engine::TypeBuilder<ENV_KitchenRollHolder>& t) {
    t.ENGINE_FIELD(mySheetOfKitchenPaper).ENGINE_FIELD(holderIsOnLevel);
    t.ENGINE_METHOD(DispenseSheetOfToiletPaper).ENGINE_METHOD(ReplaceKitchenRoll);
}

}  // namespace game

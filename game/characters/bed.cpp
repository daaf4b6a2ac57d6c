/*
 * Keeps a bed's own fields and its numbered entry in PERSISTENCE related across scene changes.
 * Enabling the bed subscribes it to scene loads and stores its object in the registry; after a
 * load it reads its occupancy back and, when occupied, finds the sleeper through PERSIST_DOLLS.
 * Connecting a doll writes the registry alone, the disconnect operations clear both sides, and the
 * end of contact clears the bed's fields alone. Without a PERSISTENCE instance the registry work
 * is skipped silently.
 */
#include "game/characters/bed.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/characters/doll_controller.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

void LogBedNumber(const char* operation, int bedNumber) {
    engine::Log::Error(std::string("Problem inside ENV_Bed > ") + operation + " bed number " +
                       std::to_string(bedNumber) + " is outside 1 to 9");
}

}  // namespace

void ENV_Bed::OnEnable() {
    world().sceneLoaded.Add(this, &ENV_Bed::OnLevelFinishedLoading);
    PersistMyTransfrom();
}

// Removes the subscription made in OnEnable, so a disabled bed gets no scene load calls. The
// object stored in the registry is not cleared here.
void ENV_Bed::OnDisable() { world().sceneLoaded.Remove(this); }

void ENV_Bed::PersistMyTransfrom() {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) return;
    // The registry accessors return pointers that are dereferenced without a null check, so each
    // operation tests the number before it calls them. A bed left at the default 0 is logged and
    // stores nothing.
    if (!PERSISTENCE::IsBedNumber(bedNumber)) {
        LogBedNumber("PersistMyTransfrom", bedNumber);
        return;
    }
    *store->TransformBed(bedNumber, "ENV_Bed > PersistMyTransfrom()") = &object();
}

void ENV_Bed::OnLevelFinishedLoading() {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) return;
    if (!PERSISTENCE::IsBedNumber(bedNumber)) {
        LogBedNumber("OnLevelFinishedLoading", bedNumber);
        return;
    }
    // Occupancy is copied before the doll is looked up, so a failed lookup still leaves the bed
    // marked occupied, with dollInBed unchanged.
    isOccupied = *store->IsOccupiedBed(bedNumber, "ENV_Bed > OnLevelFinishedLoading()");
    if (isOccupied) ReconnectDollWithBed(*store->DollInBed(bedNumber, "ENV_Bed > OnLevelFinishedLoading()"));
}

void ENV_Bed::ReconnectDollWithBed(int dollNumber) {
    const PERSIST_DOLLS* dolls = PERSIST_DOLLS::instance.get();
    if (!dolls) return;
    // The registry holds a dollID, which is the doll's place in the list; one that lies
    // outside the list links nobody.
    if (dollNumber < 0 || static_cast<size_t>(dollNumber) >= dolls->allDolls.size()) {
        engine::Log::Error("ERROR INSIDE : ENV_Bed > ReconnectDollWithBed() doll " + std::to_string(dollNumber) +
                           " is not in PERSIST_DOLLS.allDolls");
        return;
    }
    const engine::SceneObject* doll = dolls->allDolls[static_cast<size_t>(dollNumber)].get();
    // An empty list element and an object without a Doll_Controller both give null here and end in
    // the same error.
    const Doll_Controller* controller = doll ? doll->GetComponent<Doll_Controller>() : nullptr;
    if (!controller) {
        engine::Log::Error("ERROR INSIDE : ENV_Bed > ReconnectDollWithBed() element " + std::to_string(dollNumber) +
                           " of PERSIST_DOLLS.allDolls is not a doll");
        return;
    }
    // The link is to dollsArse, not the doll's root object, because OnContactEnd compares it with
    // the object whose collider left the bed.
    dollInBed = controller->dollsArse;
}

// The bed's own isOccupied and dollInBed are not set here; they follow from the entry at the next
// OnLevelFinishedLoading. Connecting doll 3 to bed 2 makes entry 2 hold 3 and true. The doll
// number is not range checked until ReconnectDollWithBed uses it.
void ENV_Bed::ConnectDollWithBed(int dollNumber) {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) return;
    if (!PERSISTENCE::IsBedNumber(bedNumber)) {
        LogBedNumber("ConnectDollWithBed", bedNumber);
        return;
    }
    *store->DollInBed(bedNumber, "ENV_Bed > ConnectDollWithBed()") = dollNumber;
    *store->IsOccupiedBed(bedNumber, "ENV_Bed > ConnectDollWithBed()") = true;
}

void ENV_Bed::DisconnectDollFromBed() {
    // Cleared ahead of the registry checks, so the bed becomes free even with no store or a bad
    // bed number.
    dollInBed = nullptr;
    isOccupied = false;
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) return;
    if (!PERSISTENCE::IsBedNumber(bedNumber)) {
        LogBedNumber("DisconnectDollFromBed", bedNumber);
        return;
    }
    *store->DollInBed(bedNumber, "ENV_Bed > DisconnectDollFromBed()") = 0;
    *store->IsOccupiedBed(bedNumber, "ENV_Bed > DisconnectDollFromBed()") = false;
}

void ENV_Bed::DisconnectSpecificDollFromBed(int dollNumber) {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) return;
    if (!PERSISTENCE::IsBedNumber(bedNumber)) {
        LogBedNumber("DisconnectSpecificDollFromBed", bedNumber);
        return;
    }
    bool* occupied = store->IsOccupiedBed(bedNumber, "ENV_Bed > DisconnectSpecificDollFromBed()");
    int* sleeper = store->DollInBed(bedNumber, "ENV_Bed > DisconnectSpecificDollFromBed()");
    // The occupied flag has to be tested as well as the number: a freed entry holds 0, which is
    // also the dollID of the first doll, so the number alone would match doll 0 on an empty bed.
    // On a mismatch neither the entry nor the bed's fields change.
    if (!*occupied || *sleeper != dollNumber) return;
    *occupied = false;
    *sleeper = 0;
    dollInBed = nullptr;
    isOccupied = false;
}

// Matching is by object identity, so props and the doll's other parts can leave the collider
// without freeing the bed.
void ENV_Bed::OnContactEnd(engine::Collider& other) {
    // The sleeper's part left the bed: the bed is free here; the registry keeps its entry.
    if (!dollInBed || dollInBed.get() != &other.object()) return;
    isOccupied = false;
    dollInBed = nullptr;
}

void ENV_Bed::Reflect(engine::TypeBuilder<ENV_Bed>& t) {
    t.ENGINE_FIELD(bedNumber)
        .ENGINE_FIELD(bedPosition)
        .ENGINE_FIELD(OrderInBed)
        .ENGINE_FIELD(thisBlanketColour)
        .ENGINE_FIELD(thisBedDirection)
        .ENGINE_FIELD(isOccupied)
        .ENGINE_FIELD(dollInBed);
    t.ENGINE_METHOD(ConnectDollWithBed)
        .ENGINE_METHOD(DisconnectDollFromBed)
        .ENGINE_METHOD(ReconnectDollWithBed)
        .ENGINE_METHOD(DisconnectSpecificDollFromBed)
        .ENGINE_METHOD(PersistMyTransfrom)
        .ENGINE_METHOD(OnLevelFinishedLoading);
}

}  // namespace game

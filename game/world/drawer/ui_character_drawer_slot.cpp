/*
 * Keeps a doll, an occupied flag and a locked flag for each tab, and hides or shows those dolls
 * when the tab changes. UpdateDollOccupancy only records whether a doll is in the drawer;
 * ChangeTab later reads that record to decide what to hide and what to bring up. Dolls are reached
 * through their KeptDoll component, and an empty link or an object without one is skipped.
 */
#include "game/world/drawer/ui_character_drawer_slot.h"

#include <string>

#include "engine/core/log.h"
#include "game/world/persist/kept_doll.h"

namespace game {

using S = UI_CharacterDrawer_Slot;

namespace {

// This table and the two below must list the tabs in the same order, because one index picks the
// flag, the lock and the doll of a tab. Tab numbers start at 1 and the tables at 0, so tab 3 reads
// entry 2 in each.
constexpr bool S::*kOccupied[S::kTabSets] = {&S::isOccupiedOnTab01, &S::isOccupiedOnTab02, &S::isOccupiedOnTab03,
                                             &S::isOccupiedOnTab04, &S::isOccupiedOnTab05, &S::isOccupiedOnTab06,
                                             &S::isOccupiedOnTab07};
constexpr bool S::*kLocked[S::kTabSets] = {&S::isLockedOnTab01, &S::isLockedOnTab02, &S::isLockedOnTab03,
                                           &S::isLockedOnTab04, &S::isLockedOnTab05, &S::isLockedOnTab06,
                                           &S::isLockedOnTab07};
constexpr engine::Ref<engine::SceneObject> S::*kDolls[S::kTabSets] = {
    &S::tab01Doll, &S::tab02Doll, &S::tab03Doll, &S::tab04Doll, &S::tab05Doll, &S::tab06Doll, &S::tab07Doll};

// A null caller makes the check silent; otherwise a bad number is logged with the caller's name.
bool ValidTab(int tab, const char* caller) {
    if (tab >= 1 && tab <= S::kTabSets) return true;
    if (caller) engine::Log::Error(std::string("ERROR INSIDE : UI_CharacterDrawer_Slot > ") + caller);
    return false;
}

// The doll of a tab as the drawer sees it, or null.
KeptDoll* KeptDollOf(const engine::Ref<engine::SceneObject>& doll) {
    const engine::SceneObject* o = doll.get();
    return o ? o->GetComponent<KeptDoll>() : nullptr;
}

}  // namespace

// The pointer leads into this slot, so writing through it changes the field itself. Callers must
// test it for null first.
bool* S::IsOccupiedOnTab(int tab, const char* caller) {
    return ValidTab(tab, caller) ? &(this->*kOccupied[tab - 1]) : nullptr;
}
bool* S::IsLockedOnTab(int tab, const char* caller) {
    return ValidTab(tab, caller) ? &(this->*kLocked[tab - 1]) : nullptr;
}
engine::Ref<engine::SceneObject>* S::DollOnTab(int tab, const char* caller) {
    return ValidTab(tab, caller) ? &(this->*kDolls[tab - 1]) : nullptr;
}

void S::UpdateDollOccupancy(bool x, int thisDollsTabNumber) {
    if (bool* occupied = IsOccupiedOnTab(thisDollsTabNumber, "UpdateDollOccupancy()")) *occupied = x;
}

void S::ChangeTab(int tabNumber) {
    const bool shownTab = tabNumber >= 1 && tabNumber <= kShownTabs;

    // 1. The doll of the shown tab is the slot's active one; the tab-7 doll is left alone.
    if (shownTab) {
        // Occupancy plays no part here: for tabNumber 3, the tab 3 doll gets true and the other
        // five get false, even those out of the drawer.
        for (int tab = 1; tab <= kShownTabs; ++tab)
            if (KeptDoll* doll = KeptDollOf(this->*kDolls[tab - 1])) doll->KeptFields().myCDSlotActive = tab == tabNumber;
    } else {
        engine::Log::Error("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateActiveSlots()");
    }

    // 2. Every doll in the drawer that is not locked on its tab waits far below the slot.
    for (int tab = 1; tab <= kTabSets; ++tab) {
        // This includes the shown tab's own doll, which step 3 brings back within the same call,
        // so the order of the two steps matters.
        if (this->*kOccupied[tab - 1] && !(this->*kLocked[tab - 1]))
            if (KeptDoll* doll = KeptDollOf(this->*kDolls[tab - 1])) doll->DollHiddenInCD(true);
    }

    // 3. The shown tab's doll comes up into the slot if it is in the drawer.
    if (!shownTab) {
        // For a number such as 0 or 7 the active flags are unchanged, but step 2 has already
        // hidden the unlocked dolls and none comes up.
        engine::Log::Error("Error in UI_CharacterDrawer_Slot");
        return;
    }
    // The lock is not consulted, so a locked doll is told to show as well, although step 2 did not
    // hide it.
    if (this->*kOccupied[tabNumber - 1])
        if (KeptDoll* doll = KeptDollOf(this->*kDolls[tabNumber - 1])) doll->DollHiddenInCD(false);
}

void S::Reflect(engine::TypeBuilder<S>& t) {
    t.ENGINE_FIELD(isOccupiedOnTab01).ENGINE_FIELD(isOccupiedOnTab02);
    t.ENGINE_FIELD(isOccupiedOnTab03).ENGINE_FIELD(isOccupiedOnTab04);
    t.ENGINE_FIELD(isOccupiedOnTab05).ENGINE_FIELD(isOccupiedOnTab06);
    t.ENGINE_FIELD(isOccupiedOnTab07);
    t.ENGINE_FIELD(isLockedOnTab01).ENGINE_FIELD(isLockedOnTab02);
    t.ENGINE_FIELD(isLockedOnTab03).ENGINE_FIELD(isLockedOnTab04);
    t.ENGINE_FIELD(isLockedOnTab05).ENGINE_FIELD(isLockedOnTab06);
    t.ENGINE_FIELD(isLockedOnTab07);
    t.ENGINE_FIELD(tab01Doll).ENGINE_FIELD(tab02Doll).ENGINE_FIELD(tab03Doll);
    t.ENGINE_FIELD(tab04Doll).ENGINE_FIELD(tab05Doll).ENGINE_FIELD(tab06Doll);
    t.ENGINE_FIELD(tab07Doll);
    t.ENGINE_METHOD(ChangeTab);
}

}  // namespace game

#pragma once
// UI_CharacterDrawer_Slot: one of the drawer's six slots. A slot is the home of one doll
// on each tab (tabs 1 to 7 in the data; the drawer shows six) and knows which of those
// dolls are in the drawer and which stay put when tabs change.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

class UI_CharacterDrawer_Slot : public engine::Component {
    ENGINE_COMPONENT(UI_CharacterDrawer_Slot)
public:
    static constexpr int kTabSets = 7;   // tabs with a set of fields: 1 to 7
    static constexpr int kShownTabs = 6; // tabs the drawer shows: 1 to 6

    bool isOccupiedOnTab01 = false, isOccupiedOnTab02 = false, isOccupiedOnTab03 = false, isOccupiedOnTab04 = false,
         isOccupiedOnTab05 = false, isOccupiedOnTab06 = false, isOccupiedOnTab07 = false;
    bool isLockedOnTab01 = false, isLockedOnTab02 = false, isLockedOnTab03 = false, isLockedOnTab04 = false,
         isLockedOnTab05 = false, isLockedOnTab06 = false, isLockedOnTab07 = false;
    // The doll (its object carries the Doll_Controller) whose home this slot is on each tab.
    engine::Ref<engine::SceneObject> tab01Doll, tab02Doll, tab03Doll, tab04Doll, tab05Doll, tab06Doll, tab07Doll;

    // A doll enters (true) or leaves (false) the drawer; its tab is 1 to 7.
    void UpdateDollOccupancy(bool x, int thisDollsTabNumber);
    // The tab being shown asks each of its slots to show that tab's doll.
    void ChangeTab(int tabNumber);

    // Per-tab fields, tab 1 to 7; nullptr (and logged for `caller`) outside that range.
    bool* IsOccupiedOnTab(int tab, const char* caller);
    bool* IsLockedOnTab(int tab, const char* caller);
    engine::Ref<engine::SceneObject>* DollOnTab(int tab, const char* caller);

    static void Reflect(engine::TypeBuilder<UI_CharacterDrawer_Slot>& t);
};

}  // namespace game

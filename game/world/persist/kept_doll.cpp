/*
 * Reaches a doll through the references KeptFields() hands out, to find and set its sorting group
 * and to copy its state into the facts the planning functions take.
 */
#include "game/world/persist/kept_doll.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/state/persistence.h"

namespace game {

engine::SortingGroup* SortingGroupOf(KeptDoll& doll) {
    const KeptDollFields f = doll.KeptFields();
    if (engine::SortingGroup* g = f.mySortingGroup.get()) return g;
    return f.object.GetComponentInChildren<engine::SortingGroup>(true);
}

void SetSortingLayer(KeptDoll& doll, const std::string& layer) {
    if (engine::SortingGroup* g = SortingGroupOf(doll)) g->sortingLayerName = layer;
}

void ReadPlaceFacts(KeptDoll& doll, int scene, DollPlaceFacts& facts) {
    const KeptDollFields f = doll.KeptFields();
    facts.scene = scene;
    facts.level = f.currentLevel;
    facts.overCharacterDrawer = f.overCharacterDrawer;
    facts.isInCD = f.isInCD;
    facts.isOnStaircase = f.isOnStaircase;
    const PERSISTENCE* store = PERSISTENCE::instance.get();
    // OnBed alone decides when there is no PERSISTENCE; otherwise OnBed true with BedOfDoll 0
    // still gives onBed false.
    facts.onBed = f.OnBed && (!store || store->BedOfDoll(f.dollID) != 0);
}

}  // namespace game

/*
 * Shows the sleeve picture that matches an outfit index and the arm's bend. ChangeArmOutfit picks
 * one of two lists in PERSISTENCE, lets OutfitIndexFits check the index against that list, and
 * only then changes the picture and the index stored on the arm. The arm is the one OnCreate
 * found; without it the straight list is used.
 */
#include "game/characters/doll_sleeve.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/characters/doll_arm.h"
#include "game/world/state/persistence.h"

namespace game {

bool OutfitIndexFits(int index, size_t size, const char* listName, const char* caller,
                     const engine::Component& where) {
    // With 5 entries, 0 to 4 pass while -1 and 5 are logged; an empty list refuses every index.
    if (index >= 0 && static_cast<size_t>(index) < size) return true;
    engine::Log::Error(std::string("ERROR INSIDE : ") + caller + " outfit " + std::to_string(index) + " is outside " +
                       listName + " (" + std::to_string(size) + " entries) on " + where.object().Path());
    return false;
}

void Doll_Sleeve::OnCreate() {
    if (!sleeveView) sleeveView = object().GetComponent<engine::SpriteRenderer>();
    // The search starts at the parent, so a Doll_Arm on the sleeve's own object is not considered.
    if (engine::SceneObject* up = object().parent()) myArm = up->GetComponentInParent<Doll_Arm>();
}

void Doll_Sleeve::ChangeArmOutfit(int toCostumeIndex) {
    const char* caller = "Doll_Sleeve > ChangeArmOutfit()";
    const PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) {
        engine::Log::Error(std::string("ERROR INSIDE : ") + caller + " no PERSISTENCE");
        return;
    }
    Doll_Arm* arm = myArm.get();
    const bool bent = arm && arm->armIsBent;
    const auto& list = bent ? store->OutfitListForBentArm : store->OutfitListForStraightArm;
    if (!OutfitIndexFits(toCostumeIndex, list.size(), bent ? "OutfitListForBentArm" : "OutfitListForStraightArm",
                         caller, *this))
        return;
    if (engine::SpriteRenderer* view = sleeveView.get()) view->SetSprite(list[static_cast<size_t>(toCostumeIndex)]);
    // Recorded even when there is no renderer to show the picture.
    if (arm) arm->currentOutfitIndex = toCostumeIndex;
}

void Doll_Sleeve::Reflect(engine::TypeBuilder<Doll_Sleeve>& t) {
    t.ENGINE_FIELD(sleeveView);
    t.ENGINE_METHOD(ChangeArmOutfit);
}

}  // namespace game

#pragma once
// Doll_Sleeve: the outfit's sleeve drawn over an arm (a child of the arm object). It
// shows the entry of the outfit index in the bent-arm or straight-arm list of
// PERSISTENCE, as its arm is.
//
// Outfit indices come from scene data; one that lies outside an appearance list is
// logged in the "ERROR INSIDE : Class > Operation()" form and that look is skipped.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Doll_Arm;

class Doll_Sleeve : public engine::Component {
    ENGINE_COMPONENT(Doll_Sleeve)
public:
    // The arm above it, found when created (not scene data: the arm's own reference to
    // its sleeve is, and a reference each way cannot both be declared to reflection).
    engine::Ref<Doll_Arm> myArm;
    engine::Ref<engine::SpriteRenderer> sleeveView;   // its own sprite when not set

    // Shows outfit toCostumeIndex's sleeve for the arm's bend; the arm records the index.
    void ChangeArmOutfit(int toCostumeIndex);

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<Doll_Sleeve>& t);
};

// Whether index lies inside a list of `size` entries; logs "ERROR INSIDE : <caller>"
// with the list's name and the object's path when it does not.
bool OutfitIndexFits(int index, size_t size, const char* listName, const char* caller,
                     const engine::Component& where);

}  // namespace game

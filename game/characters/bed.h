#pragma once
// ENV_Bed: a bed a doll lies down in (tag "Bed", with a 2D trigger collider). Beds carry
// numbers 1 to 9; PERSISTENCE keeps per number whether the bed is occupied and by which
// doll (its dollID), and the bed object of the scene loaded last, so that a bed knows
// its sleeper again after a scene change. The doll lays itself down and wakes
// (Doll_Controller::PutDollToBed); the bed links and unlinks the registry entry.
//
// A bed number outside 1 to 9 is logged by every operation and the registry is left
// alone; the bed's own fields still change.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

class ENV_Bed : public engine::Component {
    ENGINE_COMPONENT(ENV_Bed)
public:
    enum class blanketColour : int { red = 0, purple = 1, yellow = 2, blue = 3, pink = 4, green = 5, lilac = 6 };
    ENGINE_NESTED_ENUM_NAMES(blanketColour, red = 0, purple, yellow, blue, pink, green, lilac)
    // The side the sleeper's head lies on.
    enum class bedDirection : int { left = 0, right = 1 };
    ENGINE_NESTED_ENUM_NAMES(bedDirection, left = 0, right = 1)

    // ----- scene data -----
    int bedNumber = 0;               // 1 to 9: this bed's entries in PERSISTENCE
    engine::Vec2 bedPosition{};      // world x and y of a doll lying here
    int OrderInBed = 0;              // order in layer of the sleeper, in "HiddenDoll"
    blanketColour thisBlanketColour = blanketColour::red;
    bedDirection thisBedDirection = bedDirection::left;

    // ----- state -----
    bool isOccupied = false;
    engine::Ref<engine::SceneObject> dollInBed;  // the sleeper's dollsArse, or none

    // ----- registry -----
    // Entry bedNumber names dollNumber (a dollID) and is marked occupied.
    void ConnectDollWithBed(int dollNumber);
    // Frees the bed and its registry entry.
    void DisconnectDollFromBed();
    // dollInBed = the dollsArse of element dollNumber of PERSIST_DOLLS.allDolls.
    void ReconnectDollWithBed(int dollNumber);
    // Frees the bed and its entry only when the entry names that doll.
    void DisconnectSpecificDollFromBed(int dollNumber);
    // Bed object bedNumber of PERSISTENCE = this bed's object.
    void PersistMyTransfrom();
    // After each scene load: the bed takes its occupancy and sleeper from the registry.
    void OnLevelFinishedLoading();

    void OnEnable() override;
    void OnDisable() override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<ENV_Bed>& t);
};

}  // namespace game

// Doll_Controller as the keepers and the drawer see it (KeptDoll).

#include "engine/core/scene_object.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_controller.h"

namespace game {

// Gathers the doll's drawer, seat, bed and floor state into one aggregate for callers that know it
// as a KeptDoll, and passes a seated pose on to its body part.
KeptDollFields Doll_Controller::KeptFields() {
    // Designated initialisers must follow the declaration order of KeptDollFields, so reordering
    // members there means reordering them here.
    return {.object = object(), .dollID = dollID, .currentLevel = currentLevel, .overCharacterDrawer = overCharacterDrawer,
            .isInCD = isInCD, .inCar = inCar, .carSeatNumber = carSeatNumber, .isOnStaircase = isOnStaircase,
            .isOnEscalator = isOnEscalator, .OnBed = OnBed, .OnChair = OnChair,
            .isPushingTrolley = isPushingTrolley, .FloorLayer = FloorLayer, .myCDSlotActive = myCDSlotActive,
            .CameraCollider = CameraCollider, .mySortingGroup = mySortingGroup};
}

// Changes only the pose: OnChair and ChairObject stay as they are.
void Doll_Controller::ShowSeatedPose(bool seated) {
    const engine::SceneObject* bodyObject = myBody.get();
    Doll_Body* body = bodyObject ? bodyObject->GetComponent<Doll_Body>() : nullptr;
    // Reached when myBody is unset and also when its object carries no Doll_Body; if the search
    // finds none either, the call does nothing.
    if (!body) body = object().GetComponentInChildren<Doll_Body>(true);
    if (body) body->DollHasBeenSeated(seated);
}

}  // namespace game

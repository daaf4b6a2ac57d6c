// Prop_Controller as the prop keeper sees it (KeptProp).

#include "engine/core/scene_object.h"
#include "game/characters/farm_animal_face.h"
#include "game/characters/trolley.h"
#include "game/props/prop_controller.h"

namespace game {

KeptPropFields Prop_Controller::KeptFields() {
    // Designated initialisers must follow the order in which KeptPropFields declares its members,
    // so a new field has to go in at the matching place.
    return {.object = object(), .propIsOnLevel = propIsOnLevel, .isChildedToDoll = isChildedToDoll,
            .onPlate = onPlate, .overDoll = overDoll, .isFarmAnimal = isFarmAnimal,
            .farmAnimalIsSleeping = farmAnimalIsSleeping, .inMachine = inMachine,
            .machineObject = machineObject, .cupboardCount = cupboardCount, .isFoodTray = isFoodTray,
            .OriginalScale = OriginalScale, .Props = Props, .mySortingGroup = mySortingGroup,
            .mySpriteRenderer = mySpriteRenderer};
}

bool Prop_Controller::IsBarnAnimal() const { return farmAnimalType == farmAnimal::barn; }

void Prop_Controller::WakeFarmAnimal() {
    FARM_Animal_Face* face = AnimalFace.get();
    // The fallback for a prop whose AnimalFace is not set. The face found is not stored, so the
    // search runs again on the next call; with no face at all nothing happens.
    if (!face) face = object().GetComponentInChildren<FARM_Animal_Face>(true);
    if (face) face->Sleep(false);
}

bool Prop_Controller::CarriesTrolley() const { return object().GetComponentInChildren<Shop_Trolley>(true) != nullptr; }

void Prop_Controller::DetachTrolleyFromDoll() {
    // Makes the same search as CarriesTrolley and does nothing when it finds none, so callers need
    // not ask first.
    if (Shop_Trolley* trolley = object().GetComponentInChildren<Shop_Trolley>(true)) trolley->DetachFromDoll();
}

}  // namespace game

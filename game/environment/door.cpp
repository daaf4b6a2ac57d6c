/*
 * Flips a door between open and shut and brings its parts into line with the new state.
 * ActivateDoor stores the new doorOpen first, then updates picture, railing, sound and colliders,
 * and passes on to SwitchOnMachine, which reads doorOpen to tell the connected machine. Parts
 * behind the door are shown or hidden last, each under its own flag.
 */
#include "game/environment/door.h"

#include "engine/core/scene_object.h"
#include "game/environment/door_parts.h"

namespace game {

using door_parts::Enable;
using door_parts::Show;

void ENV_Door::ActivateDoor() {
    const bool open = !doorOpen;
    // Stored before anything else because SwitchOnMachine and IsDoorOpen read this field rather
    // than the local copy.
    doorOpen = open;
    engine::SpriteRenderer* view = mySpriteRenderer.get();
    if (!view) view = object().GetComponent<engine::SpriteRenderer>();
    if (view) {
        view->SetSprite(open ? openDoor : closedDoor);
        view->sortingOrder = open ? kOpenOrder : kClosedOrder;
    }
    if (hasRailing)
        if (engine::SpriteRenderer* railing = myRailingRenderer.get()) railing->SetSprite(open ? openRailing : closedRailing);
    engine::SoundSource* sound = myAudioSource.get();
    if (!sound) sound = object().GetComponent<engine::SoundSource>();
    if (sound) {
        const engine::SoundRef& clip = open ? openClip : closeClip;
        // With no clip named for this direction, the source plays without being given one.
        if (!clip.empty()) sound->PlayClip(clip.name);
        else sound->Play();
    }
    // Exactly one of the two colliders is switched on; a washing machine leaves both as they are.
    if (typeOfMachine != MachineType::WashingMachine) {
        Enable(DoorColliderOpened, open);
        Enable(DoorColliderClosed, !open);
    }
    SwitchOnMachine();
    if (isOutsideDoor) Show(maskGO, !open);
    if (isCarDoor)
        for (const auto& seat : CarSeats) Show(seat, open);
    if (isToiletDoor) Show(ToiletSeatGO, open);
    if (isChangingRoomCurtain) Show(ChangingRoomColliders, open);
}

void ENV_Door::SwitchOnMachine() {
    if (!isConnectedToMachine) return;
    const engine::SceneObject* machineObject = MachineGO.get();
    if (!machineObject) return;
    for (const auto& c : machineObject->components()) {
        // DoorMachine is not a component type itself, so each component is tested for it; the
        // first of the matching kind is told and the search ends.
        auto* machine = dynamic_cast<DoorMachine*>(c.get());
        if (!machine || machine->MachineKind() != typeOfMachine) continue;
        // The oven gets the inverse: opening it sends false, shutting it sends true. A dishwasher
        // or washing machine gets true on opening.
        machine->SwitchedByDoor(typeOfMachine == MachineType::Oven ? !doorOpen : doorOpen);
        return;
    }
}

void ENV_Door::Reflect(engine::TypeBuilder<ENV_Door>& t) {
    t.ENGINE_FIELD(doorOpen)
        .ENGINE_FIELD(closedDoor)
        .ENGINE_FIELD(openDoor)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(hasRailing)
        .ENGINE_FIELD(closedRailing)
        .ENGINE_FIELD(openRailing)
        .ENGINE_FIELD(myRailingRenderer)
        .ENGINE_FIELD(DoorColliderOpened)
        .ENGINE_FIELD(DoorColliderClosed)
        .ENGINE_FIELD(openClip)
        .ENGINE_FIELD(closeClip)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(isOutsideDoor)
        .ENGINE_FIELD(maskGO)
        .ENGINE_FIELD(isConnectedToMachine)
        .ENGINE_FIELD(MachineGO)
        .ENGINE_FIELD(typeOfMachine)
        .ENGINE_FIELD(isToiletDoor)
        .ENGINE_FIELD(ToiletSeatGO)
        .ENGINE_FIELD(isCarDoor)
        .ENGINE_FIELD(CarSeats)
        .ENGINE_FIELD(isChangingRoomCurtain)
        .ENGINE_FIELD(ChangingRoomColliders);
    t.ENGINE_METHOD(ActivateDoor).ENGINE_METHOD(SwitchOnMachine);
}

}  // namespace game

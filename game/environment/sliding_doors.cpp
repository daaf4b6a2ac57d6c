/*
 * Works two kinds of door from a tap. A double door changes in one call: its picture, sound,
 * colliders and optional objects all follow the flipped flag. Sliding doors take two steps: the
 * tap switches both collider groups off and fires an animator trigger, then the animation's end
 * event switches on the group for the state reached.
 */
#include "game/environment/sliding_doors.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/environment/door_parts.h"

namespace game {

using door_parts::Enable;
using door_parts::Show;

void ENV_DoubleDoor::ActivateDoubleDoor() {
    const bool open = !doorOpen;
    doorOpen = open;
    engine::SpriteRenderer* view = mySpriteRenderer.get();
    // An unset reference falls back to the component on the door's own object; with neither, the
    // door still changes state without that part.
    if (!view) view = object().GetComponent<engine::SpriteRenderer>();
    if (view) view->SetSprite(open ? openDoor : closedDoor);
    engine::SoundSource* sound = myAudioSource.get();
    if (!sound) sound = object().GetComponent<engine::SoundSource>();
    if (sound) {
        const engine::SoundRef& clip = open ? openClip : closeClip;
        if (!clip.empty()) sound->PlayClip(clip.name);
        else sound->Play();
    }
    Enable(LeftDoorColliderOpened, open);
    Enable(RightDoorColliderOpened, open);
    Enable(DoorColliderClosed, !open);
    // The two options work in opposite directions: opening hides the mask and shows the toilet
    // seat. With its flag off, an object is left alone.
    if (isMaskingDoll) Show(maskGO, !open);
    if (isToiletDoor) Show(ToiletSeatGO, open);
}

void ENV_DoubleDoor::Reflect(engine::TypeBuilder<ENV_DoubleDoor>& t) {
    t.ENGINE_FIELD(doorOpen)
        .ENGINE_FIELD(closedDoor)
        .ENGINE_FIELD(openDoor)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(openClip)
        .ENGINE_FIELD(closeClip)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(LeftDoorColliderOpened)
        .ENGINE_FIELD(RightDoorColliderOpened)
        .ENGINE_FIELD(DoorColliderClosed)
        .ENGINE_FIELD(isMaskingDoll)
        .ENGINE_FIELD(maskGO)
        .ENGINE_FIELD(isToiletDoor)
        .ENGINE_FIELD(ToiletSeatGO);
    t.ENGINE_METHOD(ActivateDoubleDoor);
}

void ENV_SlidingDoors::ActivateDoors() {
    // Comes before the trigger, so that the old state's colliders are already off when the slide
    // begins.
    DisableAllColliders();
    engine::Animator* animator = myAnimator.get();
    if (!animator) animator = object().GetComponent<engine::Animator>();
    if (doorsOpen) {
        if (animator) animator->SetTrigger("Close");
        doorsOpen = false;
    } else {
        engine::Log::Info("mayo 4");
        if (animator) animator->SetTrigger("Open");
        // Set when the slide starts, not when it ends: doorsOpen is the state being moved to, so a
        // tap halfway through opening fires "Close".
        doorsOpen = true;
    }
}

void ENV_SlidingDoors::OpenDoorCollidersOn() {
    engine::Log::Info("mayo 3");
    Show(OpenDoorColliders, true);
    Show(ClosedDoorCollider, false);
}

void ENV_SlidingDoors::ClosedDoorCollidersOn() {
    engine::Log::Info("mayo 1");
    engine::Log::Info("mayo 2");
    Show(OpenDoorColliders, false);
    Show(ClosedDoorCollider, true);
}

void ENV_SlidingDoors::DisableAllColliders() {
    Show(OpenDoorColliders, false);
    Show(ClosedDoorCollider, false);
}

void ENV_SlidingDoors::Reflect(engine::TypeBuilder<ENV_SlidingDoors>& t) {
    t.ENGINE_FIELD(myAnimator).ENGINE_FIELD(doorsOpen).ENGINE_FIELD(ClosedDoorCollider).ENGINE_FIELD(OpenDoorColliders);
    t.ENGINE_METHOD(ActivateDoors)
        .ENGINE_METHOD(OpenDoorCollidersOn)
        .ENGINE_METHOD(ClosedDoorCollidersOn)
        .ENGINE_METHOD(DisableAllColliders);
}

}  // namespace game

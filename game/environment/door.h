#pragma once
// ENV_Door: a hinged door (a room, a toilet, a car, an oven, a dishwasher, a washing
// machine, a changing-room curtain). A tap opens or closes it: the picture and its
// drawing order change, the blocking colliders swap (not on a washing machine, whose
// door never blocks), the connected machine is told, and what is behind it (a toilet
// seat, car seats, the changing-room colliders) is shown while it is open; an outside
// door's mask covers the doorway while it is shut.

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/door_state.h"
#include "game/environment/tap_fixture.h"

namespace game {

class ENV_Door : public engine::Component, public TapFixture, public DoorState {
    ENGINE_COMPONENT(ENV_Door)
public:
    enum class MachineType : int { Oven = 0, Dishwasher = 1, WashingMachine = 2 };
    ENGINE_NESTED_ENUM_NAMES(MachineType, Oven, Dishwasher, WashingMachine)

    static constexpr int kClosedOrder = 1;  // the door's order in layer while shut
    static constexpr int kOpenOrder = 2;

    bool doorOpen = false;
    engine::SpriteRef closedDoor, openDoor;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the door (its own when unset)
    bool hasRailing = false;
    engine::SpriteRef closedRailing, openRailing;
    engine::Ref<engine::SpriteRenderer> myRailingRenderer;
    engine::Ref<engine::BoxCollider> DoorColliderOpened, DoorColliderClosed;
    engine::SoundRef openClip, closeClip;
    engine::Ref<engine::SoundSource> myAudioSource;  // its own when unset
    bool isOutsideDoor = false;
    engine::Ref<engine::SceneObject> maskGO;
    bool isConnectedToMachine = false;
    engine::Ref<engine::SceneObject> MachineGO;
    MachineType typeOfMachine = MachineType::Oven;
    bool isToiletDoor = false;
    engine::Ref<engine::SceneObject> ToiletSeatGO;
    bool isCarDoor = false;
    std::vector<engine::Ref<engine::SceneObject>> CarSeats;
    bool isChangingRoomCurtain = false;
    engine::Ref<engine::SceneObject> ChangingRoomColliders;

    // Opens a shut door, shuts an open one (a tap; the washing machine's button too).
    void ActivateDoor();
    // Tells the connected machine the door's state (the oven's light is on while shut).
    void SwitchOnMachine();

    bool AnswersTap(TapKind kind) const override { return kind == TapKind::Door; }
    void OnFixtureTap(TapKind) override { ActivateDoor(); }
    bool IsDoorOpen() const override { return doorOpen; }
    static void Reflect(engine::TypeBuilder<ENV_Door>& t);
};

// DoorMachine: the machine behind a door (Machine_Kitchen_Oven, Machine_Kitchen_Dishwasher,
// Machine_WashingMachine), found on the door's MachineGO.
class DoorMachine {
public:
    virtual ~DoorMachine() = default;
    virtual ENV_Door::MachineType MachineKind() const = 0;
    // The oven's TriggerLights, the dishwasher's TriggerParticleEffect, the washing
    // machine's TriggerWashCycle.
    virtual void SwitchedByDoor(bool on) = 0;
};

}  // namespace game

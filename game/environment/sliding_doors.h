#pragma once
// ENV_DoubleDoor: two leaves that open together on a tap. ENV_SlidingDoors: automatic
// doors whose animation slides them; nothing blocks while they move, and the events at
// the ends of the animations switch on the colliders of the state reached.

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/door_state.h"
#include "game/environment/tap_fixture.h"

namespace game {

class ENV_DoubleDoor : public engine::Component, public TapFixture, public DoorState {
    ENGINE_COMPONENT(ENV_DoubleDoor)
public:
    bool doorOpen = false;
    engine::SpriteRef closedDoor, openDoor;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::SoundRef openClip, closeClip;
    engine::Ref<engine::SoundSource> myAudioSource;
    engine::Ref<engine::BoxCollider> LeftDoorColliderOpened, RightDoorColliderOpened, DoorColliderClosed;
    bool isMaskingDoll = false;
    engine::Ref<engine::SceneObject> maskGO;
    bool isToiletDoor = false;
    engine::Ref<engine::SceneObject> ToiletSeatGO;

    void ActivateDoubleDoor();
    bool AnswersTap(TapKind kind) const override { return kind == TapKind::DoubleDoor; }
    void OnFixtureTap(TapKind) override { ActivateDoubleDoor(); }
    bool IsDoorOpen() const override { return doorOpen; }
    static void Reflect(engine::TypeBuilder<ENV_DoubleDoor>& t);
};

class ENV_SlidingDoors : public engine::Component, public TapFixture {
    ENGINE_COMPONENT(ENV_SlidingDoors)
public:
    engine::Ref<engine::Animator> myAnimator;  // its own when unset
    bool doorsOpen = false;
    engine::Ref<engine::SceneObject> ClosedDoorCollider, OpenDoorColliders;

    void ActivateDoors();
    // Events at the end of the open and close animations.
    void OpenDoorCollidersOn();
    void ClosedDoorCollidersOn();
    void DisableAllColliders();

    bool AnswersTap(TapKind kind) const override { return kind == TapKind::SlidingDoors; }
    void OnFixtureTap(TapKind) override { ActivateDoors(); }
    static void Reflect(engine::TypeBuilder<ENV_SlidingDoors>& t);
};

}  // namespace game

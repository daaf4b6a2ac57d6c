#pragma once
// Doll_Controller: one on every doll (world layer 12). The multi-touch controller calls
// OnTouchBegan and OnTouchEnded; everything else about where the doll is and how it is
// drawn is decided here: the floor it lands on (its foot sensor reports floor colliders),
// the drawing order among dolls, the seat, bed or drawer slot it goes to, its colours,
// and the pushing mode while it holds a shop trolley.
//
// Pieces hooked onto the doll and the Halloween laser plug in through DollHook
// (doll_hook.h), run here without the doll knowing their classes.

#include <string>

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/bed.h"
#include "game/environment/floor_collider.h"
#include "game/common/fall_guard.h"
#include "game/world/persist/doll_data.h"
#include "game/world/persist/kept_doll.h"

namespace engine {
class Body;
}

namespace game {

class DollHook;
class Doll_Body;
class Doll_Face;
class Doll_Head;
class Doll_Persistence;
class UI_CharacterDrawer_Slot;
class UI_CharacterDrawer_Tab;

class Doll_Controller : public engine::Component, public KeptDoll {
    ENGINE_COMPONENT(Doll_Controller)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    enum class species : int { cat = 0, kitten = 1, BunnyAdult = 2, BunnyChild = 3 };
    ENGINE_NESTED_ENUM_NAMES(species, cat = 0, kitten = 1, BunnyAdult = 2, BunnyChild = 3)
    // What the floor collider under the foot carries, and the bed the doll lies in.
    using FloorCollidesWith = ENV_FloorCollider::FloorCollidesWith;
    using blanketColour = ENV_Bed::blanketColour;
    using bedDirection = ENV_Bed::bedDirection;

    // ----- constants of the landing and the drawer -----
    static constexpr int kFloorColliderLayer = 10;
    static constexpr float kFootDrop = 0.9f;            // foot sensor below the origin
    static constexpr float kFootDropPushing = 2.6f;     // ... while pushing a trolley
    static constexpr float kDrawerGlideSpeed = 20.0f;   // units per second, horizontally
    static constexpr float kDrawerSlotDrop = 1.4f;      // a shown doll below its slot
    static constexpr float kDrawerHiddenDrop = 13.0f;   // a hidden doll below its slot
    static constexpr float kDrawerDepth = -35.0f;
    static constexpr float kDrawerScale = 0.8f;
    static constexpr float kPushOutTime = 0.2f;
    static constexpr float kPushOutY = -5.0f;
    static constexpr float kPushOutYPushing = -4.5f;

    // The top drawing order was taken: every other enabled doll steps one down.
    static engine::Event OnDollSortingGroupIncrement;
    // Raised every physics step while the held (or falling) doll touches a screen edge.
    static engine::Event& MoveCameraLeft();
    static engine::Event& MoveCameraRight();

    // ----- drawing order (read by every doll at each landing; kept together) -----
    int myOrderInLayer = 0;
    int FloorLayer = 0;
    bool boolFlag = false;
    bool dollIsSleeping = false;

    // ----- identity and configuration -----
    int dollID = 0;
    species thisDoll = species::cat;
    bool isShopDoll = false;
    ObjectRef myCharacterDrawerSlot;
    ObjectRef myCharacterDrawerTab;
    engine::Ref<UI_CharacterDrawer_Slot> myCDSlot_Component;  // found on the slot object
    engine::Ref<UI_CharacterDrawer_Tab> myCDTab_Component;    // found on the tab object
    bool myCDSlotActive = false;
    bool scalesWhenSelected = true;
    float scaleTo = 1.3f;
    // A doll let go where no floor catches it falls until it passes this height; it then
    // goes home to the drawer (or, when the drawer would refuse it, back to where it last
    // rested), so a child never loses it.
    float fallLimitY = -12.0f;
    engine::Vec3 newScale{1.3f, 1.3f, 1};
    engine::Vec3 OriginalScale{1, 1, 1};
    int currentCostume = 0;
    engine::Color dollColour{1, 1, 1, 1};
    int nextDollColour = 0;
    DollData dollSavedState;
    engine::Ref<Doll_Persistence> myDollPersistence;
    engine::Ref<engine::BoxCollider> CameraCollider;

    // ----- parts of the doll -----
    ObjectRef myBody;   // the body object (its Doll_Body); found among the children when not set
    ObjectRef myHead;   // the head object (its Doll_Head and head sprite)
    ObjectRef myFace;   // the face object (its Doll_Face)
    ObjectRef myLeftArm, myRightArm;
    ObjectRef myFeet;
    ObjectRef dollsArse;
    ObjectRef myBlanket;
    engine::SpriteRef redBlanket, purpleBlanket, yellowBlanket, blueBlanket, pinkBlanket, greenBlanket, lilacBlanket;
    engine::Ref<engine::CapsuleCollider> myPropMask;
    engine::Ref<engine::BoxCollider> myDollMask;
    engine::Ref<engine::ParticlePlayer> Sparkles;
    engine::Ref<engine::ParticlePlayer> leftHandUnpurchased, rightHandUnpurchased;
    engine::Ref<engine::SoundSource> myAudioSource;
    engine::Ref<engine::SortingGroup> mySortingGroup;  // found among the children when not set

    // ----- floor and drawing state -----
    bool isSelected = false;
    bool collidingWithFloor = false;
    FloorCollidesWith FloorCollisionEnum = FloorCollidesWith::Both;
    engine::Vec3 floorVector{};
    bool overMask = false;
    bool isOverFloorMask = false;
    bool isOnStaircase = false;
    bool isOnEscalator = false;
    bool isPushingTrolley = false;

    // ----- drawer state -----
    bool overCharacterDrawer = false;
    bool isInCD = false;
    int currentLevel = 0;

    // ----- paws -----
    bool holdingPropInRightPaw = false, holdingPropInLeftPaw = false;
    bool unpurchasedPropInRightPaw = false, unpurchasedPropInLeftPaw = false;

    // ----- seats and beds -----
    bool OnChair = false;
    ObjectRef ChairObject;
    bool inCar = false;
    int carSeatNumber = 0;
    bool OnBed = false;
    ObjectRef BedObject;
    int myBedNumber = 0;
    blanketColour newBlanketColour = blanketColour::red;
    bedDirection newBedDirection = bedDirection::left;

    // ----- touch -----
    void OnTouchBegan();
    void OnTouchEnded();

    // ----- landing and drawing order -----
    // Lands on the floor collider last entered by the foot sensor (a FloorCollidesWith value).
    void SetFloorLayer(FloorCollidesWith CollisionMask);
    void AdjustDollOrderInLayer();
    void ReducePositionInOrderInLayer();

    // ----- colours -----
    void ChangeFurColour(engine::Color newColour);
    void ChangeFaceColour(engine::Color newColour);
    void ChangeFaceColourBack();

    // ----- drawer -----
    void DollHiddenInCD(bool hideDoll) override;
    void DollInCDOnSceneChange() override;
    void UpdateDollOccupancyCD() override;

    // ----- paws, trolley -----
    // pawSide: 0 right, 1 left (the arm's side).
    void UpdateHeldPropStatus(int pawSide, bool isHoldingProp, bool propIsUnpurchased);
    void PushTrolley(bool trolleyBeingPushed) override;

    // ----- seats and beds -----
    void CheckIfDollIsSeated(bool overChairCollider, engine::SceneObject* chairObject);
    void CheckIfDollIsSleeping(bool overBedCollider, engine::SceneObject* bedObject);
    void PutDollToBed(bool putToBed, engine::SceneObject* bedObject);
    void RemoveDollFromBed();
    void RemoveDollFromCar();
    void ResetDollInBed() override;

    // ----- timed routines -----
    engine::Routine ReturnDollToCD();
    engine::Routine PushDollOutOfCD();
    engine::Routine MoveDoll(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleDoll,
                             float targetScale);
    engine::Routine MoveAndRotateDoll(engine::Vec3 source, engine::Vec3 target, float overTime,
                                      float targetRotation);

    // ----- the keepers' view (KeptDoll; its operations above; see doll_keeping.cpp) -----
    KeptDollFields KeptFields() override;
    void ShowSeatedPose(bool seated) override;

    // The doll's current sorting layer ("" without a sorting group).
    const std::string& SortingLayer() const;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactStay(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Doll_Controller>& t);

private:
    bool RefusedByDrawer() const;
    void FellOutOfTheWorld();
    engine::Body* body() const;
    void StopBody(bool dynamic);
    void SetSortingLayer(const std::string& layer);
    void SetOrderInLayer(int order);
    void RecordLanding();
    void Snap(const char* layer, float depth, float height);
    void SetSlotOccupancy(bool occupied);
    // One frame of a glide begun at `start`; false (and the doll at the target) once it is over.
    bool GlideStep(engine::Vec3 source, engine::Vec3 target, float start, float overTime, bool scaleDoll,
                   float targetScale);
    void FallAsleep();
    void WakeUp();
    void ShowBlanket();
    void RecordLastPlace();
    Doll_Body* BodyPart() const;
    Doll_Head* HeadPart() const;
    Doll_Face* FacePart() const;
    void PartsSleepyTime(bool asleep);
    void RunHooks(void (*step)(DollHook&, Doll_Controller&));

    // A glide cut short by a pick-up switches back on what it had switched off.
    bool viewSwitchedOff_ = false;  // CameraCollider, during the glide into a shown slot
    bool mainSwitchedOff_ = false;  // the main collider, during the glide into a bed
    FallGuard fall_;
};

}  // namespace game

#pragma once
// Prop_Controller: one on every movable object of a location (world layer 17), with a
// Prop_Foot on a small child that senses floor colliders. The multi-touch controller
// calls OnTouchBegan and OnTouchEnded and moves the prop in between; everything else is
// decided here: leaving whatever held the prop, the drop targets it is over (paws, bins,
// toilets, heads, faces, containers, machines, plates, the character drawer), the fall
// and the landing on a floor sorting layer, the drawing order among props, the bounce,
// and the camera's edge events.
//
// The kind-specific components (food, wearables, bags, paper, the trolley, Christmas
// pieces...) plug in as PropKind (game/common/prop_kind.h): the controller runs the ones
// it finds at fixed steps and never names them. The drop targets that take the prop
// (containers, machines, plates) and the gift slot it came from implement the small
// interfaces below.

#include <string>
#include <vector>

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/floor_collider.h"
#include "game/environment/toilet_paper_pool.h"
#include "game/common/fall_guard.h"
#include "game/common/prop_kind.h"
#include "game/world/persist/kept_prop.h"
#include "game/world/persist/prop_data.h"

namespace engine {
class Body;
}

namespace game {

class FARM_Animal_Face;
class Prop_Controller;

// ----- what kind components offer to a prop -----

// Prop_Container and MACHINE_Container: take a prop in on release, let it go at pick-up.
class PropHolder {
public:
    virtual ~PropHolder() = default;
    virtual void AddProp(Prop_Controller& prop) = 0;
    virtual void RemoveProp(Prop_Controller& prop) = 0;
};

// XMAS_Plate: food laid on it and taken off again.
class FoodPlateHolder {
public:
    virtual ~FoodPlateHolder() = default;
    virtual void AddFoodProp(Prop_Controller& prop) = 0;
    virtual void RemoveFoodProp(Prop_Controller& prop) = 0;
};

// XMAS_Present: the gift-box slot under the tree a prop was unwrapped from.
class GiftSlot {
public:
    virtual ~GiftSlot() = default;
    virtual void RemoveGiftFromTree() = 0;
};

// The floor sorting layer of a floor level (-3 to 36), or nullptr for any other level.
const char* PropFloorSortingLayer(int floorLayer);

class Prop_Controller : public engine::Component,
                        public KeptProp,
                        public PropState,
                        public ReleasedProp {
    ENGINE_COMPONENT(Prop_Controller)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using FloorCollidesWith = ENV_FloorCollider::FloorCollidesWith;

    enum class farmAnimal : int { pony = 0, chicken = 1, barn = 2 };
    ENGINE_NESTED_ENUM_NAMES(farmAnimal, pony = 0, chicken = 1, barn = 2)

    // ----- constants of the landing, the bounce and the drawer -----
    static constexpr int kPropLayer = 17;
    static constexpr int kPawLayer = 15;
    static constexpr int kPropFloorLayer = 9;   // floors only props' feet stand on
    static constexpr int kFloorLayer = 10;      // floors of dolls and props
    static constexpr float kBounceHeight = 0.1f;
    static constexpr float kBounceTime = 0.1f;  // each way
    static constexpr float kDrawerDropY = -7.0f;
    static constexpr float kDrawerDropTime = 0.2f;
    static constexpr float kScaleInDrawer = 0.8f;

    // ----- class-wide events -----
    // Raised every physics step while the held prop touches a screen edge.
    static engine::Event& MoveCameraLeft();
    static engine::Event& MoveCameraRight();
    // A prop took the top drawing order: every other enabled prop steps one down.
    static engine::Event OnPropSortingGroupIncrement;

    // ----- drawing place (every landing reads these on every prop: kept together) -----
    engine::Ref<engine::SortingGroup> mySortingGroup;      // found among the children when not set
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the main sprite; found among the children when not set
    int myOrderInLayer = 0;
    int FloorLayer = 0;     // level of the floor the foot entered last
    bool boolFlag = false;  // true only while this prop raises the drawing-order event
    bool inContainer = false, inMachine = false, onPlate = false;  // set by the container, machine, plate

    // ----- configuration and references -----
    bool propRotates = false;
    engine::Vec3 rotationWhenSelected{};  // Euler degrees while held; base of the turn in a right paw
    int propIsOnLevel = 0;
    ObjectRef Props;                       // parent of every free prop
    ObjectRef presentSlot;                 // the gift-box slot it was unwrapped from
    bool presentReceivedFromSanta = false;
    ObjectRef myFoot;
    bool isInStocking = false, isCandy = false, isToiletPaper = false, isKitchenPaper = false, isTray = false,
         isportion = false, isDish = false, isSliceOfPizza = false, isHalloweenCandy = false,
         isHalloweenPotion = false, isFoodTray = false, isInteractable = false;
    bool isChildedToDoll = false;
    engine::Ref<engine::SoundSource> myAudioSource;
    PropData propSavedState;
    bool isFarmAnimal = false;
    farmAnimal farmAnimalType = farmAnimal::pony;
    engine::Ref<FARM_Animal_Face> AnimalFace;  // found among the children when not set
    engine::Ref<engine::SoundSource> AnimalSound;
    bool farmAnimalIsSleeping = false;
    bool scalesWhenSelected = true;
    float scaleFrom = 1;
    float scaleTo = 1.1f;
    // Let go where no floor catches it, it falls until it passes this height and is then
    // put back where it last rested.
    float fallLimitY = -12.0f;
    engine::Vec3 newScale{1.1f, 1.1f, 1};
    engine::Vec3 OriginalScale{1, 1, 1};
    float moveUpBy = -1;
    engine::Vec3 moveUpByVector{0, -1, 0};  // the grab offset the multi-touch controller reads
    engine::Vec2 originalSize{1, 1};
    engine::Vec2 originalOffset{};
    bool ExpandWhenSelected = false;
    bool ExpandWhileHeld = false;
    engine::SpriteRef ExpandedStateSprite;
    engine::SpriteRef CompressedStateSprite;
    float xPosInPaw = -0.5f;
    float yPosInPaw = 0;
    engine::Vec3 heldPropOffsetVector{-0.5f, 0, 0};
    float floorOffset = 0;  // height of the origin above the floor collider when landed

    // ----- landing state -----
    bool isSelected = false;
    bool hasBeenReleased = false;
    float timeWhenReleased = 0;
    bool collidingWithFloor = false;
    engine::Vec3 floorVector{};
    FloorCollidesWith FloorCollisionEnum = FloorCollidesWith::Both;
    int cupboardCount = 0;
    bool overDoll = false;

    // ----- drop targets -----
    bool overLeftPaw = false;
    ObjectRef leftPawObject;
    bool overRightPaw = false;
    ObjectRef rightPawObject;
    bool overOpenBin = false;
    ObjectRef binObject;
    bool overToilet = false;
    ObjectRef toiletObject;
    bool overDollHead = false;
    ObjectRef dollHeadObject;
    bool overDollFace = false;
    ObjectRef dollFaceObject;
    bool overContainer = false;
    ObjectRef containerObject;
    bool overMachine = false;
    ObjectRef machineObject;
    bool overPlate = false;
    ObjectRef plateObject;
    bool overCD = false;
    ObjectRef dollObject;

    // ----- touch -----
    void OnTouchBegan();
    void OnTouchEnded() override;
    // The finger's own hooks of the kinds (costumes, food): the input controller calls
    // these right after OnTouchBegan and OnTouchEnded.
    void FingerDown();
    void FingerUp();

    // ----- drop targets -----
    // Puts the prop into the paw (an object on world layer 15 carrying a Doll_Arm).
    void ChildPropToPaw(engine::SceneObject* newParent);
    // Into the paw it is over, the left one first (a kind that takes the drop may ask).
    void PawStep();
    // Turns the prop about z, in world space (wearables turning upright).
    void TurnAboutZ(float degrees);

    // ----- PropState -----
    const engine::SceneObject& PropObject() const override { return object(); }
    bool IsHeld() const override { return isSelected; }
    bool IsOverCharacterDrawer() const override { return overCD; }

    // ----- landing and drawing order -----
    // Lands on the floor collider the foot entered last, if it may (see the .cpp).
    void SetFloorLayer(FloorCollidesWith CollisionMask);
    void AdjustPropOrderInLayer();
    void ReducePositionInOrderInLayer();

    // After a scene load: show, hide or re-link the prop (PERSIST_PROPS runs the same
    // decision for every kept prop).
    void SAMURAIkitty() override;

    // ----- timed routines -----
    // Glides from source to target in overTime seconds (and, with scaleProp, the local
    // scale from 1 to targetScale); the first step runs at once.
    engine::Routine MoveProp(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleProp,
                             float targetScale);

    // ----- the keeper's view (KeptProp; SAMURAIkitty above; see prop_keeping_view.cpp) -----
    KeptPropFields KeptFields() override;
    bool IsBarnAnimal() const override;
    void WakeFarmAnimal() override;
    bool CarriesTrolley() const override;
    void DetachTrolleyFromDoll() override;

    // The prop's current sorting layer (from its sorting group, else its sprite).
    const std::string& SortingLayer() const;
    int SortingOrder() const;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactStay(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Controller>& t);

private:
    bool IsFree() const;  // its parent is Props
    engine::Body* body() const;
    void StopBody(bool dynamic);
    void SetSortingLayer(const char* layer);
    void SetOrderInLayer(int order);
    void ResetCollider();
    void ShowSprite(const engine::SpriteRef& sprite);
    // The kinds on the prop, gathered at the start of a pick-up or a release and run at
    // each step in their order.
    void GatherKinds();
    template <class Step>
    void RunKinds(Step step);
    void ThrowIntoBin();
    void ThrowIntoToilet();
    void NoteStandingDollsAfterRelease();
    void SleepFarmAnimal(bool asleep);
    engine::Routine Bounce();
    engine::Routine DrawerDrop();

    engine::Ref<engine::BoxCollider> myBoxCollider_;
    // Colliders tagged "Doll" the prop touches now: one already overlapped when the prop
    // is let go counts as met after the release (contacts are not found afresh then).
    std::vector<engine::Ref<engine::Collider>> dollContacts_;
    // Gliding into the drawer: no floor it passes catches it.
    bool inDrawerDrop_ = false;
    FallGuard fall_;
    std::vector<PropKind*> kinds_;
};

}  // namespace game

/*
 * Drives a prop from the finger's pick-up through its drop to its landing on a floor. Contacts
 * during the drag only note targets in pairs of an over flag and an object; the release reads
 * those pairs and offers the prop to bin, toilet, plate, container, machine or paw. A prop that
 * stays free, which means its parent is Props, falls and lands through SetFloorLayer, which picks
 * its layer, depth and order. The props share one count and one event, so each landing puts the
 * newcomer in front and moves the others back. Special behaviour comes from the PropKind list,
 * called at named steps whose order matters.
 */
#include "game/props/prop_controller.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "game/characters/doll_arm.h"
#include "game/characters/doll_controller.h"
#include "game/characters/doll_head.h"
#include "game/characters/farm_animal_face.h"
#include "game/environment/door_state.h"
#include "game/props/prop_foot.h"
#include "game/world/camera/camera_events.h"
#include "game/common/glide.h"
#include "game/world/persist/persist_props.h"
#include "game/world/persist/prop_keeping.h"
#include "game/world/state/fsm.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

// One event for all props: the prop that lands raises it, and every enabled prop answers by moving
// back one place.
engine::Event Prop_Controller::OnPropSortingGroupIncrement;

// These forward to the shared camera edge events, the same ones OnContactStay raises, so a
// listener added here hears every prop.
engine::Event& Prop_Controller::MoveCameraLeft() { return PropCameraEdgeEvents().MoveCameraLeft; }
engine::Event& Prop_Controller::MoveCameraRight() { return PropCameraEdgeEvents().MoveCameraRight; }

namespace {

// Both ends are inclusive, so there are 36 - (-3) + 1 = 40 floors, and a floor's table index is
// its number plus 3.
constexpr int kLowestFloor = -3;
constexpr int kHighestFloor = 36;

// SortingLayer returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoLayer;

// What a drop target offers: on the object that was touched, else on a parent.
template <class T>
T* OnTarget(const engine::Ref<SceneObject>& target) {
    // An empty reference gives nullptr, as does a target with no such component on it or above it,
    // so callers test the result before using it.
    const SceneObject* o = target.get();
    return o ? o->GetComponentInParent<T>() : nullptr;
}

// The doll a collider belongs to, unless it sits on a chair.
const Doll_Controller* StandingDoll(const SceneObject& o) {
    // Gives nullptr both for an object outside any doll and for a doll on a chair. A seated doll
    // therefore does not set overDoll, and a prop dropped across it can still land.
    const Doll_Controller* doll = o.GetComponentInParent<Doll_Controller>();
    return doll && !doll->OnChair ? doll : nullptr;
}

// Plays the sound source and the particle effect a bin or a toilet carries.
void PlayTargetEffects(const SceneObject& target) {
    // Either component may be absent; the one that is there still plays.
    if (auto* sound = target.GetComponentInChildren<engine::SoundSource>(true)) sound->Play();
    if (auto* effect = target.GetComponentInChildren<engine::ParticlePlayer>(true)) effect->Play();
}

}  // namespace

// Turns a floor number into its sorting layer name, or nullptr outside -3 to 36. The table is
// built once on the first call and lives until the program ends, so the returned pointer stays
// valid. Floor -2 has index 1 and gives HiddenShelves02; floor 5 has index 8 and gives Floor05.
const char* PropFloorSortingLayer(int floorLayer) {
    static const std::array<std::string, kHighestFloor - kLowestFloor + 1> names = [] {
        std::array<std::string, kHighestFloor - kLowestFloor + 1> n;
        n[0] = "HiddenShelves03";
        n[1] = "HiddenShelves02";
        n[2] = "Shelves00";
        n[3] = "Shelves";
        for (int level = 1; level <= kHighestFloor; ++level) {
            char text[16];
            std::snprintf(text, sizeof text, "Floor%02d", level);
            n[static_cast<size_t>(level - kLowestFloor)] = text;
        }
        return n;
    }();
    // Must come before the cast: floor -4 would become index -1, which as a size_t is a huge
    // number far outside the table.
    if (floorLayer < kLowestFloor || floorLayer > kHighestFloor) return nullptr;
    return names[static_cast<size_t>(floorLayer - kLowestFloor)].c_str();
}

// ----- lifecycle -----

void Prop_Controller::OnCreate() {
    // Foot, sorting group, sprite renderer and sound are looked up only where no reference is set
    // yet, so one assigned beforehand wins.
    SceneObject& self = object();
    if (!myFoot) {
        if (auto* foot = self.GetComponentInChildren<Prop_Foot>(true)) myFoot = &foot->object();
    }
    myBoxCollider_ = self.GetComponent<engine::BoxCollider>();
    if (!mySortingGroup) mySortingGroup = self.GetComponentInChildren<engine::SortingGroup>(true);
    if (!mySpriteRenderer) mySpriteRenderer = self.GetComponentInChildren<engine::SpriteRenderer>(true);

    // Both scales are worked out again from scaleFrom and scaleTo, so values already in these two
    // fields are overwritten.
    OriginalScale = {scaleFrom, scaleFrom, 1};
    newScale = {scaleTo, scaleTo, 1};
    // Remembers the resting collider before play can change it; ResetCollider goes back to these
    // values at each pick-up and release.
    if (engine::BoxCollider* box = myBoxCollider_.get()) {
        originalSize = box->size;
        originalOffset = box->offset;
    }
    const float z = self.position().z;
    heldPropOffsetVector = {xPosInPaw, yPosInPaw, z};
    moveUpByVector = {0, moveUpBy, z};

    // These references are registered in Reflect and may arrive filled, so a new prop starts
    // without old drop targets.
    leftPawObject.Reset();
    rightPawObject.Reset();
    binObject.Reset();
    dollFaceObject.Reset();
    dollObject.Reset();
    containerObject.Reset();
    machineObject.Reset();
    if (!isChildedToDoll) dollHeadObject.Reset();  // a hat made on a head keeps its head

    // The count doubles as the front drawing order: AdjustPropOrderInLayer gives it to the prop
    // that lands. It has to cover this prop before the first landing.
    FSM::propCount += 1;
    if (!myAudioSource) myAudioSource = self.GetComponent<engine::SoundSource>();
}

// Finds the parent that stands for being free. IsFree compares against it, so falling and landing
// depend on it being right. A prop with propIsOnLevel 2 keeps the Props it already has.
void Prop_Controller::OnStart() {
    if (propIsOnLevel == 2) return;
    if (PERSIST_PROPS* keeper = PERSIST_PROPS::instance.get()) Props = &keeper->object();
}

void Prop_Controller::OnEnable() {
    // Capturing only `this` keeps the handler inside the event's own storage: every
    // landing calls it on every prop, so one memory hop fewer counts.
    OnPropSortingGroupIncrement.Add(this, [this] { ReducePositionInOrderInLayer(); });
}

// Pairs with OnEnable: the handler holds a bare this, so it must be gone before the component is.
void Prop_Controller::OnDisable() {
    OnPropSortingGroupIncrement.Remove(this);
    // The glides end with the component; a later landing may catch the prop again.
    inDrawerDrop_ = false;
}

void Prop_Controller::SAMURAIkitty() { KeepPropAfterLoad(*this); }

// ----- small helpers -----

bool Prop_Controller::IsFree() const { return object().parent() == Props.get(); }

engine::Body* Prop_Controller::body() const { return object().GetComponent<engine::Body>(); }

// True hands the prop to physics so it can fall; false takes it back and clears the speed left
// from the fall, so it rests where the code puts it. Without a body nothing happens.
void Prop_Controller::StopBody(bool dynamic) {
    engine::Body* b = body();
    if (!b) return;
    if (dynamic) {
        b->SetBodyType(engine::Body::BodyType::Dynamic);
    } else {
        b->SetBodyType(engine::Body::BodyType::Kinematic);
        b->SetVelocity({0, 0});
    }
}

// The sorting group wins over the sprite renderer, and the setters below choose in the same order,
// so a value written is the value read back.
const std::string& Prop_Controller::SortingLayer() const {
    if (const engine::SortingGroup* g = mySortingGroup.get()) return g->sortingLayerName;
    if (const engine::SpriteRenderer* s = mySpriteRenderer.get()) return s->sortingLayerName;
    return kNoLayer;
}

int Prop_Controller::SortingOrder() const {
    if (const engine::SortingGroup* g = mySortingGroup.get()) return g->sortingOrder;
    if (const engine::SpriteRenderer* s = mySpriteRenderer.get()) return s->sortingOrder;
    return 0;
}

void Prop_Controller::SetSortingLayer(const char* layer) {
    if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingLayerName = layer;
    else if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->sortingLayerName = layer;
}

void Prop_Controller::SetOrderInLayer(int order) {
    if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingOrder = order;
    else if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->sortingOrder = order;
}

void Prop_Controller::ResetCollider() {
    // An interactable prop keeps whatever collider it has now.
    if (isInteractable) return;
    if (engine::BoxCollider* box = myBoxCollider_.get()) {
        box->size = originalSize;
        box->offset = originalOffset;
    }
}

// Adds to the present rotation instead of setting an angle: two calls with 90 turn the prop by
// 180.
void Prop_Controller::TurnAboutZ(float degrees) {
    SceneObject& self = object();
    self.SetRotation(engine::Quat::FromZDegrees(degrees) * self.rotation());
}

void Prop_Controller::ShowSprite(const engine::SpriteRef& sprite) {
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->SetSprite(sprite);
}

// Fills kinds_ anew; the touch methods call it first, so their steps run on the kinds the prop has
// at that moment.
void Prop_Controller::GatherKinds() { CollectPropKinds(object(), kinds_); }

// By index: a kind may start another pick-up or release of this prop, which gathers
// the list again; the walk then stays in bounds.
template <class Step>
void Prop_Controller::RunKinds(Step step) {
    for (size_t i = 0; i < kinds_.size(); ++i) step(*kinds_[i]);
}

void Prop_Controller::FingerDown() {
    GatherKinds();
    RunKinds([this](PropKind& k) { k.OnFingerDown(*this); });
}

void Prop_Controller::FingerUp() {
    GatherKinds();
    RunKinds([this](PropKind& k) { k.OnFingerUp(*this); });
}

void Prop_Controller::SleepFarmAnimal(bool asleep) {
    // The face is looked up on first need and then kept; a prop without one is left alone.
    if (!AnimalFace) AnimalFace = object().GetComponentInChildren<FARM_Animal_Face>(true);
    if (FARM_Animal_Face* face = AnimalFace.get()) face->Sleep(asleep);
}

// ----- pick-up -----

void Prop_Controller::OnTouchBegan() {
    // Undoes whatever held the prop, then leaves it kinematic under Props. The old parent is
    // needed to find the arm, so the holders are told before the prop is moved under Props.
    SceneObject& self = object();
    // Ends the landing block left by an earlier drawer drop; without this the prop could not land
    // on a floor after its next release.
    inDrawerDrop_ = false;
    // The layer is read here because step 6 replaces it with Selected.
    fall_.PickedUp(self, SortingLayer());
    GatherKinds();
    const auto pickUp = [this](PickUpStep step) { RunKinds([&](PropKind& k) { k.OnPickUp(*this, step); }); };

    // 1-2. A turning prop takes its held pose; buttons, dishes and portions react.
    if (propRotates) self.SetEulerDegrees(rotationWhenSelected);
    pickUp(PickUpStep::Grabbed);

    // 3. Held.
    isSelected = true;
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    if (isFarmAnimal) {
        if (engine::SoundSource* sound = AnimalSound.get()) sound->Play();
    }

    // 4. A gift leaves its slot under the tree.
    if (presentSlot && !presentReceivedFromSanta) {
        // The flag and the cleared reference make this happen once; later pick-ups skip the block.
        if (GiftSlot* slot = presentSlot->GetComponentInChildren<GiftSlot>(true)) slot->RemoveGiftFromTree();
        presentReceivedFromSanta = true;
        presentSlot.Reset();
    }

    // 5.
    isChildedToDoll = false;
    // isChildedToDoll was cleared just above so that the coming release treats the prop as unheld
    // unless a paw or a kind takes it again.
    ResetCollider();

    // 6. Drawn in front of everything, a little bigger, expanded.
    if (engine::SortingGroup* g = mySortingGroup.get()) g->SetEnabled(true);
    // This layer name is also a signal: OnContactStay moves the camera only for props on it.
    SetSortingLayer("Selected");
    if (scalesWhenSelected) self.SetLocalScale(newScale);
    if (ExpandWhenSelected) ShowSprite(ExpandedStateSprite);

    // 7. Off a stack.
    pickUp(PickUpStep::Raised);

    // 8. Out of a paw.
    SceneObject* parent = self.parent();
    // Has to run while the arm is still the parent, before step 12 moves the prop under Props.
    if (parent && parent != Props.get() && parent->CompareTag("DollArm"))
        if (Doll_Arm* arm = parent->GetComponent<Doll_Arm>()) arm->UpdateHoldingStatus(false);

    // 9. Off a plate, out of a container or a machine.
    if (onPlate && plateObject) {
        // onPlate is cleared before the plate is told; inContainer and inMachine are not changed
        // by this method itself.
        onPlate = false;
        if (FoodPlateHolder* plate = OnTarget<FoodPlateHolder>(plateObject)) plate->RemoveFoodProp(*this);
    }
    if (inContainer && containerObject) {
        if (PropHolder* container = OnTarget<PropHolder>(containerObject)) container->RemoveProp(*this);
    }
    if (inMachine && machineObject) {
        if (PropHolder* machine = OnTarget<PropHolder>(machineObject)) machine->RemoveProp(*this);
    }

    // 10-11. A hat leaves the head and turns upright; effects follow the prop to the front.
    pickUp(PickUpStep::OffWearer);
    pickUp(PickUpStep::InFront);

    // 12. Kinematic and free.
    StopBody(false);
    // From here IsFree is true, which the contact methods need: a paw is noted, and a left target
    // forgotten, only for a free prop.
    self.SetParent(Props.get(), true);

    // 13.
    propIsOnLevel = world().activeSceneIndex();

    // 14-16. An accessory turns upright; then the kinds' own pick-up.
    pickUp(PickUpStep::Freed);
    pickUp(PickUpStep::Held);

    // 17. A barn animal wakes.
    if (isFarmAnimal && farmAnimalType == farmAnimal::barn) {
        SleepFarmAnimal(false);
    }
}

// ----- contacts -----

void Prop_Controller::OnContactBegin(engine::Collider& other) {
    // Notes drop targets only while the finger holds the prop, so something brushed during the
    // fall takes nothing. Doll, mask, door and drawer contacts are followed at all times, because
    // they decide whether and how it may land.
    SceneObject& o = other.object();
    SceneObject& self = object();

    if (isSelected) {
        if (o.CompareTag("DollArm")) {
            const Doll_Arm* arm = o.GetComponent<Doll_Arm>();
            // A paw counts only if it is empty, and not while the prop is already over a plate, so
            // food held above a laid table is not offered to the doll beside it.
            if (arm && !self.CompareTag("Trolley") && !arm->currentlyHoldingProp && IsFree() && !overPlate) {
                if (arm->thisArm == Doll_Arm::side::left) {
                    overLeftPaw = true;
                    leftPawObject = &o;
                } else if (arm->thisArm == Doll_Arm::side::right) {
                    overRightPaw = true;
                    rightPawObject = &o;
                }
            }
        } else if (o.CompareTag("Bin")) {
            overOpenBin = true;
            binObject = &o;
        } else if (o.CompareTag("Toilet")) {
            overToilet = true;
            toiletObject = &o;
        } else if (o.CompareTag("DollHead")) {
            overDollHead = true;
            dollHeadObject = &o;
        } else if (o.CompareTag("DollFace")) {
            overDollFace = true;
            dollFaceObject = &o;
        } else if (o.CompareTag("Container")) {
            overContainer = true;
            containerObject = &o;
        } else if (o.CompareTag("Plate")) {
            overPlate = true;
            plateObject = &o;
        } else if (o.CompareTag("Machine")) {
            overMachine = true;
            machineObject = &o;
        }
    }

    if (o.CompareTag("PropMask")) overDoll = true;
    if (o.CompareTag("Doll")) {
        // Kept even while the prop is held: a doll already overlapped sends no new begin contact
        // after the release, so NoteStandingDollsAfterRelease needs this list.
        dollContacts_.emplace_back(&other);
        if (hasBeenReleased && StandingDoll(o)) {
            overDoll = true;
            dollObject = &o;
        }
    }
    if (o.CompareTag("CupboardDoor") || o.CompareTag("ClosetDoor")) {
        // ENV_Door or ENV_DoubleDoor, on the door or above it.
        const DoorState* door = o.GetComponentInParent<DoorState>();
        // Only a closed door counts, and SetFloorLayer refuses to land while the count is above 0.
        // A prop in front of an open cupboard can settle inside it.
        if (door && !door->IsDoorOpen()) cupboardCount += 1;
    }
    if (o.CompareTag("CharacterDrawer")) overCD = true;
}

void Prop_Controller::OnContactEnd(engine::Collider& other) {
    SceneObject& o = other.object();
    SceneObject& self = object();

    // Once a paw or another holder is the parent, the flags stay as they were. Paw, head and face
    // are compared with the noted object, so leaving some other doll's paw changes nothing.
    if (IsFree()) {
        if (leftPawObject == &o) {
            overLeftPaw = false;
        } else if (rightPawObject == &o) {
            overRightPaw = false;
        } else if (o.CompareTag("Bin")) {
            overOpenBin = false;
        } else if (o.CompareTag("Toilet")) {
            overToilet = false;
        } else if (dollHeadObject == &o) {
            overDollHead = false;
            if (self.CompareTag("Hat")) {
                self.SetParent(Props.get(), true);
                dollHeadObject.Reset();
            }
        } else if (dollFaceObject == &o) {
            overDollFace = false;
            if (self.CompareTag("Accessory")) {
                self.SetParent(Props.get(), true);
                dollFaceObject.Reset();
            }
        } else if (o.CompareTag("Container")) {
            overContainer = false;
        } else if (o.CompareTag("Plate")) {
            overPlate = false;
        } else if (o.CompareTag("Machine")) {
            overMachine = false;
        }
    }

    if (o.CompareTag("Doll") || o.CompareTag("PropMask")) overDoll = false;
    if (o.CompareTag("Doll")) {
        // Also drops entries whose collider no longer exists, so the list does not fill with dead
        // references.
        std::erase_if(dollContacts_, [&](const engine::Ref<engine::Collider>& c) { return !c || c.get() == &other; });
    }
    // A door that was open at the first contact was never counted, so its end can find the count
    // at 0; the test keeps it from going negative.
    if ((o.CompareTag("CupboardDoor") || o.CompareTag("ClosetDoor")) && cupboardCount > 0) cupboardCount -= 1;
    if (o.CompareTag("CharacterDrawer")) overCD = false;
}

void Prop_Controller::OnContactStay(engine::Collider& other) {
    // The layer is tested rather than isSelected, so a prop in the paw of a doll that is itself on
    // Selected moves the camera too, since ChildPropToPaw gives it that layer.
    if (SortingLayer() == "Selected") RaiseCameraEdgeEvent(PropCameraEdgeEvents(), other.object());
}

// A standing doll already overlapped at the release counts as met after it, as one met
// while falling does.
void Prop_Controller::NoteStandingDollsAfterRelease() {
    // Dead entries go first because the loop uses each reference without testing it. With several
    // standing dolls, the last one in the list becomes dollObject.
    std::erase_if(dollContacts_, [](const engine::Ref<engine::Collider>& c) { return !c; });
    for (const engine::Ref<engine::Collider>& c : dollContacts_) {
        SceneObject& o = c->object();
        if (StandingDoll(o)) {
            overDoll = true;
            dollObject = &o;
        }
    }
}

// ----- release -----

void Prop_Controller::OnTouchEnded() {
    // Offers the prop to its targets, then lets it fall if nobody took it. Each later step looks
    // at the parent and flags the earlier ones left behind, so the steps cannot be swapped freely.
    SceneObject& self = object();
    GatherKinds();
    const auto release = [this](ReleaseStep step) { RunKinds([&](PropKind& k) { k.OnRelease(*this, step); }); };

    // 1.
    isSelected = false;
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    // Stays true until the landing, where it earns the prop one bounce; meanwhile standing dolls
    // met in the fall are noted.
    hasBeenReleased = true;
    timeWhenReleased = world().time().time;
    // Must come before step 9, because overDoll is one of the things that stop an immediate
    // landing.
    NoteStandingDollsAfterRelease();

    // 2. Falling in front of the floors, back to the resting size.
    SetSortingLayer("Floor27");
    // Comes before the drop targets because a paw in the drawer sets its own smaller or larger
    // scale, which a later reset would wipe out.
    self.SetLocalScale(OriginalScale);
    ResetCollider();

    // 3.
    release(ReleaseStep::Dropped);

    // 4. Drop targets, each tested on its own.
    if (overOpenBin && binObject) ThrowIntoBin();
    if (overToilet && self.CompareTag("ToiletPaper")) ThrowIntoToilet();
    // Thrown away, it is gone for the run: nothing else may take it or move it.
    if (!self.activeSelf()) return;
    // Plate and container are separate tests, so a prop over both is offered to both, the plate
    // first.
    if (overPlate && plateObject) {
        if (FoodPlateHolder* plate = OnTarget<FoodPlateHolder>(plateObject)) plate->AddFoodProp(*this);
    }
    if (overContainer && containerObject) {
        if (PropHolder* container = OnTarget<PropHolder>(containerObject)) container->AddProp(*this);
    }
    // A machine shuts out the kinds and the paws. A target without a PropHolder gives nullptr, and
    // the drop goes on as if no machine were there.
    PropHolder* machine = overMachine && machineObject ? OnTarget<PropHolder>(machineObject) : nullptr;
    if (machine) {
        machine->AddProp(*this);
    } else {
        // A kind with drop targets of its own (hats, accessories) decides; else a paw, else
        // the kinds that go elsewhere (rolls, perfume).
        bool taken = false;
        // Stops at the first kind that takes the prop; the ones after it are not asked.
        for (size_t i = 0; i < kinds_.size() && !taken; ++i) taken = kinds_[i]->TakeDrop(*this);
        if (!taken) {
            if ((overLeftPaw && leftPawObject) || (overRightPaw && rightPawObject)) PawStep();
            else RunKinds([this](PropKind& k) { k.OnDroppedElsewhere(*this); });
        }
    }
    // Gone into a fixture (a fresh roll into its holder): it neither falls nor lands.
    if (!self.activeSelf()) return;

    // 5. Expandable props: compressed when free, expanded on a head, as set in a paw.
    if (ExpandWhenSelected) {
        SceneObject* parent = self.parent();
        if (parent == Props.get()) ShowSprite(CompressedStateSprite);
        else if (parent && parent->GetComponent<Doll_Head>()) ShowSprite(ExpandedStateSprite);
        else ShowSprite(ExpandWhileHeld ? ExpandedStateSprite : CompressedStateSprite);
    }

    // 6. Into the drawer.
    const bool drawerDrop = overCD && !isChildedToDoll;
    if (drawerDrop) StartRoutine(DrawerDrop());

    // 7. The trolley looks for a doll to push it.
    release(ReleaseStep::Placed);

    // 8. A free prop falls.
    if (IsFree() && !overCD && !inMachine) StopBody(true);

    // 9. A foot already inside a floor lands at once.
    SetFloorLayer(FloorCollisionEnum);

    // 10.
    if (!isChildedToDoll) self.SetEulerDegrees({0, 0, 0});

    // 11. Buttons hide.
    release(ReleaseStep::Done);

    // The watch starts last, when parent and layer are settled. Its callback changes the layer
    // only if PutBack reports true.
    StartRoutine(fall_.Watch(self, isSelected, fallLimitY, [this] {
        if (fall_.PutBack(object())) SetSortingLayer(fall_.restedLayer().c_str());
    }));
}

void Prop_Controller::PawStep() {
    // With both paws noted the left one wins.
    if (overLeftPaw && leftPawObject) ChildPropToPaw(leftPawObject.get());
    else if (overRightPaw && rightPawObject) ChildPropToPaw(rightPawObject.get());
}

void Prop_Controller::ThrowIntoBin() {
    SceneObject* bin = binObject.get();
    if (!overOpenBin || !bin) return;
    // Switching the prop off is what stops the rest of OnTouchEnded. The effects belong to the
    // bin, so they still play.
    object().SetActive(false);
    PlayTargetEffects(*bin);
}

void Prop_Controller::ThrowIntoToilet() {
    SceneObject* toilet = toiletObject.get();
    if (!overToilet || !toilet) return;
    object().SetActive(false);
    // The toilet also marks the saved state as disabled, which the bin step does not do.
    propSavedState.isDisabled = true;
    PlayTargetEffects(*toilet);
}

// ----- into a paw -----

void Prop_Controller::ChildPropToPaw(SceneObject* newParent) {
    // Another layer, or no parent, ends the step with nothing changed. That differs from a refusal
    // further down, which sends the prop falling.
    if (!newParent || newParent->layer() != kPawLayer) return;
    SceneObject& self = object();

    // CannotBeHeld rules a prop out; a Costume needs one kind to agree; every other tag may be
    // held.
    bool mayBeHeld = !self.CompareTag("CannotBeHeld");
    if (mayBeHeld && self.CompareTag("Costume")) {
        // An outfit only when one of its kinds lets it. Gathered afresh: the paw step
        // may run outside a release.
        GatherKinds();
        mayBeHeld = false;
        for (size_t i = 0; i < kinds_.size() && !mayBeHeld; ++i) mayBeHeld = kinds_[i]->MayHangInPaw(*this);
    }

    Doll_Arm* arm = newParent->GetComponent<Doll_Arm>();
    // A parent without a Doll_Arm counts as not free, so it ends in the refusal too, and arm can
    // be used without a test after it.
    const bool armIsFree = arm && !arm->currentlyHoldingProp;
    if (!mayBeHeld || !armIsFree) {
        // Refused: it falls, drawn in front of the floor it passes.
        StopBody(true);
        SetSortingLayer("Floor20");
        return;
    }

    // The parent comes first because the offset is measured from the paw.
    self.SetParent(newParent, true);
    self.SetLocalPosition(heldPropOffsetVector);

    SceneObject* dollSide = newParent->parent();
    const Doll_Controller* doll = dollSide ? dollSide->GetComponentInParent<Doll_Controller>() : nullptr;
    propSavedState.isBeingHeld = true;
    if (doll) propSavedState.dollBeingHeldBy = doll->dollID;
    // Tells the remaining release steps to leave the prop alone: no drawer glide and no turn
    // upright.
    isChildedToDoll = true;

    if (arm->thisArm == Doll_Arm::side::left) {
        // Clears the other paw, so only the one that took the prop stays noted.
        overRightPaw = false;
    } else if (arm->thisArm == Doll_Arm::side::right) {
        overLeftPaw = false;
        // Mirrored in the right paw.
        self.SetLocalEulerDegrees(rotationWhenSelected + Vec3{0, 180, 0});
    }

    if (self.CompareTag("Unpurchased")) arm->isPropUnpurchased = true;
    arm->UpdateHoldingStatus(true);
    arm->itemBeingHeld = &self;
    arm->BendArm(true);

    const engine::SortingGroup* dollGroup = dollSide ? dollSide->GetComponentInParent<engine::SortingGroup>() : nullptr;
    // The prop follows a doll that is being dragged in front; a doll without a sorting group gives
    // Characters.
    SetSortingLayer(dollGroup && dollGroup->sortingLayerName == "Selected" ? "Selected" : "Characters");
    if (doll && doll->isInCD) self.SetLocalScale({kScaleInDrawer, kScaleInDrawer, kScaleInDrawer});
}

// ----- landing -----

void Prop_Controller::SetFloorLayer(FloorCollidesWith CollisionMask) {
    // Lands the prop if nothing forbids it: it must be let go, free, touching a floor, clear of
    // standing dolls and closed doors, and not on its way into the drawer. A failed test changes
    // nothing, so the call can be repeated on a later contact.
    if (isSelected || CollisionMask == FloorCollidesWith::Doll) return;
    if (!IsFree()) return;
    if (!collidingWithFloor || overDoll || cupboardCount > 0) return;
    if (inDrawerDrop_) return;

    StopBody(false);
    // Must run before the position is read below, because it writes the order into the fraction of
    // z, which the landing keeps.
    AdjustPropOrderInLayer();

    SceneObject& self = object();
    if (const char* layer = PropFloorSortingLayer(FloorLayer)) {
        SetSortingLayer(layer);
        const Vec3 p = self.position();
        // The floor gives the whole part and the old z only its fraction. On floor 2 with z at
        // -5.37 the fraction is -0.37, so z becomes -2 - 10 - 0.37 = -12.37. Higher floors lie
        // nearer the viewer, and order decides within a floor.
        const float z = -static_cast<float>(FloorLayer) - 10.0f + (p.z - std::ceil(p.z));
        self.SetPosition({p.x, floorVector.y + floorOffset, z});
        // The pick-up woke the animal without touching farmAnimalIsSleeping, so back on this floor
        // it goes to sleep again.
        if (FloorLayer == -2 && isFarmAnimal && farmAnimalType == farmAnimal::barn && farmAnimalIsSleeping) {
            SleepFarmAnimal(true);
        }
    } else {
        // Reached for a floor outside -3 to 36: layer and floor position stay as they were, but
        // the steps below still run.
        engine::Log::Error("Prop_Controller Switch error !!");
    }

    if (hasBeenReleased) {
        // Starts after the final position is set, since Bounce takes the current position as its
        // resting place. Clearing the flag below keeps repeated landings from bouncing again.
        if (IsActiveAndEnabled()) StartRoutine(Bounce());
        hasBeenReleased = false;
        timeWhenReleased = 0;
    }
    propSavedState.position = self.position();
}

// ----- drawing order -----

void Prop_Controller::AdjustPropOrderInLayer() {
    // Takes the highest order, then moves everyone else back one. With 40 props counted, the
    // newcomer gets 40 and the prop that had 40 drops to 39.
    myOrderInLayer = FSM::propCount;
    SetOrderInLayer(myOrderInLayer);
    SceneObject& self = object();
    Vec3 p = self.position();
    // The order goes into the hundredths of z: from -12.37 with order 40, floor gives -13 and the
    // result is -13.4. SetFloorLayer then keeps the -0.4.
    p.z = std::floor(p.z) - static_cast<float>(myOrderInLayer) / 100.0f;
    self.SetPosition(p);
    // This prop listens to the event too; without the flag it would lower the order it has just
    // taken.
    boolFlag = true;
    OnPropSortingGroupIncrement.Raise();
    boolFlag = false;
}

void Prop_Controller::ReducePositionInOrderInLayer() {
    if (boolFlag) return;
    // Stops at 0, so long-resting props share the lowest order.
    if (myOrderInLayer > 0) {
        myOrderInLayer -= 1;
        SetOrderInLayer(myOrderInLayer);
    }
    SceneObject& self = object();
    Vec3 p = self.position();
    // One hundredth matches one step of order: on floor 2 a prop at -12.37 goes to -12.36, and the
    // movement ends at about -12, the floor's own depth. Props in a container or on a plate keep
    // the depth their holder gave them.
    if (p.z < -10.0f - static_cast<float>(FloorLayer) && !inContainer && !onPlate) {
        p.z += 0.01f;
        self.SetPosition(p);
    }
}

// ----- timed routines -----

engine::Routine Prop_Controller::MoveProp(Vec3 source, Vec3 target, float overTime, bool scaleProp,
                                          float targetScale) {
    SceneObject& self = object();
    const float start = world().time().time;
    for (;;) {
        const float now = world().time().time;
        // GlideStep places the prop and returns the progress. The end is tested only after the
        // scaling, so the last step still sets the full target scale.
        const float t = GlideStep(self, source, target, start, overTime, now);
        const bool done = t >= 1;
        if (scaleProp) {
            // Scaling starts at 1 whatever the prop's scale was: with a target of 0.5, x and y are
            // 0.75 halfway.
            const Vec3 from{1, 1, 1};
            const Vec3 to{targetScale, targetScale, 0};
            self.SetLocalScale(from + (to - from) * t);
        }
        if (done) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine Prop_Controller::Bounce() {
    SceneObject& self = object();
    // Up and back down, kBounceTime for each leg, ending exactly where it began, so the position
    // saved by the landing stays true.
    const Vec3 rest = self.position();
    const Vec3 top{rest.x, rest.y + kBounceHeight, rest.z};
    const std::array<std::pair<Vec3, Vec3>, 2> legs{{{rest, top}, {top, rest}}};
    for (const auto& [from, to] : legs) {
        const float start = world().time().time;
        while (GlideStep(self, from, to, start, kBounceTime, world().time().time) < 1) co_await engine::NextFrame{};
    }
}

engine::Routine Prop_Controller::DrawerDrop() {
    // Blocks floor landings so that a floor touched on the way does not stop the glide. It is not
    // cleared here when the glide ends; the next touch or OnDisable does that.
    inDrawerDrop_ = true;
    const Vec3 p = object().position();
    StartRoutine(MoveProp(p, {p.x, kDrawerDropY, 0}, kDrawerDropTime, false, 0));
    co_await engine::WaitSeconds{kDrawerDropTime};
}

// ----- data -----

void Prop_Controller::Reflect(engine::TypeBuilder<Prop_Controller>& t) {
    // Run state such as the over flags is registered beside the set-up values. The collider
    // reference, kinds_, dollContacts_ and inDrawerDrop_ are not, so they have to be rebuilt while
    // running.
    t.ENGINE_FIELD(propRotates)
        .ENGINE_FIELD(rotationWhenSelected)
        .ENGINE_FIELD(propIsOnLevel)
        .ENGINE_FIELD(Props)
        .ENGINE_FIELD(presentSlot)
        .ENGINE_FIELD(presentReceivedFromSanta)
        .ENGINE_FIELD(myFoot)
        .ENGINE_FIELD(isInStocking)
        .ENGINE_FIELD(isCandy)
        .ENGINE_FIELD(isToiletPaper)
        .ENGINE_FIELD(isKitchenPaper)
        .ENGINE_FIELD(isTray)
        .ENGINE_FIELD(isportion)
        .ENGINE_FIELD(isDish)
        .ENGINE_FIELD(isSliceOfPizza)
        .ENGINE_FIELD(isHalloweenCandy)
        .ENGINE_FIELD(isHalloweenPotion)
        .ENGINE_FIELD(isFoodTray)
        .ENGINE_FIELD(isInteractable)
        .ENGINE_FIELD(isChildedToDoll)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(propSavedState)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(mySortingGroup)
        .ENGINE_FIELD(isFarmAnimal)
        .ENGINE_FIELD(farmAnimalType)
        .ENGINE_FIELD(AnimalFace)
        .ENGINE_FIELD(AnimalSound)
        .ENGINE_FIELD(farmAnimalIsSleeping)
        .ENGINE_FIELD(scalesWhenSelected)
        .ENGINE_FIELD(scaleFrom)
        .ENGINE_FIELD(scaleTo)
        .ENGINE_FIELD(fallLimitY)
        .ENGINE_FIELD(newScale)
        .ENGINE_FIELD(OriginalScale)
        .ENGINE_FIELD(moveUpBy)
        .ENGINE_FIELD(moveUpByVector)
        .ENGINE_FIELD(originalSize)
        .ENGINE_FIELD(originalOffset)
        .ENGINE_FIELD(ExpandWhenSelected)
        .ENGINE_FIELD(ExpandWhileHeld)
        .ENGINE_FIELD(ExpandedStateSprite)
        .ENGINE_FIELD(CompressedStateSprite)
        .ENGINE_FIELD(xPosInPaw)
        .ENGINE_FIELD(yPosInPaw)
        .ENGINE_FIELD(heldPropOffsetVector)
        .ENGINE_FIELD(floorOffset)
        .ENGINE_FIELD(isSelected)
        .ENGINE_FIELD(hasBeenReleased)
        .ENGINE_FIELD(timeWhenReleased)
        .ENGINE_FIELD(collidingWithFloor)
        .ENGINE_FIELD(floorVector)
        .ENGINE_FIELD(FloorLayer)
        .ENGINE_FIELD(FloorCollisionEnum)
        .ENGINE_FIELD(myOrderInLayer)
        .ENGINE_FIELD(boolFlag)
        .ENGINE_FIELD(cupboardCount)
        .ENGINE_FIELD(overDoll)
        .ENGINE_FIELD(overLeftPaw)
        .ENGINE_FIELD(leftPawObject)
        .ENGINE_FIELD(overRightPaw)
        .ENGINE_FIELD(rightPawObject)
        .ENGINE_FIELD(overOpenBin)
        .ENGINE_FIELD(binObject)
        .ENGINE_FIELD(overToilet)
        .ENGINE_FIELD(toiletObject)
        .ENGINE_FIELD(overDollHead)
        .ENGINE_FIELD(dollHeadObject)
        .ENGINE_FIELD(overDollFace)
        .ENGINE_FIELD(dollFaceObject)
        .ENGINE_FIELD(overContainer)
        .ENGINE_FIELD(containerObject)
        .ENGINE_FIELD(overMachine)
        .ENGINE_FIELD(machineObject)
        .ENGINE_FIELD(overPlate)
        .ENGINE_FIELD(plateObject)
        .ENGINE_FIELD(overCD)
        .ENGINE_FIELD(inContainer)
        .ENGINE_FIELD(inMachine)
        .ENGINE_FIELD(onPlate)
        .ENGINE_FIELD(dollObject);
    t.ENGINE_METHOD(OnTouchBegan)
        .ENGINE_METHOD(OnTouchEnded)
        .ENGINE_METHOD(AdjustPropOrderInLayer)
        .ENGINE_METHOD(ReducePositionInOrderInLayer);
}

}  // namespace game

#include "game/props/prop_controller.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "game/characters/farm_animal_face.h"
#include "game/props/prop_foot.h"
#include "game/world/camera/camera_events.h"
#include "game/common/by_name.h"
#include "game/common/glide.h"
#include "game/world/persist/persist_props.h"
#include "game/world/persist/prop_keeping.h"
#include "game/world/state/fsm.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

engine::Event Prop_Controller::OnPropSortingGroupIncrement;

engine::Event& Prop_Controller::MoveCameraLeft() { return PropCameraEdgeEvents().MoveCameraLeft; }
engine::Event& Prop_Controller::MoveCameraRight() { return PropCameraEdgeEvents().MoveCameraRight; }

namespace {

constexpr int kLowestFloor = -3;
constexpr int kHighestFloor = 36;

// Doll_Arm.thisArm
constexpr int kRightArm = 0;
constexpr int kLeftArm = 1;
// Prop_Hat.hatDirection, Prop_Accessory.accessoryDirection (bed directions)
constexpr int kDirectionLeft = 0;
constexpr int kDirectionRight = 1;

const std::string kNoLayer;

// A kind component on the prop or among its children (inactive ones too).
engine::Component* KindOf(const SceneObject& prop, const char* typeName) {
    return byname::InChildren(prop, typeName);
}

// A component on a drop target: on the object that was touched, else on a parent.
engine::Component* OnTarget(const SceneObject* target, const char* typeName) {
    return target ? byname::InParents(*target, typeName) : nullptr;
}

using byname::SetBool;

// Plays the sound source and the particle effect a bin or a toilet carries.
void PlayTargetEffects(const SceneObject& target) {
    if (auto* sound = target.GetComponentInChildren<engine::SoundSource>(true)) sound->Play();
    if (auto* effect = target.GetComponentInChildren<engine::ParticlePlayer>(true)) effect->Play();
}

}  // namespace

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
    if (floorLayer < kLowestFloor || floorLayer > kHighestFloor) return nullptr;
    return names[static_cast<size_t>(floorLayer - kLowestFloor)].c_str();
}

// ----- lifecycle -----

void Prop_Controller::OnCreate() {
    SceneObject& self = object();
    if (!myFoot) {
        if (auto* foot = self.GetComponentInChildren<Prop_Foot>(true)) myFoot = &foot->object();
    }
    myBoxCollider_ = self.GetComponent<engine::BoxCollider>();
    if (!mySortingGroup) mySortingGroup = self.GetComponentInChildren<engine::SortingGroup>(true);
    if (!mySpriteRenderer) mySpriteRenderer = self.GetComponentInChildren<engine::SpriteRenderer>(true);

    OriginalScale = {scaleFrom, scaleFrom, 1};
    newScale = {scaleTo, scaleTo, 1};
    if (engine::BoxCollider* box = myBoxCollider_.get()) {
        originalSize = box->size;
        originalOffset = box->offset;
    }
    const float z = self.position().z;
    heldPropOffsetVector = {xPosInPaw, yPosInPaw, z};
    moveUpByVector = {0, moveUpBy, z};

    leftPawObject.Reset();
    rightPawObject.Reset();
    binObject.Reset();
    dollFaceObject.Reset();
    dollObject.Reset();
    containerObject.Reset();
    machineObject.Reset();
    if (!isChildedToDoll) dollHeadObject.Reset();  // a hat made on a head keeps its head

    FSM::propCount += 1;
    if (!myAudioSource) myAudioSource = self.GetComponent<engine::SoundSource>();
}

void Prop_Controller::OnStart() {
    if (propIsOnLevel == 2) return;
    if (PERSIST_PROPS* keeper = PERSIST_PROPS::instance.get()) Props = &keeper->object();
}

void Prop_Controller::OnEnable() {
    // Capturing only `this` keeps the handler inside the event's own storage: every
    // landing calls it on every prop, so one memory hop fewer counts.
    OnPropSortingGroupIncrement.Add(this, [this] { ReducePositionInOrderInLayer(); });
}

void Prop_Controller::OnDisable() {
    OnPropSortingGroupIncrement.Remove(this);
    // The glides end with the component; a later landing may catch the prop again.
    inDrawerDrop_ = false;
}

void Prop_Controller::SAMURAIkitty() { KeepPropAfterLoad(*this); }

// ----- small helpers -----

bool Prop_Controller::IsFree() const { return object().parent() == Props.get(); }

engine::Body* Prop_Controller::body() const { return object().GetComponent<engine::Body>(); }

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
    if (isInteractable) return;
    if (engine::BoxCollider* box = myBoxCollider_.get()) {
        box->size = originalSize;
        box->offset = originalOffset;
    }
}

void Prop_Controller::TurnAboutZ(float degrees) {
    SceneObject& self = object();
    self.SetRotation(engine::Quat::FromZDegrees(degrees) * self.rotation());
}

void Prop_Controller::ShowSprite(const engine::SpriteRef& sprite) {
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->SetSprite(sprite);
}

// The frying pan's effect is drawn just above the pan.
void Prop_Controller::SetPanEffectLayer(const char* layer) {
    engine::Component* pan = KindOf(object(), "Prop_FryingPan");
    if (!pan) return;
    if (auto* effect = pan->object().GetComponentInChildren<engine::ParticlePlayer>(true)) {
        effect->sortingLayerName = layer;
        effect->sortingOrder = (mySortingGroup ? mySortingGroup->sortingOrder : SortingOrder()) + 1;
    }
}

void Prop_Controller::SleepFarmAnimal(bool asleep) {
    if (!AnimalFace) AnimalFace = object().GetComponentInChildren<FARM_Animal_Face>(true);
    if (FARM_Animal_Face* face = AnimalFace.get()) face->Sleep(asleep);
}

// ----- pick-up -----

void Prop_Controller::OnTouchBegan() {
    SceneObject& self = object();
    inDrawerDrop_ = false;
    fall_.PickedUp(self, SortingLayer());

    // 1. The interactive button shows; a turning prop takes its held pose.
    if (isInteractable) byname::Call(KindOf(self, "Prop_InteractiveButton"), "ShowButton");
    if (propRotates) self.SetEulerDegrees(rotationWhenSelected);

    // 2. Dish and portion hooks.
    if (isDish) byname::Call(KindOf(self, "XMAS_Dinner_Dish"), "RemoveDishFromOven");
    if (isportion) byname::Call(KindOf(self, "XMAS_Dinner_Serving"), "SelectPortion");
    if (isSliceOfPizza) byname::Call(KindOf(self, "Prop_Food_PizzaSlice"), "SelectPortion");

    // 3. Held.
    isSelected = true;
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    if (isFarmAnimal) {
        if (engine::SoundSource* sound = AnimalSound.get()) sound->Play();
    }

    // 4. A gift leaves its slot under the tree.
    if (presentSlot && !presentReceivedFromSanta) {
        byname::Call(byname::InChildren(*presentSlot, "XMAS_Present"), "RemoveGiftFromTree");
        presentReceivedFromSanta = true;
        presentSlot.Reset();
    }

    // 5.
    isChildedToDoll = false;
    ResetCollider();

    // 6. Drawn in front of everything, a little bigger, expanded.
    if (engine::SortingGroup* g = mySortingGroup.get()) g->SetEnabled(true);
    SetSortingLayer("Selected");
    if (scalesWhenSelected) self.SetLocalScale(newScale);
    if (ExpandWhenSelected) ShowSprite(ExpandedStateSprite);

    // 7. Off a stack.
    byname::Call(KindOf(self, "Prop_Stackable"), "UnStackProp");

    // 8. Out of a paw.
    SceneObject* parent = self.parent();
    if (parent && parent != Props.get() && parent->CompareTag("DollArm"))
        byname::Call(byname::On(*parent, "Doll_Arm"), "UpdateHoldingStatus", false);

    // 9. Off a plate, out of a container or a machine.
    if (onPlate && plateObject) {
        onPlate = false;
        if (auto* plate = dynamic_cast<FoodPlateHolder*>(OnTarget(plateObject.get(), "XMAS_Plate")))
            plate->RemoveFoodProp(*this);
    }
    if (inContainer && containerObject) {
        if (auto* container = dynamic_cast<PropHolder*>(OnTarget(containerObject.get(), "Prop_Container")))
            container->RemoveProp(*this);
    }
    if (inMachine && machineObject) {
        if (auto* machine = dynamic_cast<PropHolder*>(OnTarget(machineObject.get(), "MACHINE_Container")))
            machine->RemoveProp(*this);
    }

    // 10. A hat leaves the head (or the wig stand) and turns upright again.
    if (self.CompareTag("Hat")) {
        if (engine::Component* hat = KindOf(self, "Prop_Hat")) {
            if (dollHeadObject) {
                byname::Call(hat, "TuckDollEars", false);
                SetBool(hat, "isOnWigStand", false);
            }
            if (byname::GetBool(hat, "isRotated")) {
                const int* direction = byname::IntField(hat, "hatDirection");
                const int d = direction ? *direction : -1;
                if (d == kDirectionLeft) TurnAboutZ(-90);
                else if (d == kDirectionRight) TurnAboutZ(90);
                SetBool(hat, "isRotated", false);
            } else if (byname::GetBool(hat, "hideWigAccessory")) {
                byname::Call(hat, "HideWigAccessory", false);
            }
        }
    }

    // 11. The frying pan's effect follows the pan to the front.
    SetPanEffectLayer("Selected");

    // 12. Kinematic and free.
    StopBody(false);
    self.SetParent(Props.get(), true);

    // 13.
    propIsOnLevel = world().activeSceneIndex();

    // 14. An accessory turns upright again.
    if (self.CompareTag("Accessory")) {
        engine::Component* accessory = KindOf(self, "Prop_Accessory");
        if (byname::GetBool(accessory, "isRotated")) {
            const int* direction = byname::IntField(accessory, "accessoryDirection");
            const int d = direction ? *direction : -1;
            if (d == kDirectionLeft) TurnAboutZ(-90);
            else if (d == kDirectionRight) TurnAboutZ(90);
            SetBool(accessory, "isRotated", false);
        }
    }

    // 15. Perfume sprays while held; a trolley changes its look.
    if (self.CompareTag("Perfume")) byname::Call(KindOf(self, "Prop_Toiletry"), "SprayPerfume", true);
    if (self.CompareTag("Trolley")) {
        byname::Call(KindOf(self, "Shop_Trolley"), "UpdateAppearance");
        engine::Log::Info("detach from doll");
    }

    // 16. Kind hooks, in this order.
    if (isCandy) byname::Call(KindOf(self, "Prop_Candy"), "OnSelect");
    if (isHalloweenCandy) byname::Call(KindOf(self, "HALLOWEEN_Candy"), "OnSelect");
    if (isHalloweenPotion) byname::Call(KindOf(self, "HALLOWEEN_Potion"), "OnSelect");
    if (isTray) byname::Call(KindOf(self, "Prop_Tray"), "OnSelect");
    if (isToiletPaper) byname::Call(KindOf(self, "Prop_ToiletPaper"), "OnSelect");
    if (isKitchenPaper) byname::Call(KindOf(self, "Prop_KitchenPaper_Sheet"), "OnSelect");
    if (isInStocking) byname::Call(KindOf(self, "XMAS_Stocking"), "OnSelect");
    if (isportion) byname::Call(KindOf(self, "XMAS_Dinner_Serving"), "CheckIfLastPortion");
    if (isSliceOfPizza) byname::Call(KindOf(self, "Prop_Food_PizzaSlice"), "CheckIfLastPortion");
    if (self.CompareTag("DeliveryBox")) byname::Call(KindOf(self, "Prop_DeliveryBox"), "OnSelect");
    if (self.CompareTag("PizzaBox")) byname::Call(KindOf(self, "Prop_PizzaBox_Closed"), "OnSelect");
    if (self.CompareTag("GroceryBag")) {
        engine::Component* bag = KindOf(self, "Prop_GroceryBag");
        if (!bag) bag = KindOf(self, "Prop_GroceryBag_SCHOOL");
        byname::Call(bag, "OnSelect");
    }

    // 17. A barn animal wakes.
    if (isFarmAnimal && farmAnimalType == farmAnimal::barn) {
        SleepFarmAnimal(false);
    }
}

// ----- contacts -----

void Prop_Controller::OnContactBegin(engine::Collider& other) {
    SceneObject& o = other.object();
    SceneObject& self = object();

    if (isSelected) {
        if (o.CompareTag("DollArm")) {
            engine::Component* arm = byname::On(o, "Doll_Arm");
            const int* side = byname::IntField(arm, "thisArm");
            if (arm && side && !self.CompareTag("Trolley") && !byname::GetBool(arm, "currentlyHoldingProp", true) &&
                IsFree() && !overPlate) {
                if (*side == kLeftArm) {
                    overLeftPaw = true;
                    leftPawObject = &o;
                } else if (*side == kRightArm) {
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
        dollContacts_.emplace_back(&other);
        if (hasBeenReleased) {
            engine::Component* doll = byname::InParents(o, byname::Type(world(), "Doll_Controller"));
            if (doll && !byname::GetBool(doll, "OnChair")) {
                overDoll = true;
                dollObject = &o;
            }
        }
    }
    if (o.CompareTag("CupboardDoor") || o.CompareTag("ClosetDoor")) {
        const char* doorType = o.CompareTag("CupboardDoor") ? "ENV_Door" : "ENV_DoubleDoor";
        engine::Component* door = OnTarget(&o, doorType);
        if (door && !byname::GetBool(door, "doorOpen", true)) cupboardCount += 1;
    }
    if (o.CompareTag("CharacterDrawer")) overCD = true;
}

void Prop_Controller::OnContactEnd(engine::Collider& other) {
    SceneObject& o = other.object();
    SceneObject& self = object();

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
        std::erase_if(dollContacts_, [&](const engine::Ref<engine::Collider>& c) { return !c || c.get() == &other; });
    }
    if ((o.CompareTag("CupboardDoor") || o.CompareTag("ClosetDoor")) && cupboardCount > 0) cupboardCount -= 1;
    if (o.CompareTag("CharacterDrawer")) overCD = false;
}

void Prop_Controller::OnContactStay(engine::Collider& other) {
    if (SortingLayer() == "Selected") RaiseCameraEdgeEvent(PropCameraEdgeEvents(), other.object());
}

// A standing doll already overlapped at the release counts as met after it, as one met
// while falling does.
void Prop_Controller::NoteStandingDollsAfterRelease() {
    const engine::TypeInfo* dollType = byname::Type(world(), "Doll_Controller");
    std::erase_if(dollContacts_, [](const engine::Ref<engine::Collider>& c) { return !c; });
    for (const engine::Ref<engine::Collider>& c : dollContacts_) {
        SceneObject& o = c->object();
        engine::Component* doll = byname::InParents(o, dollType);
        if (doll && !byname::GetBool(doll, "OnChair")) {
            overDoll = true;
            dollObject = &o;
        }
    }
}

// ----- release -----

void Prop_Controller::OnTouchEnded() {
    SceneObject& self = object();

    // 1.
    isSelected = false;
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    hasBeenReleased = true;
    timeWhenReleased = world().time().time;
    NoteStandingDollsAfterRelease();

    // 2. Falling in front of the floors, back to the resting size.
    SetSortingLayer("Floor27");
    self.SetLocalScale(OriginalScale);
    ResetCollider();

    // 3.
    SetPanEffectLayer("Props");

    // 4. Drop targets, each tested on its own.
    if (overOpenBin && binObject) ThrowIntoBin();
    if (overToilet && self.CompareTag("ToiletPaper")) ThrowIntoToilet();
    // Thrown away, it is gone for the run: nothing else may take it or move it.
    if (!self.activeSelf()) return;
    if (overPlate && plateObject) {
        if (auto* plate = dynamic_cast<FoodPlateHolder*>(OnTarget(plateObject.get(), "XMAS_Plate")))
            plate->AddFoodProp(*this);
    }
    if (overContainer && containerObject) {
        if (auto* container = dynamic_cast<PropHolder*>(OnTarget(containerObject.get(), "Prop_Container")))
            container->AddProp(*this);
    }
    if (overMachine && machineObject) {
        if (auto* machine = dynamic_cast<PropHolder*>(OnTarget(machineObject.get(), "MACHINE_Container")))
            machine->AddProp(*this);
    } else {
        engine::Component* hat = self.CompareTag("Hat") ? KindOf(self, "Prop_Hat") : nullptr;
        engine::Component* accessory = self.CompareTag("Accessory") ? KindOf(self, "Prop_Accessory") : nullptr;
        if (hat) {
            if (dollHeadObject) {
                if (auto* wearing = dynamic_cast<HatWearing*>(hat))
                    wearing->CheckIfDollShouldWearHat(dollHeadObject.get(), overDollHead);
            } else {
                PawStep();
                if (byname::GetBool(hat, "hideWigAccessory")) byname::Call(hat, "HideWigAccessory", true);
            }
        } else if (accessory) {
            if (dollFaceObject) {
                if (auto* wearing = dynamic_cast<AccessoryWearing*>(accessory))
                    wearing->CheckIfDollShouldWearAccessory(dollFaceObject.get(), overDollFace);
            } else {
                PawStep();
            }
        } else if ((overLeftPaw && leftPawObject) || (overRightPaw && rightPawObject)) {
            PawStep();
        } else if (self.CompareTag("ToiletRoll")) {
            byname::Call(KindOf(self, "Prop_Toiletry"), "CheckIfRollSHouldGoInHolder");
        } else if (self.CompareTag("KitchenRoll")) {
            byname::Call(KindOf(self, "Prop_KitchenPaper_Roll"), "CheckIfRollSHouldGoInHolder");
        } else if (self.CompareTag("Perfume")) {
            byname::Call(KindOf(self, "Prop_Toiletry"), "SprayPerfume", false);
        }
    }

    // 5. Expandable props: compressed when free, expanded on a head, as set in a paw.
    if (ExpandWhenSelected) {
        SceneObject* parent = self.parent();
        if (parent == Props.get()) ShowSprite(CompressedStateSprite);
        else if (parent && byname::On(*parent, "Doll_Head")) ShowSprite(ExpandedStateSprite);
        else ShowSprite(ExpandWhileHeld ? ExpandedStateSprite : CompressedStateSprite);
    }

    // 6. Into the drawer.
    const bool drawerDrop = overCD && !isChildedToDoll;
    if (drawerDrop) StartRoutine(DrawerDrop());

    // 7.
    if (self.CompareTag("Trolley") && !overCD) {
        engine::Log::Info("Trolley call from ontouchended ");
        byname::Call(KindOf(self, "Shop_Trolley"), "CheckIfTrolleyBeingHeld");
    }

    // 8. A free prop falls.
    if (IsFree() && !overCD && !inMachine) StopBody(true);

    // 9. A foot already inside a floor lands at once.
    SetFloorLayer(FloorCollisionEnum);

    // 10.
    if (!isChildedToDoll) self.SetEulerDegrees({0, 0, 0});

    // 11.
    if (isInteractable) byname::Call(KindOf(self, "Prop_InteractiveButton"), "HideButton", !isChildedToDoll);

    StartRoutine(fall_.Watch(self, isSelected, fallLimitY, [this] {
        if (fall_.PutBack(object())) SetSortingLayer(fall_.restedLayer().c_str());
    }));
}

void Prop_Controller::PawStep() {
    if (overLeftPaw && leftPawObject) ChildPropToPaw(leftPawObject.get());
    else if (overRightPaw && rightPawObject) ChildPropToPaw(rightPawObject.get());
}

void Prop_Controller::ThrowIntoBin() {
    SceneObject* bin = binObject.get();
    if (!overOpenBin || !bin) return;
    object().SetActive(false);
    PlayTargetEffects(*bin);
}

void Prop_Controller::ThrowIntoToilet() {
    SceneObject* toilet = toiletObject.get();
    if (!overToilet || !toilet) return;
    object().SetActive(false);
    propSavedState.isDisabled = true;
    PlayTargetEffects(*toilet);
}

// ----- into a paw -----

void Prop_Controller::ChildPropToPaw(SceneObject* newParent) {
    if (!newParent || newParent->layer() != kPawLayer) return;
    SceneObject& self = object();

    bool mayBeHeld = !self.CompareTag("CannotBeHeld");
    if (self.CompareTag("Costume")) mayBeHeld = mayBeHeld && byname::GetBool(KindOf(self, "Prop_Costume"), "isStacked");

    engine::Component* arm = byname::On(*newParent, "Doll_Arm");
    const bool armIsFree = arm && !byname::GetBool(arm, "currentlyHoldingProp", true);
    if (!mayBeHeld || !armIsFree) {
        // Refused: it falls, drawn in front of the floor it passes.
        StopBody(true);
        SetSortingLayer("Floor20");
        return;
    }

    self.SetParent(newParent, true);
    self.SetLocalPosition(heldPropOffsetVector);

    SceneObject* dollSide = newParent->parent();
    engine::Component* doll =
        dollSide ? byname::InParents(*dollSide, byname::Type(world(), "Doll_Controller")) : nullptr;
    propSavedState.isBeingHeld = true;
    if (const int* id = byname::IntField(doll, "dollID")) propSavedState.dollBeingHeldBy = *id;
    isChildedToDoll = true;

    const int* side = byname::IntField(arm, "thisArm");
    if (side && *side == kLeftArm) {
        overRightPaw = false;
    } else if (side && *side == kRightArm) {
        overLeftPaw = false;
        // Mirrored in the right paw.
        self.SetLocalEulerDegrees(rotationWhenSelected + Vec3{0, 180, 0});
    }

    if (self.CompareTag("Unpurchased")) SetBool(arm, "isPropUnpurchased", true);
    byname::Call(arm, "UpdateHoldingStatus", true);
    if (engine::RefBase* held = byname::RefField(arm, "itemBeingHeld")) held->handle = self.handle();
    byname::Call(arm, "BendArm", true);

    const engine::SortingGroup* dollGroup = dollSide ? dollSide->GetComponentInParent<engine::SortingGroup>() : nullptr;
    SetSortingLayer(dollGroup && dollGroup->sortingLayerName == "Selected" ? "Selected" : "Characters");
    if (byname::GetBool(doll, "isInCD")) self.SetLocalScale({kScaleInDrawer, kScaleInDrawer, kScaleInDrawer});
}

// ----- landing -----

void Prop_Controller::SetFloorLayer(FloorCollidesWith CollisionMask) {
    if (isSelected || CollisionMask == FloorCollidesWith::Doll) return;
    if (!IsFree()) return;
    if (!collidingWithFloor || overDoll || cupboardCount > 0) return;
    if (inDrawerDrop_) return;

    StopBody(false);
    AdjustPropOrderInLayer();

    SceneObject& self = object();
    if (const char* layer = PropFloorSortingLayer(FloorLayer)) {
        SetSortingLayer(layer);
        const Vec3 p = self.position();
        const float z = -static_cast<float>(FloorLayer) - 10.0f + (p.z - std::ceil(p.z));
        self.SetPosition({p.x, floorVector.y + floorOffset, z});
        if (FloorLayer == -2 && isFarmAnimal && farmAnimalType == farmAnimal::barn && farmAnimalIsSleeping) {
            SleepFarmAnimal(true);
        }
    } else {
        engine::Log::Error("Prop_Controller Switch error !!");
    }

    if (hasBeenReleased) {
        if (IsActiveAndEnabled()) StartRoutine(Bounce());
        hasBeenReleased = false;
        timeWhenReleased = 0;
    }
    propSavedState.position = self.position();
}

// ----- drawing order -----

void Prop_Controller::AdjustPropOrderInLayer() {
    myOrderInLayer = FSM::propCount;
    SetOrderInLayer(myOrderInLayer);
    SceneObject& self = object();
    Vec3 p = self.position();
    p.z = std::floor(p.z) - static_cast<float>(myOrderInLayer) / 100.0f;
    self.SetPosition(p);
    boolFlag = true;
    OnPropSortingGroupIncrement.Raise();
    boolFlag = false;
}

void Prop_Controller::ReducePositionInOrderInLayer() {
    if (boolFlag) return;
    if (myOrderInLayer > 0) {
        myOrderInLayer -= 1;
        SetOrderInLayer(myOrderInLayer);
    }
    SceneObject& self = object();
    Vec3 p = self.position();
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
        const float t = GlideStep(self, source, target, start, overTime, now);
        const bool done = t >= 1;
        if (scaleProp) {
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
    const Vec3 rest = self.position();
    const Vec3 top{rest.x, rest.y + kBounceHeight, rest.z};
    const std::array<std::pair<Vec3, Vec3>, 2> legs{{{rest, top}, {top, rest}}};
    for (const auto& [from, to] : legs) {
        const float start = world().time().time;
        while (GlideStep(self, from, to, start, kBounceTime, world().time().time) < 1) co_await engine::NextFrame{};
    }
}

engine::Routine Prop_Controller::DrawerDrop() {
    inDrawerDrop_ = true;
    const Vec3 p = object().position();
    StartRoutine(MoveProp(p, {p.x, kDrawerDropY, 0}, kDrawerDropTime, false, 0));
    co_await engine::WaitSeconds{kDrawerDropTime};
}

// ----- data -----

void Prop_Controller::Reflect(engine::TypeBuilder<Prop_Controller>& t) {
    using C = Prop_Controller;
    t.Field("propRotates", &C::propRotates)
        .Field("rotationWhenSelected", &C::rotationWhenSelected)
        .Field("propIsOnLevel", &C::propIsOnLevel)
        .Field("Props", &C::Props)
        .Field("presentSlot", &C::presentSlot)
        .Field("presentReceivedFromSanta", &C::presentReceivedFromSanta)
        .Field("myFoot", &C::myFoot)
        .Field("isInStocking", &C::isInStocking)
        .Field("isCandy", &C::isCandy)
        .Field("isToiletPaper", &C::isToiletPaper)
        .Field("isKitchenPaper", &C::isKitchenPaper)
        .Field("isTray", &C::isTray)
        .Field("isportion", &C::isportion)
        .Field("isDish", &C::isDish)
        .Field("isSliceOfPizza", &C::isSliceOfPizza)
        .Field("isHalloweenCandy", &C::isHalloweenCandy)
        .Field("isHalloweenPotion", &C::isHalloweenPotion)
        .Field("isFoodTray", &C::isFoodTray)
        .Field("isInteractable", &C::isInteractable)
        .Field("isChildedToDoll", &C::isChildedToDoll)
        .Field("myAudioSource", &C::myAudioSource)
        .Field("propSavedState", &C::propSavedState)
        .Field("mySpriteRenderer", &C::mySpriteRenderer)
        .Field("mySortingGroup", &C::mySortingGroup)
        .Field("isFarmAnimal", &C::isFarmAnimal)
        .Field("farmAnimalType", &C::farmAnimalType)
        .Field("AnimalFace", &C::AnimalFace)
        .Field("AnimalSound", &C::AnimalSound)
        .Field("farmAnimalIsSleeping", &C::farmAnimalIsSleeping)
        .Field("scalesWhenSelected", &C::scalesWhenSelected)
        .Field("scaleFrom", &C::scaleFrom)
        .Field("scaleTo", &C::scaleTo)
        .Field("fallLimitY", &C::fallLimitY)
        .Field("newScale", &C::newScale)
        .Field("OriginalScale", &C::OriginalScale)
        .Field("moveUpBy", &C::moveUpBy)
        .Field("moveUpByVector", &C::moveUpByVector)
        .Field("originalSize", &C::originalSize)
        .Field("originalOffset", &C::originalOffset)
        .Field("ExpandWhenSelected", &C::ExpandWhenSelected)
        .Field("ExpandWhileHeld", &C::ExpandWhileHeld)
        .Field("ExpandedStateSprite", &C::ExpandedStateSprite)
        .Field("CompressedStateSprite", &C::CompressedStateSprite)
        .Field("xPosInPaw", &C::xPosInPaw)
        .Field("yPosInPaw", &C::yPosInPaw)
        .Field("heldPropOffsetVector", &C::heldPropOffsetVector)
        .Field("floorOffset", &C::floorOffset)
        .Field("isSelected", &C::isSelected)
        .Field("hasBeenReleased", &C::hasBeenReleased)
        .Field("timeWhenReleased", &C::timeWhenReleased)
        .Field("collidingWithFloor", &C::collidingWithFloor)
        .Field("floorVector", &C::floorVector)
        .Field("FloorLayer", &C::FloorLayer)
        .Field("FloorCollisionEnum", &C::FloorCollisionEnum)
        .Field("myOrderInLayer", &C::myOrderInLayer)
        .Field("boolFlag", &C::boolFlag)
        .Field("cupboardCount", &C::cupboardCount)
        .Field("overDoll", &C::overDoll)
        .Field("overLeftPaw", &C::overLeftPaw)
        .Field("leftPawObject", &C::leftPawObject)
        .Field("overRightPaw", &C::overRightPaw)
        .Field("rightPawObject", &C::rightPawObject)
        .Field("overOpenBin", &C::overOpenBin)
        .Field("binObject", &C::binObject)
        .Field("overToilet", &C::overToilet)
        .Field("toiletObject", &C::toiletObject)
        .Field("overDollHead", &C::overDollHead)
        .Field("dollHeadObject", &C::dollHeadObject)
        .Field("overDollFace", &C::overDollFace)
        .Field("dollFaceObject", &C::dollFaceObject)
        .Field("overContainer", &C::overContainer)
        .Field("containerObject", &C::containerObject)
        .Field("overMachine", &C::overMachine)
        .Field("machineObject", &C::machineObject)
        .Field("overPlate", &C::overPlate)
        .Field("plateObject", &C::plateObject)
        .Field("overCD", &C::overCD)
        .Field("inContainer", &C::inContainer)
        .Field("inMachine", &C::inMachine)
        .Field("onPlate", &C::onPlate)
        .Field("dollObject", &C::dollObject);
    t.Method("OnTouchBegan", &C::OnTouchBegan)
        .Method("OnTouchEnded", &C::OnTouchEnded)
        .Method("AdjustPropOrderInLayer", &C::AdjustPropOrderInLayer)
        .Method("ReducePositionInOrderInLayer", &C::ReducePositionInOrderInLayer);
}

}  // namespace game

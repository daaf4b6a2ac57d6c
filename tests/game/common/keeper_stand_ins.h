/*
 * Test code sets the public fields, the code under test reads them through KeptFields and acts
 * through the overrides, and the test then reads back the fields, counters and recorded calls.
 * Some overrides pass the request on to a helper part found among the object's children, and do
 * nothing when that part is absent. Reflect publishes fields and methods by name, and
 * RegisterFixtureTypes has to run on a world's registry before a scene naming these types is
 * loaded.
 */
#pragma once
// Stand-ins for the doll and prop classes the keepers and the drawer reach through the
// KeptDoll and KeptProp views, and for the kind parts they call (body, trolley, barn
// animal's face). They carry the fields those views hand out, do the least the real ones
// do (a stored doll hangs in its slot, drawn in "CharacterDrawer"), and write every call
// into `calls` so that a test can see what the keepers asked.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/kept_doll.h"
#include "game/world/persist/kept_prop.h"
#include "game/world/persist/prop_keeping.h"

namespace fixture {

// Remembers the last pose asked for; no picture or collider changes.
class Doll_Body : public engine::Component {
    ENGINE_COMPONENT(Doll_Body)
public:
    bool seated = false;
    void DollHasBeenSeated(bool s) { seated = s; }
    static void Reflect(engine::TypeBuilder<Doll_Body>& t) {
        t.Field("seated", &Doll_Body::seated);
        t.Method("DollHasBeenSeated", &Doll_Body::DollHasBeenSeated);
    }
};

// Requests land in `calls`, except ShowSeatedPose, whose trace is Doll_Body's `seated`. Overrides
// that change state do so on the public fields, so the next KeptFields reflects it.
class Doll_Controller : public engine::Component, public game::KeptDoll {
    ENGINE_COMPONENT(Doll_Controller)
public:
    int dollID = 0;
    int currentLevel = 0;
    bool overCharacterDrawer = false, isInCD = false, inCar = false;
    int carSeatNumber = 0;
    bool isOnStaircase = false, isOnEscalator = false, OnBed = false, OnChair = false, isPushingTrolley = false;
    int FloorLayer = 0;
    bool myCDSlotActive = false;
    engine::Ref<engine::BoxCollider> CameraCollider;
    // May stay unset: Layer then gives an empty string and SetLayer does nothing.
    engine::Ref<engine::SortingGroup> mySortingGroup;
    // Not part of KeptFields; DollInCDOnSceneChange uses it to know where to hang the doll.
    engine::Ref<engine::SceneObject> myCharacterDrawerSlot;
    // Oldest call first. It grows until a test clears it, so exact comparisons need a fresh doll
    // or a clear beforehand.
    std::vector<std::string> calls;

    game::KeptDollFields KeptFields() override {
        // Designated initialisers must follow the declaration order of KeptDollFields, so a field
        // added there has to be slotted in at the same place here.
        return {.object = object(), .dollID = dollID, .currentLevel = currentLevel, .overCharacterDrawer = overCharacterDrawer,
                .isInCD = isInCD, .inCar = inCar, .carSeatNumber = carSeatNumber,
                .isOnStaircase = isOnStaircase, .isOnEscalator = isOnEscalator, .OnBed = OnBed,
                .OnChair = OnChair, .isPushingTrolley = isPushingTrolley, .FloorLayer = FloorLayer,
                .myCDSlotActive = myCDSlotActive, .CameraCollider = CameraCollider,
                .mySortingGroup = mySortingGroup};
    }
    void ShowSeatedPose(bool seated) override {
        if (auto* body = object().GetComponentInChildren<Doll_Body>(true)) body->DollHasBeenSeated(seated);
    }

    // Sets overCharacterDrawer but leaves isInCD as it was. Without a slot the call, the flag and
    // the layer are still recorded, and the doll stays where it hangs.
    void DollInCDOnSceneChange() override {
        calls.push_back("store");
        overCharacterDrawer = true;
        SetLayer("CharacterDrawer");
        if (engine::SceneObject* slot = myCharacterDrawerSlot.get()) {
            object().SetParent(slot, false);
            // Set after the parent, so the offset is measured from the slot.
            object().SetLocalPosition({0, -1.4f, -35});
        }
    }
    void UpdateDollOccupancyCD() override { calls.push_back("occupancy"); }
    void ResetDollInBed() override { calls.push_back("resetBed"); }
    // Besides noting the call it changes isPushingTrolley, so a keeper that reads the fields
    // afterwards sees the new state.
    void PushTrolley(bool p) override {
        calls.push_back(p ? "pushTrolley:on" : "pushTrolley:off");
        isPushingTrolley = p;
    }
    // Records the request only; nothing on the doll is shown or hidden.
    void DollHiddenInCD(bool hide) override { calls.push_back(hide ? "hidden" : "shown"); }

    // The player puts the doll down on a floor of the scene shown (as a release does).
    void PutDown(engine::Vec3 at, const std::string& layer) {
        // The doll now belongs to the scene that is active at this moment, so a test must switch
        // scenes before putting it down.
        currentLevel = world().activeSceneIndex();
        overCharacterDrawer = false;
        isInCD = false;
        game::DetachKeptAlive(object());
        object().SetPosition(at);
        SetLayer(layer);
        // The keeper's remembered place and layer are brought up to date as well; otherwise it
        // would still hold those from before the move. A doll without a keeper skips this.
        if (auto* keeper = object().GetComponent<game::Doll_Persistence>()) {
            keeper->lastPosition = at;
            keeper->lastSortingLayer = layer;
        }
    }
    std::string Layer() const {
        const engine::SortingGroup* g = mySortingGroup.get();
        return g ? g->sortingLayerName : "";
    }
    void SetLayer(const std::string& layer) {
        if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingLayerName = layer;
    }

    static void Reflect(engine::TypeBuilder<Doll_Controller>& t) {
        using D = Doll_Controller;
        // The strings are the names used for lookup, so renaming a member means changing its
        // string and whatever refers to it. `calls` is left out, being for tests alone.
        t.Field("dollID", &D::dollID)
            .Field("currentLevel", &D::currentLevel)
            .Field("overCharacterDrawer", &D::overCharacterDrawer)
            .Field("isInCD", &D::isInCD)
            .Field("inCar", &D::inCar)
            .Field("carSeatNumber", &D::carSeatNumber)
            .Field("isOnStaircase", &D::isOnStaircase)
            .Field("isOnEscalator", &D::isOnEscalator)
            .Field("OnBed", &D::OnBed)
            .Field("OnChair", &D::OnChair)
            .Field("isPushingTrolley", &D::isPushingTrolley)
            .Field("FloorLayer", &D::FloorLayer)
            .Field("myCDSlotActive", &D::myCDSlotActive)
            .Field("CameraCollider", &D::CameraCollider)
            .Field("mySortingGroup", &D::mySortingGroup)
            .Field("myCharacterDrawerSlot", &D::myCharacterDrawerSlot);
        t.Method("DollInCDOnSceneChange", &D::DollInCDOnSceneChange)
            .Method("UpdateDollOccupancyCD", &D::UpdateDollOccupancyCD)
            .Method("ResetDollInBed", &D::ResetDollInBed)
            .Method("PushTrolley", &D::PushTrolley)
            .Method("DollHiddenInCD", &D::DollHiddenInCD);
    }
};

// Counts detach requests, so a test can tell one request from two or none.
class Shop_Trolley : public engine::Component {
    ENGINE_COMPONENT(Shop_Trolley)
public:
    int detached = 0;
    void DetachFromDoll() { ++detached; }
    static void Reflect(engine::TypeBuilder<Shop_Trolley>& t) { t.Method("DetachFromDoll", &Shop_Trolley::DetachFromDoll); }
};

class FARM_Animal_Face : public engine::Component {
    ENGINE_COMPONENT(FARM_Animal_Face)
public:
    int wakeCalls = 0;
    // Counts wake requests only; Sleep(true) leaves no trace.
    void Sleep(bool sleep) {
        if (!sleep) ++wakeCalls;
    }
    static void Reflect(engine::TypeBuilder<FARM_Animal_Face>& t) { t.Method("Sleep", &FARM_Animal_Face::Sleep); }
};

// Has no call list: a test reads the outcome from these fields, from Shop_Trolley's `detached` and
// from the face's `wakeCalls`.
class Prop_Controller : public engine::Component, public game::KeptProp {
    ENGINE_COMPONENT(Prop_Controller)
public:
    enum class farmAnimal : int { pony = 0, chicken = 1, barn = 2 };
    // Repeats the enumerators by name, so a new animal has to be added to both lines.
    ENGINE_NESTED_ENUM_NAMES(farmAnimal, pony, chicken, barn)

    int propIsOnLevel = 0;
    bool isChildedToDoll = false, onPlate = false, overDoll = false;
    bool isFarmAnimal = false, farmAnimalIsSleeping = false;
    // Not handed out by KeptFields; the keepers learn of it through IsBarnAnimal, which is false
    // for the default pony.
    farmAnimal farmAnimalType = farmAnimal::pony;
    engine::Ref<FARM_Animal_Face> AnimalFace;
    bool inMachine = false;
    engine::Ref<engine::SceneObject> machineObject;
    int cupboardCount = 0;
    bool isFoodTray = false;
    engine::Vec3 OriginalScale{1, 1, 1};
    engine::Ref<engine::SceneObject> Props;
    engine::Ref<engine::SortingGroup> mySortingGroup;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;

    game::KeptPropFields KeptFields() override {
        return {.object = object(), .propIsOnLevel = propIsOnLevel, .isChildedToDoll = isChildedToDoll,
                .onPlate = onPlate, .overDoll = overDoll, .isFarmAnimal = isFarmAnimal,
                .farmAnimalIsSleeping = farmAnimalIsSleeping, .inMachine = inMachine,
                .machineObject = machineObject, .cupboardCount = cupboardCount, .isFoodTray = isFoodTray,
                .OriginalScale = OriginalScale, .Props = Props, .mySortingGroup = mySortingGroup,
                .mySpriteRenderer = mySpriteRenderer};
    }
    void SAMURAIkitty() override { game::KeepPropAfterLoad(*this); }
    bool IsBarnAnimal() const override { return farmAnimalType == farmAnimal::barn; }
    // The face set in AnimalFace wins; otherwise one is searched for among the children. With
    // neither, the request is dropped silently.
    void WakeFarmAnimal() override {
        FARM_Animal_Face* face = AnimalFace.get();
        if (!face) face = object().GetComponentInChildren<FARM_Animal_Face>(true);
        if (face) face->Sleep(false);
    }
    // Searched anew at each call, so a trolley part added after the prop was made counts too.
    bool CarriesTrolley() const override { return object().GetComponentInChildren<Shop_Trolley>(true) != nullptr; }
    void DetachTrolleyFromDoll() override {
        if (auto* trolley = object().GetComponentInChildren<Shop_Trolley>(true)) trolley->DetachFromDoll();
    }

    static void Reflect(engine::TypeBuilder<Prop_Controller>& t) {
        using P = Prop_Controller;
        // mySortingGroup and mySpriteRenderer are handed out by KeptFields but are not listed
        // here, so they cannot be reached by name through this list.
        t.Field("propIsOnLevel", &P::propIsOnLevel)
            .Field("isChildedToDoll", &P::isChildedToDoll)
            .Field("onPlate", &P::onPlate)
            .Field("overDoll", &P::overDoll)
            .Field("isFarmAnimal", &P::isFarmAnimal)
            .Field("farmAnimalIsSleeping", &P::farmAnimalIsSleeping)
            .Field("farmAnimalType", &P::farmAnimalType)
            .Field("AnimalFace", &P::AnimalFace)
            .Field("inMachine", &P::inMachine)
            .Field("machineObject", &P::machineObject)
            .Field("cupboardCount", &P::cupboardCount)
            .Field("isFoodTray", &P::isFoodTray)
            .Field("OriginalScale", &P::OriginalScale)
            .Field("Props", &P::Props);
    }
};

inline void RegisterFixtureTypes(engine::TypeRegistry& r) {
    r.Add<Doll_Body>();
    r.Add<Doll_Controller>();
    r.Add<Shop_Trolley>();
    r.Add<FARM_Animal_Face>();
    r.Add<Prop_Controller>();
}

}  // namespace fixture

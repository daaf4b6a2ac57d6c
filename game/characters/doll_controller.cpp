/*
 * Runs one doll's life in the world: held by a finger, then settled on a floor, seat, bed or
 * drawer slot. The contact handlers mostly note what she overlaps, and OnTouchEnded acts on those
 * notes in a fixed order: floor, seat, bed, then drawer. Longer moves are routines spread over
 * frames; a new touch stops them, so colliders they switched off are remembered in
 * viewSwitchedOff_ and mainSwitchedOff_ for OnTouchBegan to restore. Dolls affect one another
 * through FSM::dollCount and a shared event that keeps their drawing orders apart, while
 * PERSISTENCE holds which doll has which bed or car seat.
 */
#include "game/characters/doll_controller.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_face.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_hook.h"
#include "game/characters/seat.h"
#include "game/world/camera/camera_events.h"
#include "game/world/drawer/ui_character_drawer_slot.h"
#include "game/world/drawer/ui_character_drawer_tab.h"
#include "game/common/glide.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"

// Design notes.
//
// Depth and drawing order. A landed doll sits at depth -10 - floor level with its order
// in layer as the hundredths (-14.07 is floor 4, order 7). Each landing takes the top
// order (FSM.dollCount) and raises OnDollSortingGroupIncrement; every other awake doll
// steps one order down and one hundredth back. The "still in front of its floor" test
// uses half a hundredth of slack so that float rounding after many steps never pushes a
// doll of order 0 behind its floor's band.
//
// The drawer routines run their glide inside themselves (GlideStep each frame) rather
// than beside a second routine, so the glide's last step can never land after the doll
// has already been put into its slot.

namespace game {

using engine::Vec3;

// One event shared by the dolls: enabled dolls listen to it, and the doll that lands raises it
// from AdjustDollOrderInLayer.
engine::Event Doll_Controller::OnDollSortingGroupIncrement;
// Both accessors hand out references into the one object from DollCameraEdgeEvents(), the same one
// OnContactStay raises from, so a listener added here hears the edge contacts of whichever doll is
// held.
engine::Event& Doll_Controller::MoveCameraLeft() { return DollCameraEdgeEvents().MoveCameraLeft; }
engine::Event& Doll_Controller::MoveCameraRight() { return DollCameraEdgeEvents().MoveCameraRight; }

namespace {

constexpr int kScenePassUpper = 2;  // the escalator's upper end
constexpr int kScenePassLower = 3;  // and its lower end
constexpr float kDepthSlack = 0.005f;

// Gives null both for an empty reference and for an object without the part, so callers need a
// single test.
template <class Part>
Part* PartOn(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.get();
    return o ? o->GetComponent<Part>() : nullptr;
}

engine::SpriteRenderer* SpriteOf(const engine::Ref<engine::SceneObject>& o) {
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SetActiveIf(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* p = o.get()) p->SetActive(active);
}

// "Floor05" for 5.
std::string FloorName(int level) {
    // The level is padded to two digits because FloorNumber accepts exactly seven characters;
    // "Floor5" would read back as 0.
    char text[16];
    std::snprintf(text, sizeof text, "Floor%02d", level);
    return text;
}

// The level n of a layer named "FloorNN", or 0.
int FloorNumber(const std::string& layer) {
    // "Floor23" gives 2 * 10 + 3 = 23. Layers such as "Selected", "HiddenDoll" or "Staircase01"
    // give 0, which PushTrolley treats as not being on a numbered floor.
    if (layer.size() != 7 || layer.compare(0, 5, "Floor") != 0) return 0;
    const char a = layer[5], b = layer[6];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Doll_Controller::OnCreate() {
    // A shop doll gets no slot or tab component looked up, which is why the callers of
    // SetSlotOccupancy on release and on scene change test isShopDoll first.
    if (!isShopDoll) {
        if (engine::SceneObject* slot = myCharacterDrawerSlot.get())
            myCDSlot_Component = slot->GetComponent<UI_CharacterDrawer_Slot>();
        if (engine::SceneObject* tab = myCharacterDrawerTab.get())
            myCDTab_Component = tab->GetComponent<UI_CharacterDrawer_Tab>();
    }
    // References that are already set are kept; the search among the children fills in just the
    // empty ones.
    if (!myBody) {
        if (Doll_Body* b = object().GetComponentInChildren<Doll_Body>(true)) myBody = &b->object();
    }
    if (!mySortingGroup) mySortingGroup = object().GetComponentInChildren<engine::SortingGroup>(true);
    // The count doubles as the top drawing order, so it has to include this doll before her first
    // landing reads it.
    FSM::dollCount += 1;
    if (!myAudioSource) myAudioSource = object().GetComponent<engine::SoundSource>();
    myDollPersistence = object().GetComponent<Doll_Persistence>();
}

// Hands the chosen outfit to the body, then settles her in a bed if she starts out on one. A
// negative index is refused outright; the upper limit is tested when the body wears a costume and
// the store exists. A refused index leaves the body's own outfit index as it was.
void Doll_Controller::OnStart() {
    Doll_Body* bodyPart = BodyPart();
    // The outfit index selects an entry of every appearance list; one that lies outside
    // them is refused rather than read past a list's end.
    bool outfitFits = currentCostume >= 0;
    const PERSISTENCE* store = PERSISTENCE::instance.get();
    if (outfitFits && store && bodyPart && bodyPart->isWearingCostume) {
        const size_t i = static_cast<size_t>(currentCostume);
        // The same index is used for four separate lists, so it must fit the shortest. With lists
        // of 5, 5, 5 and 4 entries, index 4 is refused.
        outfitFits = i < store->OutfitListForStandingOutfit.size() && i < store->OutfitListForSittingOutfit.size() &&
                     i < store->OutfitListForStraightArm.size() && i < store->OutfitListForBentArm.size();
    }
    if (outfitFits) {
        if (bodyPart) bodyPart->currentOutfitIndex = currentCostume;
    } else {
        engine::Log::Error("ERROR INSIDE : Doll_Controller > Start() outfit " + std::to_string(currentCostume) +
                           " is outside the appearance lists on " + object().Path());
    }
    CheckIfDollIsSleeping(OnBed, BedObject.get());
}

void Doll_Controller::OnEnable() {
    // A lambda holding only `this` is kept inside the handler itself (no separate
    // allocation to chase when the event visits every doll).
    OnDollSortingGroupIncrement.Add(this, [this] { ReducePositionInOrderInLayer(); });
}

// The handler captures this and is filed under the same key, so it has to be taken out here before
// the doll can go away.
void Doll_Controller::OnDisable() { OnDollSortingGroupIncrement.Remove(this); }

// ---------------------------------------------------------------- small helpers

engine::Body* Doll_Controller::body() const { return object().GetComponent<engine::Body>(); }

// True hands the doll to physics, so that she falls. False takes her out of it: the body turns
// kinematic and loses its velocity, since a kinematic body would otherwise keep drifting at the
// speed it had. Does nothing on a doll without a body.
void Doll_Controller::StopBody(bool dynamic) {
    engine::Body* b = body();
    if (!b) return;
    if (dynamic) {
        b->SetBodyType(engine::Body::BodyType::Dynamic);
        return;
    }
    b->SetBodyType(engine::Body::BodyType::Kinematic);
    b->SetVelocity({0, 0});
}

const std::string& Doll_Controller::SortingLayer() const {
    // The fallback is static because the function returns a reference, which must outlive the call
    // when there is no sorting group.
    static const std::string none;
    const engine::SortingGroup* g = mySortingGroup.get();
    return g ? g->sortingLayerName : none;
}

void Doll_Controller::SetSortingLayer(const std::string& layer) {
    if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingLayerName = layer;
}

// Keeps three copies of the order equal: the field, the sorting group and the saved state.
// PutDollToBed and ResetDollInBed bypass this on purpose of the bed's order, writing to the group
// alone and leaving the floor order in the field.
void Doll_Controller::SetOrderInLayer(int order) {
    myOrderInLayer = order;
    if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingOrder = order;
    dollSavedState.myOrderInLayer = order;
}

Doll_Body* Doll_Controller::BodyPart() const { return PartOn<Doll_Body>(myBody); }
Doll_Head* Doll_Controller::HeadPart() const { return PartOn<Doll_Head>(myHead); }
Doll_Face* Doll_Controller::FacePart() const { return PartOn<Doll_Face>(myFace); }

// Calls one step on each hook component of the doll, in component order. The step is a plain
// function pointer, so the lambdas passed in cannot capture anything and get the doll as an
// argument.
void Doll_Controller::RunHooks(void (*step)(DollHook&, Doll_Controller&)) {
    // Only the doll's own object carries hooks: the pick-up of ten dolls at once stays a
    // handful of casts each, and nothing is allocated while a doll carries none.
    static std::vector<DollHook*> found;
    found.clear();
    for (const auto& c : object().components())
        if (auto* hook = dynamic_cast<DollHook*>(c.get())) found.push_back(hook);
    if (found.empty()) return;
    // The list above is static and shared by all dolls, so a nested call for another doll clears
    // it. Looping over a local copy keeps this loop valid.
    const std::vector<DollHook*> hooks = found;  // a hook may pick up or let go of another doll
    for (DollHook* hook : hooks) step(*hook, *this);
}

// Stores where she last rested in the world. Over the drawer nothing is written, so the stored
// place stays the one she had before she was carried there. Call it after position and layer are
// final, as both are read from the live object.
void Doll_Controller::RecordLastPlace() {
    Doll_Persistence* keeper = myDollPersistence.get();
    if (overCharacterDrawer || !keeper) return;
    keeper->lastPosition = object().position();
    keeper->lastSortingLayer = SortingLayer();
}

// The slot is told the tab's number along with the state, so both components must be present;
// without either the call is logged and dropped.
void Doll_Controller::SetSlotOccupancy(bool occupied) {
    UI_CharacterDrawer_Slot* slot = myCDSlot_Component.get();
    const UI_CharacterDrawer_Tab* tab = myCDTab_Component.get();
    if (!slot || !tab) {
        engine::Log::Error("ERROR INSIDE : Doll_Controller > UpdateDollOccupancy() no drawer slot or tab on " +
                           object().Path());
        return;
    }
    slot->UpdateDollOccupancy(occupied, tab->tabNumber);
}

// ---------------------------------------------------------------- touch

void Doll_Controller::OnTouchBegan() {
    // A glide still running (into the drawer, out of it, into a bed) stops: the finger has it now.
    StopAllRoutines();
    // A stopped routine does not reach the lines that switch its colliders back on, so that is
    // done here. The flags ensure that a collider switched off for some other reason is left
    // alone.
    if (viewSwitchedOff_)
        if (engine::BoxCollider* view = CameraCollider.get()) view->SetEnabled(true);
    if (mainSwitchedOff_)
        if (engine::Collider* main = object().GetComponent<engine::Collider>()) main->SetEnabled(true);
    viewSwitchedOff_ = mainSwitchedOff_ = false;

    isOnStaircase = false;
    isOnEscalator = false;
    // Must come before the layer becomes "Selected" below, because the layer passed here is the
    // one FellOutOfTheWorld may later put back.
    fall_.PickedUp(object(), SortingLayer());
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    isSelected = true;
    if (scalesWhenSelected) {
        newScale = {scaleTo, scaleTo, 1};
        object().SetLocalScale(newScale);
    }
    // Held dolls are kinematic, so gravity does not pull against the finger.
    StopBody(false);
    SetSortingLayer("Selected");
    if (Doll_Body* b = BodyPart()) b->DollHasBeenSeated(false);
    DetachKeptAlive(object());
    // Frees the bed and turns her upright again. It runs before the drawer test below, which deals
    // with a doll whose sleeping flag was already cleared when she was stored.
    if (dollIsSleeping && BedObject) PutDollToBed(false, BedObject.get());
    if (overCharacterDrawer) {
        // Stored asleep, she was woken in the drawer: taken out, she leaves her bed free.
        const PERSISTENCE* store = PERSISTENCE::instance.get();
        const int n = store ? store->BedOfDoll(dollID) : 0;
        ENV_Bed* bed = BedObject ? BedObject->GetComponent<ENV_Bed>() : nullptr;
        if (n != 0 && bed && bed->bedNumber == n) bed->DisconnectDollFromBed();
        else RemoveDollFromBed();
        OnBed = false;
    }
    RunHooks([](DollHook& hook, Doll_Controller& doll) { hook.OnDollPickedUp(doll); });
}

// Settles the doll where she was let go. isSelected and isInCD must be set before SetFloorLayer,
// which returns at once for a held doll and also for one on her way home to the drawer. The scale
// is restored before any landing or glide starts.
void Doll_Controller::OnTouchEnded() {
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    isSelected = false;
    if (overCharacterDrawer) {
        isInCD = true;
    } else {
        currentLevel = world().activeSceneIndex();
        isInCD = false;
        // The overlap flag is set but the bed object is gone, so the bed cannot be freed through
        // its own component; the record in PERSISTENCE is cleared by doll number. The car test
        // below works the same way.
        if (OnBed && !BedObject) RemoveDollFromBed();
        if (inCar && !ChairObject) RemoveDollFromCar();
    }
    object().SetLocalScale(OriginalScale);
    if (!collidingWithFloor) StopBody(true);
    // The floor goes first so that a seat or bed can override it: both set their own layer and
    // position afterwards.
    SetFloorLayer(FloorCollisionEnum);
    // Let go over the drawer and a seat or bed at once, she goes home to the drawer and
    // leaves the seat or bed free.
    const bool goingHome = overCharacterDrawer && !RefusedByDrawer();
    // Passing false is not the same as skipping the call: it takes the branch that frees the seat
    // if this doll is its sitter.
    CheckIfDollIsSeated(OnChair && !goingHome, ChairObject.get());
    CheckIfDollIsSleeping(OnBed && !goingHome, BedObject.get());
    if (overCharacterDrawer) {
        // A refused doll is pushed back out, and particles play at the paw holding the unpurchased
        // prop, or at both paws if both do.
        if (RefusedByDrawer()) {
            StartRoutine(PushDollOutOfCD());
            if (unpurchasedPropInLeftPaw)
                if (engine::ParticlePlayer* p = leftHandUnpurchased.get()) p->Play();
            if (unpurchasedPropInRightPaw)
                if (engine::ParticlePlayer* p = rightHandUnpurchased.get()) p->Play();
        } else {
            StartRoutine(ReturnDollToCD());
        }
    }
    if (!isShopDoll) SetSlotOccupancy(false);
    // The watch gets fallLimitY and the handler that brings her back. Like the glides, it is a
    // routine of this doll, so the next touch stops it.
    StartRoutine(fall_.Watch(object(), isSelected, fallLimitY, [this] { FellOutOfTheWorld(); }));
    RunHooks([](DollHook& hook, Doll_Controller& doll) { hook.OnDollReleased(doll); });
}

// The single rule for who may not enter the drawer. Release, fall, floor and contact code all ask
// it, so a new reason added here takes effect in all of them together.
bool Doll_Controller::RefusedByDrawer() const {
    return isPushingTrolley || unpurchasedPropInLeftPaw || unpurchasedPropInRightPaw || isShopDoll;
}

void Doll_Controller::FellOutOfTheWorld() {
    // A doll the drawer accepts goes home to her slot. One it refuses, or one without a slot, is
    // put back by fall_, and the layer is restored only if that succeeded.
    if (!RefusedByDrawer() && myCharacterDrawerSlot.get()) {
        // Home to the drawer, as if it had been let go over it.
        StopBody(false);
        isInCD = true;
        StartRoutine(ReturnDollToCD());
    } else if (fall_.PutBack(object())) {
        SetSortingLayer(fall_.restedLayer());
    }
}

// ---------------------------------------------------------------- landing

void Doll_Controller::Snap(const char* layer, float depth, float height) {
    // Order matters: AdjustDollOrderInLayer writes the new order into the hundredths of z, and the
    // lines below read them back. With order 7 and z at -10, z becomes -10.07, ceil gives -10, f
    // is -0.07, and depth -14 ends as -14.07. Whatever whole depth she had before drops out.
    StopBody(false);
    AdjustDollOrderInLayer();
    if (layer) SetSortingLayer(layer);
    const Vec3 p = object().position();
    const float f = p.z - std::ceil(p.z);
    // The doll's origin goes above the floor point by the same distance PushTrolley puts her feet
    // below the origin, so the feet meet the floor. kFootDrop and kFootDropPushing must therefore
    // stay paired in both places.
    object().SetPosition({p.x, floorVector.y + height, depth + f});
}

// Decides whether the floor she touches takes her. The early returns list the states in which
// floors do not count; after them, the floor number picks layer and depth, and whether the trolley
// (T) or the floor mask (M) prevents the landing. Where a floor does not take her, she is made
// dynamic or left as she is.
void Doll_Controller::SetFloorLayer(FloorCollidesWith CollisionMask) {
    if (isSelected) return;
    // Gliding into a bed (main collider off) or asleep in it: no floor takes her.
    if (dollIsSleeping || mainSwitchedOff_) return;
    // Going home to the drawer: the floors she glides past do not take her either.
    if (overCharacterDrawer && isInCD && !RefusedByDrawer()) return;
    // Nor a floor reaching down to her slot while she waits in the drawer.
    if (const engine::SceneObject* slot = myCharacterDrawerSlot.get(); slot && object().parent() == slot) return;
    if (CollisionMask == FloorCollidesWith::Prop) {
        StopBody(true);
        return;
    }
    if (CollisionMask != FloorCollidesWith::Both && CollisionMask != FloorCollidesWith::Doll) return;
    if (!collidingWithFloor) return;
    if (overMask) {
        StopBody(true);
        return;
    }

    const int L = FloorLayer;
    const bool T = isPushingTrolley;
    const bool M = isOverFloorMask;
    const float c = T ? kFootDropPushing : kFootDrop;
    static const char* const kStairs[3] = {"Staircase01", "Staircase02", "Staircase03"};

    // Floor 4 gives "Floor04" at depth -14. On these seven floors pushing a trolley alone is
    // enough to keep falling; on floors 8 to 36 it takes trolley and mask together.
    if (L >= 1 && L <= 7) {
        if (!T) Snap(FloorName(L).c_str(), static_cast<float>(-L - 10), c);
        else StopBody(true);
    } else if (L >= 8 && L <= 36) {
        if (!(T && M)) Snap(FloorName(L).c_str(), static_cast<float>(-L - 10), c);
        else StopBody(true);
    } else if (L >= 51 && L <= 53) {
        if (!M) Snap(kStairs[L - 51], static_cast<float>(-8 - (L - 51)), c);
    } else if (L >= 54 && L <= 56) {
        if (!T && !M) {
            Snap(kStairs[L - 54], static_cast<float>(-8 - (L - 54)), c);
            isOnStaircase = true;
        }
    } else if (L == 57) {
        if (!T && !M) {
            const int scene = world().activeSceneIndex();
            // The layer depends on the scene because the same floor number serves both ends. In
            // another scene it is null, and Snap then leaves the current layer unchanged while
            // still setting position and order.
            const char* layer = scene == kScenePassUpper ? "Floor03" : scene == kScenePassLower ? "Floor23" : nullptr;
            Snap(layer, -10.0f, c);
            isOnStaircase = true;
            isOnEscalator = true;
        }
    } else if (L == -2) {
        // With L at -2 the depth works out as 2 - 10 = -8.
        Snap("HiddenDoll", static_cast<float>(-L - 10), c);
    } else {
        engine::Log::Error("Doll_Controller Switch error !!");
    }
    RecordLanding();
}

// Copies the outcome of a landing to those who need it: the body, the layer names held by head and
// face, the saved state and the persistence component. It must run after Snap, as it reads the
// live position and layer.
void Doll_Controller::RecordLanding() {
    const Vec3 p = object().position();
    const std::string& layer = SortingLayer();
    if (Doll_Body* bodyPart = BodyPart()) {
        bodyPart->isStandingOnFloor = true;
        // This is the height of the doll's origin, not of the floor itself, which lies lower by
        // the foot drop.
        bodyPart->floorYposition = p.y;
    }
    if (Doll_Head* head = HeadPart()) head->dollSortingGroup = layer;
    if (Doll_Face* face = FacePart()) face->dollSortingGroup = layer;
    dollSavedState.position = p;
    dollSavedState.sortingLayerName = layer;
    dollSavedState.myOrderInLayer = myOrderInLayer;
    RecordLastPlace();
}

// Moves this doll to the front. She takes the order FSM::dollCount, then the event makes the
// others step down, so the top place is free for the next landing. boolFlag is raised around the
// event because this doll is among its listeners and would otherwise lower herself too.
void Doll_Controller::AdjustDollOrderInLayer() {
    SetOrderInLayer(FSM::dollCount);
    Vec3 p = object().position();
    p.z = std::floor(p.z) - static_cast<float>(myOrderInLayer) / 100.0f;
    object().SetPosition(p);
    boolFlag = true;
    if (OnDollSortingGroupIncrement.HasHandlers()) OnDollSortingGroupIncrement.Raise();
    boolFlag = false;
}

// One step back for a doll that did not just land. Sleepers are left out because their group
// carries the bed's order, which this would overwrite. The order stops at 0.
void Doll_Controller::ReducePositionInOrderInLayer() {
    if (boolFlag || dollIsSleeping) return;
    if (myOrderInLayer > 0) SetOrderInLayer(myOrderInLayer - 1);
    Vec3 p = object().position();
    // On floor 4 the limit is -14.005. A doll at -14.07 moves to -14.06, one at -14.01 moves to
    // -14.00, and there she stays. Without the slack, a rounded -14.0001 would still pass the test
    // and end at -13.99, behind the band.
    if (p.z < static_cast<float>(-FloorLayer - 10) - kDepthSlack) {
        p.z += 0.01f;
        object().SetPosition(p);
    }
}

// ---------------------------------------------------------------- contacts

void Doll_Controller::OnContactBegin(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    // For chairs and beds this only takes note; nothing is seated or put to bed until OnTouchEnded
    // or OnStart reads the notes. Meeting a second chair replaces the first, so the latest contact
    // counts.
    if (o.CompareTag("Chair")) {
        OnChair = true;
        ChairObject = &o;
        // A doll pushing a trolley is refused by every seat, so a car does not take her.
        const ENV_Seat* seat = isPushingTrolley ? nullptr : o.GetComponent<ENV_Seat>();
        inCar = seat && seat->isCarSeat;
        carSeatNumber = seat ? seat->carSeatNumber : 0;
    } else if (o.CompareTag("Bed")) {
        OnBed = true;
        BedObject = &o;
    } else if (o.CompareTag("CharacterDrawer")) {
        // A doll hanging in her slot has a parent and is not held, so the drawer sliding over her
        // does not count as a new arrival.
        if (!object().parent() || isSelected) overCharacterDrawer = true;
    }
    if (o.CompareTag("DollMask")) overMask = true;
    if (o.CompareTag("HalloweenLaser")) {
        // A beam that names a colour replaces nextDollColour; one that names none leaves the value
        // already there, which is then used. Either way the index is checked against the list
        // before it is read.
        if (const DollHook* beam = o.GetComponentInParent<DollHook>())
            if (const std::optional<int> colour = beam->FurColourFor(*this)) nextDollColour = *colour;
        const PERSISTENCE* store = PERSISTENCE::instance.get();
        if (!store || nextDollColour < 0 || static_cast<size_t>(nextDollColour) >= store->furColours.size()) {
            engine::Log::Error("ERROR INSIDE : Doll_Controller > OnTriggerEnter2D() fur colour " +
                               std::to_string(nextDollColour) + " is not in PERSISTENCE.furColours");
            return;
        }
        ChangeFurColour(store->furColours[static_cast<size_t>(nextDollColour)]);
    }
}

void Doll_Controller::OnContactStay(engine::Collider& other) {
    // The layer serves as the test for being held. It also stays "Selected" after release until a
    // floor, seat, bed or drawer sets another, so a doll still falling can move the camera too.
    if (SortingLayer() == "Selected") RaiseCameraEdgeEvent(DollCameraEdgeEvents(), other.object());
}

void Doll_Controller::OnContactEnd(engine::Collider& other) {
    const engine::SceneObject& o = other.object();
    // Only the seat she is over counts: sliding on to the next seat ends the old contact.
    if (o.CompareTag("Chair") && &o == ChairObject.get()) {
        OnChair = false;
        inCar = false;
        carSeatNumber = 0;
    }
    if (o.CompareTag("Bed")) {
        // Likewise only the bed she is over: carried from one bed to the next, she
        // meets the next before she leaves the last.
        if (&o == BedObject.get()) OnBed = false;
    } else if (o.CompareTag("CharacterDrawer") && object().activeInHierarchy()) {
        // As at the contact's begin, a doll hanging in its slot and not held does not
        // count: a tab change moves it out of the drawer's collider to wait below, and
        // detaching it then would leave it behind in the world when the camera moves.
        // Nor does one gliding home into it: the glide leaves the drawer's area on its way
        // to her slot, and floors she passes must not take her.
        const bool glidingHome = isInCD && !isSelected && !RefusedByDrawer();
        if ((!object().parent() || isSelected) && !glidingHome) {
            overCharacterDrawer = false;
            DetachKeptAlive(object());
        }
    }
    if (o.CompareTag("DollMask")) overMask = false;
}

// ---------------------------------------------------------------- colours

void Doll_Controller::ChangeFurColour(engine::Color newColour) {
    // The head, both arms and the fur behind the outfit are separate sprites and must change
    // together. A missing part is skipped and the rest still change.
    if (engine::SpriteRenderer* s = SpriteOf(myHead)) s->color = newColour;
    if (engine::SpriteRenderer* s = SpriteOf(myLeftArm)) s->color = newColour;
    if (engine::SpriteRenderer* s = SpriteOf(myRightArm)) s->color = newColour;
    // The fur drawn behind the outfit: the body's own fur view.
    if (const Doll_Body* bodyPart = BodyPart())
        if (engine::SpriteRenderer* s = bodyPart->bodyFurView.get()) s->color = newColour;
    if (engine::ParticlePlayer* p = Sparkles.get()) p->Play();
}

void Doll_Controller::ChangeFaceColour(engine::Color newColour) {
    // Tints the head alone and leaves dollColour untouched, which is what lets
    // ChangeFaceColourBack restore it.
    if (engine::SpriteRenderer* s = SpriteOf(myHead)) s->color = newColour;
}

void Doll_Controller::ChangeFaceColourBack() {
    if (engine::SpriteRenderer* s = SpriteOf(myHead)) s->color = dollColour;
}

// ---------------------------------------------------------------- drawer

void Doll_Controller::DollHiddenInCD(bool hideDoll) {
    const engine::SceneObject* slot = myCharacterDrawerSlot.get();
    if (!slot) {
        engine::Log::Error("ERROR INSIDE : Doll_Controller > DollHiddenInCD() no drawer slot on " + object().Path());
        return;
    }
    // Places her in world coordinates relative to the slot, at one of two drops: hidden, or
    // showing in the slot. The position is computed once, so she follows a moving slot only when
    // she is also its child.
    const Vec3 s = slot->position();
    object().SetPosition({s.x, s.y - (hideDoll ? kDrawerHiddenDrop : kDrawerSlotDrop), kDrawerDepth});
}

// Puts her straight into the drawer without a glide. She shows only if her tab is "Tab (1)"; with
// another tab, or none, she waits at the hidden drop.
void Doll_Controller::DollInCDOnSceneChange() {
    overCharacterDrawer = true;
    collidingWithFloor = false;
    StopBody(false);
    SetSortingLayer("CharacterDrawer");
    const engine::SceneObject* tab = myCharacterDrawerTab.get();
    DollHiddenInCD(!(tab && tab->name() == "Tab (1)"));
    if (engine::SceneObject* slot = myCharacterDrawerSlot.get()) object().SetParent(slot, true);
    object().SetLocalScale({kDrawerScale, kDrawerScale, 0});
    if (!isShopDoll) SetSlotOccupancy(true);
    if (Doll_Body* b = BodyPart()) b->DollHasBeenSeated(false);
    // Wakes her without freeing the bed: the record in PERSISTENCE stays, and OnTouchBegan clears
    // it when she is taken out of the drawer.
    if (dollIsSleeping) WakeUp();
}

void Doll_Controller::UpdateDollOccupancyCD() { SetSlotOccupancy(false); }

// Glides her home and hangs her in the slot. If the slot is active she goes right to it; otherwise
// she goes to the tab, which is animated, and she is then placed at the hidden drop. Both ways end
// with drawer scale, drawer layer and the slot marked occupied, and a touch midway skips all of
// that.
engine::Routine Doll_Controller::ReturnDollToCD() {
    StopBody(false);
    SetSortingLayer("CharacterDrawer");
    engine::SceneObject* slot = myCharacterDrawerSlot.get();
    if (!slot) {
        engine::Log::Error("ERROR INSIDE : Doll_Controller > ReturnDollToCD() no drawer slot on " + object().Path());
        co_return;
    }
    const Vec3 here = object().position();
    if (myCDSlotActive) {
        const Vec3 s = slot->position();
        const Vec3 target{s.x, s.y - kDrawerSlotDrop, kDrawerDepth};
        // Off for the length of the glide. The flag tells OnTouchBegan to switch it on again if
        // the glide is cut short.
        if (engine::BoxCollider* view = CameraCollider.get()) {
            view->SetEnabled(false);
            viewSwitchedOff_ = true;
        }
        // The time comes from the sideways distance alone: 6 units at a speed of 12 would take 0.5
        // seconds, however far up or down the slot lies.
        const float t = std::fabs(s.x - here.x) / kDrawerGlideSpeed;
        const float start = world().time().time;
        while (GlideStep(here, target, start, t, true, kDrawerScale)) co_await engine::NextFrame{};
        if (engine::BoxCollider* view = CameraCollider.get()) view->SetEnabled(true);
        viewSwitchedOff_ = false;
        // Frames have passed since the slot was looked up, so the reference is read again rather
        // than trusting the old pointer. The local position then corrects for a slot that moved
        // during the glide, as the target was fixed at the start.
        if ((slot = myCharacterDrawerSlot.get())) {
            object().SetParent(slot, true);
            object().SetLocalPosition({0, -kDrawerSlotDrop, kDrawerDepth});
        }
    } else {
        const engine::SceneObject* tab = myCharacterDrawerTab.get();
        const Vec3 target = tab ? tab->position() : slot->position();
        const float t = std::fabs(target.x - here.x) / kDrawerGlideSpeed;
        const float start = world().time().time;
        while (GlideStep(here, target, start, t, true, kDrawerScale)) co_await engine::NextFrame{};
        if (UI_CharacterDrawer_Tab* tabPart = myCDTab_Component.get()) tabPart->AnimateTab();
        if ((slot = myCharacterDrawerSlot.get())) object().SetParent(slot, true);
        object().SetLocalScale({kDrawerScale, kDrawerScale, 0});
        DollHiddenInCD(true);
    }
    object().SetLocalScale({kDrawerScale, kDrawerScale, 0});
    SetSortingLayer("CharacterDrawer");
    SetSlotOccupancy(true);
}

engine::Routine Doll_Controller::PushDollOutOfCD() {
    // Keeps her x and changes only height and depth, ending at depth 0. The height differs for a
    // doll pushing a trolley.
    const Vec3 here = object().position();
    const Vec3 target{here.x, isPushingTrolley ? kPushOutYPushing : kPushOutY, 0};
    const float start = world().time().time;
    while (GlideStep(here, target, start, kPushOutTime, false, 0)) co_await engine::NextFrame{};
}

// Performs one frame of a glide and returns whether another is needed. Scale runs from 1 to the
// target: with a target of 0.5, halfway gives 0.75, while z runs from 1 to 0. The last step
// returns before scaling, so ReturnDollToCD sets the final scale itself.
bool Doll_Controller::GlideStep(Vec3 source, Vec3 target, float start, float overTime, bool scaleDoll,
                                float targetScale) {
    const float s = game::GlideStep(object(), source, target, start, overTime, world().time().time);
    if (s >= 1) return false;
    if (scaleDoll) {
        const Vec3 one{1, 1, 1};
        const Vec3 endScale{targetScale, targetScale, 0};
        object().SetLocalScale(one + (endScale - one) * s);
    }
    return true;
}

engine::Routine Doll_Controller::MoveDoll(Vec3 source, Vec3 target, float overTime, bool scaleDoll,
                                          float targetScale) {
    const float start = world().time().time;
    while (GlideStep(source, target, start, overTime, scaleDoll, targetScale)) co_await engine::NextFrame{};
}

// ---------------------------------------------------------------- paws and trolley

void Doll_Controller::UpdateHeldPropStatus(int pawSide, bool isHoldingProp, bool propIsUnpurchased) {
    bool* holding = nullptr;
    bool* unpurchased = nullptr;
    // Side 0 is the right paw and side 1 the left; other values are logged and change nothing. The
    // unpurchased flags feed RefusedByDrawer, so a doll holding such a prop is kept out of the
    // drawer until that paw is reported empty.
    if (pawSide == 0) {
        holding = &holdingPropInRightPaw;
        unpurchased = &unpurchasedPropInRightPaw;
    } else if (pawSide == 1) {
        holding = &holdingPropInLeftPaw;
        unpurchased = &unpurchasedPropInLeftPaw;
    } else {
        engine::Log::Error("ERROR INSIDE : Doll_Controller > UpdateHeldPropStatus() paw side " +
                           std::to_string(pawSide));
        return;
    }
    if (isHoldingProp) {
        *holding = true;
        if (propIsUnpurchased) *unpurchased = true;
    } else {
        *holding = false;
        *unpurchased = false;
    }
}

// Switches the doll's shape between walking and pushing: feet height, prop mask, doll mask and arm
// colliders. Drawing depth and floor number are not touched here; they follow at the next landing.
void Doll_Controller::PushTrolley(bool trolleyBeingPushed) {
    isPushingTrolley = trolleyBeingPushed;
    const bool pushing = trolleyBeingPushed;
    if (engine::SceneObject* feet = myFeet.get()) feet->SetLocalPosition({0, pushing ? -kFootDropPushing : -kFootDrop, 0});
    if (engine::CapsuleCollider* mask = myPropMask.get()) {
        mask->offset.y = pushing ? 0.0f : 0.9f;
        mask->size.y = pushing ? 5.5f : 3.8f;
    }
    if (engine::BoxCollider* mask = myDollMask.get()) mask->SetEnabled(pushing);
    for (const ObjectRef* arm : {&myLeftArm, &myRightArm}) {
        if (engine::SceneObject* a = arm->get())
            if (engine::Collider* c = a->GetComponent<engine::Collider>()) c->SetEnabled(!pushing);
    }
    // Pushing draws the doll seven floor layers further forward (floors 1 to 13), and
    // taking the trolley away seven back (floors 8 to 20).
    const int floor = FloorNumber(SortingLayer());
    // "Floor03" becomes "Floor10" when the trolley is taken, and "Floor10" becomes "Floor03" when
    // it is left. The two ranges mirror each other, so the shift undoes itself. Staircases,
    // "Selected" and floors outside the ranges keep their layer.
    if (pushing && floor >= 1 && floor <= 13) SetSortingLayer(FloorName(floor + 7));
    if (!pushing && floor >= 8 && floor <= 20) SetSortingLayer(FloorName(floor - 7));
}

// ---------------------------------------------------------------- seats and beds

void Doll_Controller::CheckIfDollIsSeated(bool overChairCollider, engine::SceneObject* chairObject) {
    // Sits the doll down or, when she is not over the chair, frees it if it was hers. Doing
    // nothing while pushing a trolley applies to both cases.
    if (!chairObject || isPushingTrolley) return;
    ENV_Seat* seat = chairObject->GetComponent<ENV_Seat>();
    if (!seat) return;
    const engine::SceneObject* sitter = seat->dollInChair.get();
    const engine::SceneObject* mine = dollsArse.get();
    if (overChairCollider) {
        // The seat identifies its sitter by the dollsArse object. Another doll there keeps the
        // seat, but the same doll may sit down again, which lets her be dropped back on her own
        // chair.
        if (sitter && sitter != mine && seat->isOccupied) return;
        StopBody(false);
        SetSortingLayer(seat->SeatedLayer());
        object().SetPosition({seat->seatPosition.x, seat->seatPosition.y, -10});
        seat->isOccupied = true;
        seat->dollInChair = mine;
        if (Doll_Body* b = BodyPart()) b->DollHasBeenSeated(true);
        RecordLastPlace();
    } else if (sitter && sitter == mine) {
        seat->isOccupied = false;
        seat->dollInChair = nullptr;
    }
}

// The counterpart of CheckIfDollIsSeated for beds. A bed already occupied is left alone, and she
// stays where the floor step put her. Away from the bed, it is freed only if she is the sleeper it
// names.
void Doll_Controller::CheckIfDollIsSleeping(bool overBedCollider, engine::SceneObject* bedObject) {
    if (!bedObject) return;
    ENV_Bed* bed = bedObject->GetComponent<ENV_Bed>();
    if (!bed) return;
    if (overBedCollider) {
        if (!bed->isOccupied) PutDollToBed(true, bedObject);
        return;
    }
    const engine::SceneObject* sleeper = bed->dollInBed.get();
    if (sleeper && sleeper == dollsArse.get()) {
        bed->isOccupied = false;
        bed->dollInBed = nullptr;
    }
}

void Doll_Controller::PutDollToBed(bool putToBed, engine::SceneObject* bedObject) {
    ENV_Bed* bed = bedObject ? bedObject->GetComponent<ENV_Bed>() : nullptr;
    // Getting up is immediate: the bed lets go of her and WakeUp restores her parts. Going to bed
    // claims the bed now, but she sleeps only once MoveAndRotateDoll has finished.
    if (!putToBed) {
        if (bed) bed->DisconnectDollFromBed();
        WakeUp();
        return;
    }
    if (!bed) {
        engine::Log::Error("Problem inside Doll_Controller > PutDollToBed");
        return;
    }
    PERSISTENCE* store = PERSISTENCE::instance.get();
    // Clears the record of her previous bed before the new one is written. If she returns to the
    // same bed, say number 3, it is marked free here and taken again below; in the reverse order
    // it would end up free with her in it.
    if (myBedNumber > 0) {
        if (!PERSISTENCE::IsBedNumber(myBedNumber)) {
            engine::Log::Error("Problem inside Doll_Controller > PutDollToBed");
        } else if (store) {
            *store->IsOccupiedBed(myBedNumber, "Doll_Controller > PutDollToBed()") = false;
            *store->DollInBed(myBedNumber, "Doll_Controller > PutDollToBed()") = 0;
        }
    }
    StopBody(false);
    SetSortingLayer("HiddenDoll");
    // Writes to the group alone, so myOrderInLayer and the saved order keep their values from the
    // last landing.
    if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingOrder = bed->OrderInBed;
    const engine::Vec2 target = bed->bedPosition;
    bed->isOccupied = true;
    bed->dollInBed = dollsArse.get();
    bed->ConnectDollWithBed(dollID);
    myBedNumber = bed->bedNumber;
    if (!PERSISTENCE::IsBedNumber(myBedNumber)) {
        engine::Log::Error("Problem inside Doll_Controller > PutDollToBed");
    } else if (store) {
        *store->IsOccupiedBed(myBedNumber, "Doll_Controller > PutDollToBed()") = true;
        *store->DollInBed(myBedNumber, "Doll_Controller > PutDollToBed()") = dollID;
    }
    // Kept on the doll because FallAsleep, ShowBlanket and WakeUp read them later, when the bed is
    // no longer at hand.
    newBlanketColour = bed->thisBlanketColour;
    newBedDirection = bed->thisBedDirection;
    float turn = 0;
    if (newBedDirection == bedDirection::right) turn = -90;
    else if (newBedDirection == bedDirection::left) turn = 90;
    else return;
    StartRoutine(MoveAndRotateDoll(object().position(), {target.x, target.y, -10}, 0.2f, turn));
}

void Doll_Controller::PartsSleepyTime(bool asleep) {
    // The face and head mark the doll asleep (or awake) and the side it lies on.
    if (Doll_Face* f = FacePart()) f->SleepyTime(asleep, newBedDirection);
    if (Doll_Head* h = HeadPart()) h->SleepyTime(asleep, newBedDirection);
}

void Doll_Controller::ShowBlanket() {
    // The position in this list is the number of the blanket colour, from 0 for red to 6 for
    // lilac, so the list must follow the order of the enum. A number outside it leaves the blanket
    // hidden.
    const engine::SpriteRef* sprites[7] = {&redBlanket,  &purpleBlanket, &yellowBlanket, &blueBlanket,
                                           &pinkBlanket, &greenBlanket,  &lilacBlanket};
    const int colour = static_cast<int>(newBlanketColour);
    engine::SceneObject* blanket = myBlanket.get();
    if (!blanket || colour < 0 || colour >= 7) return;
    blanket->SetActive(true);
    if (engine::SpriteRenderer* s = blanket->GetComponent<engine::SpriteRenderer>()) {
        s->SetSprite(*sprites[colour]);
        s->flipY = newBedDirection == bedDirection::right;
    }
}

// Undoes FallAsleep and the turn. On a bed facing right she lies at -90 degrees, and the +90 here
// brings her to 0. As the turn is added to her present rotation, a second call would tip her over;
// both uses in this class come after a test of dollIsSleeping.
void Doll_Controller::WakeUp() {
    const float turn = newBedDirection == bedDirection::right ? 90.0f
                       : newBedDirection == bedDirection::left ? -90.0f
                                                               : 0.0f;
    object().SetLocalRotation(engine::Quat::FromZDegrees(turn) * object().localRotation());
    SetActiveIf(myBlanket, false);
    SetActiveIf(myBody, true);
    const Doll_Body* bodyPart = BodyPart();
    // With a cast on, the right arm stays hidden.
    if (!bodyPart || !bodyPart->isWearingCast) SetActiveIf(myRightArm, true);
    SetActiveIf(myLeftArm, true);
    if (Doll_Head* head = HeadPart()) head->CloseEyes(false);
    dollIsSleeping = false;
    PartsSleepyTime(false);
}

// Moves her into bed over overTime seconds, then puts her to sleep. The main collider is off
// meanwhile, and mainSwitchedOff_ makes SetFloorLayer ignore floors on the way. The turn starts
// from upright, whatever her rotation was.
engine::Routine Doll_Controller::MoveAndRotateDoll(Vec3 source, Vec3 target, float overTime, float targetRotation) {
    const float start = world().time().time;
    const engine::Quat from{};
    const engine::Quat to = engine::Quat::FromZDegrees(targetRotation);
    engine::Collider* main = object().GetComponent<engine::Collider>();
    if (main) {
        main->SetEnabled(false);
        mainSwitchedOff_ = true;
    }
    while (world().time().time < start + overTime) {
        const float s = engine::Clamp01((world().time().time - start) / overTime);
        object().SetPosition(source + (target - source) * s);
        // Blending the four numbers one by one shortens the quaternion, so it is scaled back to
        // length 1. Halfway to 90 degrees z and w are about 0.354 and 0.854, with length 0.924;
        // dividing gives 0.383 and 0.924, which is 45 degrees.
        engine::Quat q{engine::Lerp(from.x, to.x, s), engine::Lerp(from.y, to.y, s), engine::Lerp(from.z, to.z, s),
                       engine::Lerp(from.w, to.w, s)};
        const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (n > 0) q = {q.x / n, q.y / n, q.z / n, q.w / n};
        object().SetRotation(q);
        co_await engine::NextFrame{};
    }
    // The loop ends on the first frame past the time limit, so the exact end position and turn are
    // set here.
    object().SetPosition(target);
    object().SetRotation(to);
    // dollIsSleeping becomes true before mainSwitchedOff_ is cleared, so there is no moment at
    // which SetFloorLayer would let a floor take her.
    FallAsleep();
    if ((main = object().GetComponent<engine::Collider>())) main->SetEnabled(true);
    mainSwitchedOff_ = false;
    RecordLastPlace();
}

// Under the blanket, body and arms hidden, eyes closed.
void Doll_Controller::FallAsleep() {
    ShowBlanket();
    SetActiveIf(myBody, false);
    SetActiveIf(myRightArm, false);
    SetActiveIf(myLeftArm, false);
    if (Doll_Head* head = HeadPart()) head->CloseEyes(true);
    dollIsSleeping = true;
    PartsSleepyTime(true);
}

// Puts her into the sleeping state at once, with no glide. Position is left alone, and
// newBedDirection and newBlanketColour must already hold the bed's values, since turn and blanket
// come from them. The bed is looked up by doll number just for its drawing order; without one the
// order stays as it is.
void Doll_Controller::ResetDollInBed() {
    StopBody(false);
    SetSortingLayer("HiddenDoll");
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (const int n = store ? store->BedOfDoll(dollID) : 0) {
        const PERSISTENCE::ObjectRef* bedObject = store->TransformBed(n, "Doll_Controller > ResetDollInBed()");
        const ENV_Bed* bed = bedObject && bedObject->get() ? (*bedObject)->GetComponent<ENV_Bed>() : nullptr;
        if (bed)
            if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingOrder = bed->OrderInBed;
    }
    const float turn = newBedDirection == bedDirection::right ? -90.0f
                       : newBedDirection == bedDirection::left ? 90.0f
                                                               : 0.0f;
    object().SetRotation(engine::Quat::FromZDegrees(turn));
    FallAsleep();
}

// Clears the stored record by doll number, for cases where the bed object itself is not there to
// do it. Bed 0 means she has none, and a stored doll number of 0 means an empty bed.
void Doll_Controller::RemoveDollFromBed() {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    const int n = store ? store->BedOfDoll(dollID) : 0;
    if (n == 0) return;
    *store->DollInBed(n, "Doll_Controller > RemoveDollFromBed()") = 0;
    *store->IsOccupiedBed(n, "Doll_Controller > RemoveDollFromBed()") = false;
}

// The doll's own flags are cleared even without a store; the seat's record is set to 0, meaning
// nobody, only when a seat is found for her.
void Doll_Controller::RemoveDollFromCar() {
    inCar = false;
    OnChair = false;
    carSeatNumber = 0;
    PERSISTENCE* store = PERSISTENCE::instance.get();
    if (const int n = store ? store->CarSeatOfDoll(dollID) : 0)
        *store->DollInCarSeat(n, "Doll_Controller > RemoveDollFromCar()") = 0;
}

// ---------------------------------------------------------------- reflection

void Doll_Controller::Reflect(engine::TypeBuilder<Doll_Controller>& t) {
    // Lists the fields and methods the engine's type system knows. The two switched-off flags and
    // fall_ are not among them: they describe a touch, fall or glide in progress rather than
    // lasting state.
    t.ENGINE_FIELD(dollID)
        .ENGINE_FIELD(thisDoll)
        .ENGINE_FIELD(isShopDoll)
        .ENGINE_FIELD(myCharacterDrawerSlot)
        .ENGINE_FIELD(myCharacterDrawerTab)
        .ENGINE_FIELD(myCDSlot_Component)
        .ENGINE_FIELD(myCDTab_Component)
        .ENGINE_FIELD(myCDSlotActive)
        .ENGINE_FIELD(scalesWhenSelected)
        .ENGINE_FIELD(scaleTo)
        .ENGINE_FIELD(fallLimitY)
        .ENGINE_FIELD(newScale)
        .ENGINE_FIELD(OriginalScale)
        .ENGINE_FIELD(currentCostume)
        .ENGINE_FIELD(dollColour)
        .ENGINE_FIELD(nextDollColour)
        .ENGINE_FIELD(dollSavedState)
        .ENGINE_FIELD(myDollPersistence)
        .ENGINE_FIELD(CameraCollider)
        .ENGINE_FIELD(myBody)
        .ENGINE_FIELD(myHead)
        .ENGINE_FIELD(myFace)
        .ENGINE_FIELD(myLeftArm)
        .ENGINE_FIELD(myRightArm)
        .ENGINE_FIELD(myFeet)
        .ENGINE_FIELD(dollsArse)
        .ENGINE_FIELD(myBlanket)
        .ENGINE_FIELD(redBlanket)
        .ENGINE_FIELD(purpleBlanket)
        .ENGINE_FIELD(yellowBlanket)
        .ENGINE_FIELD(blueBlanket)
        .ENGINE_FIELD(pinkBlanket)
        .ENGINE_FIELD(greenBlanket)
        .ENGINE_FIELD(lilacBlanket)
        .ENGINE_FIELD(myPropMask)
        .ENGINE_FIELD(myDollMask)
        .ENGINE_FIELD(Sparkles)
        .ENGINE_FIELD(leftHandUnpurchased)
        .ENGINE_FIELD(rightHandUnpurchased)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(mySortingGroup)
        .ENGINE_FIELD(isSelected)
        .ENGINE_FIELD(collidingWithFloor)
        .ENGINE_FIELD(FloorLayer)
        .ENGINE_FIELD(FloorCollisionEnum)
        .ENGINE_FIELD(floorVector)
        .ENGINE_FIELD(myOrderInLayer)
        .ENGINE_FIELD(boolFlag)
        .ENGINE_FIELD(overMask)
        .ENGINE_FIELD(isOverFloorMask)
        .ENGINE_FIELD(isOnStaircase)
        .ENGINE_FIELD(isOnEscalator)
        .ENGINE_FIELD(isPushingTrolley)
        .ENGINE_FIELD(overCharacterDrawer)
        .ENGINE_FIELD(isInCD)
        .ENGINE_FIELD(currentLevel)
        .ENGINE_FIELD(holdingPropInRightPaw)
        .ENGINE_FIELD(holdingPropInLeftPaw)
        .ENGINE_FIELD(unpurchasedPropInRightPaw)
        .ENGINE_FIELD(unpurchasedPropInLeftPaw)
        .ENGINE_FIELD(OnChair)
        .ENGINE_FIELD(ChairObject)
        .ENGINE_FIELD(inCar)
        .ENGINE_FIELD(carSeatNumber)
        .ENGINE_FIELD(OnBed)
        .ENGINE_FIELD(BedObject)
        .ENGINE_FIELD(myBedNumber)
        .ENGINE_FIELD(dollIsSleeping)
        .ENGINE_FIELD(newBlanketColour)
        .ENGINE_FIELD(newBedDirection);
    t.ENGINE_METHOD(OnTouchBegan)
        .ENGINE_METHOD(OnTouchEnded)
        .ENGINE_METHOD(AdjustDollOrderInLayer)
        .ENGINE_METHOD(ReducePositionInOrderInLayer)
        .ENGINE_METHOD(ChangeFaceColourBack)
        .ENGINE_METHOD(DollHiddenInCD)
        .ENGINE_METHOD(DollInCDOnSceneChange)
        .ENGINE_METHOD(UpdateDollOccupancyCD)
        .ENGINE_METHOD(PushTrolley)
        .ENGINE_METHOD(RemoveDollFromBed)
        .ENGINE_METHOD(RemoveDollFromCar)
        .ENGINE_METHOD(ResetDollInBed);
}

}  // namespace game

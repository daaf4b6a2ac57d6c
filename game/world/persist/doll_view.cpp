/*
 * Gives typed access to a doll whose class is known here only by name. Of finds the
 * Doll_Controller, and the constructor fetches the slot table for its class, which FillDollSlots
 * fills. Getters, setters and most operations then go through that table; DollHasBeenSeated
 * instead follows the body reference and calls by name. The view holds a plain pointer to the
 * controller and does not own it, so it must not be used after the doll is destroyed.
 */
#include "game/world/persist/doll_view.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/by_name.h"
#include "game/world/persist/keeping_rules.h"

namespace game {

using engine::ArgKind;
using engine::FieldInfo;
using engine::MethodInfo;
using engine::ValueKind;

// The table belongs to a doll class, not to one doll: it holds descriptions of fields and
// operations, and the component is supplied at each access.
struct DollSlots {
    const engine::TypeInfo* type = nullptr;
    const FieldInfo* currentLevel = nullptr;
    const FieldInfo* overCharacterDrawer = nullptr;
    const FieldInfo* isInCD = nullptr;
    const FieldInfo* inCar = nullptr;
    const FieldInfo* carSeatNumber = nullptr;
    const FieldInfo* isOnStaircase = nullptr;
    const FieldInfo* isOnEscalator = nullptr;
    const FieldInfo* OnBed = nullptr;
    const FieldInfo* OnChair = nullptr;
    const FieldInfo* isPushingTrolley = nullptr;
    const FieldInfo* FloorLayer = nullptr;
    const FieldInfo* myCDSlotActive = nullptr;
    const FieldInfo* CameraCollider = nullptr;
    const FieldInfo* mySortingGroup = nullptr;
    const FieldInfo* myBody = nullptr;
    const MethodInfo* DollInCDOnSceneChange = nullptr;
    const MethodInfo* UpdateDollOccupancyCD = nullptr;
    const MethodInfo* ResetDollInBed = nullptr;
    const MethodInfo* PushTrolley = nullptr;
    const MethodInfo* DollHiddenInCD = nullptr;
};

namespace {

// The names are plain strings, so renaming a member of the doll's class still compiles and has to
// be repeated here. Each kind must also agree with the type its accessor uses: Int slots are read
// as int and Bool slots as bool.
void FillDollSlots(DollSlots& s, const engine::TypeInfo& type) {
    s.currentLevel = byname::FindField(type, "currentLevel", ValueKind::Int);
    s.overCharacterDrawer = byname::FindField(type, "overCharacterDrawer", ValueKind::Bool);
    s.isInCD = byname::FindField(type, "isInCD", ValueKind::Bool);
    s.inCar = byname::FindField(type, "inCar", ValueKind::Bool);
    s.carSeatNumber = byname::FindField(type, "carSeatNumber", ValueKind::Int);
    s.isOnStaircase = byname::FindField(type, "isOnStaircase", ValueKind::Bool);
    s.isOnEscalator = byname::FindField(type, "isOnEscalator", ValueKind::Bool);
    s.OnBed = byname::FindField(type, "OnBed", ValueKind::Bool);
    s.OnChair = byname::FindField(type, "OnChair", ValueKind::Bool);
    s.isPushingTrolley = byname::FindField(type, "isPushingTrolley", ValueKind::Bool);
    s.FloorLayer = byname::FindField(type, "FloorLayer", ValueKind::Int);
    s.myCDSlotActive = byname::FindField(type, "myCDSlotActive", ValueKind::Bool);
    s.CameraCollider = byname::FindField(type, "CameraCollider", ValueKind::ComponentRef);
    s.mySortingGroup = byname::FindField(type, "mySortingGroup", ValueKind::ComponentRef);
    // Asked for as an object reference because DollHasBeenSeated handles both forms of target.
    s.myBody = byname::FindField(type, "myBody", ValueKind::ObjectRef);  // the body object or its Doll_Body
    s.DollInCDOnSceneChange = byname::FindMethod(type, "DollInCDOnSceneChange", ArgKind::None);
    s.UpdateDollOccupancyCD = byname::FindMethod(type, "UpdateDollOccupancyCD", ArgKind::None);
    s.ResetDollInBed = byname::FindMethod(type, "ResetDollInBed", ArgKind::None);
    s.PushTrolley = byname::FindMethod(type, "PushTrolley", ArgKind::Bool);
    s.DollHiddenInCD = byname::FindMethod(type, "DollHiddenInCD", ArgKind::Bool);
}

}  // namespace

// doll_ and slots_ are set together, which is why valid() tests only doll_ before slots_ is used.
// A null controller leaves both null.
DollView::DollView(engine::Component* dollController) : doll_(dollController) {
    if (doll_) slots_ = &byname::SlotsFor<DollSlots>(doll_->Type(), FillDollSlots);
}

// A null object and an object without a Doll_Controller both end as an empty view, so callers can
// read from the result without a check of their own.
DollView DollView::Of(const engine::SceneObject* doll) {
    if (!doll) return {};
    return DollView(byname::On(*doll, "Doll_Controller"));
}

engine::SceneObject* DollView::object() const { return doll_ ? &doll_->object() : nullptr; }

// An empty view gives 0, which is also the map's scene index. A caller that must tell the two
// apart has to ask valid() first.
int DollView::currentLevel() const { return valid() ? byname::Read<int>(slots_->currentLevel, doll_) : 0; }
void DollView::SetCurrentLevel(int level) {
    if (valid()) byname::Write(slots_->currentLevel, doll_, level);
}
// The validity test must stay on the left, since slots_ is null in an empty view.
bool DollView::overCharacterDrawer() const { return valid() && byname::Read<bool>(slots_->overCharacterDrawer, doll_); }
void DollView::SetOverCharacterDrawer(bool over) {
    if (valid()) byname::Write(slots_->overCharacterDrawer, doll_, over);
}
bool DollView::isInCD() const { return valid() && byname::Read<bool>(slots_->isInCD, doll_); }
bool DollView::inCar() const { return valid() && byname::Read<bool>(slots_->inCar, doll_); }
// The 0 of an empty view lies outside the car seats, which run from 1 to 8 in the keeping rules.
int DollView::carSeatNumber() const { return valid() ? byname::Read<int>(slots_->carSeatNumber, doll_) : 0; }
bool DollView::isOnStaircase() const { return valid() && byname::Read<bool>(slots_->isOnStaircase, doll_); }
bool DollView::isOnEscalator() const { return valid() && byname::Read<bool>(slots_->isOnEscalator, doll_); }
bool DollView::OnBed() const { return valid() && byname::Read<bool>(slots_->OnBed, doll_); }
bool DollView::OnChair() const { return valid() && byname::Read<bool>(slots_->OnChair, doll_); }
bool DollView::isPushingTrolley() const { return valid() && byname::Read<bool>(slots_->isPushingTrolley, doll_); }
// The 0 of an empty view matches none of the staircase floors 54 to 56, so the two-floor rules
// plan no stair move for it.
int DollView::FloorLayer() const { return valid() ? byname::Read<int>(slots_->FloorLayer, doll_) : 0; }
void DollView::SetCDSlotActive(bool active) {
    if (valid()) byname::Write(slots_->myCDSlotActive, doll_, active);
}
// Only a handle is stored in the doll's field, so the collider is not owned. Passing null clears
// the reference.
void DollView::SetCameraCollider(const engine::BoxCollider* collider) {
    if (!valid()) return;
    if (auto* ref = byname::At<engine::RefBase>(slots_->CameraCollider, doll_))
        ref->handle = collider ? collider->handle() : engine::Handle{};
}

// Fills only the shared facts; car, seat, chair and escalator facts are left to the caller. With
// scene 3, level 2 and no flag set, the rules see a doll of another play scene and store her. An
// empty view still records the scene, with level 0 and all flags false.
void DollView::ReadPlaceFacts(int scene, DollPlaceFacts& facts) const {
    facts.scene = scene;
    facts.level = currentLevel();
    facts.overCharacterDrawer = overCharacterDrawer();
    facts.isInCD = isInCD();
    facts.isOnStaircase = isOnStaircase();
    facts.onBed = OnBed();
}

engine::SortingGroup* DollView::sortingGroup() const {
    if (!valid()) return nullptr;
    // The doll's own reference wins. If it is unset, dead or not a SortingGroup, the cast gives
    // null and the search below runs, on each call, as its result is not kept.
    if (auto* g = dynamic_cast<engine::SortingGroup*>(byname::Target(slots_->mySortingGroup, doll_))) return g;
    return doll_->object().GetComponentInChildren<engine::SortingGroup>(true);
}

// Const here, and on the operations below, means that the view is unchanged; the doll itself is
// modified. Without a sorting group nothing happens.
void DollView::SetSortingLayer(const std::string& layer) const {
    if (engine::SortingGroup* g = sortingGroup()) g->sortingLayerName = layer;
}

void DollView::DollInCDOnSceneChange() const {
    if (valid()) byname::Invoke(slots_->DollInCDOnSceneChange, doll_);
}
void DollView::UpdateDollOccupancyCD() const {
    if (valid()) byname::Invoke(slots_->UpdateDollOccupancyCD, doll_);
}
void DollView::ResetDollInBed() const {
    if (valid()) byname::Invoke(slots_->ResetDollInBed, doll_);
}
void DollView::PushTrolley(bool pushing) const {
    if (valid()) byname::Invoke(slots_->PushTrolley, doll_, pushing);
}
void DollView::DollHiddenInCD(bool hide) const {
    if (valid()) byname::Invoke(slots_->DollHiddenInCD, doll_, hide);
}

void DollView::DollHasBeenSeated(bool seated) const {
    if (!valid()) return;
    engine::Object* target = byname::Target(slots_->myBody, doll_);
    // A component target is used as it is, without checking that it is a Doll_Body.
    engine::Component* body = dynamic_cast<engine::Component*>(target);
    // When the reference names an object instead, the body is the Doll_Body on that object, which
    // may be absent.
    if (auto* bodyObject = dynamic_cast<engine::SceneObject*>(target)) body = byname::On(*bodyObject, "Doll_Body");
    // Covers an unset or dead reference as well as a body object that has no Doll_Body.
    if (!body) body = byname::InChildren(doll_->object(), "Doll_Body");
    // Called by name because the slot table describes the controller's class, not the body's.
    byname::Call(body, "DollHasBeenSeated", seated);
}

}  // namespace game

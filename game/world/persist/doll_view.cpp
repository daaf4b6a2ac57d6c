#include "game/world/persist/doll_view.h"

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/persist/by_name.h"

namespace game {

using engine::ArgKind;
using engine::FieldInfo;
using engine::MethodInfo;
using engine::ValueKind;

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

const DollSlots& SlotsFor(const engine::TypeInfo& type) {
    // One entry per doll class seen in the run (there is one in the game).
    static std::vector<std::unique_ptr<DollSlots>> known;
    for (const auto& s : known)
        if (s->type == &type) return *s;
    auto s = std::make_unique<DollSlots>();
    s->type = &type;
    using byname::FindField;
    using byname::FindMethod;
    s->currentLevel = FindField(type, "currentLevel", ValueKind::Int);
    s->overCharacterDrawer = FindField(type, "overCharacterDrawer", ValueKind::Bool);
    s->isInCD = FindField(type, "isInCD", ValueKind::Bool);
    s->inCar = FindField(type, "inCar", ValueKind::Bool);
    s->carSeatNumber = FindField(type, "carSeatNumber", ValueKind::Int);
    s->isOnStaircase = FindField(type, "isOnStaircase", ValueKind::Bool);
    s->isOnEscalator = FindField(type, "isOnEscalator", ValueKind::Bool);
    s->OnBed = FindField(type, "OnBed", ValueKind::Bool);
    s->OnChair = FindField(type, "OnChair", ValueKind::Bool);
    s->isPushingTrolley = FindField(type, "isPushingTrolley", ValueKind::Bool);
    s->FloorLayer = FindField(type, "FloorLayer", ValueKind::Int);
    s->myCDSlotActive = FindField(type, "myCDSlotActive", ValueKind::Bool);
    s->CameraCollider = FindField(type, "CameraCollider", ValueKind::ComponentRef);
    s->mySortingGroup = FindField(type, "mySortingGroup", ValueKind::ComponentRef);
    s->myBody = FindField(type, "myBody", ValueKind::ObjectRef);  // the body object or its Doll_Body
    s->DollInCDOnSceneChange = FindMethod(type, "DollInCDOnSceneChange", ArgKind::None);
    s->UpdateDollOccupancyCD = FindMethod(type, "UpdateDollOccupancyCD", ArgKind::None);
    s->ResetDollInBed = FindMethod(type, "ResetDollInBed", ArgKind::None);
    s->PushTrolley = FindMethod(type, "PushTrolley", ArgKind::Bool);
    s->DollHiddenInCD = FindMethod(type, "DollHiddenInCD", ArgKind::Bool);
    known.push_back(std::move(s));
    return *known.back();
}

template <class T>
T Read(const FieldInfo* f, engine::Component* c) {
    const void* p = byname::Address(f, c);
    return p ? *static_cast<const T*>(p) : T{};
}

template <class T>
void Write(const FieldInfo* f, engine::Component* c, T value) {
    if (void* p = byname::Address(f, c)) *static_cast<T*>(p) = value;
}

}  // namespace

DollView::DollView(engine::Component* dollController) : doll_(dollController) {
    if (doll_) slots_ = &SlotsFor(doll_->Type());
}

DollView DollView::Of(const engine::SceneObject* doll) {
    if (!doll) return {};
    return DollView(byname::On(*doll, "Doll_Controller"));
}

engine::SceneObject* DollView::object() const { return doll_ ? &doll_->object() : nullptr; }

int DollView::currentLevel() const { return valid() ? Read<int>(slots_->currentLevel, doll_) : 0; }
void DollView::SetCurrentLevel(int level) {
    if (valid()) Write(slots_->currentLevel, doll_, level);
}
bool DollView::overCharacterDrawer() const { return valid() && Read<bool>(slots_->overCharacterDrawer, doll_); }
void DollView::SetOverCharacterDrawer(bool over) {
    if (valid()) Write(slots_->overCharacterDrawer, doll_, over);
}
bool DollView::isInCD() const { return valid() && Read<bool>(slots_->isInCD, doll_); }
bool DollView::inCar() const { return valid() && Read<bool>(slots_->inCar, doll_); }
int DollView::carSeatNumber() const { return valid() ? Read<int>(slots_->carSeatNumber, doll_) : 0; }
bool DollView::isOnStaircase() const { return valid() && Read<bool>(slots_->isOnStaircase, doll_); }
bool DollView::isOnEscalator() const { return valid() && Read<bool>(slots_->isOnEscalator, doll_); }
bool DollView::OnBed() const { return valid() && Read<bool>(slots_->OnBed, doll_); }
bool DollView::OnChair() const { return valid() && Read<bool>(slots_->OnChair, doll_); }
bool DollView::isPushingTrolley() const { return valid() && Read<bool>(slots_->isPushingTrolley, doll_); }
int DollView::FloorLayer() const { return valid() ? Read<int>(slots_->FloorLayer, doll_) : 0; }
void DollView::SetCDSlotActive(bool active) {
    if (valid()) Write(slots_->myCDSlotActive, doll_, active);
}
void DollView::SetCameraCollider(const engine::BoxCollider* collider) {
    if (!valid()) return;
    if (void* p = byname::Address(slots_->CameraCollider, doll_))
        static_cast<engine::RefBase*>(p)->handle = collider ? collider->handle() : engine::Handle{};
}

engine::SortingGroup* DollView::sortingGroup() const {
    if (!valid()) return nullptr;
    if (const void* p = byname::Address(slots_->mySortingGroup, doll_)) {
        if (auto* g = dynamic_cast<engine::SortingGroup*>(static_cast<const engine::RefBase*>(p)->GetObject()))
            return g;
    }
    return doll_->object().GetComponentInChildren<engine::SortingGroup>(true);
}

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
    engine::Component* body = nullptr;
    if (const void* p = byname::Address(slots_->myBody, doll_)) {
        engine::Object* target = static_cast<const engine::RefBase*>(p)->GetObject();
        body = dynamic_cast<engine::Component*>(target);
        if (auto* bodyObject = dynamic_cast<engine::SceneObject*>(target)) body = byname::On(*bodyObject, "Doll_Body");
    }
    if (!body) body = byname::InChildren(doll_->object(), "Doll_Body");
    byname::Call(body, "DollHasBeenSeated", seated);
}

}  // namespace game

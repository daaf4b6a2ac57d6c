/*
 * Turns names into cached registry pointers, then reads or calls through them. A LateType has to
 * be resolved before the LateMethod or LateField built on it, because those look in the type it
 * holds at that moment and do not follow a later change. A failed lookup leaves null, even after
 * an earlier success, and the other methods test for that first.
 */
#include "game/input/late_link.h"

#include <string>

namespace game {

void LateType::Resolve(const engine::TypeRegistry& types, const char* typeName) {
    type_ = types.Find(typeName);
    if (type_ && !type_->isComponent) type_ = nullptr;
}

engine::Component* LateType::On(const engine::SceneObject& object) const {
    return type_ ? object.GetComponent(*type_) : nullptr;
}

engine::Component* LateType::InParents(const engine::SceneObject& object) const {
    if (!type_) return nullptr;
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (engine::Component* c = o->GetComponent(*type_)) return c;
    return nullptr;
}

engine::Component* LateType::InChildren(const engine::SceneObject& object) const {
    if (!type_) return nullptr;
    if (engine::Component* c = object.GetComponent(*type_)) return c;
    for (const engine::SceneObject* child : object.children()) {
        // Skips an inactive child with its whole subtree; the starting object is searched even
        // when inactive.
        if (!child->activeSelf()) continue;
        if (engine::Component* c = InChildren(*child)) return c;
    }
    return nullptr;
}

void LateMethod::Resolve(const LateType& type, const char* methodName) {
    method_ = nullptr;
    if (!type) return;
    const engine::MethodInfo* m = type.type()->FindMethod(methodName);
    // A method that takes an argument counts as absent, since Call passes an empty one.
    if (m && m->arg == engine::ArgKind::None) method_ = m;
}

bool LateMethod::Call(engine::Component* target) const {
    if (!method_ || !target) return false;
    static const engine::MethodArg kNoArg;
    method_->invoke(target, kNoArg);
    return true;
}

void LateField::Resolve(const LateType& type, const char* fieldName, engine::ValueKind kind) {
    field_ = nullptr;
    if (!type) return;
    const engine::FieldInfo* f = type.type()->FindField(fieldName);
    if (f && f->type->kind == kind) field_ = f;
}

bool LateField::GetBool(const engine::Component* target, bool fallback) const {
    // The field may have been resolved as another kind, and the cast below would then misread its
    // memory.
    if (!field_ || !target || field_->type->kind != engine::ValueKind::Bool) return fallback;
    return *static_cast<const bool*>(field_->Address(target));
}

engine::Vec3 LateField::GetVec3(const engine::Component* target, engine::Vec3 fallback) const {
    if (!field_ || !target || field_->type->kind != engine::ValueKind::Vec3) return fallback;
    return *static_cast<const engine::Vec3*>(field_->Address(target));
}

}  // namespace game

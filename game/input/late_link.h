#pragma once
// Reaching a behaviour of another family by its data name. The type, its operations and
// its fields are looked up once (by name, in the world's type registry); afterwards a
// call costs a pointer test. A type, operation or field that does not exist (or a field
// of another kind) reads as absent and the call is skipped, so this code builds and runs
// before, and without, the family it talks to.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace game {

class LateType {
public:
    void Resolve(const engine::TypeRegistry& types, const char* typeName);
    const engine::TypeInfo* type() const { return type_; }
    explicit operator bool() const { return type_ != nullptr; }

    // The component of this type (or a derived one) on `object`, or nullptr.
    engine::Component* On(const engine::SceneObject& object) const;
    // On `object`, else on its nearest parent that has one.
    engine::Component* InParents(const engine::SceneObject& object) const;
    // On `object`, else on an active descendant, depth first.
    engine::Component* InChildren(const engine::SceneObject& object) const;

private:
    const engine::TypeInfo* type_ = nullptr;
};

// An operation without argument of a LateType.
class LateMethod {
public:
    void Resolve(const LateType& type, const char* methodName);
    explicit operator bool() const { return method_ != nullptr; }
    // Calls it on `target`; false (and nothing done) when either is missing.
    bool Call(engine::Component* target) const;

private:
    const engine::MethodInfo* method_ = nullptr;
};

// A reflected field of a LateType, of one value kind.
class LateField {
public:
    void Resolve(const LateType& type, const char* fieldName, engine::ValueKind kind);
    explicit operator bool() const { return field_ != nullptr; }
    // The value on `target`, or `fallback` when the field or the target is missing.
    bool GetBool(const engine::Component* target, bool fallback) const;
    engine::Vec3 GetVec3(const engine::Component* target, engine::Vec3 fallback) const;

private:
    const engine::FieldInfo* field_ = nullptr;
};

}  // namespace game

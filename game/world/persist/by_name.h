#pragma once
// Reaching components of classes that live in other folders of the game (the doll, the
// prop, the camera, the lift, the trolley...) by their data names, through reflection.
// A class that is not part of the build, a field it does not declare, or an operation
// it does not bind reads as "not there": getters give the fallback, setters and calls
// do nothing and report false. Nothing here ever crashes on a missing piece.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game::byname {

// The registered type of that name, or nullptr when the build has none.
const engine::TypeInfo* Type(engine::World& world, std::string_view typeName);

// The first component of the type (or a type derived from it) on the object, in its
// subtree (depth first, inactive ones included), or on the object and its parents.
engine::Component* On(const engine::SceneObject& object, const engine::TypeInfo* type);
engine::Component* InChildren(const engine::SceneObject& object, const engine::TypeInfo* type);
engine::Component* InParents(const engine::SceneObject& object, const engine::TypeInfo* type);
// The same, naming the type; the object's world is asked for it.
engine::Component* On(const engine::SceneObject& object, std::string_view typeName);
engine::Component* InChildren(const engine::SceneObject& object, std::string_view typeName);

// The first live component of the type among the world's roots, remembered in `cache`
// (a weak handle) so that later calls are cheap while it lives.
engine::Component* InWorld(engine::World& world, std::string_view typeName, engine::RefBase& cache);

// A field of the given kind on the component's type, or nullptr (absent, other kind).
// Enumerations count as Int (they are int-sized).
const engine::FieldInfo* FindField(const engine::TypeInfo& type, std::string_view name, engine::ValueKind kind);
// An operation with the given argument kind, or nullptr.
const engine::MethodInfo* FindMethod(const engine::TypeInfo& type, std::string_view name, engine::ArgKind arg);

// Typed field addresses on one component, or nullptr.
bool* BoolField(engine::Component* c, std::string_view name);
int* IntField(engine::Component* c, std::string_view name);
engine::Vec3* Vec3Field(engine::Component* c, std::string_view name);
engine::RefBase* RefField(engine::Component* c, std::string_view name);  // object or component reference

// Calls an operation by name; false when the component or operation is not there.
bool Call(engine::Component* c, std::string_view op);
bool Call(engine::Component* c, std::string_view op, bool arg);
bool Call(engine::Component* c, std::string_view op, int arg);

// Field and operation slots resolved once (for code that runs every load on many objects).
inline void* Address(const engine::FieldInfo* f, engine::Component* c) { return f ? f->Address(c) : nullptr; }
void Invoke(const engine::MethodInfo* m, engine::Component* c);
void Invoke(const engine::MethodInfo* m, engine::Component* c, bool arg);
void Invoke(const engine::MethodInfo* m, engine::Component* c, int arg);

}  // namespace game::byname

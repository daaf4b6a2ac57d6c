#pragma once
// Reaching components of classes that live in other folders of the game (the doll, the
// prop, the camera, the drawer, the lift, the trolley...) by their data names, through
// reflection. A class that is not part of the build, a field it does not declare (or
// declares with another kind), or an operation it does not bind reads as "not there":
// getters give the fallback, setters and calls do nothing and report false. Nothing here
// ever crashes on a missing piece, so a family builds and runs before, and without, the
// family it talks to.
//
// Two ways in: the free functions name what they want on each call (simple, for code
// that runs now and then); LateType / LateMethod / LateField look the name up once and
// afterwards cost a pointer test, with no allocation (for code that runs every frame).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {
class SceneObject;
class TypeRegistry;
class World;
}  // namespace engine

namespace game {

namespace byname {

// The registered type of that name, or nullptr when the build has none.
const engine::TypeInfo* Type(engine::World& world, std::string_view typeName);

// Which children a search into the subtree visits.
enum class Children { All, ActiveOnly };

// The first component of the type (or a type derived from it) on the object, in its
// subtree (depth first), or on the object and its parents.
engine::Component* On(const engine::SceneObject& object, const engine::TypeInfo* type);
engine::Component* InChildren(const engine::SceneObject& object, const engine::TypeInfo* type,
                              Children which = Children::All);
engine::Component* InParents(const engine::SceneObject& object, const engine::TypeInfo* type);
// The same, naming the type; the object's world is asked for it.
engine::Component* On(const engine::SceneObject& object, std::string_view typeName);
engine::Component* InChildren(const engine::SceneObject& object, std::string_view typeName);
engine::Component* InParents(const engine::SceneObject& object, std::string_view typeName);

// The first live component of the type among the world's roots, remembered in `cache`
// (a weak handle) so that later calls are cheap while it lives.
engine::Component* InWorld(engine::World& world, std::string_view typeName, engine::RefBase& cache);

// A field of the given kind on the component's type, or nullptr (absent, other kind).
// Enumerations count as Int (they are int-sized), component references as ObjectRef.
const engine::FieldInfo* FindField(const engine::TypeInfo& type, std::string_view name, engine::ValueKind kind);
// An operation with the given argument kind, or nullptr. The last binding of a name wins.
const engine::MethodInfo* FindMethod(const engine::TypeInfo& type, std::string_view name, engine::ArgKind arg);

// Typed field addresses on one component, or nullptr.
bool* BoolField(engine::Component* c, std::string_view name);
int* IntField(engine::Component* c, std::string_view name);
float* FloatField(engine::Component* c, std::string_view name);
std::string* StringField(engine::Component* c, std::string_view name);
engine::Vec3* Vec3Field(engine::Component* c, std::string_view name);
engine::RefBase* RefField(engine::Component* c, std::string_view name);  // object or component reference

// Field values by name: the fallback when the component or field is missing; writes skipped.
bool GetBool(engine::Component* c, std::string_view name, bool fallback = false);
int GetInt(engine::Component* c, std::string_view name, int fallback = 0);
void SetBool(engine::Component* c, std::string_view name, bool value);
void SetInt(engine::Component* c, std::string_view name, int value);
void SetFloat(engine::Component* c, std::string_view name, float value);
void SetString(engine::Component* c, std::string_view name, const std::string& value);

// Calls an operation by name; false when the component or operation is not there.
bool Call(engine::Component* c, std::string_view op);
bool Call(engine::Component* c, std::string_view op, bool arg);
bool Call(engine::Component* c, std::string_view op, int arg);

// Field and operation slots resolved once (for code that runs every load on many objects).
inline void* Address(const engine::FieldInfo* f, engine::Component* c) { return f && c ? f->Address(c) : nullptr; }
template <class T>
T* At(const engine::FieldInfo* f, engine::Component* c) {
    return static_cast<T*>(Address(f, c));
}
// The value in a resolved slot, or T{} when the slot or the component is missing.
template <class T>
T Read(const engine::FieldInfo* f, engine::Component* c) {
    const T* p = At<T>(f, c);
    return p ? *p : T{};
}
template <class T>
void Write(const engine::FieldInfo* f, engine::Component* c, T value) {
    if (T* p = At<T>(f, c)) *p = value;
}
// What a resolved reference slot points at, or nullptr.
engine::Object* Target(const engine::FieldInfo* f, engine::Component* c);
void Invoke(const engine::MethodInfo* m, engine::Component* c);
void Invoke(const engine::MethodInfo* m, engine::Component* c, bool arg);
void Invoke(const engine::MethodInfo* m, engine::Component* c, int arg);

// A record of resolved slots (a struct with a `type` member and FieldInfo / MethodInfo
// pointers) for one reflected class, filled by `fill` the first time that class is seen
// and kept for the run. Classes are few (one doll class, one prop class), so a short
// list is searched.
template <class Slots>
const Slots& SlotsFor(const engine::TypeInfo& type, void (*fill)(Slots&, const engine::TypeInfo&)) {
    static std::vector<std::unique_ptr<Slots>> known;
    for (const auto& s : known)
        if (s->type == &type) return *s;
    auto s = std::make_unique<Slots>();
    s->type = &type;
    fill(*s, type);
    known.push_back(std::move(s));
    return *known.back();
}

}  // namespace byname

// A component type looked up once by name. Only component types resolve.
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

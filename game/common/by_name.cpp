/*
 * Finds types, components, fields and methods by name through reflection, then reads, writes or
 * calls them. A type name becomes a TypeInfo, which drives the search on an object, its parents or
 * its subtree; FindField or FindMethod then gives the slot that the typed helpers use. A missing
 * piece travels on as null until a getter returns its fallback or a call does nothing. The Late
 * classes keep the results of these lookups, so a LateType has to be resolved before the
 * LateMethod and LateField that are looked up in it.
 */
#include "game/common/by_name.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

namespace byname {

const engine::TypeInfo* Type(engine::World& world, std::string_view typeName) {
    return world.types().Find(std::string(typeName));
}

engine::Component* On(const engine::SceneObject& object, const engine::TypeInfo* type) {
    return type ? object.GetComponent(*type) : nullptr;
}

engine::Component* InChildren(const engine::SceneObject& object, const engine::TypeInfo* type, Children which) {
    if (!type) return nullptr;
    // The starting object is searched even when it is inactive, whatever the value of which.
    if (engine::Component* c = object.GetComponent(*type)) return c;
    for (const engine::SceneObject* child : object.children()) {
        // Looks at the child's own flag and skips its whole subtree, so an active grandchild under
        // an inactive child is not found.
        if (which == Children::ActiveOnly && !child->activeSelf()) continue;
        if (engine::Component* c = InChildren(*child, type, which)) return c;
    }
    return nullptr;
}

engine::Component* InParents(const engine::SceneObject& object, const engine::TypeInfo* type) {
    if (!type) return nullptr;
    // Starts at the object itself, so its own component wins over one on a parent.
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (engine::Component* c = o->GetComponent(*type)) return c;
    return nullptr;
}

engine::Component* On(const engine::SceneObject& object, std::string_view typeName) {
    return object.world() ? On(object, Type(*object.world(), typeName)) : nullptr;
}

engine::Component* InChildren(const engine::SceneObject& object, std::string_view typeName) {
    return object.world() ? InChildren(object, Type(*object.world(), typeName)) : nullptr;
}

engine::Component* InParents(const engine::SceneObject& object, std::string_view typeName) {
    return object.world() ? InParents(object, Type(*object.world(), typeName)) : nullptr;
}

engine::Component* InWorld(engine::World& world, std::string_view typeName, engine::RefBase& cache) {
    // The cached component is not compared with typeName, so each cache must serve one type name
    // only.
    if (auto* c = dynamic_cast<engine::Component*>(cache.GetObject())) return c;
    // Drops a handle that no longer leads to a component; if the search then fails, the cache
    // stays empty and the next call searches again.
    cache.handle = {};
    const engine::TypeInfo* type = Type(world, typeName);
    if (!type) return nullptr;
    for (engine::SceneObject* root : world.roots()) {
        // Uses the default Children::All, so components on inactive objects are found too.
        if (engine::Component* c = InChildren(*root, type)) {
            cache.handle = c->handle();
            return c;
        }
    }
    return nullptr;
}

const engine::FieldInfo* FindField(const engine::TypeInfo& type, std::string_view name, engine::ValueKind kind) {
    for (const engine::FieldInfo& f : type.fields) {
        if (f.name != name) continue;
        const engine::ValueKind k = f.type->kind;
        // The widening goes one way: asking for Int accepts an Enum field, but asking for Enum
        // does not accept an Int field.
        const bool matches = k == kind || (kind == engine::ValueKind::Int && k == engine::ValueKind::Enum) ||
                             (kind == engine::ValueKind::ObjectRef && k == engine::ValueKind::ComponentRef);
        // The first field of that name settles it; one of the wrong kind ends the search with
        // nullptr.
        return matches ? &f : nullptr;
    }
    return nullptr;
}

// Only the last binding is checked for its argument kind. If a name is bound first without an
// argument and later with a Bool, asking for ArgKind::None gives nullptr, not the earlier binding.
const engine::MethodInfo* FindMethod(const engine::TypeInfo& type, std::string_view name, engine::ArgKind arg) {
    // The last binding of a name wins, as for bindings in scene data.
    for (auto it = type.methods.rbegin(); it != type.methods.rend(); ++it)
        if (it->name == name) return it->arg == arg ? &*it : nullptr;
    return nullptr;
}

namespace {
template <class T>
T* Typed(engine::Component* c, std::string_view name, engine::ValueKind kind) {
    if (!c) return nullptr;
    // At casts without a check, so kind must be the one whose fields really hold a T.
    return At<T>(FindField(c->Type(), name, kind), c);
}
}  // namespace

bool* BoolField(engine::Component* c, std::string_view name) { return Typed<bool>(c, name, engine::ValueKind::Bool); }
int* IntField(engine::Component* c, std::string_view name) { return Typed<int>(c, name, engine::ValueKind::Int); }
float* FloatField(engine::Component* c, std::string_view name) {
    return Typed<float>(c, name, engine::ValueKind::Float);
}
std::string* StringField(engine::Component* c, std::string_view name) {
    return Typed<std::string>(c, name, engine::ValueKind::String);
}
engine::Vec3* Vec3Field(engine::Component* c, std::string_view name) {
    return Typed<engine::Vec3>(c, name, engine::ValueKind::Vec3);
}
engine::RefBase* RefField(engine::Component* c, std::string_view name) {
    return Typed<engine::RefBase>(c, name, engine::ValueKind::ObjectRef);
}

bool GetBool(engine::Component* c, std::string_view name, bool fallback) {
    const bool* p = BoolField(c, name);
    return p ? *p : fallback;
}
int GetInt(engine::Component* c, std::string_view name, int fallback) {
    const int* p = IntField(c, name);
    return p ? *p : fallback;
}
void SetBool(engine::Component* c, std::string_view name, bool value) {
    if (bool* p = BoolField(c, name)) *p = value;
}
void SetInt(engine::Component* c, std::string_view name, int value) {
    if (int* p = IntField(c, name)) *p = value;
}
void SetFloat(engine::Component* c, std::string_view name, float value) {
    if (float* p = FloatField(c, name)) *p = value;
}
void SetString(engine::Component* c, std::string_view name, const std::string& value) {
    if (std::string* p = StringField(c, name)) *p = value;
}

// Null can mean a missing slot, a missing component or a reference that leads to no object.
engine::Object* Target(const engine::FieldInfo* f, engine::Component* c) {
    const engine::RefBase* r = At<engine::RefBase>(f, c);
    return r ? r->GetObject() : nullptr;
}

void Invoke(const engine::MethodInfo* m, engine::Component* c) {
    if (m && c) m->invoke(c, engine::MethodArg{});
}
// The argument kind is not compared with the method's here; Call ensures the match through
// FindMethod, and a direct caller must do so itself.
void Invoke(const engine::MethodInfo* m, engine::Component* c, bool arg) {
    if (!m || !c) return;
    engine::MethodArg a;
    a.kind = engine::ArgKind::Bool;
    a.b = arg;
    m->invoke(c, a);
}
void Invoke(const engine::MethodInfo* m, engine::Component* c, int arg) {
    if (!m || !c) return;
    engine::MethodArg a;
    a.kind = engine::ArgKind::Int;
    a.i = arg;
    m->invoke(c, a);
}

bool Call(engine::Component* c, std::string_view op) {
    const engine::MethodInfo* m = c ? FindMethod(c->Type(), op, engine::ArgKind::None) : nullptr;
    Invoke(m, c);
    // True means the method was found and invoked; it says nothing about what the method achieved.
    return m != nullptr;
}
bool Call(engine::Component* c, std::string_view op, bool arg) {
    const engine::MethodInfo* m = c ? FindMethod(c->Type(), op, engine::ArgKind::Bool) : nullptr;
    Invoke(m, c, arg);
    return m != nullptr;
}
// The type of arg selects the binding, with no conversion: passing 1 looks for an Int method,
// passing true for a Bool one.
bool Call(engine::Component* c, std::string_view op, int arg) {
    const engine::MethodInfo* m = c ? FindMethod(c->Type(), op, engine::ArgKind::Int) : nullptr;
    Invoke(m, c, arg);
    return m != nullptr;
}

}  // namespace byname

void LateType::Resolve(const engine::TypeRegistry& types, const char* typeName) {
    // Only a pointer is kept, so the registry's entry must outlive this object.
    type_ = types.Find(typeName);
    if (type_ && !type_->isComponent) type_ = nullptr;
}

engine::Component* LateType::On(const engine::SceneObject& object) const { return byname::On(object, type_); }

engine::Component* LateType::InParents(const engine::SceneObject& object) const {
    return byname::InParents(object, type_);
}

engine::Component* LateType::InChildren(const engine::SceneObject& object) const {
    return byname::InChildren(object, type_, byname::Children::ActiveOnly);
}

void LateMethod::Resolve(const LateType& type, const char* methodName) {
    // Copied from the type as it is now; if the LateType is resolved again, this must be too.
    method_ = type ? byname::FindMethod(*type.type(), methodName, engine::ArgKind::None) : nullptr;
}

bool LateMethod::Call(engine::Component* target) const {
    if (!method_ || !target) return false;
    byname::Invoke(method_, target);
    return true;
}

void LateField::Resolve(const LateType& type, const char* fieldName, engine::ValueKind kind) {
    // FindField can return an Enum for Int or a ComponentRef for ObjectRef; the test below drops
    // both.
    field_ = type ? byname::FindField(*type.type(), fieldName, kind) : nullptr;
    // Exactly the kind asked for: the typed reads below rely on it.
    if (field_ && field_->type->kind != kind) field_ = nullptr;
}

bool LateField::GetBool(const engine::Component* target, bool fallback) const {
    // The kind is tested again because the slot may have been resolved for another one: GetBool on
    // a Vec3 field gives the fallback. The target's class is not tested, so it must be a component
    // of the resolved type.
    if (!field_ || !target || field_->type->kind != engine::ValueKind::Bool) return fallback;
    return *static_cast<const bool*>(field_->Address(target));
}

engine::Vec3 LateField::GetVec3(const engine::Component* target, engine::Vec3 fallback) const {
    // Takes the same precautions as GetBool, and asks the same of the target.
    if (!field_ || !target || field_->type->kind != engine::ValueKind::Vec3) return fallback;
    return *static_cast<const engine::Vec3*>(field_->Address(target));
}

}  // namespace game

/*
 * Turns names into reflection entries and uses those to reach components, their fields and their
 * operations. The lookups that take a type name resolve it through the world's type registry and
 * then search by TypeInfo. Field getters go through FindField and Address, and Call goes through
 * FindMethod and Invoke. A failed step yields null, which the next step accepts, so callers test
 * only the final result.
 */
#include "game/world/persist/by_name.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game::byname {

const engine::TypeInfo* Type(engine::World& world, std::string_view typeName) {
    return world.types().Find(std::string(typeName));
}

engine::Component* On(const engine::SceneObject& object, const engine::TypeInfo* type) {
    return type ? object.GetComponent(*type) : nullptr;
}

engine::Component* InChildren(const engine::SceneObject& object, const engine::TypeInfo* type) {
    if (!type) return nullptr;
    // The object is tested before its children, and each child's whole subtree before the next
    // child, so a match deep under the first child wins over the second child itself.
    if (engine::Component* c = object.GetComponent(*type)) return c;
    for (const engine::SceneObject* child : object.children())
        if (engine::Component* c = InChildren(*child, type)) return c;
    return nullptr;
}

engine::Component* InParents(const engine::SceneObject& object, const engine::TypeInfo* type) {
    if (!type) return nullptr;
    // The walk starts at the object itself, so the nearest holder wins.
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

engine::Component* InWorld(engine::World& world, std::string_view typeName, engine::RefBase& cache) {
    // A live cached component is returned without comparing its type with typeName, so one cache
    // must serve one type name only.
    if (auto* c = dynamic_cast<engine::Component*>(cache.GetObject())) return c;
    // Dropping the dead handle leaves the cache empty if the search below finds nothing; the next
    // call then searches again.
    cache.handle = {};
    const engine::TypeInfo* type = Type(world, typeName);
    if (!type) return nullptr;
    for (engine::SceneObject* root : world.roots()) {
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
        // Int also accepts an Enum field and ObjectRef a ComponentRef field, but not the reverse.
        // The first field of that name decides: on another kind the search ends with null.
        const bool matches = k == kind || (kind == engine::ValueKind::Int && k == engine::ValueKind::Enum) ||
                             (kind == engine::ValueKind::ObjectRef && k == engine::ValueKind::ComponentRef);
        return matches ? &f : nullptr;
    }
    return nullptr;
}

// Only the last binding of the name is considered, whatever its argument kind. If a name is bound
// first without an argument and later with a Bool, asking for ArgKind::None gives null.
const engine::MethodInfo* FindMethod(const engine::TypeInfo& type, std::string_view name, engine::ArgKind arg) {
    // The last binding of a name wins, as for bindings in scene data.
    for (auto it = type.methods.rbegin(); it != type.methods.rend(); ++it)
        if (it->name == name) return it->arg == arg ? &*it : nullptr;
    return nullptr;
}

namespace {
// The cast is unchecked, so T must be the storage type of the kind passed in.
template <class T>
T* Typed(engine::Component* c, std::string_view name, engine::ValueKind kind) {
    if (!c) return nullptr;
    return static_cast<T*>(Address(FindField(c->Type(), name, kind), c));
}
}  // namespace

bool* BoolField(engine::Component* c, std::string_view name) { return Typed<bool>(c, name, engine::ValueKind::Bool); }
int* IntField(engine::Component* c, std::string_view name) { return Typed<int>(c, name, engine::ValueKind::Int); }
engine::Vec3* Vec3Field(engine::Component* c, std::string_view name) {
    return Typed<engine::Vec3>(c, name, engine::ValueKind::Vec3);
}
engine::RefBase* RefField(engine::Component* c, std::string_view name) {
    return Typed<engine::RefBase>(c, name, engine::ValueKind::ObjectRef);
}

void Invoke(const engine::MethodInfo* m, engine::Component* c) {
    if (m && c) m->invoke(c, engine::MethodArg{});
}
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
    return m != nullptr;
}
// The C++ type of the argument picks the overload and so the binding sought: true looks for a Bool
// operation, 1 for an Int one, with no conversion between them.
bool Call(engine::Component* c, std::string_view op, bool arg) {
    const engine::MethodInfo* m = c ? FindMethod(c->Type(), op, engine::ArgKind::Bool) : nullptr;
    Invoke(m, c, arg);
    return m != nullptr;
}
bool Call(engine::Component* c, std::string_view op, int arg) {
    const engine::MethodInfo* m = c ? FindMethod(c->Type(), op, engine::ArgKind::Int) : nullptr;
    Invoke(m, c, arg);
    return m != nullptr;
}

}  // namespace game::byname

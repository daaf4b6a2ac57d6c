/*
 * Answers run-time questions about reflected types: which field or operation has a name, what an
 * enum value is called, whether one type derives from another, and where a field lies inside a
 * live object. A bound call goes from the target handle to the component, then to its type, the
 * named operation and the stored argument. The detail functions supply the ValueType descriptions
 * that fields point to, so those must keep their addresses for the whole run.
 */
#include "engine/core/reflection.h"

#include <cctype>
#include <cstdlib>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Sound: return "sound";
        case AssetKind::Effect: return "effect";
        case AssetKind::Animation: return "animation";
        case AssetKind::Any: return "asset";
    }
    return "asset";
}

void MethodBinding::Invoke(const Component* owner) const {
    // An unset binding is normal, so it returns without logging.
    if (method.empty()) return;
    // c is null both for a destroyed target and for an Object that is not a Component; either way
    // the "is gone" message is logged.
    auto* c = dynamic_cast<Component*>(target.GetObject());
    const MethodInfo* m = c ? c->Type().FindMethod(method) : nullptr;
    if (m) {
        m->invoke(c, arg);
        return;
    }
    if (reported.value) return;
    // The flag is mutable, so a const binding can set it. A later successful call does not reset
    // it, but assigning to the binding does.
    reported.value = true;
    const std::string from = owner ? " (bound on " + owner->object().Path() + ":" + owner->Type().name + ")" : "";
    if (!c)
        Log::Error("ERROR INSIDE : MethodBinding > Invoke() target of '" + method + "' is gone" + from);
    else
        Log::Error("ERROR INSIDE : MethodBinding > Invoke() " + c->object().Path() + ":" + c->Type().name +
                   " has no operation '" + method + "'" + from);
}

// When two names share a value, the one declared first is returned. The pointer refers to text
// held by this EnumInfo, and is null for a value without a name.
const char* EnumInfo::NameOf(int v) const {
    for (const auto& [n, value] : values)
        if (value == v) return n.c_str();
    return nullptr;
}

// An unknown name leaves out unchanged.
bool EnumInfo::ValueOf(const std::string& n, int& out) const {
    for (const auto& [name_, value] : values)
        if (name_ == n) {
            out = value;
            return true;
        }
    return false;
}

std::string ValueType::Describe() const {
    switch (kind) {
        case ValueKind::Bool: return "a bool";
        case ValueKind::Int: return "an int";
        case ValueKind::Float: return "a number";
        case ValueKind::String: return "a string";
        case ValueKind::Vec2: return "a vector [x, y]";
        case ValueKind::Vec3: return "a vector [x, y, z]";
        case ValueKind::Color: return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
        case ValueKind::Enum: return "one of " + (enumInfo ? enumInfo->name : std::string("an enum")) + "'s names";
        case ValueKind::ObjectRef: return "a reference to an object (\"/Path\", \"#id\", a template file, or null)";
        case ValueKind::ComponentRef:
            return "a reference to a " + (refType ? refType->name : std::string("component")) + " (\"/Path:Type\", \"#id\" or null)";
        case ValueKind::Asset: return std::string("the name of a ") + AssetKindName(assetKind);
        case ValueKind::Binding: return "an operation binding {target, method, arg}";
        case ValueKind::Struct: return "a " + (refType ? refType->name : std::string("record")) + " mapping";
        // Nested lists recurse: a list of lists of int reads "a list of a list of an int".
        case ValueKind::List: return "a list of " + (element ? element->Describe() : std::string("values"));
    }
    return "a value";
}

void* FieldInfo::Address(void* ownerObject) const {
    // The offset was measured from the class that declared the field, so that class's FieldBase
    // must convert the pointer. An inherited field keeps its base class as owner, even when found
    // through a derived type.
    return static_cast<unsigned char*>(owner->FieldBase(ownerObject)) + offset;
}
const void* FieldInfo::Address(const void* ownerObject) const {
    return static_cast<const unsigned char*>(owner->FieldBase(ownerObject)) + offset;
}

// Takes the first match, and inherited fields come first, so a base's field is found before a
// derived one of the same name. FindMethod searches the other way.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    // Last declared wins, so a derived class can re-bind a name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, so pass the TypeInfo from StaticType or Type and not a copy.
    // The walk ends at a class directly under Component, whose base is null.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void* TypeInfo::FieldBase(void* object) const {
    // For a component, the void pointer must have been made from a Component*, since it is cast
    // straight back to one. The downcast may then shift the address, for instance when the class
    // has several bases. A record's pointer is used as it is.
    return isComponent ? downcast(static_cast<Component*>(object)) : object;
}
const void* TypeInfo::FieldBase(const void* object) const {
    // downcast takes a non-const pointer, so const is dropped for the call and restored by the
    // return type.
    return isComponent ? downcast(const_cast<Component*>(static_cast<const Component*>(object))) : object;
}

namespace detail {

// Value types live for the whole run; deques keep their addresses stable.
static std::deque<ValueType>& Store() {
    static std::deque<ValueType> store;
    return store;
}

const ValueType* ScalarType(ValueKind kind) {
    // Indexed by the enum's value, so the entries must follow the order of ValueKind. Struct and
    // List have no entry here and must not be passed in. The Enum and ComponentRef entries name no
    // particular type; the Make functions below create those that do.
    static ValueType types[] = {{ValueKind::Bool},     {ValueKind::Int},   {ValueKind::Float},
                                {ValueKind::String},   {ValueKind::Vec2},  {ValueKind::Vec3},
                                {ValueKind::Color},    {ValueKind::Enum},  {ValueKind::ObjectRef},
                                {ValueKind::ComponentRef}, {ValueKind::Asset}, {ValueKind::Binding}};
    return &types[static_cast<int>(kind)];
}

const ValueType* AssetType(AssetKind kind) {
    // The order must match AssetKind, which is the index.
    static ValueType types[] = {{ValueKind::Asset, nullptr, nullptr, AssetKind::Sprite},
                                {ValueKind::Asset, nullptr, nullptr, AssetKind::Sound},
                                {ValueKind::Asset, nullptr, nullptr, AssetKind::Effect},
                                {ValueKind::Asset, nullptr, nullptr, AssetKind::Animation},
                                {ValueKind::Asset, nullptr, nullptr, AssetKind::Any}};
    return &types[static_cast<int>(kind)];
}

const ValueType* MakeComponentRefType(const TypeInfo* target) {
    ValueType t{ValueKind::ComponentRef};
    t.refType = target;
    // Each call adds a new entry, even for a target seen before. ValueTypeOf keeps the result in a
    // static, so it asks once per type.
    return &Store().emplace_back(t);
}

const ValueType* MakeEnumType(const EnumInfo* info) {
    ValueType t{ValueKind::Enum};
    t.enumInfo = info;
    return &Store().emplace_back(t);
}

const ValueType* MakeStructType(const TypeInfo* info) {
    ValueType t{ValueKind::Struct};
    t.refType = info;
    return &Store().emplace_back(t);
}

// The three functions hide the vector's element type, so generic code can size and index a list
// through void pointers. The element description is kept by pointer and must outlive the list
// type.
const ValueType* MakeListType(const ValueType* element, size_t (*size)(const void*), void (*resize)(void*, size_t),
                              void* (*at)(void*, size_t)) {
    ValueType t{ValueKind::List};
    t.element = element;
    t.listSize = size;
    t.listResize = resize;
    t.listAt = at;
    return &Store().emplace_back(t);
}

// Turns the text of an enum's name list into pairs. "Idle, Open = 3, Closed" gives Idle 0, Open 3
// and Closed 4.
EnumInfo ParseEnumNames(const char* typeName, const char* names) {
    EnumInfo info;
    info.name = typeName;
    int next = 0;
    const char* p = names;
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) ++p;
        std::string n(start, p);
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (*p == '=') {
            ++p;
            // Base 0 reads 0x as hex and a leading 0 as octal, as C++ does. strtol also moves p
            // past the number.
            next = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 0));
        }
        while (*p && *p != ',') ++p;
        // An entry without a readable name is skipped and uses up no value.
        if (!n.empty()) info.values.emplace_back(std::move(n), next++);
    }
    return info;
}

}  // namespace detail
}  // namespace engine

#pragma once
// Reflection: each component (and each record type used inside components) declares
// its data fields and bindable operations once, in a static Reflect function. The same
// declaration serves scene loading, cloning, the JSON state dump and binding by name.
//
//   class ENV_Bed : public engine::Component {
//       ENGINE_COMPONENT(ENV_Bed)
//   public:
//       int bedNumber = 0;
//       engine::Ref<engine::SceneObject> blanket;
//       void Wake();
//       static void Reflect(engine::TypeBuilder<ENV_Bed>& t) {
//           t.Field("bedNumber", &ENV_Bed::bedNumber).Field("blanket", &ENV_Bed::blanket);
//           t.Method("Wake", &ENV_Bed::Wake);
//       }
//   };
//   // and one line in the area's type list: registry.Add<ENV_Bed>();

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class SceneObject;
struct TypeInfo;

enum class ValueKind {
    Bool, Int, Float, String, Vec2, Vec3, Color, Enum,
    ObjectRef,     // Ref<SceneObject>: an object of the same file, or a template
    ComponentRef,  // Ref<SomeComponent>
    Asset,         // AssetRef: a sprite, sound, effect or animation by name
    Binding,       // MethodBinding: an operation of a component, with its argument
    Struct,        // a reflected record type
    List,          // std::vector of any of these
};

enum class AssetKind { Sprite, Sound, Effect, Animation, Any };
const char* AssetKindName(AssetKind kind);

// A named asset. The owning area resolves the name to its own id lazily (cachedId).
struct AssetRef {
    std::string name;
    mutable int cachedId = -1;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef& o) const { return name == o.name; }
};

// A marker type for asset fields of a given kind (SpriteRef, SoundRef, ...).
template <AssetKind K>
struct TypedAssetRef : AssetRef {};
using SpriteRef = TypedAssetRef<AssetKind::Sprite>;
using SoundRef = TypedAssetRef<AssetKind::Sound>;
using EffectRef = TypedAssetRef<AssetKind::Effect>;
using AnimationRef = TypedAssetRef<AssetKind::Animation>;

enum class ArgKind { None, Int, Bool, Float, String };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    bool b = false;
    float f = 0;
    std::string s;
};

// An operation bound in scene data: a UI button's press or an animation event.
struct MethodBinding {
    RefBase target;          // a component
    std::string method;      // operation name on the target's type
    MethodArg arg;
    // Calls it. When the target is gone or has no such operation it does nothing and logs
    // that, naming the target and the operation, the first time only: a broken button
    // pressed again stays quiet. `owner` (the button) is named in the message when given.
    void Invoke(const Component* owner = nullptr) const;
    bool IsSet() const { return !method.empty(); }

    // Whether this binding's failure was logged. A copy is a binding of its own and
    // starts unreported.
    struct ReportedFlag {
        mutable bool value = false;
        ReportedFlag() = default;
        ReportedFlag(const ReportedFlag&) noexcept {}
        ReportedFlag& operator=(const ReportedFlag&) noexcept {
            value = false;
            return *this;
        }
    };
    ReportedFlag reported;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const char* NameOf(int v) const;
    bool ValueOf(const std::string& name, int& out) const;
};

struct ValueType {
    ValueKind kind;
    const TypeInfo* refType = nullptr;   // ComponentRef target type, Struct record type
    const EnumInfo* enumInfo = nullptr;  // Enum
    AssetKind assetKind = AssetKind::Any;
    const ValueType* element = nullptr;  // List element type
    // List operations (List only).
    size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, size_t n) = nullptr;
    void* (*listAt)(void* list, size_t i) = nullptr;
    std::string Describe() const;  // "list of int", "reference to ENV_Bed", ...
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    const TypeInfo* owner = nullptr;  // the class that declared it (may be a base)
    size_t offset = 0;                // from the owner-typed pointer
    void* Address(void* ownerObject) const;  // ownerObject: Component* or record pointer
    const void* Address(const void* ownerObject) const;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    bool isComponent = false;
    const TypeInfo* base = nullptr;
    Component* (*create)() = nullptr;                      // components
    void* (*downcast)(Component*) = nullptr;               // components
    bool (*isInstance)(const Component*) = nullptr;        // components
    std::vector<FieldInfo> fields;                         // inherited ones first
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    bool IsA(const TypeInfo& other) const;  // this type is other or derives from it
    // Pointer that field offsets are measured from.
    void* FieldBase(void* object) const;
    const void* FieldBase(const void* object) const;
};

// ----- value type lookup -----

template <class T>
struct ValueTypeOf;

namespace detail {
const ValueType* ScalarType(ValueKind kind);
const ValueType* AssetType(AssetKind kind);
const ValueType* MakeComponentRefType(const TypeInfo* target);
const ValueType* MakeEnumType(const EnumInfo* info);
const ValueType* MakeStructType(const TypeInfo* info);
const ValueType* MakeListType(const ValueType* element, size_t (*size)(const void*), void (*resize)(void*, size_t),
                              void* (*at)(void*, size_t));
}  // namespace detail

template <> struct ValueTypeOf<bool> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Bool); } };
template <> struct ValueTypeOf<int> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Int); } };
template <> struct ValueTypeOf<float> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Float); } };
template <> struct ValueTypeOf<std::string> { static const ValueType* Get() { return detail::ScalarType(ValueKind::String); } };
template <> struct ValueTypeOf<Vec2> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Vec2); } };
template <> struct ValueTypeOf<Vec3> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Vec3); } };
template <> struct ValueTypeOf<Color> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Color); } };
template <> struct ValueTypeOf<MethodBinding> { static const ValueType* Get() { return detail::ScalarType(ValueKind::Binding); } };
template <> struct ValueTypeOf<AssetRef> { static const ValueType* Get() { return detail::AssetType(AssetKind::Any); } };
template <AssetKind K> struct ValueTypeOf<TypedAssetRef<K>> { static const ValueType* Get() { return detail::AssetType(K); } };
template <> struct ValueTypeOf<Ref<SceneObject>> { static const ValueType* Get() { return detail::ScalarType(ValueKind::ObjectRef); } };

template <class T>
struct ValueTypeOf<Ref<T>> {
    static const ValueType* Get() {
        static const ValueType* t = detail::MakeComponentRefType(&T::StaticType());
        return t;
    }
};

template <class T>
struct ValueTypeOf<std::vector<T>> {
    static const ValueType* Get() {
        static const ValueType* t = detail::MakeListType(
            ValueTypeOf<T>::Get(), [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
            [](void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
            [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; });
        return t;
    }
};

// Enums declare their names with ENGINE_ENUM (below) and must have int as underlying type.
template <class T>
    requires std::is_enum_v<T>
struct ValueTypeOf<T> {
    static_assert(sizeof(T) == sizeof(int), "reflected enums must be int-sized (enum class X : int)");
    static const ValueType* Get() {
        static const ValueType* t = detail::MakeEnumType(&EnumInfoOf(T{}));
        return t;
    }
};

// Record types (plain structs inside components) declare `static const TypeInfo& StaticType()`
// via ENGINE_RECORD and a static Reflect like components.
template <class T>
    requires(!std::is_enum_v<T> && requires { T::kIsEngineRecord; })
struct ValueTypeOf<T> {
    static const ValueType* Get() {
        static const ValueType* t = detail::MakeStructType(&T::StaticType());
        return t;
    }
};

// ----- the builder used in Reflect -----

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class T>
    TypeBuilder& Field(const char* name, T C::*member) {
        FieldInfo f;
        f.name = name;
        f.type = ValueTypeOf<T>::Get();
        f.owner = &info_;
        // Offset of the member inside C, measured on suitably aligned storage (never constructed).
        unsigned char* probe = ProbeStorage();
        C* p = reinterpret_cast<C*>(probe);
        f.offset = static_cast<size_t>(reinterpret_cast<unsigned char*>(&(p->*member)) - probe);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(const char* name, void (C::*fn)()) {
        return AddMethod(name, ArgKind::None, [fn](Component* c, const MethodArg&) { (Self(c)->*fn)(); });
    }
    TypeBuilder& Method(const char* name, void (C::*fn)(int)) {
        return AddMethod(name, ArgKind::Int, [fn](Component* c, const MethodArg& a) { (Self(c)->*fn)(a.i); });
    }
    TypeBuilder& Method(const char* name, void (C::*fn)(bool)) {
        return AddMethod(name, ArgKind::Bool, [fn](Component* c, const MethodArg& a) { (Self(c)->*fn)(a.b); });
    }
    TypeBuilder& Method(const char* name, void (C::*fn)(float)) {
        return AddMethod(name, ArgKind::Float, [fn](Component* c, const MethodArg& a) { (Self(c)->*fn)(a.f); });
    }
    TypeBuilder& Method(const char* name, void (C::*fn)(const std::string&)) {
        return AddMethod(name, ArgKind::String, [fn](Component* c, const MethodArg& a) { (Self(c)->*fn)(a.s); });
    }

private:
    static unsigned char* ProbeStorage() {
        alignas(C) static unsigned char probe[sizeof(C)];
        return probe;
    }
    static C* Self(Component* c) { return static_cast<C*>(c); }
    TypeBuilder& AddMethod(const char* name, ArgKind arg, std::function<void(Component*, const MethodArg&)> fn) {
        info_.methods.push_back({name, arg, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

namespace detail {
// Builds the TypeInfo of a component class C once (base fields first).
template <class C, class Base>
TypeInfo BuildComponentType(const char* name) {
    TypeInfo info;
    info.name = name;
    info.isComponent = true;
    if constexpr (!std::is_same_v<Base, Component>) {
        const TypeInfo& b = Base::StaticType();
        info.base = &b;
        info.fields = b.fields;
        info.methods = b.methods;
    }
    if constexpr (!std::is_abstract_v<C>) info.create = []() -> Component* { return new C(); };
    info.downcast = [](Component* c) -> void* { return static_cast<C*>(c); };
    info.isInstance = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
    TypeBuilder<C> builder(info);
    if constexpr (requires(TypeBuilder<C>& t) { C::Reflect(t); }) C::Reflect(builder);
    return info;
}
template <class C>
TypeInfo BuildRecordType(const char* name) {
    TypeInfo info;
    info.name = name;
    TypeBuilder<C> builder(info);
    C::Reflect(builder);
    return info;
}
}  // namespace detail

}  // namespace engine

// In a component class body. BaseClass is the reflected component it derives from
// (engine::Component for a plain one); its fields and operations are inherited.
#define ENGINE_COMPONENT_DERIVED(Class, BaseClass)                                          \
public:                                                                                     \
    using EngineBase = BaseClass;                                                           \
    using EngineSelf = Class;                                                               \
    static const ::engine::TypeInfo& StaticType() {                                         \
        static const ::engine::TypeInfo info = ::engine::detail::BuildComponentType<Class, BaseClass>(#Class); \
        return info;                                                                        \
    }                                                                                       \
    const ::engine::TypeInfo& Type() const override { return StaticType(); }               \
                                                                                            \
private:

#define ENGINE_COMPONENT(Class) ENGINE_COMPONENT_DERIVED(Class, ::engine::Component)

// One reflected field whose data name is its member's name, so the two can never differ:
//   t.ENGINE_FIELD(bedNumber).ENGINE_FIELD(blanket);
// (inside a component's or record's Reflect; a data name that differs keeps Field("name", &C::m)).
#define ENGINE_FIELD(member) Field(#member, &EngineSelf::member)
// The same for a bindable operation: t.ENGINE_METHOD(Wake).
#define ENGINE_METHOD(op) Method(#op, &EngineSelf::op)

// In a record struct body (a plain value type with reflected fields).
#define ENGINE_RECORD(Class)                                                                \
    using EngineSelf = Class;                                                               \
    static constexpr bool kIsEngineRecord = true;                                           \
    static const ::engine::TypeInfo& StaticType() {                                         \
        static const ::engine::TypeInfo info = ::engine::detail::BuildRecordType<Class>(#Class); \
        return info;                                                                        \
    }

// After an enum declaration at namespace scope: ENGINE_ENUM_NAMES(Phase, Idle, Open = 3, Closed).
// For an enum nested in a class, put ENGINE_NESTED_ENUM_NAMES(species, cat, kitten) in the class.
#define ENGINE_NESTED_ENUM_NAMES(EnumType, ...)                                             \
    friend const ::engine::EnumInfo& EnumInfoOf(EnumType) {                                 \
        static const ::engine::EnumInfo info = ::engine::detail::MakeEnumInfo<EnumType>(#EnumType, #__VA_ARGS__); \
        return info;                                                                        \
    }
#define ENGINE_ENUM_NAMES(EnumType, ...)                                                    \
    inline const ::engine::EnumInfo& EnumInfoOf(EnumType) {                                 \
        static const ::engine::EnumInfo info = ::engine::detail::MakeEnumInfo<EnumType>(#EnumType, #__VA_ARGS__); \
        return info;                                                                        \
    }

namespace engine::detail {
// Parses "a, b = 3, c" into names and values (values count up from the last given one).
EnumInfo ParseEnumNames(const char* typeName, const char* names);
template <class E>
EnumInfo MakeEnumInfo(const char* typeName, const char* names) {
    return ParseEnumNames(typeName, names);
}
}  // namespace engine::detail

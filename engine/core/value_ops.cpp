/*
 * Copies, walks and prints values whose layout is known only at run time, through a ValueType.
 * Each function switches on the type's kind, casts the raw pointer to the matching C++ type, and
 * recurses through reflected fields for records and through the list callbacks for lists.
 * WriteValueJson and WriteFieldsJson call each other, so nested records come out as nested
 * objects. There is no shared state; the caller's part is to pass a type that really describes the
 * memory.
 */
#include "engine/core/value_ops.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

// Unchecked cast: the caller's switch on kind is all that ties the pointer to T, so a case with
// the wrong T would misread memory.
template <class T>
static T& As(void* p) {
    return *static_cast<T*>(p);
}
template <class T>
static const T& As(const void* p) {
    return *static_cast<const T*>(p);
}

// Assigns into dst rather than constructing it, so dst must already hold a live value of the same
// type.
void CopyValue(const void* src, void* dst, const ValueType& type) {
    switch (type.kind) {
        case ValueKind::Bool: As<bool>(dst) = As<bool>(src); break;
        // Enum fields are accessed as int, so a reflected enum needs int storage.
        case ValueKind::Int:
        case ValueKind::Enum: As<int>(dst) = As<int>(src); break;
        case ValueKind::Float: As<float>(dst) = As<float>(src); break;
        case ValueKind::String: As<std::string>(dst) = As<std::string>(src); break;
        case ValueKind::Vec2: As<Vec2>(dst) = As<Vec2>(src); break;
        case ValueKind::Vec3: As<Vec3>(dst) = As<Vec3>(src); break;
        case ValueKind::Color: As<Color>(dst) = As<Color>(src); break;
        // The reference is copied as it is and still names the original target until RemapRefs in
        // World redirects it for a clone.
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: As<RefBase>(dst) = As<RefBase>(src); break;
        case ValueKind::Asset: As<AssetRef>(dst) = As<AssetRef>(src); break;
        case ValueKind::Binding: As<MethodBinding>(dst) = As<MethodBinding>(src); break;
        case ValueKind::Struct:
            for (const FieldInfo& f : type.refType->fields) CopyValue(f.Address(src), f.Address(dst), *f.type);
            break;
        case ValueKind::List: {
            // The destination takes the source length first, so surplus old elements go and each
            // index below n exists in both lists. An empty source empties dst.
            const size_t n = type.listSize(src);
            type.listResize(dst, n);
            for (size_t i = 0; i < n; ++i)
                CopyValue(type.listAt(const_cast<void*>(src), i), type.listAt(dst, i), *type.element);
            break;
        }
    }
}

// fn receives the stored reference itself, not a copy, so it can rewrite it in place, as clone
// remapping does.
void ForEachRef(void* value, const ValueType& type, const std::function<void(RefBase&)>& fn) {
    switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: fn(As<RefBase>(value)); break;
        case ValueKind::Binding: fn(As<MethodBinding>(value).target); break;
        case ValueKind::Struct:
            for (const FieldInfo& f : type.refType->fields) ForEachRef(f.Address(value), *f.type, fn);
            break;
        case ValueKind::List: {
            const size_t n = type.listSize(value);
            for (size_t i = 0; i < n; ++i) ForEachRef(type.listAt(value, i), *type.element, fn);
            break;
        }
        default: break;
    }
}

void WriteRefJson(JsonWriter& w, const RefBase& ref) {
    Object* o = ref.GetObject();
    if (!o) {
        w.Null();
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
        // Templates are written by name behind a prefix, which tells them apart from scene paths.
        w.String(so->IsTemplate() ? "template:" + so->name() : so->Path());
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        w.String(c->object().Path() + ":" + c->Type().name);
    } else {
        w.Null();
    }
}

void WriteValueJson(JsonWriter& w, const void* value, const ValueType& type) {
    switch (type.kind) {
        case ValueKind::Bool: w.Bool(As<bool>(value)); break;
        case ValueKind::Int: w.Int(As<int>(value)); break;
        case ValueKind::Enum: {
            const int v = As<int>(value);
            // A number without a name, or a type without enumInfo, is still written as the plain
            // integer, so the value is not lost.
            const char* n = type.enumInfo ? type.enumInfo->NameOf(v) : nullptr;
            if (n) w.String(n); else w.Int(v);
            break;
        }
        case ValueKind::Float: w.Number(As<float>(value)); break;
        case ValueKind::String: w.String(As<std::string>(value)); break;
        case ValueKind::Vec2: {
            const Vec2& v = As<Vec2>(value);
            w.BeginArray().Number(v.x).Number(v.y).EndArray();
            break;
        }
        case ValueKind::Vec3: {
            const Vec3& v = As<Vec3>(value);
            w.BeginArray().Number(v.x).Number(v.y).Number(v.z).EndArray();
            break;
        }
        case ValueKind::Color: {
            const Color& c = As<Color>(value);
            w.BeginArray().Number(c.r).Number(c.g).Number(c.b).Number(c.a).EndArray();
            break;
        }
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: WriteRefJson(w, As<RefBase>(value)); break;
        case ValueKind::Asset: {
            const AssetRef& a = As<AssetRef>(value);
            if (a.name.empty()) w.Null(); else w.String(a.name);
            break;
        }
        case ValueKind::Binding: {
            const MethodBinding& b = As<MethodBinding>(value);
            if (!b.IsSet()) {
                w.Null();
                break;
            }
            w.BeginObject().Key("target");
            WriteRefJson(w, b.target);
            w.Key("method").String(b.method);
            w.EndObject();
            break;
        }
        case ValueKind::Struct: WriteFieldsJson(w, value, *type.refType); break;
        case ValueKind::List: {
            w.BeginArray();
            const size_t n = type.listSize(value);
            for (size_t i = 0; i < n; ++i) WriteValueJson(w, type.listAt(const_cast<void*>(value), i), *type.element);
            w.EndArray();
            break;
        }
    }
}

void WriteFieldsJson(JsonWriter& w, const void* object, const TypeInfo& type) {
    w.BeginObject();
    // Keys follow the order of type.fields, so dumps of one type list their fields alike.
    for (const FieldInfo& f : type.fields) {
        w.Key(f.name);
        WriteValueJson(w, f.Address(object), *f.type);
    }
    w.EndObject();
}

}  // namespace engine

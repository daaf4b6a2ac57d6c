/*
 * Turns YAML files into scene object trees, and scene-set files into lists of scene files.
 * LoadYaml reads and caches the document, then FileBuilder creates the objects in file order,
 * queues references and operation bindings, and resolves the queues once the whole tree exists.
 * Templates come from TemplateLibrary, which builds a file on first request and keeps the result
 * for copying, so nested templates make builder and library call each other. Bad data travels as a
 * DataException; BuildScene, LoadSceneSet and Check hand it back as a returned DataError.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/value_ops.h"
#include "engine/core/world.h"
#include "engine/core/yaml_support.h"

namespace engine {
namespace {

// Where an error is reported: the object's path in the tree and the field being read. It is copied
// into pending entries, so late failures still name the place where the value was written.
struct Where {
    std::string objectPath;
    std::string field;
};

// A reference read before its target may exist. The slot points straight into a component's field,
// so that field must stay at the same address until ResolveAll writes the handle.
struct PendingRef {
    RefBase* slot;
    const ValueType* type;
    std::string text;
    YAML::Mark mark;
    Where where;
};

// An operation binding waiting for its target. The argument stays a raw node because its type is
// known only once the method has been found on the target component.
struct PendingBinding {
    MethodBinding* binding;
    std::string target;
    YAML::Node arg;
    YAML::Mark mark;
    Where where;
};

// Gives an empty string for lists, mappings and nulls, so callers can reject a missing or wrongly
// shaped value with one empty() test.
std::string Scalar(const YAML::Node& n) { return n.IsScalar() ? n.Scalar() : std::string(); }

// Describes a node for the "got ..." half of an error message; scalars are quoted as written,
// other shapes are only named.
std::string Shown(const YAML::Node& n) {
    if (n.IsScalar()) return "\"" + n.Scalar() + "\"";
    if (n.IsSequence()) return "a list";
    if (n.IsMap()) return "a mapping";
    return "nothing";
}

// Only the text is compared, so a quoted "null" or an empty string clears a reference, asset,
// binding or list just as a bare null does.
bool IsNullText(const YAML::Node& n) {
    if (n.IsNull()) return true;
    if (!n.IsScalar()) return false;
    const std::string& s = n.Scalar();
    return s == "~" || s == "null" || s.empty();
}

}  // namespace

namespace detail {
// Builds the objects of one file. Throws DataException; the caller cleans up.
class FileBuilder {
public:
    FileBuilder(World& world, SceneLoader& loader, std::string file, bool isTemplate)
        : world_(world), loader_(loader), file_(std::move(file)), isTemplate_(isTemplate) {}

    // Top-level objects built so far. No destructor frees them: the caller either takes them after
    // success or calls DeleteAll after a failure.
    std::vector<SceneObject*> roots;

    // Every check in the builder ends here. Being noreturn, it lets functions such as FindInFile
    // end in a failure without a return value.
    [[noreturn]] void Fail(const YAML::Mark& mark, const Where& where, const std::string& message) const {
        DataError e = yaml::ErrorAt(file_, mark, where.field, message);
        e.objectPath = where.objectPath;
        throw DataException(e);
    }

    void CheckKeys(const YAML::Node& n, std::initializer_list<std::string_view> allowed, const Where& where) const {
        if (auto key = yaml::FirstUnknownKey(n, allowed))
            FailUnknownKey(*key, yaml::JoinNames(allowed), where);
    }

    [[noreturn]] void FailUnknownKey(const YAML::Node& key, const std::string& expected, const Where& where) const {
        Fail(key.Mark(), where, "unknown key '" + Scalar(key) + "' (expected one of: " + expected + ")");
    }

    // The new object belongs to nobody until Attach is called, so attach it before anything that
    // can throw.
    SceneObject* NewObject() {
        auto* o = new SceneObject();
        o->world_ = &world_;
        o->isTemplate_ = isTemplate_;
        return o;
    }

    // Links an object under its parent, or into roots when there is none. DeleteAll starts from
    // roots, so an object must be linked here to be reached by the cleanup.
    void Attach(SceneObject* o, SceneObject* parent) {
        if (parent) {
            o->parent_ = parent;
            parent->children_.push_back(o);
        } else {
            roots.push_back(o);
        }
    }

    // The keys of one object mapping, read in a single pass (yaml-cpp lookups by key are slow).
    struct ObjectKeys {
        // Copies, never assignments: assigning yaml-cpp nodes merges their documents' memory.
        std::optional<YAML::Node> tpl, name, id, tag, layer, active, position, rotation, scale, set, components, children;
    };

    // Sorts the keys of one mapping into their slots without interpreting the values. An unknown
    // key fails at once, so a misspelt key is never silently ignored.
    void ReadObjectKeys(const YAML::Node& n, ObjectKeys& k, const Where& where) const {
        static constexpr std::string_view kNames[] = {"template", "name",     "id",    "tag", "layer",      "active",
                                                      "position", "rotation", "scale", "set", "components", "children"};
        // Runs parallel to kNames: entry i here receives the value of name i there. A new key must
        // be added to both arrays at the same position.
        std::optional<YAML::Node>* slots[] = {&k.tpl,      &k.name,     &k.id,  &k.tag, &k.layer,      &k.active,
                               &k.position, &k.rotation, &k.scale, &k.set, &k.components, &k.children};
        for (auto it = n.begin(); it != n.end(); ++it) {
            const std::string& key = it->first.Scalar();
            bool found = false;
            for (size_t i = 0; i < std::size(kNames) && !found; ++i)
                if (key == kNames[i]) {
                    slots[i]->emplace(it->second);
                    found = true;
                }
            if (!found) FailUnknownKey(it->first, yaml::JoinNames(kNames, std::size(kNames)), where);
        }
        if (k.set && !k.tpl) Fail(k.set->Mark(), where, "'set' overrides fields of a template instance; this object has no 'template'");
    }

    // Builds one object and, by recursion, its children. The order matters: create or copy,
    // attach, name, then the other keys, since later errors are reported under the object's final
    // path.
    SceneObject* BuildObject(const YAML::Node& n, SceneObject* parent) {
        const std::string parentPath = parent ? parent->Path() : std::string();
        // The object has no name yet, so failures up to the name check are reported under the
        // parent's path.
        if (!n.IsMap()) Fail(n.Mark(), {parentPath, ""}, "expected an object mapping, got " + Shown(n));
        ObjectKeys k;
        ReadObjectKeys(n, k, {parentPath, ""});
        SceneObject* o = nullptr;
        if (k.tpl) {
            SceneObject* prefab = LoadTemplate(*k.tpl, {parentPath, "template"});
            // The library's prefab is shared by all its instances, so changes are made on a copy.
            // Keys left out below keep the values the copy came with.
            o = world_.CopyDetached(*prefab);
            MarkTemplateCopy(o);
            // Attached before any further parsing, so that a throw further down leaves the copy
            // reachable for DeleteAll.
            Attach(o, parent);
        } else {
            o = NewObject();
            // A placeholder: an object without a template either gets its real name below or fails
            // for lacking one.
            o->name_ = "Object";
            Attach(o, parent);
        }
        if (k.name) {
            if (!k.name->IsScalar() || k.name->Scalar().empty())
                Fail(k.name->Mark(), {parentPath, "name"}, "expected a name, got " + Shown(*k.name));
            o->name_ = k.name->Scalar();
            // Paths are split at '/', so a name containing one could not be addressed by a
            // reference.
            if (o->name_.find('/') != std::string::npos)
                Fail(k.name->Mark(), {parentPath, "name"}, "an object name cannot contain '/'");
        } else if (!k.tpl) {
            Fail(n.Mark(), {parentPath, "name"}, "every object needs a name");
        }
        // The path used in errors from here on. A root named "Doll" has an empty parent path and
        // becomes "/Doll".
        const std::string path = parentPath + "/" + o->name_;
        if (k.id) {
            const std::string id = Scalar(*k.id);
            if (id.empty()) Fail(k.id->Mark(), {path, "id"}, "expected an id, got " + Shown(*k.id));
            if (ids_.count(id)) Fail(k.id->Mark(), {path, "id"}, "id '" + id + "' is used twice in this file");
            // For a template instance the id stands for the root of the copy, not for the
            // library's prefab.
            ids_[id] = o;
        }
        if (k.tag) o->tag_ = ParseString(*k.tag, {path, "tag"});
        if (k.layer) {
            const int layer = ParseInt(*k.layer, {path, "layer"});
            if (layer < 0 || layer > 31)
                Fail(k.layer->Mark(), {path, "layer"}, "a world layer is 0 to 31, got " + std::to_string(layer));
            o->layer_ = layer;
        }
        if (k.active) o->activeSelf_ = ParseBool(*k.active, {path, "active"});
        // Two numbers are enough for a vector: [1, 2] becomes (1, 2, 0). On a template instance
        // this replaces the whole position, including z.
        if (k.position) o->localPosition_ = ParseVec3(*k.position, {path, "position"}, 0);
        if (k.rotation) {
            // A list holds Euler angles in degrees, with z defaulting to 0; a single number is a
            // turn about the Z axis only.
            if (k.rotation->IsSequence()) o->localRotation_ = Quat::FromEulerDegrees(ParseVec3(*k.rotation, {path, "rotation"}, 0));
            else o->localRotation_ = Quat::FromZDegrees(ParseFloat(*k.rotation, {path, "rotation"}));
        }
        if (k.scale) {
            if (k.scale->IsSequence()) {
                // The missing z of a scale defaults to 1, not 0, which would flatten the object:
                // [2, 3] becomes (2, 3, 1).
                o->localScale_ = ParseVec3(*k.scale, {path, "scale"}, 1);
            } else {
                const float s = ParseFloat(*k.scale, {path, "scale"});
                // A single number scales evenly: 2 becomes (2, 2, 2).
                o->localScale_ = {s, s, s};
            }
        }
        // Runs before the object's own components and children are added, so overrides reach only
        // what came from the template.
        if (k.set) ApplyOverrides(o, *k.set, path);
        if (k.components) {
            if (!k.components->IsSequence()) Fail(k.components->Mark(), {path, "components"}, "expected a list of components");
            // On a template instance these are appended to the components the copy already has;
            // they do not replace them.
            for (const YAML::Node& c : *k.components) BuildComponent(o, c, path);
        }
        if (k.children) {
            if (!k.children->IsSequence()) Fail(k.children->Mark(), {path, "children"}, "expected a list of objects");
            for (const YAML::Node& child : *k.children) BuildObject(child, o);
        }
        return o;
    }

    // Objects copied from a template keep their template's internal ids out of this file.
    void MarkTemplateCopy(SceneObject* o) {
        // The flag follows the file being built, for the whole subtree: false when a scene uses
        // the template, true when another template does.
        o->isTemplate_ = isTemplate_;
        for (SceneObject* c : o->children_) MarkTemplateCopy(c);
    }

    // Returns the library's shared object, which the caller must copy and not change. Getting it
    // may build the template file first, and so may throw errors that belong to that file.
    SceneObject* LoadTemplate(const YAML::Node& v, const Where& where) {
        const std::string file = Scalar(v);
        if (file.empty()) Fail(v.Mark(), where, "expected a template file, got " + Shown(v));
        // Checked here so that the error points at the line naming the template rather than at a
        // file that cannot be read.
        if (!std::filesystem::exists(loader_.Resolve(file))) Fail(v.Mark(), where, "template file '" + file + "' not found");
        return world_.templates().Get(file);
    }

    // Creates a component from its registered type and fills it from the same mapping, which holds
    // both 'type' and the fields.
    void BuildComponent(SceneObject* o, const YAML::Node& n, const std::string& path) {
        if (!n.IsMap()) Fail(n.Mark(), {path, ""}, "expected a component mapping with a 'type', got " + Shown(n));
        std::optional<YAML::Node> found;
        // The type has to be known before any field can be looked up, yet 'type' may stand
        // anywhere in the mapping, so it is searched for first.
        for (auto it = n.begin(); it != n.end() && !found; ++it)
            if (it->first.Scalar() == "type") found.emplace(it->second);
        if (!found) Fail(n.Mark(), {path, ""}, "a component needs a 'type'");
        const YAML::Node& typeNode = *found;
        const std::string typeName = Scalar(typeNode);
        const TypeInfo* type = world_.types().Find(typeName);
        if (!type) Fail(typeNode.Mark(), {path, "type"}, "unknown component type '" + typeName + "'");
        if (!type->create) Fail(typeNode.Mark(), {path, "type"}, "component type '" + typeName + "' cannot be created");
        Component* c = type->create();
        c->object_ = o;
        // The object takes ownership before the fields are parsed; if ApplyFields throws, the
        // component is already held by an object that DeleteAll can reach.
        o->components_.emplace_back(c);
        ApplyFields(c, *type, n, path, true);
    }

    // Serves both new components and template overrides. Fields not mentioned keep their current
    // value: the one from creation, or the one copied from the template.
    void ApplyFields(Component* c, const TypeInfo& type, const YAML::Node& n, const std::string& path, bool allowType) {
        for (auto it = n.begin(); it != n.end(); ++it) {
            const std::string key = Scalar(it->first);
            // Already used by BuildComponent. In an override allowType is false, so 'type' is
            // looked up like any other field name.
            if (allowType && key == "type") continue;
            // Belongs to every component rather than to its type's field table, so it is handled
            // before the lookup.
            if (key == "enabled") {
                c->enabled_ = ParseBool(it->second, {path, type.name + ".enabled"});
                continue;
            }
            const FieldInfo* f = type.FindField(key);
            if (!f) {
                std::string names;
                for (const FieldInfo& x : type.fields) names += (names.empty() ? "" : ", ") + x.name;
                Fail(it->first.Mark(), {path, type.name + "." + key},
                     "unknown field '" + key + "' on " + type.name + (names.empty() ? " (it has no fields)" : " (fields: " + names + ")"));
            }
            ParseValue(f->Address(c), *f->type, it->second, {path, type.name + "." + key});
        }
    }

    // Each key names a component inside the copy and its value holds the fields to change. Object
    // paths are relative to the instance's root.
    void ApplyOverrides(SceneObject* root, const YAML::Node& set, const std::string& rootPath) {
        if (!set.IsMap()) Fail(set.Mark(), {rootPath, "set"}, "expected a mapping of \"path:Type\" to fields");
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string key = Scalar(it->first);
            const size_t colon = key.rfind(':');
            if (colon == std::string::npos)
                Fail(it->first.Mark(), {rootPath, "set"}, "expected \"path/inside:Type\" (\":Type\" for the root), got \"" + key + "\"");
            // Split at the last colon: "Arm/Hand:Light" gives the object "Arm/Hand" and the type
            // "Light", while ":Light" gives an empty path, meaning the root itself.
            const std::string sub = key.substr(0, colon), typeName = key.substr(colon + 1);
            SceneObject* target = sub.empty() ? root : root->Find(sub);
            if (!target) Fail(it->first.Mark(), {rootPath, "set"}, "no object '" + sub + "' inside this instance");
            Component* comp = nullptr;
            // The first component whose own type name matches exactly is taken; the name of a base
            // type does not find a derived component.
            for (const auto& c : target->components_)
                if (c->Type().name == typeName) {
                    comp = c.get();
                    break;
                }
            if (!comp) Fail(it->first.Mark(), {target->Path(), "set"}, "object has no " + typeName + " component");
            if (!it->second.IsMap()) Fail(it->second.Mark(), {target->Path(), typeName}, "expected a mapping of fields");
            ApplyFields(comp, comp->Type(), it->second, target->Path(), false);
        }
    }

    // ----- scalar parsing -----

    template <class T>
    T As(const YAML::Node& n, const Where& where, const char* what) const {
        if (!n.IsScalar()) Fail(n.Mark(), where, std::string("expected ") + what + ", got " + Shown(n));
        // A failed yaml-cpp conversion, such as "abc" read as an int, is turned into a
        // DataException carrying the file position and field.
        try {
            return n.as<T>();
        } catch (const YAML::Exception&) {
            Fail(n.Mark(), where, std::string("expected ") + what + ", got " + Shown(n));
        }
    }
    bool ParseBool(const YAML::Node& n, const Where& w) const { return As<bool>(n, w, "a bool (true or false)"); }
    int ParseInt(const YAML::Node& n, const Where& w) const { return As<int>(n, w, "an int"); }
    // Infinities and NaN (".inf", ".nan") are refused: one would spread to every
    // position, scale and sum it touches.
    float ParseFloat(const YAML::Node& n, const Where& w) const {
        const float v = As<float>(n, w, "a number");
        if (!std::isfinite(v)) Fail(n.Mark(), w, "expected a finite number, got " + Shown(n));
        return v;
    }
    std::string ParseString(const YAML::Node& n, const Where& w) const {
        if (!n.IsScalar()) Fail(n.Mark(), w, "expected a string, got " + Shown(n));
        return n.Scalar();
    }
    // The caller picks the z for two-element vectors: 0 for positions and angles, 1 for scales.
    Vec3 ParseVec3(const YAML::Node& n, const Where& w, float defaultZ) const {
        if (!n.IsSequence() || n.size() < 2 || n.size() > 3)
            Fail(n.Mark(), w, "expected a vector [x, y] or [x, y, z], got " + Shown(n));
        return {ParseFloat(n[0], w), ParseFloat(n[1], w), n.size() == 3 ? ParseFloat(n[2], w) : defaultZ};
    }

    // Writes one value to raw memory, guided by its type description. The casts are unchecked, so
    // dst must really hold the type that t describes. Structs and lists recurse; references by
    // path or id, and bindings, are only queued here.
    void ParseValue(void* dst, const ValueType& t, const YAML::Node& n, const Where& w) {
        switch (t.kind) {
            case ValueKind::Bool: *static_cast<bool*>(dst) = ParseBool(n, w); break;
            case ValueKind::Int: *static_cast<int*>(dst) = ParseInt(n, w); break;
            case ValueKind::Float: *static_cast<float*>(dst) = ParseFloat(n, w); break;
            case ValueKind::String: *static_cast<std::string*>(dst) = ParseString(n, w); break;
            case ValueKind::Vec2: {
                if (!n.IsSequence() || n.size() != 2) Fail(n.Mark(), w, "expected a vector [x, y], got " + Shown(n));
                *static_cast<Vec2*>(dst) = {ParseFloat(n[0], w), ParseFloat(n[1], w)};
                break;
            }
            case ValueKind::Vec3: *static_cast<Vec3*>(dst) = ParseVec3(n, w, 0); break;
            case ValueKind::Color: {
                Color c;
                if (n.IsScalar()) {
                    if (!Color::FromHex(n.Scalar().c_str(), c)) Fail(n.Mark(), w, "expected " + t.Describe() + ", got " + Shown(n));
                } else if (n.IsSequence() && (n.size() == 3 || n.size() == 4)) {
                    // Alpha is optional: [1, 0, 0] becomes (1, 0, 0, 1), fully opaque.
                    c = {ParseFloat(n[0], w), ParseFloat(n[1], w), ParseFloat(n[2], w), n.size() == 4 ? ParseFloat(n[3], w) : 1.0f};
                } else {
                    Fail(n.Mark(), w, "expected " + t.Describe() + ", got " + Shown(n));
                }
                *static_cast<Color*>(dst) = c;
                break;
            }
            case ValueKind::Enum: {
                if (!n.IsScalar()) Fail(n.Mark(), w, "expected " + t.Describe() + ", got " + Shown(n));
                int v = 0;
                // Names are tried first, then numbers, and a number must be one of the listed
                // values. With Off = 0 and On = 1, "On" and "1" both store 1, while "5" fails. The
                // result is written as an int, so the field must have an int's storage.
                if (t.enumInfo->ValueOf(n.Scalar(), v)) {
                    *static_cast<int*>(dst) = v;
                    break;
                }
                std::string names;
                for (const auto& [name, value] : t.enumInfo->values) names += (names.empty() ? "" : ", ") + name;
                try {
                    v = n.as<int>();
                } catch (const YAML::Exception&) {
                    Fail(n.Mark(), w, "expected one of " + names + ", got " + Shown(n));
                }
                if (!t.enumInfo->NameOf(v)) Fail(n.Mark(), w, "expected one of " + names + ", got " + Shown(n));
                *static_cast<int*>(dst) = v;
                break;
            }
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef: ParseRef(*static_cast<RefBase*>(dst), t, n, w); break;
            case ValueKind::Asset: {
                auto& a = *static_cast<AssetRef*>(dst);
                if (IsNullText(n)) {
                    a = {};
                    break;
                }
                a.name = ParseString(n, w);
                // Reset together with the name, so that an id cached for an earlier value, such as
                // one copied from a template, is not kept for the new name.
                a.cachedId = -1;
                // Without a catalog the name is accepted unchecked.
                if (AssetCatalog* cat = world_.assetCatalog(); cat && !cat->Has(t.assetKind, a.name))
                    Fail(n.Mark(), w, std::string("no ") + AssetKindName(t.assetKind) + " named '" + a.name + "'");
                break;
            }
            case ValueKind::Binding: {
                auto& b = *static_cast<MethodBinding*>(dst);
                if (IsNullText(n)) {
                    b = {};
                    break;
                }
                if (!n.IsMap() || !n["target"] || !n["method"])
                    Fail(n.Mark(), w, "expected an operation binding {target: \"/Path:Type\", method: Name, arg: value}");
                CheckKeys(n, {"target", "method", "arg"}, w);
                b.method = ParseString(n["method"], w);
                // A left-out 'arg' is stored as an undefined node, which tests false; ResolveAll
                // decides whether that is allowed once it knows the method.
                bindings_.push_back({&b, ParseString(n["target"], w), n["arg"], n.Mark(), w});
                break;
            }
            case ValueKind::Struct: {
                if (!n.IsMap()) Fail(n.Mark(), w, "expected " + t.Describe() + ", got " + Shown(n));
                for (auto it = n.begin(); it != n.end(); ++it) {
                    const std::string key = Scalar(it->first);
                    const FieldInfo* f = t.refType->FindField(key);
                    if (!f) Fail(it->first.Mark(), w, "unknown field '" + key + "' in " + t.refType->name);
                    // The field path grows with each level, so an error deep inside a struct names
                    // the full route, such as "Type.outer.inner".
                    ParseValue(f->Address(dst), *f->type, it->second, {w.objectPath, w.field + "." + key});
                }
                break;
            }
            case ValueKind::List: {
                if (IsNullText(n)) {
                    t.listResize(dst, 0);
                    break;
                }
                if (!n.IsSequence()) Fail(n.Mark(), w, "expected " + t.Describe() + ", got " + Shown(n));
                // Size first: pending references keep the addresses of the elements.
                t.listResize(dst, 0);
                // Going through zero drops the former elements, so an override replaces a
                // template's list instead of merging into it.
                t.listResize(dst, n.size());
                for (size_t i = 0; i < n.size(); ++i)
                    ParseValue(t.listAt(dst, i), *t.element, n[i], {w.objectPath, w.field + "[" + std::to_string(i) + "]"});
                break;
            }
        }
    }

    // References starting with '@' point into a template file and are resolved at once, as that
    // tree is complete. Those starting with '/' or '#' point into this file, where the target may
    // come later, so they are queued.
    void ParseRef(RefBase& ref, const ValueType& t, const YAML::Node& n, const Where& w) {
        // Cleared first, so that writing null in an override removes the reference copied from the
        // template.
        ref.handle = {};
        if (IsNullText(n)) return;
        const std::string text = ParseString(n, w);
        // Safe to index: IsNullText has already returned for empty text.
        if (text[0] == '@') {
            std::string file = text.substr(1), typeName;
            // "@doll.yaml:Light" splits into the file "doll.yaml" and the type "Light"; without a
            // colon the type stays empty.
            const size_t colon = file.rfind(':');
            if (colon != std::string::npos) {
                typeName = file.substr(colon + 1);
                file = file.substr(0, colon);
            }
            if (!std::filesystem::exists(loader_.Resolve(file))) Fail(n.Mark(), w, "template file '" + file + "' not found");
            SceneObject* prefab = world_.templates().Get(file);
            // The handle refers to the library's own prefab, not to a copy of it.
            ref.handle = ResolveOn(prefab, t, typeName, n.Mark(), w)->handle();
            return;
        }
        if (text[0] != '/' && text[0] != '#')
            Fail(n.Mark(), w, "expected " + t.Describe() + ", got \"" + text + "\"");
        // Keeps the addresses of the field and of its type description, so neither may move before
        // ResolveAll.
        refs_.push_back({&ref, &t, text, n.Mark(), w});
    }

    // Searches only this file's objects, by id or by path. The text must not be empty and must
    // start with '#' or '/'; both callers check that beforehand.
    SceneObject* FindInFile(const std::string& text, const YAML::Mark& mark, const Where& w) const {
        if (text[0] == '#') {
            auto it = ids_.find(text.substr(1));
            if (it == ids_.end()) Fail(mark, w, "no object with id '" + text.substr(1) + "' in this file");
            return it->second;
        }
        const std::string_view rest = std::string_view(text).substr(1);
        const size_t slash = rest.find('/');
        // For "/House/Door/Lamp" rest is "House/Door/Lamp" and slash is 5, so the root name is
        // "House" and Find receives "Door/Lamp". With no further slash, the whole rest is the root
        // name.
        const std::string_view rootName = rest.substr(0, slash);
        // Several roots may share a name. If the rest of the path is missing under one of them,
        // the search goes on with the next.
        for (SceneObject* r : roots) {
            if (r->name() != rootName) continue;
            if (slash == std::string_view::npos) return r;
            if (SceneObject* o = r->Find(rest.substr(slash + 1))) return o;
        }
        Fail(mark, w, "no object at '" + text + "' in this file");
    }

    // Picks what a reference stands for on a found object: the object itself, or one of its
    // components. Callers use the result without a null check, since failing throws.
    Object* ResolveOn(SceneObject* o, const ValueType& t, const std::string& typeName, const YAML::Mark& mark, const Where& w) const {
        if (t.kind == ValueKind::ObjectRef) {
            if (!typeName.empty()) Fail(mark, w, "expected a reference to an object, not to a component (drop \":" + typeName + "\")");
            return o;
        }
        for (const auto& c : o->components_) {
            if (!typeName.empty() && c->Type().name != typeName) continue;
            // A component named explicitly must fit the field's type, or the reference is an
            // error. With no name given, unsuitable components are skipped and the first fitting
            // one is taken, derived types included.
            if (t.refType && !c->Type().IsA(*t.refType)) {
                if (!typeName.empty())
                    Fail(mark, w, typeName + " is not a " + t.refType->name);
                continue;
            }
            return c.get();
        }
        Fail(mark, w, "object '" + o->Path() + "' has no " + (typeName.empty() ? t.refType->name : typeName) + " component");
    }

    // Splits at the last colon: "/House/Door:Lamp" gives "/House/Door" and "Lamp". Without a colon
    // the type name is empty, which lets the callers choose the component.
    static void SplitType(const std::string& text, std::string& path, std::string& typeName) {
        const size_t colon = text.rfind(':');
        path = colon == std::string::npos ? text : text.substr(0, colon);
        typeName = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    }

    // Second pass, to be run once after the last BuildObject, when every target in the file
    // exists. It writes through the stored field addresses, so the tree must not change between
    // the two passes.
    void ResolveAll() {
        for (const PendingRef& p : refs_) {
            std::string path, typeName;
            SplitType(p.text, path, typeName);
            SceneObject* o = FindInFile(path, p.mark, p.where);
            p.slot->handle = ResolveOn(o, *p.type, typeName, p.mark, p.where)->handle();
        }
        for (const PendingBinding& b : bindings_) {
            std::string path, typeName;
            SplitType(b.target, path, typeName);
            if (path.empty() || (path[0] != '/' && path[0] != '#'))
                Fail(b.mark, b.where, "expected a target \"/Path:Type\" or \"#id:Type\", got \"" + b.target + "\"");
            SceneObject* o = FindInFile(path, b.mark, b.where);
            Component* target = nullptr;
            for (const auto& c : o->components_) {
                if (!typeName.empty() && c->Type().name != typeName) continue;
                if (c->Type().FindMethod(b.binding->method)) {
                    target = c.get();
                    break;
                }
                // A named component must have the operation itself. Without a type name the loop
                // goes on to the first component that has it.
                if (!typeName.empty())
                    Fail(b.mark, b.where, typeName + " has no operation '" + b.binding->method + "'");
            }
            if (!target) Fail(b.mark, b.where, "no component on '" + o->Path() + "' has an operation '" + b.binding->method + "'");
            b.binding->target.handle = target->handle();
            // Cannot be null here, because the loop above accepted the target only after finding
            // this method on it.
            const MethodInfo* m = target->Type().FindMethod(b.binding->method);
            MethodArg& a = b.binding->arg;
            // Cleared before filling, so that no value of an earlier argument remains beside the
            // new one.
            a = {};
            a.kind = m->arg;
            const Where w{b.where.objectPath, b.where.field + ".arg"};
            // The presence of 'arg' must match the method exactly: missing when needed and given
            // when not are both errors. This also ensures that the parsers below get a defined
            // node.
            if (m->arg != ArgKind::None && !b.arg) Fail(b.mark, w, "operation '" + m->name + "' needs an argument");
            if (m->arg == ArgKind::None && b.arg) Fail(b.arg.Mark(), w, "operation '" + m->name + "' takes no argument");
            switch (m->arg) {
                case ArgKind::None: break;
                case ArgKind::Int: a.i = ParseInt(b.arg, w); break;
                case ArgKind::Bool: a.b = ParseBool(b.arg, w); break;
                case ArgKind::Float: a.f = ParseFloat(b.arg, w); break;
                case ArgKind::String: a.s = ParseString(b.arg, w); break;
            }
        }
    }

    // Cleanup after a failed build. Not for use after success, when the roots belong to the
    // caller.
    void DeleteAll() {
        for (SceneObject* r : roots) delete r;
        roots.clear();
    }

private:
    World& world_;
    SceneLoader& loader_;
    std::string file_;
    bool isTemplate_;
    // Each builder has its own map, so a scene and a template it uses may contain the same id
    // without clashing.
    std::map<std::string, SceneObject*> ids_;
    std::vector<PendingRef> refs_;
    std::vector<PendingBinding> bindings_;
};

}  // namespace detail

namespace {
using detail::FileBuilder;

// Parsed documents by file content: travelling back to a scene skips yaml-cpp's parse,
// the slowest part of a load. Keyed by path and a hash of the bytes, so edits are seen.
struct CachedDocument {
    size_t hash = 0;
    YAML::Node root;
};

// One cache for the whole process, shared by all loaders. It is created on first use and holds at
// most one document per path.
std::map<std::string, CachedDocument>& DocumentCache() {
    static std::map<std::string, CachedDocument> cache;
    return cache;
}

// The path finds the file and keys the cache; the shown name appears only in errors. The returned
// node shares its tree with the cached one, as yaml-cpp nodes are references, so callers must
// treat it as read-only.
YAML::Node LoadYaml(const std::string& path, const std::string& shownName) {
    std::string text, why;
    if (!yaml::ReadFile(path, text, &why)) throw DataException(yaml::FileError(shownName, why));
    // The file is read and hashed on every call, even on a hit; only the parse is saved.
    const size_t hash = std::hash<std::string>{}(text);
    auto& cache = DocumentCache();
    if (auto it = cache.find(path); it != cache.end() && it->second.hash == hash) return it->second.root;
    try {
        YAML::Node root = yaml::LoadDocument(text, shownName);
        // The old entry is erased, not assigned over: assigning one yaml-cpp node to
        // another merges the two documents' memory, so every old parse would stay.
        cache.erase(path);
        cache.emplace(path, CachedDocument{hash, root});
        return root;
    } catch (const YAML::ParserException& ex) {
        // Caught before the general YAML::Exception, its base class, which would otherwise take
        // syntax errors too.
        throw DataException(yaml::SyntaxError(shownName, ex));
    } catch (const YAML::Exception& ex) {
        throw DataException(yaml::FileError(shownName, std::string("cannot read: ") + ex.what()));
    }
}

[[noreturn]] void FailTop(const std::string& file, const YAML::Node& n, const std::string& message) {
    throw DataException(yaml::ErrorAt(file, n, "", message));
}

}  // namespace

// ----- TemplateLibrary -----

TemplateLibrary::~TemplateLibrary() {
    // The library owns its templates, so the pointers returned by Get are valid only as long as
    // the library lives.
    for (auto& [file, root] : cache_) delete root;
}

// Builds a template on first use and returns the same object from then on. A file that fails is
// not cached, so the next request tries it again.
SceneObject* TemplateLibrary::Get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    // The list holds the files being built right now, outermost first. If a.yaml uses b.yaml and
    // b.yaml uses a.yaml, the second request for a.yaml finds itself here and reports "a.yaml ->
    // b.yaml -> a.yaml" instead of recursing forever.
    if (std::find(loading_.begin(), loading_.end(), file) != loading_.end()) {
        std::string chain;
        for (const std::string& f : loading_) chain += f + " -> ";
        throw DataException(yaml::FileError(file, "templates include each other in a cycle: " + chain + file));
    }
    loading_.push_back(file);
    SceneObject* root = nullptr;
    try {
        SceneLoader loader(world_);
        root = loader.BuildTemplate(file);
    } catch (...) {
        // Without this a failed file would stay listed, and the next request for it would be
        // reported as a cycle.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    cache_[file] = root;
    return root;
}

// For callers that do not want exceptions: bad data gives nullptr and, if asked for, the error.
// Other exceptions still pass through, and on success the error is left untouched.
SceneObject* TemplateLibrary::TryGet(const std::string& file, DataError* error) {
    try {
        return Get(file);
    } catch (const DataException& ex) {
        if (error) *error = ex.error;
        return nullptr;
    }
}

// ----- SceneLoader -----

std::string SceneLoader::Resolve(const std::string& file) const {
    // A path starting with '/' is used as it stands; others are taken relative to the content
    // root, so "a.yaml" under "/data" becomes "/data/a.yaml".
    if (!file.empty() && file[0] == '/') return file;
    return (std::filesystem::path(world_.contentRoot()) / file).string();
}

// Builds a template's tree and passes its ownership to the caller, here TemplateLibrary. Errors
// leave as exceptions, after the partial tree has been deleted.
SceneObject* SceneLoader::BuildTemplate(const std::string& file) {
    const YAML::Node doc = LoadYaml(Resolve(file), file);
    if (!doc.IsMap() || !doc["object"]) FailTop(file, doc, "a template file needs one 'object:' mapping at the top");
    FileBuilder b(world_, *this, file, true);
    try {
        b.CheckKeys(doc, {"object"}, {});
        b.BuildObject(doc["object"], nullptr);
        b.ResolveAll();
    } catch (...) {
        b.DeleteAll();
        throw;
    }
    // There is exactly one root, because BuildObject was called once without a parent and its
    // children hang below it.
    return b.roots.front();
}

// Returns nothing on success. The caller then owns the roots; on an error the partial tree is
// deleted and the caller's vector stays as it was.
std::optional<DataError> SceneLoader::BuildScene(const std::string& file, std::vector<SceneObject*>& roots) {
    FileBuilder b(world_, *this, file, false);
    try {
        const YAML::Node doc = LoadYaml(Resolve(file), file);
        if (!doc.IsMap() || !doc["objects"]) FailTop(file, doc, "a scene file needs an 'objects:' list at the top");
        b.CheckKeys(doc, {"objects", "name"}, {});
        const YAML::Node objects = doc["objects"];
        if (!objects.IsSequence()) FailTop(file, objects, "'objects' must be a list of objects");
        for (const YAML::Node& o : objects) b.BuildObject(o, nullptr);
        b.ResolveAll();
    } catch (const DataException& ex) {
        b.DeleteAll();
        return ex.error;
    } catch (const YAML::Exception& ex) {
        b.DeleteAll();
        return yaml::SyntaxError(file, ex, "");
    }
    roots = std::move(b.roots);
    return std::nullopt;
}

// Reads the list of scenes without building them. Use the output only when no error is returned:
// it is cleared after the first checks and filled step by step, so a later failure leaves it
// partly filled.
std::optional<DataError> SceneLoader::LoadSceneSet(const std::string& file, SceneSet& out) {
    try {
        const YAML::Node doc = LoadYaml(Resolve(file), file);
        if (!doc.IsMap() || !doc["scenes"]) FailTop(file, doc, "a scene-set file needs a 'scenes:' list at the top");
        if (auto key = yaml::FirstUnknownKey(doc, {"name", "scenes", "picture"}))
            FailTop(file, *key, "unknown key '" + Scalar(*key) + "' (expected name, scenes, picture)");
        out = {};
        out.file = file;
        if (doc["name"]) out.name = Scalar(doc["name"]);
        if (const YAML::Node picture = doc["picture"]) {
            if (!picture.IsScalar() || picture.Scalar().empty()) FailTop(file, picture, "'picture' must be a sprite name");
            if (world_.assetCatalog() && !world_.assetCatalog()->Has(AssetKind::Sprite, picture.Scalar()))
                FailTop(file, picture, "unknown sprite '" + picture.Scalar() + "' for 'picture'");
            out.picture = picture.Scalar();
        }
        const YAML::Node scenes = doc["scenes"];
        if (!scenes.IsSequence() || scenes.size() == 0) FailTop(file, scenes, "'scenes' must be a non-empty list of scene files");
        for (const YAML::Node& s : scenes) {
            if (!s.IsScalar()) FailTop(file, s, "expected a scene file, got " + Shown(s));
            // Tested now, so that a wrong name is reported at its line in the set rather than when
            // that scene is loaded.
            if (!std::filesystem::exists(Resolve(s.Scalar()))) FailTop(file, s, "scene file '" + s.Scalar() + "' not found");
            out.scenes.push_back(s.Scalar());
        }
    } catch (const DataException& ex) {
        return ex.error;
    }
    return std::nullopt;
}

// Validates a file by really building it, so references, bindings and templates are checked by the
// same code as in a normal load.
std::optional<DataError> SceneLoader::Check(const std::string& file, DataFileKind* kind) {
    DataFileKind k = DataFileKind::Unknown;
    std::optional<DataError> result;
    try {
        const YAML::Node doc = LoadYaml(Resolve(file), file);
        if (doc.IsMap() && doc["objects"]) k = DataFileKind::Scene;
        else if (doc.IsMap() && doc["object"]) k = DataFileKind::Template;
        else if (doc.IsMap() && doc["scenes"]) k = DataFileKind::SceneSet;
        else FailTop(file, doc, "not a scene ('objects:'), template ('object:') or scene-set ('scenes:') file");
        if (k == DataFileKind::Template) {
            // The built template stays in the library's cache, which owns it, so nothing is
            // deleted here.
            world_.templates().Get(file);
        } else if (k == DataFileKind::Scene) {
            std::vector<SceneObject*> roots;
            result = BuildScene(file, roots);
            // The scene was built only for its errors. After a failure the vector is still empty
            // and the loop does nothing.
            for (SceneObject* r : roots) delete r;
        } else {
            SceneSet set;
            result = LoadSceneSet(file, set);
            // Builds the set's scenes in order and stops at the first error, which is the one
            // returned.
            for (size_t i = 0; !result && i < set.scenes.size(); ++i) {
                std::vector<SceneObject*> roots;
                result = BuildScene(set.scenes[i], roots);
                for (SceneObject* r : roots) delete r;
            }
        }
    } catch (const DataException& ex) {
        result = ex.error;
    }
    // Set on failure too: a file recognised by its top key keeps its kind even if its contents are
    // bad, while one that cannot be read or recognised gives Unknown.
    if (kind) *kind = k;
    return result;
}

}  // namespace engine

#pragma once
// A scene object: name, tag, world layer, active flag, transform and components.
// Objects are owned by their World (or, for templates, by the template library);
// keep Ref<SceneObject> across frames, never a raw pointer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

namespace detail { class FileBuilder; }
class World;

namespace detail {

// dynamic_cast<T*> of a component, remembered per most-derived type: that type fixes
// where (and whether) its T part lies, so each type is cast once and later found by one
// hash look-up. Interface look-ups over a whole scene stay cheap.
template <class T>
T* ComponentAs(Component* c) {
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end()) {
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
        it = known.emplace(type, offset).first;
    }
    return it->second == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace detail

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // ----- identity -----
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }  // world layer 0..31
    void SetLayer(int layer);
    // "/Root/Child/Grandchild"
    std::string Path() const;
    World* world() const { return world_; }
    bool IsTemplate() const { return isTemplate_; }
    // Whether its hierarchy survives scene loads (its root was kept alive).
    bool IsKeptAlive() const;

    // ----- activity -----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // ----- transform (world units, degrees where named) -----
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 localEulerDegrees() const { return localRotation_.ToEulerDegrees(); }
    void SetLocalEulerDegrees(Vec3 e) { SetLocalRotation(Quat::FromEulerDegrees(e)); }

    Vec3 position() const;       // world position
    Quat rotation() const;       // world rotation
    Vec3 lossyScale() const;     // world scale (component-wise product up the parents)
    Vec3 eulerDegrees() const { return rotation().ToEulerDegrees(); }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerDegrees(Vec3 e) { SetRotation(Quat::FromEulerDegrees(e)); }
    // World point of a local point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // ----- hierarchy -----
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* root();
    // Re-parents; keepWorldPosition keeps the world position, rotation and scale.
    // A null parent makes it a root of the current scene. Cycles are refused (logged).
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    // Child by relative path "Head/Eyes" (first match at each step), or nullptr.
    SceneObject* Find(std::string_view relativePath) const;
    bool IsChildOf(const SceneObject* ancestor) const;  // or is it
    int SiblingIndex() const;

    // ----- components -----
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    // On this object or any descendant, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // On this object or any ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        for (SceneObject* c : children_) c->GetComponentsInChildren(out, includeInactive);
    }

    // Bumped on every change of this object's world transform (or a parent's).
    uint32_t transformVersion() const;

    // Calls OnContactBegin, Stay or End on each of its components, in order. A component
    // whose type keeps the default (empty) handler is called once and then skipped, so a
    // floor or fixture hears its every-step contacts at almost no cost.
    enum class ContactCall : uint8_t { Begin = 0, Stay = 1, End = 2 };
    void SendContact(ContactCall call, Collider& other);
    // False once SendContact learned that no component handles `call` (until
    // components are added): the sender may then skip this object.
    bool HearsContact(ContactCall call) const;

private:
    friend class World;
    friend class detail::FileBuilder;
    friend class Component;
    friend class SceneLoader;
    SceneObject() = default;
    void MarkTransformDirty();
    void UpdateWorldCache() const;
    void Detach();

    World* world_ = nullptr;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool keptAlive_ = false;       // root marked to survive scene loads
    bool pendingDestroy_ = false;
    bool inWorld_ = false;         // lifecycle has started (not a detached build or template)

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    uint32_t transformVersion_ = 0;

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;  // owned
    std::vector<std::unique_ptr<Component>> components_;
    // Per ContactCall, bit i: component i may handle it (only the first 32 are tracked;
    // later ones are always called). Valid while components_.size() == listenersFor_.
    uint32_t contactListeners_[3] = {~0u, ~0u, ~0u};
    size_t listenersFor_ = 0;
};

}  // namespace engine

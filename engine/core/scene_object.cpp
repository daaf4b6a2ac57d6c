/*
 * Keeps a tree of objects with transforms, active flags and components, and tells the World when
 * an edit changes whether an object is active. Transform setters write local values and mark the
 * whole subtree dirty; world getters rebuild the cached values on demand, parents first.
 * Re-parenting reads the world state under the old parent, relinks, then derives local values from
 * it. Contacts reach components through bit masks that learn who ignores which call.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The object does not take itself out of its parent's list, so a child deleted on its own has to
// be detached first, or the parent keeps a dangling pointer.
SceneObject::~SceneObject() {
    // Components go before children so that a component's destructor still sees its object.
    components_.clear();
    for (SceneObject* c : children_) {
        // Cutting the link first keeps code run by the child's destruction from walking up into
        // this half-destroyed object.
        c->parent_ = nullptr;
        delete c;
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("ERROR INSIDE : SceneObject > SetLayer() layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

std::string SceneObject::Path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The effective state is compared before and after: under an inactive parent the flag changes
    // but the World hears nothing.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && inWorld_ && world_) world_->OnHierarchyActiveChanged(this, nowActive);
}

void SceneObject::MarkTransformDirty() {
    worldDirty_ = true;
    ++transformVersion_;
    // Goes down even through children that are already dirty, since each change has to bump their
    // versions too.
    for (SceneObject* c : children_) c->MarkTransformDirty();
}

uint32_t SceneObject::transformVersion() const { return transformVersion_; }

void SceneObject::UpdateWorldCache() const {
    // A clean object implies clean ancestors, because marking reaches the whole subtree and
    // refreshing starts at the parent. This early return relies on that.
    if (!worldDirty_) return;
    if (parent_) {
        parent_->UpdateWorldCache();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        // With an unrotated parent at (10, 0, 0) and scale 2, local (3, 0, 0) scales to (6, 0, 0)
        // and lands at (16, 0, 0).
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_.Rotate(Vec3::Scale(parent_->worldScale_, localPosition_));
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkTransformDirty();
}
void SceneObject::SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkTransformDirty();
}
void SceneObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkTransformDirty();
}

Vec3 SceneObject::position() const {
    UpdateWorldCache();
    return worldPosition_;
}
Quat SceneObject::rotation() const {
    UpdateWorldCache();
    return worldRotation_;
}
Vec3 SceneObject::lossyScale() const {
    UpdateWorldCache();
    return worldScale_;
}

// A zero scale gives 0 on that axis instead of infinity or NaN: (6, 4, 5) by (2, 0, 1) gives (3,
// 0, 5).
static Vec3 SafeDivide(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(parent_->InverseTransformPoint(world));
}

void SceneObject::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    UpdateWorldCache();
    return worldPosition_ + worldRotation_.Rotate(Vec3::Scale(worldScale_, local));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    UpdateWorldCache();
    return SafeDivide(worldRotation_.Inverse().Rotate(world - worldPosition_), worldScale_);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Only the root's flag counts; SetParent clears it on an object that gains a parent.
bool SceneObject::IsKeptAlive() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->keptAlive_;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

int SceneObject::SiblingIndex() const {
    if (!parent_ && !world_) return -1;
    // Not a conditional expression: with a temporary on one side it would copy the list.
    const std::vector<SceneObject*>& list = parent_ ? parent_->children_ : world_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::Detach() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else if (world_ && inWorld_) {
        world_->RemoveRoot(this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses to make it its own parent.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("ERROR INSIDE : SceneObject > SetParent() '" + Path() + "' cannot become a child of its own descendant");
        return;
    }
    if (parent && parent->isTemplate_ != isTemplate_) {
        Log::Error("ERROR INSIDE : SceneObject > SetParent() cannot mix template and scene objects");
        return;
    }
    // These have to be read before Detach, while the old parent still determines them.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    const bool wasActive = activeInHierarchy();
    // An object taken out of a kept-alive hierarchy stays kept alive: it does not fall
    // back into the current scene just because it became a root.
    const bool wasKeptAlive = root()->keptAlive_;
    Detach();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        keptAlive_ = false;  // the root decides from now on
    } else {
        keptAlive_ = wasKeptAlive;
        if (world_ && inWorld_) world_->AddRoot(this);
    }
    // Fields are written directly, as the one MarkTransformDirty below covers them all. World
    // scale 1 under a parent of scale 2 becomes local scale 0.5.
    if (keepWorldPosition) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(wp);
            localRotation_ = parent->rotation().Inverse() * wr;
            localScale_ = SafeDivide(ws, parent->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values were kept, because a new parent changes the world values.
    MarkTransformDirty();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && inWorld_ && world_) world_->OnHierarchyActiveChanged(this, nowActive);
}

SceneObject* SceneObject::Find(std::string_view relativePath) const {
    const SceneObject* cur = this;
    while (!relativePath.empty()) {
        const size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        // Skipping empty parts makes "/Head//Eyes" equal to "Head/Eyes"; an empty path returns
        // this object.
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
        for (SceneObject* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        // The first match is final: if two children are named Head and only the second has Eyes,
        // "Head/Eyes" finds nothing.
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("ERROR INSIDE : SceneObject > AddComponent() " + type.name + " cannot be created");
        return nullptr;
    }
    Component* c = type.create();
    // Owner and list entry are set before OnCreate, so the component can already reach its object
    // and be found on it.
    c->object_ = this;
    components_.emplace_back(c);
    if (inWorld_ && world_ && activeInHierarchy() && !pendingDestroy_) {
        c->created_ = true;
        c->OnCreate();
        if (c->enabled_ && !pendingDestroy_) world_->EnableComponent(c);
    }
    return c;
}

void SceneObject::SendContact(ContactCall call, Collider& other) {
    const auto phase = static_cast<unsigned>(call);
    if (listenersFor_ != components_.size()) {
        // Components were added: learn afresh which of them listen.
        contactListeners_[0] = contactListeners_[1] = contactListeners_[2] = ~0u;
        listenersFor_ = components_.size();
    }
    const size_t count = components_.size();
    // With 3 components the mask is 7; with none it is 0 and the call ends here. A count of 32 is
    // handled apart because shifting a 32-bit value by 32 is undefined.
    if (count <= 32 && (contactListeners_[phase] & (count == 32 ? ~0u : (1u << count) - 1u)) == 0) return;
    const uint8_t deafBit = static_cast<uint8_t>(1u << phase);
    // By index: a handler may add components to its object (they are called too).
    for (size_t i = 0; i < components_.size(); ++i) {
        if (i < 32 && (contactListeners_[phase] >> i & 1u) == 0) continue;
        // Stays valid when a handler's AddComponent grows the vector: only the unique_ptrs move,
        // not the components.
        Component* c = components_[i].get();
        switch (call) {
            case ContactCall::Begin: c->OnContactBegin(other); break;
            case ContactCall::Stay: c->OnContactStay(other); break;
            case ContactCall::End: c->OnContactEnd(other); break;
        }
        // A handler may add a component and set off a nested SendContact that starts learning
        // afresh. listenersFor_ then differs from count, and this outer call stops writing to the
        // new masks.
        if (i < 32 && (c->contactDeaf_ & deafBit) != 0 && listenersFor_ == count) contactListeners_[phase] &= ~(1u << i);
    }
}

// True may only mean "not known yet": the masks are stale after the component count changes, and
// beyond 32 components they cannot rule out a listener.
bool SceneObject::HearsContact(ContactCall call) const {
    const size_t count = components_.size();
    if (listenersFor_ != count || count > 32) return true;
    return (contactListeners_[static_cast<unsigned>(call)] & (count == 32 ? ~0u : (1u << count) - 1u)) != 0;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->Type().IsA(type)) return c.get();
    return nullptr;
}

}  // namespace engine

#pragma once
// The base of every behaviour. The world calls the hooks at these moments, in this order
// for any one component:
//   OnCreate       once, when its object is first active in the hierarchy (or at once
//                  after a scene load or a clone, for every active object, before any
//                  OnEnable of that load or clone);
//   OnEnable       each time it becomes enabled and its object active in the hierarchy;
//   OnStart        once, at the start of the first frame in which it is enabled;
//   OnFixedUpdate  every physics step, OnUpdate every frame, while enabled;
//   OnContactBegin / Stay / End  2D contacts of a collider on its own object;
//   OnDisable      each time it stops being enabled (also before OnDestroy);
//   OnDestroy      once, when its object is destroyed (only if OnCreate ran).
// Timed routines end when the component is disabled or destroyed.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class World;
namespace detail { class FileBuilder; }
class Collider;  // the physics area's collider component

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& Type() const = 0;

    SceneObject& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // True once its object is being destroyed (its last calls are running).
    bool IsBeingDestroyed() const { return dying_; }

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Hooks. The defaults of OnUpdate and OnFixedUpdate tell the world that this type
    // does not need them, so that components without per-frame work cost nothing.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { wantsUpdate_ = false; }
    virtual void OnFixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The contact defaults likewise mark this component as deaf to that call, so
    // SceneObject::SendContact stops calling it.
    virtual void OnContactBegin(Collider& /*other*/) { contactDeaf_ |= 1u << 0; }
    virtual void OnContactStay(Collider& /*other*/) { contactDeaf_ |= 1u << 1; }
    virtual void OnContactEnd(Collider& /*other*/) { contactDeaf_ |= 1u << 2; }

private:
    friend class World;
    friend class detail::FileBuilder;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // OnCreate ran
    bool started_ = false;      // OnStart ran
    bool live_ = false;         // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
    bool dying_ = false;        // its object is being destroyed
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    uint8_t contactDeaf_ = 0;   // bit c: the default handler of ContactCall c ran
    int updateIndex_ = -1;
    int fixedIndex_ = -1;
};

}  // namespace engine

#pragma once
// Collider components: thin fronts over the physics world. A collider follows its
// object's world transform; its events (OnContactBegin/Stay/End) go to every component
// on its own object. Disabling the component (or deactivating or destroying the object)
// ends its contacts; enabling it again finds them afresh at the next physics step.
// offset, size, radius and isTrigger may be changed at any time: the next step sees them.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Body;
class PhysicsSystem;
class TypeRegistry;
namespace physics { struct ColliderShape; }

class Collider : public Component {
    ENGINE_COMPONENT(Collider)
public:
    Vec2 offset{};          // local units, from the object's origin
    bool isTrigger = true;  // every collider of this game is a trigger; carried for data

    // The body on this object or its nearest parent, or nullptr (a static collider).
    Body* attachedBody() const;
    // Whether the world point lies inside the collider (using the current transform).
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Collider>& t);

protected:
    friend class PhysicsSystem;
    // The shape in the object's local space, from the current field values.
    virtual void FillShape(physics::ColliderShape& out) const = 0;
    uint64_t physicsId_ = 0;  // the physics world's collider id, packed; 0 when out of the world
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT_DERIVED(BoxCollider, Collider)
public:
    Vec2 size{1, 1};
    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    void FillShape(physics::ColliderShape& out) const override;
};

class CircleCollider : public Collider {
    ENGINE_COMPONENT_DERIVED(CircleCollider, Collider)
public:
    float radius = 0.5f;
    static void Reflect(TypeBuilder<CircleCollider>& t);

protected:
    void FillShape(physics::ColliderShape& out) const override;
};

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT_DERIVED(CapsuleCollider, Collider)
public:
    enum class Direction : int { Vertical, Horizontal };
    ENGINE_NESTED_ENUM_NAMES(Direction, Vertical, Horizontal)
    Vec2 size{1, 2};
    Direction direction = Direction::Vertical;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    void FillShape(physics::ColliderShape& out) const override;
};

// Registers BoxCollider, CircleCollider, CapsuleCollider and Body for scene data.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine

// Collider components: their data, their shapes, and their life cycle in the
// physics system (in the world while enabled and active).

#include "engine/physics/collider2d.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Searches this object first, then its parents, so the nearest registered body wins. An
// unregistered body is passed over: if this object's own body has id 0 and the parent's is
// registered, the parent's is returned.
Body* Collider::attachedBody() const {
    // Only a body that is in the physics world carries colliders.
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<Body*>(c.get());
            if (body != nullptr && body->physicsId_ != 0) return body;
        }
    }
    return nullptr;
}

// Works from the current fields and transform rather than from the physics world, so a move or
// resize made since the last step already counts. An inactive or disabled collider contains no
// point.
bool Collider::OverlapPoint(Vec2 worldPoint) const {
    if (!IsActiveAndEnabled()) return false;
    physics::ColliderShape shape;
    // The virtual call lets each collider kind write the members it uses; the rest keep their
    // defaults.
    FillShape(shape);
    const SceneObject& o = object();
    const physics::Pose pose{o.position().xy(), o.rotation().ZDegrees(), o.lossyScale().xy()};
    return physics::ShapeContainsPoint(shape, pose, worldPoint);
}

void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Register(*this);
}

void Collider::OnDisable() {
    // Without an id the collider never entered the world or has already left it.
    if (physicsId_ == 0) return;
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Unregister(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("offset", &Collider::offset).Field("isTrigger", &Collider::isTrigger);
}

void BoxCollider::FillShape(physics::ColliderShape& out) const {
    out.kind = physics::ShapeKind::Box;
    out.offset = offset;
    out.size = size;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

// size is not written, yet ComputeGeometry rejects a non-finite size for circles too, so the
// caller must pass an initialised shape.
void CircleCollider::FillShape(physics::ColliderShape& out) const {
    out.kind = physics::ShapeKind::Circle;
    out.offset = offset;
    out.radius = radius;
}

void CircleCollider::Reflect(TypeBuilder<CircleCollider>& t) { t.Field("radius", &CircleCollider::radius); }

void CapsuleCollider::FillShape(physics::ColliderShape& out) const {
    out.kind = physics::ShapeKind::Capsule;
    out.offset = offset;
    out.size = size;
    // Mapped by name rather than cast, so the two enums need not share values.
    out.direction =
        direction == Direction::Horizontal ? physics::CapsuleDirection::Horizontal : physics::CapsuleDirection::Vertical;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("size", &CapsuleCollider::size).Field("direction", &CapsuleCollider::direction);
}

// Collider itself is left out: its pure virtual FillShape means it cannot be created.
void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<CircleCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<Body>();
}

}  // namespace engine

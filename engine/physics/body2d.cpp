// The body component: its data, and setters that reach the physics world at once.

#include "engine/physics/body2d.h"

#include "engine/physics/physics_system.h"

namespace engine {

// The field is set before the call because ApplyBodySettings gets the body and no separate value.
// With physicsId_ at 0 the body is not in the physics world, so the change just stays in the
// field; the other setters work the same way.
void Body::SetBodyType(BodyType type) {
    bodyType = type;
    if (PhysicsSystem* system = physicsId_ != 0 ? PhysicsSystem::Of(world()) : nullptr) system->ApplyBodySettings(*this);
}

void Body::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (PhysicsSystem* system = physicsId_ != 0 ? PhysicsSystem::Of(world()) : nullptr) system->ApplyVelocity(*this);
}

// A registered body's velocity is asked of the physics system, since gravity can change it after
// SetVelocity; velocity_ answers otherwise.
Vec2 Body::velocity() const {
    if (PhysicsSystem* system = physicsId_ != 0 ? PhysicsSystem::Of(world()) : nullptr) return system->VelocityOf(*this);
    return velocity_;
}

void Body::SetSimulated(bool on) {
    simulated = on;
    if (PhysicsSystem* system = physicsId_ != 0 ? PhysicsSystem::Of(world()) : nullptr) system->ApplyBodySettings(*this);
}

void Body::SetGravityScale(float scale) {
    gravityScale = scale;
    if (PhysicsSystem* system = physicsId_ != 0 ? PhysicsSystem::Of(world()) : nullptr) system->ApplyBodySettings(*this);
}

void Body::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->RegisterBody(*this);
}

void Body::OnDisable() {
    // An id of 0 means there is no registration to undo.
    if (physicsId_ == 0) return;
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->UnregisterBody(*this);
}

void Body::Reflect(TypeBuilder<Body>& t) {
    t.Field("bodyType", &Body::bodyType).Field("gravityScale", &Body::gravityScale).Field("simulated", &Body::simulated);
}

}  // namespace engine

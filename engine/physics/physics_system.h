#pragma once
// Runs the physics world inside the frame loop. Every physics step: pushes the world
// poses of moved objects and changed shapes, steps the bodies, writes dynamic bodies'
// positions back to their objects, then dispatches contact events (all ends, then
// begins, then stays, in a fixed order) to the components of the colliders' objects.
//
// A collider leaving the world (disabled, its object deactivated or destroyed) ends
// its contacts at once: both objects' components get OnContactEnd while both are still
// in memory. Add the system to the world before loading scenes; remove it from the
// world before destroying it, or let it outlive the world.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/world.h"

namespace engine {

class Collider;
class Body;

class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // Loads gravity and the layer-collision matrix (project data); keeps the defaults
    // when the file is absent, and the current settings when it is broken.
    std::optional<DataError> LoadSettings(const std::string& file);
    void SetGravity(Vec2 gravity);

    // Every enabled collider under the world point on a layer in layerMask (bit l =
    // layer l), in a fixed order. Objects moved since the last step are seen. The
    // drawing order ranking is the picker's job. Clears `out` first.
    void QueryPoint(Vec2 worldPoint, uint32_t layerMask, std::vector<Collider*>& out);
    // Colliders in the physics world now.
    size_t ColliderCount() const;

    // The system serving `world`, or nullptr when the app added none.
    static PhysicsSystem* Of(const World& world);

    void FixedStep(World& world) override;

private:
    friend class Collider;
    friend class Body;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RegisterBody(Body& body);
    void UnregisterBody(Body& body);
    void ApplyBodySettings(Body& body);
    void ApplyVelocity(Body& body);
    Vec2 VelocityOf(const Body& body) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
// A 2D overlap world. Colliders follow world poses pushed in by the caller;
// optional bodies move them; each Step finds, after bodies moved, which pairs
// of enabled colliders on meeting layers begin, keep or end touching, whatever
// their body types (static, kinematic, dynamic, triggers alike). Colliders of
// the same body never meet. Touching counts as overlap: shapes whose gap is
// below about 1e-6 world units touch.
//
// Event order of a step: all End events, then all Begin, then all Stay; within
// each phase, in the order the pairs were first found. That order depends only
// on the sequence of calls made on the world, so replays give the same events.
// A touching pair reports Stay only while one of its colliders asks for it.
//
// A step costs what changed: pairs whose two colliders were not moved,
// reshaped, re-layered, enabled or disabled since the last step keep their
// state without a test, and pushing a collider the pose and shape it already
// has changes nothing.
//
// Changes take effect as follows: poses, shapes, layers and flags are read by
// the next Step (and by QueryPoint). Disabling a collider, switching its body
// to not simulated or destroying it removes it from the world at once; the next
// Step reports End for each of its touching pairs, and re-enabling it lets that
// Step find its contacts afresh (End, then Begin). A destroyed collider's slot
// is reused only after the next Step, so its id stays unambiguous in events.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/layer_matrix.h"

namespace engine::physics {

// How a step finds candidate pairs. AllPairs tests every pair: a reference for
// checks and comparisons, far slower with many colliders.
enum class BroadPhase : uint8_t { Tree, AllPairs };

class PhysicsWorld {
public:
    explicit PhysicsWorld(BroadPhase broadPhase = BroadPhase::Tree);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World gravity in world units per second squared; default (0, -9.81).
    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;
    // Replaces the layer matrix; pairs that no longer meet end at the next step.
    void SetLayerMatrix(const LayerMatrix& layers);
    const LayerMatrix& Layers() const;

    // Bodies. Setters return false for a stale or invalid id and change nothing.
    BodyId CreateBody(const BodyDesc& desc);
    // Its colliders stay, as static colliders at their current poses.
    bool DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    bool SetBodyType(BodyId body, BodyType type);
    BodyType GetBodyType(BodyId body) const;             // Kinematic for a stale id
    // Moves the body and translates its colliders with it.
    bool SetBodyPosition(BodyId body, Vec2 position);
    Vec2 BodyPosition(BodyId body) const;                // world units; zero for a stale id
    bool SetVelocity(BodyId body, Vec2 velocity);
    Vec2 Velocity(BodyId body) const;
    bool SetGravityScale(BodyId body, float scale);
    bool SetSimulated(BodyId body, bool simulated);
    bool IsSimulated(BodyId body) const;

    // Colliders. Returns an invalid id when the layer is outside 0..31 or the
    // body is stale. A pose with a non-finite value keeps the collider out of
    // the world until a finite pose is pushed.
    ColliderId CreateCollider(const ColliderDesc& desc, const Pose& pose);
    bool DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    bool SetPose(ColliderId collider, const Pose& pose);
    Pose GetPose(ColliderId collider) const;
    bool SetShape(ColliderId collider, const ColliderShape& shape);
    ColliderShape GetShape(ColliderId collider) const;
    bool SetEnabled(ColliderId collider, bool enabled);
    bool IsEnabled(ColliderId collider) const;
    bool SetTrigger(ColliderId collider, bool trigger);
    bool IsTrigger(ColliderId collider) const;
    // Whether its touching pairs report Stay (see ColliderDesc::stayEvents).
    bool SetStayEvents(ColliderId collider, bool stay);
    bool StayEvents(ColliderId collider) const;
    bool SetLayer(ColliderId collider, int layer);       // false outside 0..31
    int Layer(ColliderId collider) const;                // -1 for a stale id
    bool SetUserValue(ColliderId collider, uint64_t value);
    uint64_t UserValue(ColliderId collider) const;
    // Attaches to a body, or makes the collider static with an invalid body id.
    bool SetBody(ColliderId collider, BodyId body);
    BodyId Body(ColliderId collider) const;

    // Moves bodies by dt seconds (semi-implicit Euler; dt <= 0 or non-finite
    // moves nothing), then finds contacts. Allocates nothing when no collider
    // or body was created since the previous steps and no new pair count peak is reached.
    void Step(float dt);
    // Events of the last Step; valid until the next Step or destruction.
    std::span<const ContactEvent> Events() const;
    // Pairs touching after the last Step.
    size_t TouchingPairCount() const;
    // The colliders touching `collider` after the last Step, in the order their
    // pairs were found. Clears `out` first.
    void TouchingPartners(ColliderId collider, std::vector<ColliderId>& out) const;

    // Every enabled collider in the world (triggers included, colliders of
    // not-simulated bodies excluded) on a layer in layerMask (bit l = layer l)
    // whose shape contains the point, boundary included; sorted by id index.
    // Clears `out` first; allocates only when `out` lacks capacity. Reads
    // poses pushed since the last step.
    void QueryPoint(Vec2 point, uint32_t layerMask, std::vector<ColliderId>& out);
    // The same test for one collider; false when it is stale or out of the world.
    bool ContainsPoint(ColliderId collider, Vec2 point) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether the world point lies inside the shape placed at the pose (boundary
// included); false for a pose or shape with a non-finite value.
bool ShapeContainsPoint(const ColliderShape& shape, const Pose& pose, Vec2 point);

}  // namespace engine::physics

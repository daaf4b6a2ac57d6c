// The physics system: keeps one record per collider and body component in the
// physics world, mirrors their objects' transforms and fields into it before each
// step, and turns the step's contact events into component calls.
//
// Records are indexed by the world's collider and body slots. A collider's user
// value in the world is its component's handle, so an event never reaches a freed
// component. Ends caused by a collider leaving are delivered when it leaves (the
// step after would find one side freed); the world's later End events for such
// pairs carry the destroyed flag and are skipped.

#include "engine/physics/physics_system.h"

#include <filesystem>
#include <span>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics::BodyId;
using physics::ColliderId;
using physics::ContactEvent;
using physics::ContactPhase;

// Packed ids are never 0, so 0 can mean "not in the world".
uint64_t Pack(uint32_t index, uint32_t generation) { return (uint64_t{index} + 1) << 32 | generation; }
uint32_t SlotOf(uint64_t packed) { return static_cast<uint32_t>(packed >> 32) - 1; }
ColliderId UnpackCollider(uint64_t p) { return {SlotOf(p), static_cast<uint32_t>(p)}; }
BodyId UnpackBody(uint64_t p) { return {SlotOf(p), static_cast<uint32_t>(p)}; }

uint64_t PackHandle(Handle h) { return uint64_t{h.index} << 32 | h.generation; }
Collider* ResolveCollider(uint64_t user) {
    const Handle h{static_cast<uint32_t>(user >> 32), static_cast<uint32_t>(user)};
    return static_cast<Collider*>(detail::Resolve(h));
}

physics::Pose PoseOf(const SceneObject& o) {
    return {o.position().xy(), o.rotation().ZDegrees(), o.lossyScale().xy()};
}

bool SameShape(const physics::ColliderShape& a, const physics::ColliderShape& b) {
    return a.kind == b.kind && a.offset == b.offset && a.size == b.size && a.radius == b.radius &&
           a.direction == b.direction;
}

physics::BodyType ToWorld(Body::BodyType t) {
    return t == Body::BodyType::Dynamic ? physics::BodyType::Dynamic : physics::BodyType::Kinematic;
}

void Deliver(ContactPhase phase, Collider& self, Collider& other) {
    // An object on its way out hears nothing more; the survivor still gets its End.
    if (self.IsBeingDestroyed()) return;
    // Kept-alive objects do not hear the old scene go away at a scene load: a doll on a
    // car seat stays seated while the scene changes under it.
    if (phase == ContactPhase::End && other.IsBeingDestroyed() && self.world().IsUnloadingScene()) return;
    using Call = SceneObject::ContactCall;
    const Call call = phase == ContactPhase::Begin ? Call::Begin : phase == ContactPhase::Stay ? Call::Stay : Call::End;
    self.object().SendContact(call, other);
}

}  // namespace

struct PhysicsSystem::Impl {
    struct ColliderRecord {
        Collider* collider = nullptr;  // null: free slot
        Handle handle;                 // the component's, to tell whether it still exists
        ColliderId id;
        uint32_t version = 0;          // transformVersion of the pose last pushed
        const SceneObject* parent = nullptr;
        BodyId body;
        physics::ColliderShape shape;
        int layer = 0;
        bool trigger = false;
        bool stay = true;              // its object may hear Stay: the world reports its stays
    };
    struct BodyRecord {
        Body* body = nullptr;
        Handle handle;
        BodyId id;
        uint32_t version = 0;          // transformVersion when position was last pushed or written
        Body::BodyType type = Body::BodyType::Kinematic;
        float gravityScale = 1;
        bool simulated = true;
    };

    physics::PhysicsWorld physics;
    World* world = nullptr;
    std::vector<ColliderRecord> colliders;
    std::vector<BodyRecord> bodies;
    size_t colliderCount = 0;
    size_t bodyCount = 0;
    std::vector<ColliderId> hits;
    std::vector<Collider*> subtree;
    // Unregister's partners; nested calls (a handler switching another collider off) append after their caller's.
    std::vector<ColliderId> partners;
    struct Ended {
        Handle other;
        bool toSelf = true, toOther = true;
    };
    std::vector<Ended> ended;

    // The step's events while they are being dispatched.
    std::span<const ContactEvent> dispatching;
    size_t cursor = 0;
    bool inDispatch = false;
    uint32_t leaves = 0;   // colliders that left the world; counted so dispatch checks only when one did
    const ContactEvent* firstSideOnly = nullptr;   // a Begin delivered to its a side only, so far

    ColliderRecord* Find(ColliderId id) {
        if (id.index >= colliders.size()) return nullptr;
        ColliderRecord& r = colliders[id.index];
        return r.collider != nullptr && r.id == id ? &r : nullptr;
    }

    BodyId NearestBody(const SceneObject& o) const {
        for (const SceneObject* x = &o; x != nullptr; x = x->parent()) {
            for (const auto& c : x->components()) {
                auto* body = dynamic_cast<Body*>(c.get());
                if (body != nullptr && body->physicsId_ != 0) return UnpackBody(body->physicsId_);
            }
        }
        return {};
    }

    void Attach(ColliderRecord& r, BodyId body) {
        if (r.body == body) return;
        physics.SetBody(r.id, body);
        r.body = body;
    }

    // A Begin for the pair later in the events being dispatched: not yet delivered.
    bool BeginPending(ColliderId a, ColliderId b) const {
        if (!inDispatch) return false;
        for (size_t i = cursor + 1; i < dispatching.size(); ++i) {
            const ContactEvent& e = dispatching[i];
            if (e.phase == ContactPhase::Begin && ((e.a == a && e.b == b) || (e.a == b && e.b == a))) return true;
        }
        return false;
    }

    void SyncBodies() {
        for (BodyRecord& r : bodies) {
            if (r.body == nullptr) continue;
            Body& b = *r.body;
            if (b.bodyType != r.type) {
                r.type = b.bodyType;
                physics.SetBodyType(r.id, ToWorld(r.type));
            }
            if (b.gravityScale != r.gravityScale) {
                r.gravityScale = b.gravityScale;
                physics.SetGravityScale(r.id, r.gravityScale);
            }
            if (b.simulated != r.simulated) {
                r.simulated = b.simulated;
                physics.SetSimulated(r.id, r.simulated);
            }
            const SceneObject& o = b.object();
            if (o.transformVersion() != r.version) {
                r.version = o.transformVersion();
                physics.SetBodyPosition(r.id, o.position().xy());
            }
        }
    }

    void SyncColliders() {
        physics::ColliderShape shape;
        for (ColliderRecord& r : colliders) {
            if (r.collider == nullptr) continue;
            const Collider& c = *r.collider;
            const SceneObject& o = c.object();
            if (o.parent() != r.parent) {   // re-parented: it may ride another body now
                r.parent = o.parent();
                Attach(r, NearestBody(o));
            }
            if (o.transformVersion() != r.version) {
                r.version = o.transformVersion();
                physics.SetPose(r.id, PoseOf(o));
            }
            c.FillShape(shape);
            if (!SameShape(shape, r.shape)) {
                r.shape = shape;
                physics.SetShape(r.id, shape);
            }
            if (o.layer() != r.layer) {
                r.layer = o.layer();
                physics.SetLayer(r.id, r.layer);
            }
            if (c.isTrigger != r.trigger) {
                r.trigger = c.isTrigger;
                physics.SetTrigger(r.id, r.trigger);
            }
            // Stays go only to objects with a component that handles them.
            if (const bool stay = o.HearsContact(SceneObject::ContactCall::Stay); stay != r.stay) {
                r.stay = stay;
                physics.SetStayEvents(r.id, stay);
            }
        }
    }

    void WriteBack() {
        for (BodyRecord& r : bodies) {
            if (r.body == nullptr || !r.simulated) continue;
            SceneObject& o = r.body->object();
            const Vec2 p = physics.BodyPosition(r.id);
            const Vec3 now = o.position();
            if (p == now.xy()) continue;
            o.SetPosition({p.x, p.y, now.z});
            r.version = o.transformVersion();
        }
    }

    void Dispatch() {
        dispatching = physics.Events();
        inDispatch = true;
        const uint32_t leavesBefore = leaves;
        for (cursor = 0; cursor < dispatching.size(); ++cursor) {
            const ContactEvent& e = dispatching[cursor];
            if (e.aDestroyed || e.bDestroyed) continue;   // ended when the collider left
            // A Begin or Stay whose collider left during this dispatch: its contacts ended then.
            const auto gone = [&] {
                return leaves != leavesBefore && (!physics.IsValid(e.a) || !physics.IsValid(e.b));
            };
            if (e.phase != ContactPhase::End && gone()) continue;
            Collider* a = ResolveCollider(e.userA);
            Collider* b = ResolveCollider(e.userB);
            if (a == nullptr || b == nullptr) continue;
            // A stay reaches only the sides that may hear it.
            const bool stay = e.phase == ContactPhase::Stay;
            firstSideOnly = e.phase == ContactPhase::Begin ? &e : nullptr;
            if (!stay || colliders[e.a.index].stay) Deliver(e.phase, *a, *b);
            firstSideOnly = nullptr;
            if (e.phase != ContactPhase::End && gone()) continue;
            if (!stay || colliders[e.b.index].stay) Deliver(e.phase, *b, *a);
        }
        inDispatch = false;
        dispatching = {};
    }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() {
    // A component that still exists lives in a world that still exists (objects die
    // with their world): forget it and leave that world. Records of components freed
    // after the system was removed from the world are only dropped.
    bool worldAlive = false;
    for (auto& r : impl_->colliders) {
        if (r.collider == nullptr || detail::Resolve(r.handle) == nullptr) continue;
        r.collider->physicsId_ = 0;
        worldAlive = true;
    }
    for (auto& r : impl_->bodies) {
        if (r.body == nullptr || detail::Resolve(r.handle) == nullptr) continue;
        r.body->physicsId_ = 0;
        worldAlive = true;
    }
    if (worldAlive && impl_->world != nullptr) impl_->world->RemoveSystem(this);
}

PhysicsSystem* PhysicsSystem::Of(const World& world) { return world.GetSystem<PhysicsSystem>(); }

std::optional<DataError> PhysicsSystem::LoadSettings(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    physics::PhysicsSettings settings;
    DataError error;
    if (!physics::LoadPhysicsSettings(file, settings, error)) return error;
    impl_->physics.SetGravity(settings.gravity);
    impl_->physics.SetLayerMatrix(settings.layers);
    return std::nullopt;
}

void PhysicsSystem::SetGravity(Vec2 gravity) { impl_->physics.SetGravity(gravity); }

size_t PhysicsSystem::ColliderCount() const { return impl_->colliderCount; }

void PhysicsSystem::QueryPoint(Vec2 worldPoint, uint32_t layerMask, std::vector<Collider*>& out) {
    out.clear();
    Impl& s = *impl_;
    s.SyncBodies();
    s.SyncColliders();
    s.physics.QueryPoint(worldPoint, layerMask, s.hits);
    for (ColliderId id : s.hits)
        if (Impl::ColliderRecord* r = s.Find(id)) out.push_back(r->collider);
}

void PhysicsSystem::FixedStep(World& world) {
    Impl& s = *impl_;
    s.world = &world;
    s.SyncBodies();
    s.SyncColliders();
    s.physics.Step(world.time().fixedDeltaTime);
    s.WriteBack();
    s.Dispatch();
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.physicsId_ != 0) return;
    Impl& s = *impl_;
    s.world = &collider.world();
    const SceneObject& o = collider.object();
    physics::ColliderDesc desc;
    collider.FillShape(desc.shape);
    desc.trigger = collider.isTrigger;
    desc.layer = o.layer();
    desc.userValue = PackHandle(collider.handle());
    desc.body = s.NearestBody(o);
    const ColliderId id = s.physics.CreateCollider(desc, PoseOf(o));
    if (!id.IsValid()) {
        Log::Error("ERROR INSIDE : PhysicsSystem > Register() collider on '" + o.Path() + "' was refused");
        return;
    }
    if (s.colliders.size() <= id.index) s.colliders.resize(id.index + 1);
    Impl::ColliderRecord& r = s.colliders[id.index];
    r = {};
    r.collider = &collider;
    r.handle = collider.handle();
    r.id = id;
    r.version = o.transformVersion();
    r.parent = o.parent();
    r.body = desc.body;
    r.shape = desc.shape;
    r.layer = desc.layer;
    r.trigger = desc.trigger;
    collider.physicsId_ = Pack(id.index, id.generation);
    ++s.colliderCount;
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.physicsId_ == 0) return;
    Impl& s = *impl_;
    const ColliderId id = UnpackCollider(collider.physicsId_);
    collider.physicsId_ = 0;
    Impl::ColliderRecord* record = s.Find(id);
    if (record == nullptr) return;

    // Partners by handle: a handler below may take one of them out of the world too.
    // Only a side that was told of the contact's begin is told of its end.
    s.physics.TouchingPartners(id, s.partners);
    const size_t base = s.ended.size();
    for (ColliderId p : s.partners) {
        const Impl::ColliderRecord* pr = s.Find(p);
        if (pr == nullptr || s.BeginPending(id, p)) continue;
        Impl::Ended e{pr->collider->handle()};
        if (const ContactEvent* half = s.firstSideOnly; half != nullptr && ((half->a == id && half->b == p) ||
                                                                           (half->a == p && half->b == id))) {
            e.toSelf = half->a == id;
            e.toOther = half->a == p;
        }
        s.ended.push_back(e);
    }
    s.physics.DestroyCollider(id);
    *record = {};
    --s.colliderCount;
    ++s.leaves;

    // By index: a handler below may append (and take back) its own partners.
    const size_t end = s.ended.size();
    for (size_t i = base; i < end; ++i) {
        const Impl::Ended e = s.ended[i];
        auto* other = static_cast<Collider*>(detail::Resolve(e.other));
        if (other == nullptr) continue;
        if (e.toSelf) Deliver(ContactPhase::End, collider, *other);
        if (e.toOther) Deliver(ContactPhase::End, *other, collider);
    }
    s.ended.resize(base);
}

void PhysicsSystem::RegisterBody(Body& body) {
    if (body.physicsId_ != 0) return;
    Impl& s = *impl_;
    s.world = &body.world();
    SceneObject& o = body.object();
    physics::BodyDesc desc;
    desc.type = ToWorld(body.bodyType);
    desc.position = o.position().xy();
    desc.velocity = body.velocity_;
    desc.gravityScale = body.gravityScale;
    desc.simulated = body.simulated;
    const BodyId id = s.physics.CreateBody(desc);
    if (s.bodies.size() <= id.index) s.bodies.resize(id.index + 1);
    Impl::BodyRecord& r = s.bodies[id.index];
    r = {};
    r.body = &body;
    r.handle = body.handle();
    r.id = id;
    r.version = o.transformVersion();
    r.type = body.bodyType;
    r.gravityScale = body.gravityScale;
    r.simulated = body.simulated;
    body.physicsId_ = Pack(id.index, id.generation);
    ++s.bodyCount;

    // Colliders already in the world below it now ride it, unless a nearer body carries them.
    s.subtree.clear();
    o.GetComponentsInChildren(s.subtree);
    for (Collider* c : s.subtree) {
        if (c->physicsId_ == 0) continue;
        if (Impl::ColliderRecord* cr = s.Find(UnpackCollider(c->physicsId_))) s.Attach(*cr, s.NearestBody(c->object()));
    }
}

void PhysicsSystem::UnregisterBody(Body& body) {
    if (body.physicsId_ == 0) return;
    Impl& s = *impl_;
    const BodyId id = UnpackBody(body.physicsId_);
    body.physicsId_ = 0;
    if (id.index >= s.bodies.size() || s.bodies[id.index].body != &body) return;
    body.velocity_ = s.physics.Velocity(id);
    s.physics.DestroyBody(id);   // its colliders stay, as static ones
    s.bodies[id.index] = {};
    --s.bodyCount;
    for (Impl::ColliderRecord& r : s.colliders) {
        if (r.collider == nullptr || !(r.body == id)) continue;
        r.body = {};
        s.Attach(r, s.NearestBody(r.collider->object()));
    }
}

void PhysicsSystem::ApplyBodySettings(Body& body) {
    Impl& s = *impl_;
    const BodyId id = UnpackBody(body.physicsId_);
    if (id.index >= s.bodies.size() || s.bodies[id.index].body != &body) return;
    Impl::BodyRecord& r = s.bodies[id.index];
    r.type = body.bodyType;
    r.gravityScale = body.gravityScale;
    r.simulated = body.simulated;
    s.physics.SetBodyType(id, ToWorld(r.type));
    s.physics.SetGravityScale(id, r.gravityScale);
    s.physics.SetSimulated(id, r.simulated);
}

void PhysicsSystem::ApplyVelocity(Body& body) { impl_->physics.SetVelocity(UnpackBody(body.physicsId_), body.velocity_); }

Vec2 PhysicsSystem::VelocityOf(const Body& body) const { return impl_->physics.Velocity(UnpackBody(body.physicsId_)); }

}  // namespace engine

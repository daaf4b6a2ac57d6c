#include "engine/physics/physics_world.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/pair_table.h"
#include "engine/physics/detail/shape_geometry.h"

namespace engine::physics {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

// Tree bounds reach this far beyond a collider's own bounds (Box2D adds its
// b2_aabbExtension on top), so small moves leave the tree untouched.
constexpr float kFatMargin = 0.1f;
// Tree bounds looser than this on any side are shrunk again.
constexpr float kLooseMargin = 4.0f * kFatMargin + 4.0f * b2_aabbExtension;

b2AABB Grown(const b2AABB& box, float by) {
    b2AABB out;
    out.lowerBound = box.lowerBound - b2Vec2(by, by);
    out.upperBound = box.upperBound + b2Vec2(by, by);
    return out;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMatrix::kLayerCount; }

}  // namespace

// Design of a step. Pairs live in slots linked into both colliders' pair
// lists, so a step visits only the pairs of colliders that changed (moved,
// reshaped, left the world, changed layer or body): a pair whose colliders did
// not change keeps its state without a test. A collider whose pose and shape
// are those its geometry was made from has not changed, whatever was pushed,
// and is not pushed to the tree again. Each pair carries the rank in which it
// was found; a step's ends and begins are sorted by it, which gives the order
// a walk over all pairs would. Stays come from a list, kept in that rank, of
// the touching pairs with a collider that asks for them.
struct PhysicsWorld::Impl {
    struct Collider {
        uint32_t generation = 0;
        bool alive = false;
        ColliderDesc desc;
        Pose pose;
        detail::ShapeGeometry geo;
        Pose geoPose;                // what geo was made from
        ColliderShape geoShape;
        bool geoMade = false;        // geo, geoPose and geoShape hold a computation
        bool geoValid = false;       // last pose was finite
        int32_t proxy = -1;          // in the tree while >= 0
        uint32_t serial = 0;         // bumped whenever it leaves the world: its old pairs are stale
        bool dirty = false;          // queued for Sync
        bool changed = false;        // geometry recomputed since the last step
        bool requery = false;        // look for new pairs even if its tree bounds did not move
        bool visit = false;          // queued for the step to visit its pairs
        b2Vec2 lastCenter{0, 0};
        uint32_t firstPair = kNone;  // head of its pair list
    };
    struct Body {
        uint32_t generation = 0;
        bool alive = false;
        BodyDesc desc;
        std::vector<uint32_t> colliders;
    };
    struct Pair {
        uint32_t a = 0, b = 0;
        uint32_t serialA = 0, serialB = 0;
        uint64_t rank = 0;                    // when it was found: the event order within a phase
        uint32_t next[2] = {kNone, kNone};    // in a's list ([0]) and in b's list ([1])
        uint32_t prev[2] = {kNone, kNone};
        uint32_t visited = 0;                 // the last step that visited it
        bool alive = false;
        bool touching = false;
        bool listed = false;                  // in the stay list
    };
    // What a step reads of every pair's colliders, packed apart from the rest
    // so visiting pairs touches little memory; a copy kept by Mirror.
    struct Hot {
        b2AABB fat;            // tree bounds while in the tree
        b2AABB aabb;           // tight bounds
        uint32_t serial = 0;
        uint32_t body = kNone;   // body slot, kNone for a static collider
        uint32_t meets = 0;      // layers this collider's layer meets (bit l = layer l)
        uint8_t layer = 0;
        bool changed = false;
        bool stay = true;        // its touching pairs report Stay
        bool visit = false;      // its pairs are visited this step
        bool querying = false;   // in this step's list of colliders looking for new pairs
    };
    struct Moved {
        uint32_t collider;
        uint32_t serial;
    };

    explicit Impl(BroadPhase mode) : broadPhase(mode) {}

    BroadPhase broadPhase;
    Vec2 gravity{0, -9.81f};
    LayerMatrix layers;
    bool requeryAll = false;
    bool visitAll = false;   // the layer matrix changed: every pair is visited

    std::vector<Collider> colliders;
    std::vector<Hot> hot;   // parallel to colliders
    std::vector<uint32_t> freeColliders;
    std::vector<uint32_t> retiredColliders;   // destroyed since the last step; free after it
    std::vector<Body> bodies;
    std::vector<uint32_t> freeBodies;

    std::vector<uint32_t> dirty;
    std::vector<uint32_t> changedList;
    std::vector<uint32_t> visitList;
    std::vector<Moved> moved;
    b2DynamicTree tree;

    std::vector<Pair> pairs;
    std::vector<uint32_t> freePairs;
    std::vector<uint32_t> retiredPairs;   // removed this step; free after it
    detail::PairTable table;
    uint64_t nextRank = 0;
    uint32_t stamp = 0;
    size_t touchingCount = 0;

    std::vector<uint32_t> ends, begins;    // pairs, this step
    std::vector<uint32_t> stayList;        // touching pairs that report Stay, by rank
    std::vector<uint32_t> stayAdds;        // touching pairs whose collider began asking for Stay
    std::vector<uint32_t> stayScratch;
    std::vector<ContactEvent> events;
    mutable std::vector<std::pair<uint64_t, ColliderId>> partnerScratch;

    // Tree query state (b2DynamicTree calls QueryCallback on this object).
    uint32_t queryCollider = 0;
    enum class QueryKind { Pairs, Point } queryKind = QueryKind::Pairs;
    b2Vec2 queryPoint{0, 0};
    uint32_t queryMask = 0;
    std::vector<ColliderId>* queryOut = nullptr;

    Collider* Get(ColliderId id) {
        if (id.index >= colliders.size()) return nullptr;
        Collider& c = colliders[id.index];
        return c.alive && c.generation == id.generation ? &c : nullptr;
    }
    const Collider* Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }
    Body* Get(BodyId id) {
        if (id.index >= bodies.size()) return nullptr;
        Body& b = bodies[id.index];
        return b.alive && b.generation == id.generation ? &b : nullptr;
    }
    const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

    // In the world apart from its pose being finite.
    bool Wanted(const Collider& c) const {
        if (!c.alive || !c.desc.enabled) return false;
        return !c.desc.body.IsValid() || bodies[c.desc.body.index].desc.simulated;
    }

    static bool Meet(const Hot& a, const Hot& b) {
        if ((a.meets >> b.layer & 1u) == 0) return false;
        return a.body == kNone || a.body != b.body;
    }

    void MarkDirty(uint32_t index) {
        Collider& c = colliders[index];
        if (c.dirty) return;
        c.dirty = true;
        dirty.push_back(index);
    }

    void MarkVisit(uint32_t index) {
        Collider& c = colliders[index];
        if (c.visit) return;
        c.visit = true;
        hot[index].visit = true;
        visitList.push_back(index);
    }

    // Takes the collider out of the tree; the next step ends its pairs.
    void Leave(Collider& c) {
        if (c.proxy >= 0) {
            tree.DestroyProxy(c.proxy);
            c.proxy = -1;
        }
        ++c.serial;
        const auto index = static_cast<uint32_t>(&c - colliders.data());
        Mirror(index);
        MarkVisit(index);
    }

    void Mirror(uint32_t index) {
        const Collider& c = colliders[index];
        Hot& h = hot[index];
        if (c.proxy >= 0) h.fat = tree.GetFatAABB(c.proxy);
        h.aabb = c.geo.aabb;
        h.serial = c.serial;
        h.body = c.desc.body.IsValid() ? c.desc.body.index : kNone;
        h.meets = layers.Mask(c.desc.layer);
        h.layer = static_cast<uint8_t>(c.desc.layer);
        h.changed = c.changed;
        h.stay = c.desc.stayEvents;
    }

    // After a change of flags or body: leave at once if no longer wanted,
    // otherwise let the next sync place it, visit its pairs and look for new partners.
    void Refresh(uint32_t index) {
        Collider& c = colliders[index];
        if (!Wanted(c)) {
            if (c.proxy >= 0) Leave(c);
            return;
        }
        c.requery = true;
        MarkDirty(index);
    }

    void DetachFromBody(uint32_t index) {
        Collider& c = colliders[index];
        if (!c.desc.body.IsValid()) return;
        std::vector<uint32_t>& list = bodies[c.desc.body.index].colliders;
        list.erase(std::find(list.begin(), list.end(), index));
        c.desc.body = BodyId{};
    }

    static bool SamePose(const Pose& a, const Pose& b) {
        return a.position == b.position && a.rotationDegrees == b.rotationDegrees && a.scale == b.scale;
    }
    static bool SameShape(const ColliderShape& a, const ColliderShape& b) {
        return a.kind == b.kind && a.offset == b.offset && a.size == b.size && a.radius == b.radius &&
               a.direction == b.direction;
    }

    void Sync() {
        for (uint32_t index : dirty) {
            Collider& c = colliders[index];
            c.dirty = false;
            if (!c.alive) continue;
            // Pushed again as it was: nothing to redo, its pairs keep their state.
            if (c.geoMade && !c.requery && c.geoValid && c.proxy >= 0 && SamePose(c.pose, c.geoPose) &&
                SameShape(c.desc.shape, c.geoShape)) {
                continue;
            }
            c.geoValid = detail::ComputeGeometry(c.desc.shape, c.pose, c.geo);
            c.geoMade = true;
            c.geoPose = c.pose;
            c.geoShape = c.desc.shape;
            if (!c.changed) changedList.push_back(index);
            c.changed = true;
            MarkVisit(index);
            if (!c.geoValid || !Wanted(c)) {
                if (c.proxy >= 0) Leave(c);
                Mirror(index);
                continue;
            }
            void* user = reinterpret_cast<void*>(static_cast<uintptr_t>(index));
            if (c.proxy < 0) {
                c.proxy = tree.CreateProxy(Grown(c.geo.aabb, kFatMargin), user);
                moved.push_back({index, c.serial});
            } else {
                const b2AABB& fat = tree.GetFatAABB(c.proxy);
                const b2AABB& box = c.geo.aabb;
                // Box2D stretches the bounds ahead of the motion; only bounds looser than that get shrunk.
                const b2Vec2 step = c.geo.xf.p - c.lastCenter;
                const float slack = kLooseMargin + b2_aabbMultiplier * std::max(std::fabs(step.x), std::fabs(step.y));
                const bool loose = box.lowerBound.x - fat.lowerBound.x > slack ||
                                   box.lowerBound.y - fat.lowerBound.y > slack ||
                                   fat.upperBound.x - box.upperBound.x > slack ||
                                   fat.upperBound.y - box.upperBound.y > slack;
                bool reinserted = false;
                if (!fat.Contains(box) || loose) reinserted = tree.MoveProxy(c.proxy, Grown(box, kFatMargin), step);
                if (reinserted || c.requery) moved.push_back({index, c.serial});
            }
            c.lastCenter = c.geo.xf.p;
            c.requery = false;
            Mirror(index);
        }
        dirty.clear();
        if (requeryAll) {
            requeryAll = false;
            for (uint32_t i = 0; i < colliders.size(); ++i) {
                if (colliders[i].proxy >= 0) moved.push_back({i, colliders[i].serial});
            }
        }
    }

    ContactEvent MakeEvent(ContactPhase phase, const Pair& p) const {
        const Collider& a = colliders[p.a];
        const Collider& b = colliders[p.b];
        ContactEvent e;
        e.phase = phase;
        e.a = {p.a, a.generation};
        e.b = {p.b, b.generation};
        e.userA = a.desc.userValue;
        e.userB = b.desc.userValue;
        e.aDestroyed = !a.alive;
        e.bDestroyed = !b.alive;
        return e;
    }

    // ----- pair lists

    int Side(uint32_t pair, uint32_t collider) const { return pairs[pair].a == collider ? 0 : 1; }

    void Link(uint32_t index) {
        for (int side = 0; side < 2; ++side) {
            Pair& p = pairs[index];
            const uint32_t c = side == 0 ? p.a : p.b;
            const uint32_t head = colliders[c].firstPair;
            p.prev[side] = kNone;
            p.next[side] = head;
            if (head != kNone) pairs[head].prev[Side(head, c)] = index;
            colliders[c].firstPair = index;
        }
    }

    void Unlink(uint32_t index) {
        const Pair& p = pairs[index];
        for (int side = 0; side < 2; ++side) {
            const uint32_t c = side == 0 ? p.a : p.b;
            const uint32_t prev = p.prev[side], next = p.next[side];
            if (prev != kNone) {
                pairs[prev].next[Side(prev, c)] = next;
            } else {
                colliders[c].firstPair = next;
            }
            if (next != kNone) pairs[next].prev[Side(next, c)] = prev;
        }
    }

    uint32_t NewPair(uint32_t a, uint32_t b) {
        uint32_t index;
        if (!freePairs.empty()) {
            index = freePairs.back();
            freePairs.pop_back();
        } else {
            index = static_cast<uint32_t>(pairs.size());
            pairs.emplace_back();
        }
        Pair& p = pairs[index];
        p = Pair{};
        p.a = a;
        p.b = b;
        p.serialA = hot[a].serial;
        p.serialB = hot[b].serial;
        p.rank = nextRank++;
        p.visited = stamp;
        p.alive = true;
        Link(index);
        table.Insert(detail::PairTable::Key(a, b));
        return index;
    }

    // Its slot stays untouched until the step ends, so this step's events can still read it.
    void RemovePair(uint32_t index) {
        Unlink(index);
        Pair& p = pairs[index];
        table.Erase(detail::PairTable::Key(p.a, p.b));
        p.alive = false;
        retiredPairs.push_back(index);
    }

    void TryAddPair(uint32_t x, uint32_t y) {
        const uint32_t a = std::min(x, y), b = std::max(x, y);
        if (!Meet(hot[a], hot[b])) return;
        if (table.Contains(detail::PairTable::Key(a, b))) return;
        const uint32_t index = NewPair(a, b);
        if (Overlaps(a, b)) {
            pairs[index].touching = true;
            ++touchingCount;
            begins.push_back(index);
        }
    }

    bool Overlaps(uint32_t a, uint32_t b) const {
        b2SimplexCache cache;
        cache.count = 0;
        return detail::Overlaps(colliders[a].geo, colliders[b].geo, cache);
    }

    // Keeps, begins or ends one pair of a changed collider; at most once a step.
    void VisitPair(uint32_t index) {
        Pair& p = pairs[index];
        if (p.visited == stamp) return;
        p.visited = stamp;
        const Hot& a = hot[p.a];
        const Hot& b = hot[p.b];
        bool keep = a.serial == p.serialA && b.serial == p.serialB && Meet(a, b);
        if (keep) keep = broadPhase == BroadPhase::Tree ? b2TestOverlap(a.fat, b.fat) : b2TestOverlap(a.aabb, b.aabb);
        if (!keep) {
            if (p.touching) {
                --touchingCount;
                ends.push_back(index);
            }
            RemovePair(index);
            return;
        }
        bool now = p.touching;
        if (a.changed || b.changed) now = b2TestOverlap(a.aabb, b.aabb) && Overlaps(p.a, p.b);
        if (now == p.touching) return;
        p.touching = now;
        if (now) {
            ++touchingCount;
            begins.push_back(index);
        } else {
            --touchingCount;
            ends.push_back(index);
        }
    }

    void UpdatePairs() {
        // Few changed colliders: follow their pair lists. Many: one pass over all
        // pairs in memory order beats chasing list links from one cache miss to the next.
        if (visitAll || visitList.size() * 4 > colliders.size() - freeColliders.size()) {
            const size_t count = pairs.size();
            constexpr size_t kAhead = 8;   // the colliders of later pairs are fetched while this one is tested
            for (size_t i = 0; i < count; ++i) {
                if (i + kAhead < count) {
                    __builtin_prefetch(&hot[pairs[i + kAhead].a]);
                    __builtin_prefetch(&hot[pairs[i + kAhead].b]);
                }
                const Pair& p = pairs[i];
                if (p.alive && (visitAll || hot[p.a].visit || hot[p.b].visit)) VisitPair(static_cast<uint32_t>(i));
            }
        } else {
            for (uint32_t c : visitList) {
                for (uint32_t i = colliders[c].firstPair; i != kNone;) {
                    const uint32_t next = pairs[i].next[Side(i, c)];
                    VisitPair(i);
                    i = next;
                }
            }
        }
        for (uint32_t c : visitList) {
            colliders[c].visit = false;
            hot[c].visit = false;
        }
        visitList.clear();
        visitAll = false;
    }

    bool QueryCallback(int32_t proxyId) {
        const auto other = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxyId)));
        if (queryKind == QueryKind::Pairs) {
            // Two colliders that both look for partners meet once, from the higher index.
            if (other == queryCollider || (other < queryCollider && hot[other].querying)) return true;
            TryAddPair(queryCollider, other);
            return true;
        }
        const Collider& c = colliders[other];
        if ((queryMask >> c.desc.layer & 1u) != 0 && detail::ContainsPoint(c.geo, queryPoint)) {
            queryOut->push_back({other, c.generation});
        }
        return true;
    }

    void Integrate(float dt) {
        if (!(dt > 0) || !std::isfinite(dt)) return;
        for (Body& b : bodies) {
            if (!b.alive || !b.desc.simulated) continue;
            if (b.desc.type == BodyType::Dynamic) b.desc.velocity += gravity * (b.desc.gravityScale * dt);
            const Vec2 step = b.desc.velocity * dt;
            if (step.x == 0 && step.y == 0) continue;
            b.desc.position += step;
            for (uint32_t index : b.colliders) {
                colliders[index].pose.position += step;
                MarkDirty(index);
            }
        }
    }

    void FindNewPairs() {
        queryKind = QueryKind::Pairs;
        if (broadPhase == BroadPhase::Tree) {
            const auto valid = [&](const Moved& m) {
                const Collider& c = colliders[m.collider];
                return c.alive && c.serial == m.serial && c.proxy >= 0;
            };
            for (const Moved& m : moved)
                if (valid(m)) hot[m.collider].querying = true;
            for (const Moved& m : moved) {
                Collider& c = colliders[m.collider];
                if (!valid(m) || !hot[m.collider].querying) continue;
                queryCollider = m.collider;
                tree.Query(this, tree.GetFatAABB(c.proxy));
            }
            for (const Moved& m : moved) hot[m.collider].querying = false;
        } else {
            const auto n = static_cast<uint32_t>(colliders.size());
            for (uint32_t i = 0; i < n; ++i) {
                if (colliders[i].proxy < 0) continue;
                for (uint32_t j = i + 1; j < n; ++j) {
                    if (colliders[j].proxy >= 0 && b2TestOverlap(colliders[i].geo.aabb, colliders[j].geo.aabb)) {
                        TryAddPair(i, j);
                    }
                }
            }
        }
        moved.clear();
    }

    // ----- stays

    bool AsksForStay(const Pair& p) const { return hot[p.a].stay || hot[p.b].stay; }

    // Merges `adds` (pairs not listed yet, any order) into the stay list.
    void MergeStays(std::vector<uint32_t>& adds) {
        if (adds.empty()) return;
        const auto byRank = [&](uint32_t x, uint32_t y) { return pairs[x].rank < pairs[y].rank; };
        std::sort(adds.begin(), adds.end(), byRank);
        stayScratch.clear();
        std::merge(stayList.begin(), stayList.end(), adds.begin(), adds.end(), std::back_inserter(stayScratch), byRank);
        stayList.swap(stayScratch);
        adds.clear();
    }

    // Stay for every listed pair still touching and asked for; the others leave the list.
    void EmitStays() {
        MergeStays(stayAdds);
        size_t kept = 0;
        for (uint32_t index : stayList) {
            Pair& p = pairs[index];
            if (!p.alive || !p.touching || !AsksForStay(p)) {
                p.listed = false;
                continue;
            }
            events.push_back(MakeEvent(ContactPhase::Stay, p));
            stayList[kept++] = index;
        }
        stayList.resize(kept);
        // This step's begins stay from the next step on.
        for (uint32_t index : begins) {
            Pair& p = pairs[index];
            if (p.touching && !p.listed && AsksForStay(p)) {
                p.listed = true;
                stayAdds.push_back(index);
            }
        }
        MergeStays(stayAdds);
    }

    void Step(float dt) {
        ends.clear();
        begins.clear();
        events.clear();
        ++stamp;
        Integrate(dt);
        Sync();
        UpdatePairs();
        FindNewPairs();
        const auto byRank = [&](uint32_t x, uint32_t y) { return pairs[x].rank < pairs[y].rank; };
        std::sort(ends.begin(), ends.end(), byRank);
        std::sort(begins.begin(), begins.end(), byRank);
        for (uint32_t index : ends) events.push_back(MakeEvent(ContactPhase::End, pairs[index]));
        for (uint32_t index : begins) events.push_back(MakeEvent(ContactPhase::Begin, pairs[index]));
        EmitStays();
        for (uint32_t index : changedList) {
            colliders[index].changed = false;
            hot[index].changed = false;
        }
        changedList.clear();
        freePairs.insert(freePairs.end(), retiredPairs.begin(), retiredPairs.end());
        retiredPairs.clear();
        freeColliders.insert(freeColliders.end(), retiredColliders.begin(), retiredColliders.end());
        retiredColliders.clear();
    }

    // Asks for Stay again: its touching pairs join the stay list at the next step.
    void StartStays(uint32_t index) {
        for (uint32_t i = colliders[index].firstPair; i != kNone; i = pairs[i].next[Side(i, index)]) {
            Pair& p = pairs[i];
            if (p.alive && p.touching && !p.listed) {
                p.listed = true;
                stayAdds.push_back(i);
            }
        }
    }
};

PhysicsWorld::PhysicsWorld(BroadPhase broadPhase) : impl_(std::make_unique<Impl>(broadPhase)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (Finite(gravity)) impl_->gravity = gravity;
}
Vec2 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& layers) {
    if (layers == impl_->layers) return;
    impl_->layers = layers;
    impl_->requeryAll = true;
    impl_->visitAll = true;
    for (uint32_t i = 0; i < impl_->colliders.size(); ++i) impl_->Mirror(i);
}
const LayerMatrix& PhysicsWorld::Layers() const { return impl_->layers; }

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& w = *impl_;
    uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
        ++w.bodies[index].generation;
    } else {
        index = static_cast<uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::Body& b = w.bodies[index];
    b.alive = true;
    b.desc = desc;
    if (!Finite(b.desc.position)) b.desc.position = {};
    if (!Finite(b.desc.velocity)) b.desc.velocity = {};
    if (!std::isfinite(b.desc.gravityScale)) b.desc.gravityScale = 1;
    return {index, b.generation};
}

bool PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (b == nullptr) return false;
    for (uint32_t index : b->colliders) {
        w.colliders[index].desc.body = BodyId{};
        w.Refresh(index);
    }
    b->colliders.clear();
    b->alive = false;
    w.freeBodies.push_back(id.index);
    return true;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Get(id) != nullptr; }

bool PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    Impl::Body* b = impl_->Get(id);
    if (b == nullptr) return false;
    b->desc.type = type;
    return true;
}
BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b != nullptr ? b->desc.type : BodyType::Kinematic;
}

bool PhysicsWorld::SetBodyPosition(BodyId id, Vec2 position) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (b == nullptr || !Finite(position)) return false;
    const Vec2 delta = position - b->desc.position;
    b->desc.position = position;
    for (uint32_t index : b->colliders) {
        w.colliders[index].pose.position += delta;
        w.MarkDirty(index);
    }
    return true;
}
Vec2 PhysicsWorld::BodyPosition(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b != nullptr ? b->desc.position : Vec2{};
}

bool PhysicsWorld::SetVelocity(BodyId id, Vec2 velocity) {
    Impl::Body* b = impl_->Get(id);
    if (b == nullptr || !Finite(velocity)) return false;
    b->desc.velocity = velocity;
    return true;
}
Vec2 PhysicsWorld::Velocity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b != nullptr ? b->desc.velocity : Vec2{};
}

bool PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    Impl::Body* b = impl_->Get(id);
    if (b == nullptr || !std::isfinite(scale)) return false;
    b->desc.gravityScale = scale;
    return true;
}

bool PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (b == nullptr) return false;
    if (b->desc.simulated == simulated) return true;
    b->desc.simulated = simulated;
    for (uint32_t index : b->colliders) w.Refresh(index);
    return true;
}
bool PhysicsWorld::IsSimulated(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b != nullptr && b->desc.simulated;
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc, const Pose& pose) {
    Impl& w = *impl_;
    if (!ValidLayer(desc.layer)) return {};
    if (desc.body.IsValid() && w.Get(desc.body) == nullptr) return {};
    uint32_t index;
    if (!w.freeColliders.empty()) {
        index = w.freeColliders.back();
        w.freeColliders.pop_back();
        ++w.colliders[index].generation;
    } else {
        index = static_cast<uint32_t>(w.colliders.size());
        w.colliders.emplace_back();
        w.hot.emplace_back();
    }
    Impl::Collider& c = w.colliders[index];
    c.alive = true;
    c.desc = desc;
    c.pose = pose;
    c.proxy = -1;
    c.geoMade = false;
    c.geoValid = false;
    c.changed = false;
    c.requery = false;
    c.visit = false;
    c.firstPair = kNone;
    w.Mirror(index);
    if (desc.body.IsValid()) w.bodies[desc.body.index].colliders.push_back(index);
    w.MarkDirty(index);
    return {index, c.generation};
}

bool PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *impl_;
    Impl::Collider* c = w.Get(id);
    if (c == nullptr) return false;
    w.DetachFromBody(id.index);
    w.Leave(*c);
    c->alive = false;
    w.retiredColliders.push_back(id.index);
    return true;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Get(id) != nullptr; }

bool PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    Impl::Collider* c = impl_->Get(id);
    if (c == nullptr) return false;
    c->pose = pose;
    impl_->MarkDirty(id.index);
    return true;
}
Pose PhysicsWorld::GetPose(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr ? c->pose : Pose{};
}

bool PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl::Collider* c = impl_->Get(id);
    if (c == nullptr) return false;
    c->desc.shape = shape;
    impl_->MarkDirty(id.index);
    return true;
}
ColliderShape PhysicsWorld::GetShape(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr ? c->desc.shape : ColliderShape{};
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::Collider* c = impl_->Get(id);
    if (c == nullptr) return false;
    if (c->desc.enabled == enabled) return true;
    c->desc.enabled = enabled;
    impl_->Refresh(id.index);
    return true;
}
bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr && c->desc.enabled;
}

bool PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
    Impl::Collider* c = impl_->Get(id);
    if (c == nullptr) return false;
    c->desc.trigger = trigger;
    return true;
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr && c->desc.trigger;
}

bool PhysicsWorld::SetStayEvents(ColliderId id, bool stay) {
    Impl& w = *impl_;
    Impl::Collider* c = w.Get(id);
    if (c == nullptr) return false;
    if (c->desc.stayEvents == stay) return true;
    c->desc.stayEvents = stay;
    w.hot[id.index].stay = stay;
    if (stay) w.StartStays(id.index);
    return true;
}
bool PhysicsWorld::StayEvents(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr && c->desc.stayEvents;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::Collider* c = impl_->Get(id);
    if (c == nullptr || !ValidLayer(layer)) return false;
    if (c->desc.layer == layer) return true;
    c->desc.layer = layer;
    impl_->Refresh(id.index);
    return true;
}
int PhysicsWorld::Layer(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr ? c->desc.layer : -1;
}

bool PhysicsWorld::SetUserValue(ColliderId id, uint64_t value) {
    Impl::Collider* c = impl_->Get(id);
    if (c == nullptr) return false;
    c->desc.userValue = value;
    return true;
}
uint64_t PhysicsWorld::UserValue(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr ? c->desc.userValue : 0;
}

bool PhysicsWorld::SetBody(ColliderId id, BodyId body) {
    Impl& w = *impl_;
    Impl::Collider* c = w.Get(id);
    if (c == nullptr || (body.IsValid() && w.Get(body) == nullptr)) return false;
    if (c->desc.body == body) return true;
    w.DetachFromBody(id.index);
    c->desc.body = body;
    if (body.IsValid()) w.bodies[body.index].colliders.push_back(id.index);
    w.Refresh(id.index);
    return true;
}
BodyId PhysicsWorld::Body(ColliderId id) const {
    const Impl::Collider* c = impl_->Get(id);
    return c != nullptr ? c->desc.body : BodyId{};
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
std::span<const ContactEvent> PhysicsWorld::Events() const { return impl_->events; }
size_t PhysicsWorld::TouchingPairCount() const { return impl_->touchingCount; }

void PhysicsWorld::TouchingPartners(ColliderId id, std::vector<ColliderId>& out) const {
    out.clear();
    const Impl& w = *impl_;
    if (w.Get(id) == nullptr) return;
    auto& found = w.partnerScratch;
    found.clear();
    for (uint32_t i = w.colliders[id.index].firstPair; i != kNone; i = w.pairs[i].next[w.Side(i, id.index)]) {
        const Impl::Pair& p = w.pairs[i];
        // A pair whose collider left the world since the step is no longer touching.
        if (!p.touching || w.colliders[p.a].serial != p.serialA || w.colliders[p.b].serial != p.serialB) continue;
        const uint32_t other = p.a == id.index ? p.b : p.a;
        found.push_back({p.rank, {other, w.colliders[other].generation}});
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& f : found) out.push_back(f.second);
}

void PhysicsWorld::QueryPoint(Vec2 point, uint32_t layerMask, std::vector<ColliderId>& out) {
    out.clear();
    if (!Finite(point)) return;
    Impl& w = *impl_;
    w.Sync();
    w.queryKind = Impl::QueryKind::Point;
    w.queryPoint.Set(point.x, point.y);
    w.queryMask = layerMask;
    w.queryOut = &out;
    b2AABB box;
    box.lowerBound = box.upperBound = w.queryPoint;
    w.tree.Query(&w, box);
    w.queryOut = nullptr;
    std::sort(out.begin(), out.end(), [](ColliderId a, ColliderId b) { return a.index < b.index; });
}

bool PhysicsWorld::ContainsPoint(ColliderId id, Vec2 point) const {
    const Impl::Collider* c = impl_->Get(id);
    if (c == nullptr || !impl_->Wanted(*c) || !Finite(point)) return false;
    detail::ShapeGeometry g;
    if (!detail::ComputeGeometry(c->desc.shape, c->pose, g)) return false;
    return detail::ContainsPoint(g, b2Vec2(point.x, point.y));
}

bool ShapeContainsPoint(const ColliderShape& shape, const Pose& pose, Vec2 point) {
    detail::ShapeGeometry g;
    if (!Finite(point) || !detail::ComputeGeometry(shape, pose, g)) return false;
    return detail::ContainsPoint(g, b2Vec2(point.x, point.y));
}

}  // namespace engine::physics

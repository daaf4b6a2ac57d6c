// Cost of a physics step with 2,000 kinematic colliders pushed a little every
// step among 300 static ones (about 3,000 touching pairs), with the tree broad
// phase and, for comparison, with every pair tested; the cost of Box2D's own
// broad phase alone on the same motion (a floor for any step built on its
// tree); and of the physics system's step in a world of collider components
// dragged every step. Counts heap allocations during the timed steps: operator
// new and Box2D's own allocator both.

#include <benchmark/benchmark.h>
#include <box2d/b2_broad_phase.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "tests/support/alloc_counter.h"

// Box2D's tree allocates through this hook of its shared library; defining it here
// takes its place, so those allocations are counted too.
void* b2Alloc_Default(int32_t size) {
    test_support::CountAllocation();
    return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) { std::free(mem); }

namespace {

using namespace engine;
using namespace engine::physics;

constexpr int kMoving = 2000;
constexpr int kStatic = 300;
constexpr int kPeriod = 120;   // poses repeat exactly after this many steps

struct Scene {
    explicit Scene(BroadPhase mode) : world(mode) {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> x(0, 82), y(0, 31), unit(0, 1);
        for (int i = 0; i < kStatic; ++i) {
            ColliderDesc d;
            d.shape.kind = i % 5 == 0 ? ShapeKind::Capsule : ShapeKind::Box;
            d.shape.size = {1.0f + 2.0f * unit(rng), 0.6f + 1.5f * unit(rng)};
            d.layer = 10;
            d.trigger = true;
            world.CreateCollider(d, Pose{{x(rng), y(rng)}, i % 3 == 0 ? 30.0f * unit(rng) : 0.0f, {1, 1}});
        }
        for (int i = 0; i < kMoving; ++i) {
            const BodyId body = world.CreateBody({BodyType::Kinematic, {}, {}, 0, true});
            ColliderDesc d;
            d.shape.kind = static_cast<ShapeKind>(i % 3);
            d.shape.size = {0.4f + 0.4f * unit(rng), 0.5f + 0.6f * unit(rng)};
            d.shape.radius = 0.25f + 0.2f * unit(rng);
            d.layer = i % 2 ? 12 : 17;
            d.trigger = true;
            d.body = body;
            d.userValue = static_cast<uint64_t>(i);
            Mover m;
            m.base = {x(rng), y(rng)};
            m.phase = 6.2831853f * unit(rng);
            m.radius = 0.3f + 0.5f * unit(rng);
            m.id = world.CreateCollider(d, PoseAt(m, 0));
            movers.push_back(m);
        }
        // The poses of every step are worked out here, so the timed steps measure
        // the world rather than this file's trigonometry.
        poses.reserve(static_cast<size_t>(kPeriod) * movers.size());
        for (int t = 0; t < kPeriod; ++t)
            for (const Mover& m : movers) poses.push_back(PoseAt(m, t));
        for (int s = 0; s < 2 * kPeriod; ++s) Step();   // reach every pair peak once
    }

    struct Mover {
        ColliderId id;
        Vec2 base;
        float phase = 0, radius = 0;
    };

    static Pose PoseAt(const Mover& m, int step) {
        const float a = 6.2831853f * static_cast<float>(step % kPeriod) / kPeriod + m.phase;
        return Pose{{m.base.x + m.radius * std::cos(a), m.base.y + m.radius * std::sin(a)}, 20 * std::sin(a), {1, 1}};
    }

    // The pose of mover i at the current step.
    const Pose& PoseNow(size_t i) const { return poses[static_cast<size_t>(tick % kPeriod) * movers.size() + i]; }

    void Step() {
        for (size_t i = 0; i < movers.size(); ++i) world.SetPose(movers[i].id, PoseNow(i));
        world.Step(1.0f / 60);
        ++tick;
    }

    PhysicsWorld world;
    std::vector<Mover> movers;
    std::vector<Pose> poses;   // kPeriod steps of movers.size() poses
    int tick = 0;
};

void RunSteps(benchmark::State& state, BroadPhase mode) {
    Scene scene(mode);
    double pairs = 0, events = 0;
    const long long before = test_support::AllocationCount();
    for (auto _ : state) {
        scene.Step();
        pairs += static_cast<double>(scene.world.TouchingPairCount());
        events += static_cast<double>(scene.world.Events().size());
    }
    const long long allocs = test_support::AllocationCount() - before;   // before the counters map allocates
    const double n = static_cast<double>(state.iterations());
    state.counters["pairs"] = pairs / n;
    state.counters["events"] = events / n;
    state.counters["allocs"] = static_cast<double>(allocs);
}

void BM_StepTree(benchmark::State& state) { RunSteps(state, BroadPhase::Tree); }
void BM_StepAllPairs(benchmark::State& state) { RunSteps(state, BroadPhase::AllPairs); }

BENCHMARK(BM_StepTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAllPairs)->Unit(benchmark::kMicrosecond);

// The same colliders and poses in a bare b2BroadPhase: each step moves every
// moving collider's proxy as the world does and lets Box2D
// find the candidate pairs of the moved proxies, which are only counted. No shape
// test, no pair bookkeeping, no events: whatever the world does on top of the
// tree comes on top of this.
void BM_Box2DBroadPhaseAlone(benchmark::State& state) {
    Scene scene(BroadPhase::Tree);   // for the colliders' shapes and poses
    struct Counter {
        long long pairs = 0;
        void AddPair(void*, void*) { ++pairs; }
    } counter;
    // The world's policy: proxies move when the tight bounds leave the tree's, to
    // bounds grown by the world's margin on top of Box2D's own.
    constexpr float kMargin = 0.1f;
    const auto grown = [](b2AABB box) {
        box.lowerBound -= b2Vec2(kMargin, kMargin);
        box.upperBound += b2Vec2(kMargin, kMargin);
        return box;
    };
    // Tight bounds and centre exactly as the world computes them.
    const auto geometry = [](const ColliderShape& shape, const Pose& pose) {
        physics::detail::ShapeGeometry g;
        physics::detail::ComputeGeometry(shape, pose, g);
        return g;
    };
    b2BroadPhase broadPhase;
    std::vector<int32_t> proxies;
    std::vector<b2Vec2> centres;
    std::vector<ColliderShape> shapes;
    for (const Scene::Mover& m : scene.movers) {
        shapes.push_back(scene.world.GetShape(m.id));
        const physics::detail::ShapeGeometry g = geometry(shapes.back(), scene.world.GetPose(m.id));
        proxies.push_back(broadPhase.CreateProxy(grown(g.aabb), nullptr));
        centres.push_back(g.xf.p);
    }
    for (int i = 0; i < kStatic; ++i) {
        const ColliderId id{static_cast<uint32_t>(i), 0};
        broadPhase.CreateProxy(grown(geometry(scene.world.GetShape(id), scene.world.GetPose(id)).aabb), nullptr);
    }
    // Like the poses, every step's bounds and centres are worked out before timing.
    struct Placed {
        b2AABB box;
        b2Vec2 centre;
    };
    std::vector<Placed> placed;
    placed.reserve(scene.poses.size());
    for (size_t k = 0; k < scene.poses.size(); ++k) {
        const physics::detail::ShapeGeometry g = geometry(shapes[k % shapes.size()], scene.poses[k]);
        placed.push_back({g.aabb, g.xf.p});
    }
    const auto step = [&] {
        const Placed* now = &placed[static_cast<size_t>(scene.tick % kPeriod) * shapes.size()];
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (!broadPhase.GetFatAABB(proxies[i]).Contains(now[i].box)) {
                broadPhase.MoveProxy(proxies[i], grown(now[i].box), now[i].centre - centres[i]);
            }
            centres[i] = now[i].centre;
        }
        broadPhase.UpdatePairs(&counter);
        ++scene.tick;
    };
    for (int s = 0; s < 2 * kPeriod; ++s) step();   // reach every buffer peak once
    counter.pairs = 0;
    const long long before = test_support::AllocationCount();
    for (auto _ : state) step();
    const long long allocs = test_support::AllocationCount() - before;
    state.counters["candidatePairs"] = static_cast<double>(counter.pairs) / static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocs);
}

BENCHMARK(BM_Box2DBroadPhaseAlone)->Unit(benchmark::kMicrosecond);

// Counts the contact calls it receives, so dispatch does real work.
class ContactCounter : public Component {
    ENGINE_COMPONENT(ContactCounter)
public:
    static inline long long calls = 0;
    void OnContactBegin(Collider&) override { ++calls; }
    void OnContactStay(Collider&) override { ++calls; }
    void OnContactEnd(Collider&) override { ++calls; }
};

// state.range(0) dragged colliders (half of them props with a kinematic body, moved by
// hand every step, the other half their feet) among half as many floor and fixture
// colliders, each object with a component that hears its contacts.
void BM_SystemStepDragged(benchmark::State& state) {
    const int dragged = static_cast<int>(state.range(0));
    PhysicsSystem physics;
    World world;
    world.AddSystem(&physics);
    physics.SetGravity({0, 0});
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(0, 1);
    const float width = static_cast<float>(dragged) * 0.4f;
    for (int i = 0; i < dragged / 2; ++i) {
        SceneObject* o = world.CreateObject("Fixture");
        o->SetLayer(i % 4 == 0 ? 10 : 8);
        o->SetPosition({width * unit(rng), 10 * unit(rng), 0});
        o->AddComponent<BoxCollider>()->size = {0.5f + 2 * unit(rng), 0.3f + unit(rng)};
        o->AddComponent<ContactCounter>();
    }
    struct Drag {
        SceneObject* object;
        Vec2 base;
        float phase;
    };
    std::vector<Drag> drags;
    for (int i = 0; i < dragged / 2; ++i) {
        SceneObject* o = world.CreateObject("Prop");
        o->SetLayer(i % 2 ? 12 : 17);
        o->AddComponent<Body>();
        if (i % 2) {
            o->AddComponent<BoxCollider>()->size = {0.6f, 0.8f};
        } else {
            o->AddComponent<CapsuleCollider>()->size = {0.5f, 1.2f};
        }
        o->AddComponent<ContactCounter>();
        SceneObject* foot = world.CreateObject("Foot", o);
        foot->SetLocalPosition({0, -0.5f, 0});
        foot->AddComponent<CircleCollider>()->radius = 0.1f;
        foot->AddComponent<ContactCounter>();
        drags.push_back({o, {width * unit(rng), 10 * unit(rng)}, 6.2831853f * unit(rng)});
    }
    int tick = 0;
    auto step = [&] {
        const float t = static_cast<float>(tick % kPeriod) / kPeriod * 6.2831853f;
        for (const Drag& d : drags)
            d.object->SetPosition({d.base.x + 0.6f * std::cos(t + d.phase), d.base.y + 0.6f * std::sin(t + d.phase), -3});
        physics.FixedStep(world);
        ++tick;
    };
    for (int s = 0; s < 2 * kPeriod; ++s) step();   // reach every pair peak once
    ContactCounter::calls = 0;
    const long long before = test_support::AllocationCount();
    for (auto _ : state) step();
    const long long allocs = test_support::AllocationCount() - before;
    const double n = static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["calls"] = static_cast<double>(ContactCounter::calls) / n;
    state.counters["allocs"] = static_cast<double>(allocs);
}

BENCHMARK(BM_SystemStepDragged)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

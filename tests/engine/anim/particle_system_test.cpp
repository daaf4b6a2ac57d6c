/*
 * Tests the particle runtime on small YAML effects written inside the tests. Load turns a text
 * into a definition, a runtime is built from it with a seed, and Play followed by fixed steps of
 * kDt moves it on. The expected counts and positions follow from the numbers in the YAML, so a
 * change to a fixture means working them out again. Covered are bursts, streams, child effects,
 * stopping and restarting, motion, seeding, odd time steps and heap use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/particle_system_runtime.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::anim::ParticleEffectDef;
using engine::anim::ParticleSystemRuntime;

// One frame at 60 updates a second, so 60 steps make up one second of effect time.
constexpr float kDt = 1.0f / 60;

// Parses the fixture and returns the effect of that name.
std::shared_ptr<const ParticleEffectDef> Load(const std::string& text, const std::string& name) {
    std::vector<std::shared_ptr<const ParticleEffectDef>> defs;
    auto err = engine::anim::ParseParticleEffects(text, "fixture.yaml", defs);
    // EXPECT instead of ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_FALSE(err) << err->ToString();
    for (const auto& d : defs)
        if (d->name == name) return d;
    // Marks the test as failed but does not leave it, so the caller goes on with a null
    // definition.
    ADD_FAILURE() << "no effect " << name;
    return nullptr;
}

void Advance(ParticleSystemRuntime& fx, float seconds) {
    // Rounds to the nearest step count: 0.6 s gives 36 steps even if the division lands slightly
    // below 36, where cutting off would give 35.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) fx.Update(kDt);
}

TEST(ParticleBurst, EmitsItsCountOnTheFirstUpdateUpToThePoolSize) {
    struct Row {
        int burst, max, expected;
    };
    // The first row fits its pool; the second asks for 30 with room for 20, and the surplus is
    // dropped, not emitted later.
    for (Row r : {Row{10, 20, 10}, Row{30, 20, 20}}) {
        SCOPED_TRACE(r.burst);
        auto def = Load("b: {emitters: [{sprite: s, burst: " + std::to_string(r.burst) +
                            ", lifetime: 1, max: " + std::to_string(r.max) + "}]}",
                        "b");
        ParticleSystemRuntime fx(def, 1);
        // Before Play an update must do nothing, otherwise the burst would already be spent.
        fx.Update(kDt);
        EXPECT_EQ(fx.LiveCount(), 0);
        EXPECT_FALSE(fx.IsPlaying());
        fx.Play();
        fx.Update(kDt);
        EXPECT_EQ(fx.LiveCount(), r.expected);
        EXPECT_EQ(static_cast<int>(fx.Particles(0).size()), r.expected);
        // With no rate there is nothing left to emit, although the particles are still alive.
        EXPECT_FALSE(fx.IsEmitting());
        fx.Update(kDt);
        EXPECT_EQ(fx.LiveCount(), r.expected);  // a burst comes once
    }
}

TEST(ParticleBurst, IsPlayingUntilTheLastParticleDies) {
    auto fixed = Load("b: {emitters: [{sprite: s, burst: 4, lifetime: 1, max: 4}]}", "b");
    ParticleSystemRuntime fx(fixed, 3);
    fx.Play();
    // The burst is born in the first update and ages from then on, so after 59 steps it is just
    // short of its 1 s lifetime.
    for (int i = 0; i < 59; ++i) fx.Update(kDt);
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.LiveCount(), 4);
    // The 60th step reaches the lifetime; the 61st allows for rounding in the summed steps.
    fx.Update(kDt);
    fx.Update(kDt);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.LiveCount(), 0);

    auto varied = Load("b: {emitters: [{sprite: s, burst: 30, lifetime: [0.3, 1.0], max: 30}]}", "b");
    ParticleSystemRuntime fx2(varied, 3);
    fx2.Play();
    fx2.Update(kDt);
    float t = kDt;
    int lastCount = fx2.LiveCount();
    // The limit on t ends the loop if the effect should never finish. Inside, playing must mean
    // that something is alive, and without a rate the count may only fall.
    while (fx2.IsPlaying() && t < 2.0f) {
        EXPECT_GT(fx2.LiveCount(), 0);
        fx2.Update(kDt);
        t += kDt;
        EXPECT_LE(fx2.LiveCount(), lastCount);
        lastCount = fx2.LiveCount();
    }
    EXPECT_FALSE(fx2.IsPlaying());
    EXPECT_GT(t, 0.3f);
    EXPECT_LT(t, 1.0f + 2 * kDt);
}

// The parent's emitter gets index 0 and the child's index 1. The child both bursts and streams for
// 3 s, so it outlasts the parent's half second.
constexpr const char* kFamily = R"(
spark:
  children: [{effect: glint, offset: [1, 2]}]
  emitters: [{sprite: a, burst: 5, lifetime: 0.5, max: 10}]
glint:
  emitters: [{sprite: b, burst: 3, rate: 10, duration: 3, lifetime: 1, max: 40}]
)";

TEST(ParticleChildren, PlayAndStopWithTheirParent) {
    auto def = Load(kFamily, "spark");
    ParticleSystemRuntime fx(def, 5);
    ASSERT_EQ(fx.EmitterCount(), 2);
    fx.Play();
    fx.Update(kDt);
    EXPECT_EQ(fx.Particles(0).size(), 5u);
    // One step of a rate of 10 per second is only a sixth of a particle, so just the burst of 3 is
    // there.
    ASSERT_EQ(fx.Particles(1).size(), 3u);
    for (const auto& p : fx.Particles(1)) {
        EXPECT_FLOAT_EQ(p.position.x, 1);  // no speed: still at the child's offset
        EXPECT_FLOAT_EQ(p.position.y, 2);
        EXPECT_EQ(fx.SpriteNames()[p.sprite], "b");
    }
    Advance(fx, 0.6f);
    EXPECT_TRUE(fx.Particles(0).empty());
    EXPECT_TRUE(fx.IsEmitting());  // the child still streams
    fx.Stop();
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsPlaying());  // its particles finish
    int before = fx.LiveCount();
    // By now about 1.1 s have passed since Play, so the child's burst has died and no new
    // particles replace it.
    Advance(fx, 0.5f);
    EXPECT_LT(fx.LiveCount(), before);
    // Together 1.1 s since Stop, longer than the child's lifetime of 1 s.
    Advance(fx, 0.6f);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticlePlayback, StopAndClearEndsAtOnceAndPlayStartsAgain) {
    auto def = Load(kFamily, "spark");
    ParticleSystemRuntime fx(def, 5);
    fx.Play();
    fx.Update(kDt);
    fx.StopAndClear();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.LiveCount(), 0);
    fx.Play();
    fx.Update(kDt);
    // 5 from the parent and 3 from the child: clearing must not use up the bursts of the next
    // Play.
    EXPECT_EQ(fx.LiveCount(), 8);
    fx.Play();  // still emitting: the child's stream goes on, the finished parent bursts again
    fx.Update(kDt);
    EXPECT_EQ(fx.Particles(0).size(), 10u);
    EXPECT_EQ(fx.Particles(1).size(), 3u);
}

// The lifetime of 10 s and the pool of 500 keep particles from dying or being refused, so the live
// count equals the number emitted: 50 in the one second without looping, 100 in two with it. The
// tolerance covers a particle due right at the end.
TEST(ParticleStream, EmitsAtItsRateAndLoops) {
    struct Row {
        const char* loop;
        int expected;
    };
    for (Row r : {Row{"false", 50}, Row{"true", 100}}) {
        SCOPED_TRACE(r.loop);
        auto def = Load(std::string("s: {emitters: [{sprite: s, rate: 50, duration: 1, loop: ") + r.loop +
                            ", lifetime: 10, max: 500}]}",
                        "s");
        ParticleSystemRuntime fx(def, 9);
        fx.Play();
        Advance(fx, 2.0f);
        EXPECT_NEAR(fx.LiveCount(), r.expected, 1);
    }
}

TEST(ParticleMotion, GravitySpeedAndTheCurvesOverLife) {
    auto def = Load(R"(
m:
  emitters:
    - sprite: s
      burst: 1
      lifetime: 1
      speed: 1
      direction: 0
      gravity: -2
      size: {start: 1, end: 0}
      color: {start: "#FF0000", end: "#FF000000"}
      spin: 90
      max: 1
)",
                    "m");
    ParticleSystemRuntime fx(def, 2);
    fx.Play();
    // Half the lifetime, in 30 steps. The new particle must age in the very update that emits it,
    // or the values below would be a step behind: x is 1 * 0.5 and rotation 90 * 0.5.
    Advance(fx, 0.5f);
    ASSERT_EQ(fx.LiveCount(), 1);
    const auto& p = fx.Particles(0)[0];
    EXPECT_NEAR(p.position.x, 0.5f, 1e-3f);
    // Exact motion gives -2 * 0.5 * 0.5 / 2 = -0.25. The wider tolerance leaves room for stepwise
    // integration, where a simple scheme is off by about 0.008 here.
    EXPECT_NEAR(p.position.y, -0.25f, 0.02f);
    EXPECT_NEAR(p.size, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.color.r, 1);
    EXPECT_NEAR(p.rotation, 45, 0.1f);
}

TEST(ParticleRandom, SameSeedSameParticlesOtherSeedOthers) {
    const char* text = R"(
r:
  emitters:
    - {sprites: [a, b, c], burst: 20, rate: 30, duration: 1, lifetime: [0.5, 2], speed: [1, 3],
       spread: 360, radius: 0.5, rotation: [0, 360], max: 64}
)";
    auto def = Load(text, "r");
    ParticleSystemRuntime a(def, 42), b(def, 42), c(def, 43);
    for (auto* fx : {&a, &b, &c}) {
        fx->Play();
        Advance(*fx, 0.5f);
    }
    // Equal counts are needed before the loop may use an index of a for b.
    ASSERT_EQ(a.LiveCount(), b.LiveCount());
    bool differs = a.LiveCount() != c.LiveCount();
    for (size_t i = 0; i < a.Particles(0).size(); ++i) {
        EXPECT_EQ(a.Particles(0)[i].position, b.Particles(0)[i].position);
        EXPECT_EQ(a.Particles(0)[i].sprite, b.Particles(0)[i].sprite);
        // While differs is false, c has as many particles as a, so the index is valid for c too.
        if (!differs && !(a.Particles(0)[i].position == c.Particles(0)[i].position)) differs = true;
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleUpdate, IgnoresBadStepsAndCapsLongOnes) {
    auto def = Load("b: {emitters: [{sprite: s, burst: 3, lifetime: 1, speed: 1, max: 3}]}", "b");
    ParticleSystemRuntime fx(def, 1);
    fx.Play();
    fx.Update(kDt);
    // A copy, not a reference, since the updates below may change the particle.
    const auto before = fx.Particles(0)[0].position;
    fx.Update(std::nanf(""));
    fx.Update(-1);
    EXPECT_EQ(fx.Particles(0)[0].position, before);
    fx.Update(100);  // a stalled frame counts as 0.25 s
    // About 0.27 s of age in total, so all three live on; a full 100 s would have ended them.
    EXPECT_EQ(fx.LiveCount(), 3);
}

TEST(ParticleUpdate, SteadyStateAllocatesNothing) {
    auto def = Load(kFamily, "spark");
    ParticleSystemRuntime fx(def, 11);
    fx.Play();
    Advance(fx, 0.5f);
    // Starts after half a second of running, so that construction and the first emissions are not
    // counted.
    test_support::AllocationProbe probe;
    for (int i = 0; i < 300; ++i) {
        // Bursts again once a second, also while the child streams, so restarting is held to the
        // same rule.
        if (i % 60 == 0) fx.Play();
        fx.Update(kDt);
    }
    EXPECT_EQ(probe.Count(), 0u);
}

}  // namespace

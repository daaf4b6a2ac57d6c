/*
 * Simulates the emitters of one effect in a pool allocated once. Each emitter owns a fixed slice
 * of it, with its live particles packed at the front. Update first ages and moves the existing
 * particles, then emits new ones already advanced to the end of the step; the other order would
 * move newborns twice. All emitters draw from one random stream, so the same seed and the same
 * sequence of calls and steps repeat the same result.
 */
#include "engine/anim/particle_system_runtime.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {

// Longest step in seconds; a 1 s hitch advances the effect by only 0.25 s.
constexpr float kMaxStep = 0.25f;

// The SplitMix64 generator: it advances the state and returns a scrambled copy, and works from any
// seed, zero included.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

ParticleSystemRuntime::ParticleSystemRuntime(std::shared_ptr<const ParticleEffectDef> def, uint64_t seed)
    : def_(std::move(def)), rng_(seed) {
    size_t total = 0;
    emitters_.resize(def_->emitters.size());
    for (size_t i = 0; i < emitters_.size(); ++i) {
        EmitterState& e = emitters_[i];
        e.def = &def_->emitters[i];
        // Slices follow one another: pools of 32 and 10 begin at 0 and 32, 42 particles in total.
        e.begin = total;
        total += static_cast<size_t>(std::max(e.def->maxParticles, 0));
        for (const std::string& name : e.def->sprites) {
            auto it = std::find(spriteNames_.begin(), spriteNames_.end(), name);
            if (it == spriteNames_.end()) {
                spriteNames_.push_back(name);
                // Taken anew, because push_back may have moved the storage and invalidated the old
                // iterator.
                it = spriteNames_.end() - 1;
            }
            e.sprites.push_back(static_cast<int>(it - spriteNames_.begin()));
        }
    }
    pool_.resize(total);
}

float ParticleSystemRuntime::Next01() {
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(SplitMix(rng_) >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystemRuntime::Range(float lo, float hi) { return lo == hi ? lo : lo + (hi - lo) * Next01(); }

void ParticleSystemRuntime::Play() {
    for (EmitterState& e : emitters_) {
        // Running emitters are left alone. A finished one starts a new emission, and its particles
        // still alive remain.
        if (e.emitting) continue;
        e.emitting = true;
        e.burstPending = e.def->burst > 0;
        e.time = 0;
        e.carry = 0;
    }
}

void ParticleSystemRuntime::Stop() {
    for (EmitterState& e : emitters_) {
        e.emitting = false;
        e.burstPending = false;
    }
}

void ParticleSystemRuntime::Clear() {
    // Emission is not touched, so a running emitter goes on filling its slice.
    for (EmitterState& e : emitters_) e.count = 0;
}

void ParticleSystemRuntime::StopAndClear() {
    Stop();
    Clear();
}

bool ParticleSystemRuntime::IsEmitting() const {
    for (const EmitterState& e : emitters_)
        if (e.emitting) return true;
    return false;
}

bool ParticleSystemRuntime::IsPlaying() const {
    for (const EmitterState& e : emitters_)
        if (e.emitting || e.count > 0) return true;
    return false;
}

int ParticleSystemRuntime::LiveCount() const {
    int n = 0;
    for (const EmitterState& e : emitters_) n += e.count;
    return n;
}

std::span<const Particle> ParticleSystemRuntime::Particles(int emitter) const {
    if (emitter < 0 || emitter >= EmitterCount()) return {};
    const EmitterState& e = emitters_[emitter];
    // A view into the pool, whose contents change with the next Update.
    return {pool_.data() + e.begin, static_cast<size_t>(e.count)};
}

void ParticleSystemRuntime::Update(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    dt = std::min(dt, kMaxStep);
    for (EmitterState& e : emitters_) {
        Simulate(e, dt);
        Emit(e, dt);
    }
}

void ParticleSystemRuntime::Refresh(const EmitterDef& d, Particle& p) const {
    float u = Clamp01(p.age / p.lifetime);
    p.size = Lerp(d.startSize, d.endSize, u);
    p.color = Lerp(d.startColor, d.endColor, u);
}

void ParticleSystemRuntime::Simulate(EmitterState& e, float dt) {
    const EmitterDef& d = *e.def;
    Particle* ps = pool_.data() + e.begin;
    // Dividing keeps the factor above 0 and at most 1 for any step, so drag never reverses a
    // particle: drag 4 over 0.25 s gives 1 / (1 + 1) = 0.5.
    const float damp = d.drag > 0 ? 1.0f / (1.0f + d.drag * dt) : 1.0f;
    int kept = 0;
    // Compacts in place so the survivors keep their drawing order.
    for (int i = 0; i < e.count; ++i) {
        Particle p = ps[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y += d.gravity * dt;
        p.velocity = p.velocity * damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        Refresh(d, p);
        ps[kept++] = p;
    }
    e.count = kept;
}

void ParticleSystemRuntime::Emit(EmitterState& e, float dt) {
    const EmitterDef& d = *e.def;
    float remaining = dt;
    // Each pass covers the rest of one emission cycle; a loop needs duration >= 0.01 s,
    // so a 0.25 s step takes at most 26 passes. The bound guards hand-built definitions.
    for (int pass = 0; pass < 64 && e.emitting; ++pass) {
        if (e.burstPending) {
            // The cycle began this long before the end of the step, so the burst is born with that
            // age.
            for (int i = 0; i < d.burst; ++i) Spawn(e, remaining);
            e.burstPending = false;
        }
        const float left = std::max(0.0f, d.duration - e.time);
        const float span = std::min(remaining, left);
        if (d.rate > 0 && span > 0) {
            // The fraction of a particle is carried over: rate 10 over 0.25 s gives 2.5, so 2 are
            // born now and 0.5 waits; the next such step reaches 3. For the 2, the ages are 0.1875
            // and 0.0625 s.
            e.carry += d.rate * span;
            const int n = static_cast<int>(e.carry);
            e.carry -= static_cast<float>(n);
            // Births spread evenly over the span, so a stream looks the same at any frame rate.
            for (int k = 0; k < n; ++k) Spawn(e, remaining - span * (static_cast<float>(k) + 0.5f) / static_cast<float>(n));
        }
        remaining -= span;
        // Set to the exact duration at the end, so rounding cannot leave the cycle just short of
        // finishing.
        e.time = span == left ? d.duration : e.time + span;
        if (e.time < d.duration) break;
        // With duration 0 the first pass ends here, after its burst.
        if (!d.loop || d.duration <= 0) {
            e.emitting = false;
            break;
        }
        e.time = 0;
        e.carry = 0;
        e.burstPending = d.burst > 0;
        // When a cycle ends exactly with the step, the next burst waits for the following Update.
        if (remaining <= 0) break;
    }
}

// The age is how long the particle has already lived when this step ends.
void ParticleSystemRuntime::Spawn(EmitterState& e, float age) {
    const EmitterDef& d = *e.def;
    // Draw every random number first, so the stream does not depend on the pool being full.
    const float angle = (d.direction + (Next01() - 0.5f) * d.spread) * kDegToRad;
    const float speed = Range(d.speedMin, d.speedMax);
    const float lifetime = Range(d.lifetimeMin, d.lifetimeMax);
    const float rotation = Range(d.rotationMin, d.rotationMax);
    const float spin = Range(d.spinMin, d.spinMax);
    // The square root spreads births evenly over the disc's area; without it they would crowd at
    // the centre.
    const float ringR = d.radius > 0 ? d.radius * std::sqrt(Next01()) : 0.0f;
    const float ringA = d.radius > 0 ? Next01() * 2.0f * kPi : 0.0f;
    int sprite = e.sprites.empty() ? -1 : e.sprites.front();
    if (e.sprites.size() > 1) {
        size_t pick = static_cast<size_t>(Next01() * static_cast<float>(e.sprites.size()));
        // The limit guards against the float product rounding up to the list size.
        sprite = e.sprites[std::min(pick, e.sprites.size() - 1)];
    }
    // Drops the particle if the slice is full or it would have died within this step.
    if (e.count >= d.maxParticles || age >= lifetime) return;

    Particle p;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = d.offset + Vec2{std::cos(ringA) * ringR, std::sin(ringA) * ringR};
    // Born partway through this frame: move it on by the time it has already lived.
    p.position += p.velocity * age + Vec2{0, 0.5f * d.gravity * age * age};
    // Comes after the position, whose formula needs the velocity at birth.
    p.velocity.y += d.gravity * age;
    p.rotation = rotation + spin * age;
    p.spin = spin;
    p.age = age;
    p.lifetime = lifetime;
    p.sprite = sprite;
    Refresh(d, p);
    pool_[e.begin + static_cast<size_t>(e.count++)] = p;
}

}  // namespace engine::anim

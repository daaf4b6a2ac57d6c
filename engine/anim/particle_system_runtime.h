#pragma once
// Simulates one particle effect (its emitters and those of its child effects) in a
// pool sized at construction. It never touches scene objects; a wrapper draws the
// live particles at the effect's origin.
//
// Play() starts every emitter that is not emitting from its time 0 (its burst comes
// on the next Update); emitters still emitting go on, and particles already alive
// live on. Stop() ends emission and lets the particles finish; StopAndClear() also
// removes them; Clear() removes them and leaves emission as it is. When a pool is full, new particles of that emitter are dropped.
// An Update of more than 0.25 s is simulated as 0.25 s, so a stalled frame does not
// flood the screen. The random stream depends only on the seed and the calls made.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/particle_effect.h"
#include "engine/core/math.h"

namespace engine::anim {

struct Particle {
    Vec2 position;        // world units from the effect origin
    Vec2 velocity;        // world units/s
    float rotation = 0;   // degrees about z
    float spin = 0;       // degrees/s
    float size = 0;       // world units, from the size over life
    Color color;          // from the colour over life
    float age = 0;        // s since birth
    float lifetime = 1;   // s
    int sprite = 0;       // index into ParticleSystemRuntime::SpriteNames(); -1 = none
};

class ParticleSystemRuntime {
public:
    // Shares the definition; reserves every pool now. Starts stopped.
    ParticleSystemRuntime(std::shared_ptr<const ParticleEffectDef> def, uint64_t seed);

    const ParticleEffectDef& Definition() const { return *def_; }

    void Play();
    void Stop();
    void Clear();              // removes the live particles; emission goes on
    void StopAndClear();
    bool IsPlaying() const;    // true while any emitter emits or any particle lives
    bool IsEmitting() const;   // true while any emitter emits

    void Update(float dt);     // seconds; negative or non-finite counts as 0; allocates nothing

    // Live particles, emitter by emitter in definition order (own emitters, then children's).
    int EmitterCount() const { return static_cast<int>(emitters_.size()); }
    std::span<const Particle> Particles(int emitter) const;  // valid until the next call that changes it
    int LiveCount() const;
    const std::vector<std::string>& SpriteNames() const { return spriteNames_; }  // unique, in first-use order

private:
    struct EmitterState {
        const EmitterDef* def = nullptr;
        size_t begin = 0;          // first slot in pool_
        int count = 0;             // live particles
        bool emitting = false;
        bool burstPending = false;
        float time = 0;            // s into the current emission cycle
        float carry = 0;           // fraction of a particle owed by the stream rate
        std::vector<int> sprites;  // indices into spriteNames_
    };

    void Simulate(EmitterState& e, float dt);
    void Emit(EmitterState& e, float dt);
    void Spawn(EmitterState& e, float age);
    void Refresh(const EmitterDef& d, Particle& p) const;
    float Next01();                 // [0, 1)
    float Range(float lo, float hi);

    std::shared_ptr<const ParticleEffectDef> def_;
    std::vector<EmitterState> emitters_;
    std::vector<Particle> pool_;
    std::vector<std::string> spriteNames_;
    uint64_t rng_ = 0;
};

}  // namespace engine::anim

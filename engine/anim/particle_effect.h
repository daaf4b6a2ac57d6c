#pragma once
// Particle effect definitions, read from YAML (content/effects/*.yaml). A file is a
// map from effect name to effect; an effect has emitters and may list child effects
// of the same file that play and stop with it:
//
//   sparkles:
//     children:                  # names of effects in this file, or
//       - sparkle_glints         #   {effect: name, offset: [x, y]} to move one
//     emitters:
//       - sprites: [star_gold, star_white]   # or sprite: one_name; picked at random
//         burst: 16              # particles at the start of each emission (default 0)
//         rate: 0                # particles per second while emitting (default 0)
//         duration: 0.4          # s of emission (default 0: only the burst)
//         loop: false            # start over after duration (needs duration >= 0.01)
//         lifetime: [0.5, 0.9]   # s, a number or [min, max]; required, above 0
//         speed: [1.5, 3]        # world units/s at birth (default 0)
//         direction: 90          # degrees; 0 = +x, 90 = up (default 90)
//         spread: 360            # full width of the cone in degrees, 0..360 (default 0)
//         gravity: -4            # world units/s^2 along y; negative falls (default 0)
//         drag: 0                # 1/s, slows particles down (default 0)
//         radius: 0              # world units; birth place within a disc (default 0)
//         size: {start: 0.3, end: 0}             # world units over life (default 0.2 both)
//         color: {start: "#FFD93D", end: "#FFFFFF00"}   # over life (default white both)
//         rotation: [0, 360]     # degrees at birth (default 0)
//         spin: [-180, 180]      # degrees/s (default 0)
//         max: 32                # pool size, 1..10000; required. Extra particles are dropped
//
// Positions are local to the effect's origin. An effect needs at least one emitter or
// child; children may nest but not include themselves. Unknown fields are errors.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/math.h"

namespace engine::anim {

struct EmitterDef {
    std::vector<std::string> sprites;  // at least one
    int burst = 0;
    float rate = 0;                    // particles/s
    float duration = 0;                // s
    bool loop = false;
    float lifetimeMin = 1, lifetimeMax = 1;  // s, > 0
    float speedMin = 0, speedMax = 0;        // world units/s
    float direction = 90;              // degrees
    float spread = 0;                  // degrees, full cone width
    float gravity = 0;                 // world units/s^2 along y
    float drag = 0;                    // 1/s
    float radius = 0;                  // world units
    float startSize = 0.2f, endSize = 0.2f;  // world units
    Color startColor, endColor;
    float rotationMin = 0, rotationMax = 0;  // degrees
    float spinMin = 0, spinMax = 0;          // degrees/s
    int maxParticles = 1;
    Vec2 offset;                       // world units from the effect origin (from a child's offset)
};

struct ParticleEffectDef {
    std::string name;
    std::string file;                  // where it was read, for messages
    int line = 0;                      // 1-based line of its name
    std::vector<std::string> children; // names of the child effects, for information
    // Its own emitters first, then those of its children (recursively), each child's
    // offset added: everything that plays together.
    std::vector<EmitterDef> emitters;
};

// Parses one file's text. On success appends every effect to out and returns
// nothing; on any error returns it (file, line, column, effect, field) and leaves out
// unchanged.
std::optional<DataError> ParseParticleEffects(std::string_view text, const std::string& file,
                                              std::vector<std::shared_ptr<const ParticleEffectDef>>& out);

// Reads and parses a file; a missing or unreadable file is a DataError too.
std::optional<DataError> LoadParticleEffectFile(const std::string& path,
                                                std::vector<std::shared_ptr<const ParticleEffectDef>>& out);

}  // namespace engine::anim

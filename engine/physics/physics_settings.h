#pragma once
// Project-wide physics settings read from a small YAML file
// (content/project/physics.yaml): gravity and the layer-collision matrix.

#include <string>

#include "engine/core/data_error.h"
#include "engine/core/math.h"
#include "engine/physics/layer_matrix.h"

namespace engine::physics {

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};   // world units per second squared
    LayerMatrix layers;        // all pairs meet unless the file lists them
};

// Reads the file at `path`. On failure returns false, fills `error` (file,
// line, field) and leaves `out` untouched.
bool LoadPhysicsSettings(const std::string& path, PhysicsSettings& out, DataError& error);
// Same, from text already in memory; `fileName` is used in messages only.
bool ParsePhysicsSettings(const std::string& text, const std::string& fileName, PhysicsSettings& out,
                          DataError& error);

}  // namespace engine::physics

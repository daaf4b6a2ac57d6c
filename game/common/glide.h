#pragma once
// One frame of a straight glide, shared by dolls and props gliding into beds, drawers
// and out of them.

#include "engine/core/math.h"

namespace engine { class SceneObject; }

namespace game {

// Places `object` on the straight way from `source` to `target` of a glide begun at
// `start` (game time) and lasting `overTime` seconds, as it stands at `now`, and returns
// how far along it is, 0 to 1. Once the glide is over (or `overTime` is not positive) the
// object is at `target` and the result is 1.
float GlideStep(engine::SceneObject& object, engine::Vec3 source, engine::Vec3 target, float start, float overTime,
                float now);

}  // namespace game

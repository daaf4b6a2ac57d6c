/*
 * Places an object on a straight line by elapsed time, keeping no state between calls.
 */
#include "game/common/glide.h"

#include "engine/core/scene_object.h"

namespace game {

float GlideStep(engine::SceneObject& object, engine::Vec3 source, engine::Vec3 target, float start, float overTime,
                float now) {
    const float elapsed = now - start;
    // Written as a negation so that NaN ends the glide too; the division below then never meets
    // zero.
    if (!(overTime > 0) || elapsed >= overTime) {
        object.SetPosition(target);
        return 1;
    }
    const float s = engine::Clamp01(elapsed / overTime);
    object.SetPosition(source + (target - source) * s);
    return s;
}

}  // namespace game

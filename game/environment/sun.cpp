/*
 * Records the sun's world height once at creation and restores it on each update, leaving x and z
 * as they are, while scene loads switch the sun on or off by scene index.
 */
#include "game/environment/sun.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void ENV_Sun::OnCreate() {
    if (const engine::SceneObject* sun = Sun.get()) {
        skyHeight_ = sun->position().y;
        haveSkyHeight_ = true;
    }
}

void ENV_Sun::OnUpdate() {
    engine::SceneObject* sun = Sun.get();
    // Without haveSkyHeight_, a sun that was unset at creation would be pulled to the default
    // height of 0.
    if (!sun || !haveSkyHeight_ || !sun->activeSelf()) return;
    const float y = sun->position().y;
    if (y == skyHeight_) return;
    engine::Vec3 p = sun->position();
    p.y = skyHeight_;
    sun->SetPosition(p);
}

void ENV_Sun::OnEnable() { world().sceneLoaded.Add(this, &ENV_Sun::OnSceneLoaded); }

void ENV_Sun::OnDisable() { world().sceneLoaded.Remove(this); }

void ENV_Sun::OnSceneLoaded() {
    engine::SceneObject* sun = Sun.get();
    if (!sun) return;
    const int scene = world().activeSceneIndex();
    if (scene >= 1 && scene <= 3) sun->SetActive(false);
    else if (scene == 4) sun->SetActive(true);
}

void ENV_Sun::Reflect(engine::TypeBuilder<ENV_Sun>& t) { t.ENGINE_FIELD(Sun); }

}  // namespace game

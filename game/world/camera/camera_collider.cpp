#include "game/world/camera/camera_collider.h"

#include "engine/core/world.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/persist/persist_dolls.h"

namespace game {

void CameraCollider::OnEnable() { world().sceneLoaded.Add(this, &CameraCollider::OnSceneLoaded); }

void CameraCollider::OnDisable() { world().sceneLoaded.Remove(this); }

void CameraCollider::OnSceneLoaded() {
    // A copy of the camera met in a reloaded first scene is on its way out: only the
    // kept camera's collider counts.
    const Camera_Controller* camera = object().GetComponentInParent<Camera_Controller>();
    if (camera && camera != Camera_Controller::instance.get()) return;
    if (PERSIST_DOLLS* dolls = PERSIST_DOLLS::instance.get()) dolls->UpdateCameraCollider(myBoxCollider.get());
}

void CameraCollider::Reflect(engine::TypeBuilder<CameraCollider>& t) {
    t.ENGINE_FIELD(myBoxCollider);
}

}  // namespace game

/*
 * Adds the two camera component types to the type registry that is passed in.
 */
#include "game/game_types.h"
#include "game/world/camera/camera_collider.h"
#include "game/world/camera/camera_controller.h"

namespace game {

void RegisterGameCameraTypes(engine::TypeRegistry& registry) {
    registry.Add<Camera_Controller>();
    registry.Add<CameraCollider>();
}

}  // namespace game

#pragma once
// The screen-edge events. A held doll or prop raises them in every physics step in
// which it keeps contact with the collider tagged "LeftEdge" or "RightEdge"; the camera
// controller listens while enabled. Doll_Controller and Prop_Controller each own one
// pair (their static MoveCameraLeft / MoveCameraRight refer to these).

#include "engine/core/event.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

struct CameraEdgeEvents {
    engine::Event MoveCameraLeft;
    engine::Event MoveCameraRight;
};

CameraEdgeEvents& DollCameraEdgeEvents();
CameraEdgeEvents& PropCameraEdgeEvents();

// Raises MoveCameraRight for a touched object tagged "RightEdge", MoveCameraLeft for one
// tagged "LeftEdge"; nothing for any other. The holder checks that it is being held.
void RaiseCameraEdgeEvent(CameraEdgeEvents& events, const engine::SceneObject& touched);

}  // namespace game

#pragma once
// The screen-edge events. A held doll or prop raises them in every physics step in
// which it keeps contact with the collider tagged "LeftEdge" or "RightEdge"; the camera
// controller listens while enabled. Doll_Controller and Prop_Controller each own one
// pair (their static MoveCameraLeft / MoveCameraRight refer to these).

#include "engine/core/event.h"

namespace game {

struct CameraEdgeEvents {
    engine::Event MoveCameraLeft;
    engine::Event MoveCameraRight;
};

CameraEdgeEvents& DollCameraEdgeEvents();
CameraEdgeEvents& PropCameraEdgeEvents();

}  // namespace game

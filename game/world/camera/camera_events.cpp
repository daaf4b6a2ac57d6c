/*
 * Holds one event pair for dolls and one for props, and turns a touched object's tag into a raise
 * on whichever pair the caller passes in.
 */
#include "game/world/camera/camera_events.h"

#include "engine/core/scene_object.h"

namespace game {

CameraEdgeEvents& DollCameraEdgeEvents() {
    static CameraEdgeEvents events;
    return events;
}

CameraEdgeEvents& PropCameraEdgeEvents() {
    static CameraEdgeEvents events;
    return events;
}

void RaiseCameraEdgeEvent(CameraEdgeEvents& events, const engine::SceneObject& touched) {
    if (touched.CompareTag("RightEdge")) events.MoveCameraRight.Raise();
    else if (touched.CompareTag("LeftEdge")) events.MoveCameraLeft.Raise();
}

}  // namespace game

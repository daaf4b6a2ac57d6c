#include "game/world/camera/camera_events.h"

namespace game {

CameraEdgeEvents& DollCameraEdgeEvents() {
    static CameraEdgeEvents events;
    return events;
}

CameraEdgeEvents& PropCameraEdgeEvents() {
    static CameraEdgeEvents events;
    return events;
}

}  // namespace game

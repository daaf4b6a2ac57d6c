#pragma once
// KeeperCamera: what the keepers need of the camera. Camera_Controller implements it and
// makes its kept copy the live one; the keepers live below the camera.

#include "game/world/persist/keeping_rules.h"

namespace engine {
class Component;
}

namespace game {

class KeeperCamera {
public:
    virtual ~KeeperCamera() = default;

    // The car that took the player to the scene just loaded.
    virtual CarColourValue CarOfLastSceneChange() const = 0;

    // The live camera, or null (none yet, or it was destroyed).
    static KeeperCamera* Live();
    // `camera` is a component implementing KeeperCamera (held weakly).
    static void SetLive(const engine::Component* camera);
};

}  // namespace game

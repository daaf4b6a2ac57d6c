/*
 * Holds one weak handle to the live camera in a function-local static; Live resolves it on each
 * call, so a destroyed camera reads as null.
 */
#include "game/world/persist/keeper_camera.h"

#include "engine/core/component.h"

namespace game {

namespace {

engine::RefBase& LiveCamera() {
    static engine::RefBase live;
    return live;
}

}  // namespace

KeeperCamera* KeeperCamera::Live() { return dynamic_cast<KeeperCamera*>(LiveCamera().GetObject()); }

void KeeperCamera::SetLive(const engine::Component* camera) {
    LiveCamera().handle = camera ? camera->handle() : engine::Handle{};
}

}  // namespace game

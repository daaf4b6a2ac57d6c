/*
 * Exposes the floor marker's two fields to the engine's reflection.
 */
#include "game/environment/floor_collider.h"

namespace game {

void ENV_FloorCollider::Reflect(engine::TypeBuilder<ENV_FloorCollider>& t) {
    t.ENGINE_FIELD(collidesWith)
        .ENGINE_FIELD(floorColliderLevel);
}

}  // namespace game

#include "game/environment/floor_collider.h"

namespace game {

void ENV_FloorCollider::Reflect(engine::TypeBuilder<ENV_FloorCollider>& t) {
    t.Field("collidesWith", &ENV_FloorCollider::collidesWith)
        .Field("floorColliderLevel", &ENV_FloorCollider::floorColliderLevel);
}

}  // namespace game

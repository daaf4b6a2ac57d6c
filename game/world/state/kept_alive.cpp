#include "game/world/state/kept_alive.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

bool ClaimKeptAliveInstance(engine::Component& self, engine::RefBase& instance) {
    engine::Object* current = instance.GetObject();
    if (current == nullptr) {
        // Only roots survive a load, so the whole hierarchy the component lives in is kept.
        self.world().KeepAlive(&self.object());
        instance.handle = self.handle();
        return true;
    }
    if (current != &self) {
        self.world().Destroy(&self.object());
        return false;
    }
    return true;
}

}  // namespace game

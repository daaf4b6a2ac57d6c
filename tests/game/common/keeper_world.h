#pragma once
// The world the keeper and navigation tests load real scenes into: the engine's and the
// game's kept-alive, camera, keeper and navigation types with the stand-in doll and prop
// classes, and a small scene set of eight (0 the map, 1 the first scene holding the
// singletons, the rest plain).

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "game/game_types.h"
#include "tests/game/common/keeper_stand_ins.h"
#include "tests/support/game_statics.h"

namespace fixture {

inline void RegisterKeeperWorldTypes(engine::TypeRegistry& r) {
    engine::RegisterRenderTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterUiTypes(r);
    engine::RegisterAudioTypes(r);
    game::RegisterGameStateTypes(r);
    game::RegisterGameCameraTypes(r);
    game::RegisterGamePersistTypes(r);
    game::RegisterGameNavigationTypes(r);
    RegisterFixtureTypes(r);
}

// Scenes from `root`: map.yaml, first.yaml, then plain.yaml six times; 50 fixed steps a second.
inline void UseKeeperSceneSet(engine::World& world, const char* root, const std::string& name) {
    world.SetContentRoot(root);
    world.SetSceneSet({name, name, {"map.yaml", "first.yaml", "plain.yaml", "plain.yaml", "plain.yaml", "plain.yaml",
                                    "plain.yaml", "plain.yaml"}});
    world.SetFixedFrameTime(0.02f);
}

}  // namespace fixture

/*
 * Puts a clone of a template into the world through KeepNewProp, either at a spawn point or where
 * the template itself stands. It also gives the makers their shared start-up and sound.
 */
#include "game/locations/common/spawn_step.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"

namespace game {

engine::SceneObject* SpawnKeptProp(engine::World& world, const engine::SceneObject* propTemplate,
                                   const engine::SceneObject* spawnPoint, const char* caller) {
    // Tested here because the position is read from it below; the template goes on to KeepNewProp
    // untested.
    if (!spawnPoint) {
        engine::Log::Error(std::string("ERROR INSIDE : ") + caller + " the spawn point is missing");
        return nullptr;
    }
    return KeepNewProp(world, propTemplate, spawnPoint->position(), NewPropLevel::FromTemplate);
}

engine::SceneObject* CloneKeptProp(engine::World& world, const engine::SceneObject* propTemplate) {
    // The test has to come before the clone call, whose arguments already read the template's
    // position.
    if (!propTemplate) return KeepNewProp(world, nullptr, NewPropLevel::FromTemplate);  // logs it
    engine::SceneObject* clone =
        KeepNewProp(world, propTemplate, propTemplate->position(), NewPropLevel::FromTemplate);
    // KeepNewProp is handed only a position, so the rotation is copied afterwards, and only if a
    // clone was made.
    if (clone) clone->SetRotation(propTemplate->rotation());
    return clone;
}

void LocationMaker::OnStart() {
    if (PERSISTENCE* persistence = PERSISTENCE::instance.get()) propsParent = persistence->PropsParent;
}

void LocationMaker::PlaySound() {
    if (engine::SoundSource* sound = mySE.get()) sound->Play();
}

void LocationMaker::Reflect(engine::TypeBuilder<LocationMaker>& t) {
    t.ENGINE_FIELD(propsParent).ENGINE_FIELD(mySE);
}

}  // namespace game

#pragma once
// The two ways location makers (cabinets, generators, racks, timers) put a new prop into
// the world, both kept for the run the way every new prop is (PERSIST_PROPS.allProps,
// under the props' parent):
//   spawn step  the template cloned at a spawn point's world position, with no rotation;
//   list clone  a template cloned where it stands itself (its world position and
//               rotation), for lists laid out in the scene (cabinet contents, food).
// Neither stamps the active scene: the template's propIsOnLevel stands.
//
// LocationMaker is the part every maker shares: the props' parent and the maker's sound.

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

// Spawn step. Nullptr (logged, naming `caller`) when the template or the spot is missing.
engine::SceneObject* SpawnKeptProp(engine::World& world, const engine::SceneObject* propTemplate,
                                   const engine::SceneObject* spawnPoint, const char* caller);
// List clone. Nullptr (logged) when the template is missing.
engine::SceneObject* CloneKeptProp(engine::World& world, const engine::SceneObject* propTemplate);

class LocationMaker : public engine::Component {
    ENGINE_COMPONENT(LocationMaker)
public:
    engine::Ref<engine::SceneObject> propsParent;  // PERSISTENCE.PropsParent, copied before the first frame
    engine::Ref<engine::SoundSource> mySE;         // played with every batch

    void OnStart() override;
    static void Reflect(engine::TypeBuilder<LocationMaker>& t);

protected:
    void PlaySound();

private:
    // Only classes that make props derive from it.
    virtual void MakerTag() = 0;
};

}  // namespace game

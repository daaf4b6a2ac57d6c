#pragma once
// FARM_Animal_Face: the face of a farm animal carried like a prop. Asleep it shows closed
// eyes and plays its sleep effect; awake, open eyes.

#include "engine/anim/particle_player.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

class FARM_Animal_Face : public engine::Component {
    ENGINE_COMPONENT(FARM_Animal_Face)
public:
    engine::Ref<engine::ParticlePlayer> FarmAnimalPE;  // the sleep effect
    engine::Ref<engine::SceneObject> leftOpen, rightOpen, leftClosed, rightClosed;

    void Sleep(bool state);
    static void Reflect(engine::TypeBuilder<FARM_Animal_Face>& t);
};

}  // namespace game

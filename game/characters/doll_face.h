#pragma once
// Doll_Face: the doll's face (tag "DollFace"), where glasses and a beard are worn. Worn
// accessories lie down with a sleeping doll.

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/characters/doll_controller.h"
#include "game/characters/bed.h"

namespace game {

class Doll_Face : public engine::Component {
    ENGINE_COMPONENT(Doll_Face)
public:
    Doll_Controller::species dollSpecies = Doll_Controller::species::cat;
    bool dollIsSleeping = false;
    ENV_Bed::bedDirection directionDollIsSleeping = ENV_Bed::bedDirection::left;
    std::string dollSortingGroup;  // the doll's sorting layer; an accessory put on takes it
    bool isWearingGlasses = false;
    engine::Ref<engine::SceneObject> glassesOnHead;
    bool isWearingBeard = false;
    engine::Ref<engine::SceneObject> beardOnHead;

    // Asleep or awake; worn glasses and beard lie down (and get up) with the doll.
    void SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation);

    void OnCreate() override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Doll_Face>& t);
};

}  // namespace game

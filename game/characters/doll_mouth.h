#pragma once
// Doll_Mouth: the doll's mouth. Food and drink moved over it are told so (the food is
// eaten when the finger lets go of it there, a drink is drunk at once); the mouth plays
// its effect and sound when something is eaten, turns sick after a pathogen drink and
// healthy again after medication.

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Food that a mouth reports itself to (implemented by the food kind of prop).
class MouthFood {
public:
    virtual ~MouthFood() = default;
    virtual void OverMouth(bool overMouthBool, engine::Collider* mouthCollider) = 0;
};

// A drink that a mouth reports itself to (implemented by the drink kind of prop).
class MouthDrink {
public:
    virtual ~MouthDrink() = default;
    virtual void OverMouth(engine::Collider* mouthCollider) = 0;
};

class Doll_Mouth : public engine::Component {
    ENGINE_COMPONENT(Doll_Mouth)
public:
    engine::Ref<engine::ParticlePlayer> myEffect;
    engine::Ref<engine::SoundSource> myAudioSource;
    engine::Ref<engine::Collider> myCollider;        // handed to food and drink; its own when not set
    engine::Ref<engine::SpriteRenderer> mouthView;   // found on the mouth object before the first frame
    engine::SpriteRef healthyFace, sickFace;

    void EatSomething();
    void EatMedication();
    void GetSick();

    void OnCreate() override;
    void OnStart() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Doll_Mouth>& t);
};

}  // namespace game

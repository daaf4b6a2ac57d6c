#pragma once
// FARM_Pony_Hair: a pony's mane. Hair dye poured on it (a "Bottle" prop whose bottle is
// hair dye) tints it with the dye's colour, unless the pony is being held (its sorting
// group in "Selected").

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// A bottle poured on a mane (implemented by the bottle kind of prop): its dye colour, or
// nullptr when it holds no hair dye.
class ManeDye {
public:
    virtual ~ManeDye() = default;
    virtual const engine::Color* HairDyeColour() const = 0;
};

class FARM_Pony_Hair : public engine::Component {
    ENGINE_COMPONENT(FARM_Pony_Hair)
public:
    engine::Ref<engine::SpriteRenderer> maneView;
    engine::Ref<engine::SoundSource> myAudioSource;
    engine::Ref<engine::ParticlePlayer> myEffect;
    engine::Ref<engine::SortingGroup> maneSortingGroup;

    void OnContactBegin(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<FARM_Pony_Hair>& t);
};

}  // namespace game

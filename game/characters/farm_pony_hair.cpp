/*
 * Dyes a pony's mane on contact with a bottle; sound, effect and tint follow only after all the
 * checks have passed.
 */
#include "game/characters/farm_pony_hair.h"

#include "engine/physics/collider2d.h"

namespace game {

void FARM_Pony_Hair::OnContactBegin(engine::Collider& other) {
    // Without a sorting group the pony counts as not held, so the dye takes.
    if (const engine::SortingGroup* group = maneSortingGroup.get())
        if (group->sortingLayerName == "Selected") return;
    const engine::SceneObject& o = other.object();
    if (!o.CompareTag("Bottle")) return;
    const ManeDye* bottle = o.GetComponent<ManeDye>();
    // A bottle without a ManeDye component ends the same way as one that holds no dye.
    const engine::Color* colour = bottle ? bottle->HairDyeColour() : nullptr;
    if (!colour) return;
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    if (engine::ParticlePlayer* e = myEffect.get()) e->Play();
    if (engine::SpriteRenderer* view = maneView.get()) view->color = *colour;
}

void FARM_Pony_Hair::Reflect(engine::TypeBuilder<FARM_Pony_Hair>& t) {
    t.ENGINE_FIELD(maneView)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(myEffect)
        .ENGINE_FIELD(maneSortingGroup);
}

}  // namespace game

#include "game/characters/farm_pony_hair.h"

#include "engine/physics/collider2d.h"
#include "game/common/by_name.h"

namespace game {

void FARM_Pony_Hair::OnContactBegin(engine::Collider& other) {
    if (const engine::SortingGroup* group = maneSortingGroup.get())
        if (group->sortingLayerName == "Selected") return;
    const engine::SceneObject& o = other.object();
    if (!o.CompareTag("Bottle")) return;
    engine::Component* bottle = byname::On(o, "Prop_Bottle");
    const bool* dye = byname::BoolField(bottle, "isHairDye");
    if (!dye || !*dye) return;
    const auto* colour = static_cast<const engine::Color*>(
        byname::Address(byname::FindField(bottle->Type(), "liquidColor", engine::ValueKind::Color), bottle));
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    if (engine::ParticlePlayer* e = myEffect.get()) e->Play();
    if (engine::SpriteRenderer* view = maneView.get())
        if (colour) view->color = *colour;
}

void FARM_Pony_Hair::Reflect(engine::TypeBuilder<FARM_Pony_Hair>& t) {
    using H = FARM_Pony_Hair;
    t.Field("maneView", &H::maneView)
        .Field("myAudioSource", &H::myAudioSource)
        .Field("myEffect", &H::myEffect)
        .Field("maneSortingGroup", &H::maneSortingGroup);
}

}  // namespace game

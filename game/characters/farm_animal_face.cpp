#include "game/characters/farm_animal_face.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* p = o.get()) p->SetActive(shown);
}
}  // namespace

void FARM_Animal_Face::Sleep(bool state) {
    if (engine::ParticlePlayer* e = FarmAnimalPE.get()) {
        if (state) e->Play();
        else e->Stop();
    }
    Show(leftOpen, !state);
    Show(rightOpen, !state);
    Show(leftClosed, state);
    Show(rightClosed, state);
}

void FARM_Animal_Face::Reflect(engine::TypeBuilder<FARM_Animal_Face>& t) {
    using F = FARM_Animal_Face;
    t.Field("FarmAnimalPE", &F::FarmAnimalPE)
        .Field("leftOpen", &F::leftOpen)
        .Field("rightOpen", &F::rightOpen)
        .Field("leftClosed", &F::leftClosed)
        .Field("rightClosed", &F::rightClosed);
    t.Method("Sleep", &F::Sleep);
}

}  // namespace game

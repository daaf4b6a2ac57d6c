/*
 * Switches an animal's face between asleep and awake by starting or stopping its effect and
 * showing one pair of eyes while hiding the other.
 */
#include "game/characters/farm_animal_face.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    // An unset eye is skipped, so a face may have only some of the four objects.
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
    t.ENGINE_FIELD(FarmAnimalPE)
        .ENGINE_FIELD(leftOpen)
        .ENGINE_FIELD(rightOpen)
        .ENGINE_FIELD(leftClosed)
        .ENGINE_FIELD(rightClosed);
    t.ENGINE_METHOD(Sleep);
}

}  // namespace game

#include "game/characters/doll_face.h"

#include "engine/physics/collider2d.h"
#include "game/characters/doll_head.h"

namespace game {

void Doll_Face::OnCreate() {
    if (const Doll_Controller* doll = object().GetComponentInParent<Doll_Controller>()) dollSpecies = doll->thisDoll;
    // Accessories worn from the start sit on this face again.
    if (isWearingGlasses)
        if (DollWearable* glasses = WornPiece(glassesOnHead.get())) glasses->WearAgain(object());
    if (isWearingBeard)
        if (DollWearable* beard = WornPiece(beardOnHead.get())) beard->WearAgain(object());
}

void Doll_Face::SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation) {
    dollIsSleeping = isAsleep;
    for (const engine::SceneObject* worn : {glassesOnHead.get(), beardOnHead.get()})
        if (DollWearable* piece = WornPiece(worn)) piece->LieDown(isAsleep, bedOrientation);
    if (isAsleep) directionDollIsSleeping = bedOrientation;
}

void Doll_Face::OnContactEnd(engine::Collider& other) {
    const engine::SceneObject& o = other.object();
    // A contact that ends while the accessory still hangs under this face is the doll being
    // moved or laid down with it, not the accessory taken off.
    if (!o.CompareTag("Accessory") || o.IsChildOf(&object())) return;
    if (glassesOnHead && glassesOnHead.get() == &o) {
        isWearingGlasses = false;
        glassesOnHead = nullptr;
    } else if (beardOnHead && beardOnHead.get() == &o) {
        isWearingBeard = false;
        beardOnHead = nullptr;
    }
}

void Doll_Face::Reflect(engine::TypeBuilder<Doll_Face>& t) {
    t.ENGINE_FIELD(dollSpecies)
        .ENGINE_FIELD(dollIsSleeping)
        .ENGINE_FIELD(directionDollIsSleeping)
        .ENGINE_FIELD(dollSortingGroup)
        .ENGINE_FIELD(isWearingGlasses)
        .ENGINE_FIELD(glassesOnHead)
        .ENGINE_FIELD(isWearingBeard)
        .ENGINE_FIELD(beardOnHead);
}

}  // namespace game

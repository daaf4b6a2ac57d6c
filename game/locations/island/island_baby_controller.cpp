/*
 * Picks a baby through the base class, then spawns it at the house or daycare spot with that
 * spot's effect and plays the sound. ChooseBaby has to come first, since SpawnBaby is handed only
 * the spot, the effect and the caller's name.
 */
#include "game/locations/island/island_baby_controller.h"

namespace game {

void ISLAND_BabyController::OnStart() {
    BabyGenerator::OnStart();
    // Replaces whatever the field held before the start, so the first daycare baby goes left.
    babyOnLeft = true;
}

void ISLAND_BabyController::GenerateBaby() {
    ChooseBaby();
    SpawnBaby(babyPosition_House, PE_House.get(), "ISLAND_BabyController > GenerateBaby()");
    PlaySound();
}

void ISLAND_BabyController::GenerateBaby_Daycare() {
    ChooseBaby();
    const bool left = babyOnLeft;
    // The turn passes before the spawn, so it moves on whatever SpawnBaby does: left, right, left.
    babyOnLeft = !left;
    SpawnBaby(left ? babyPosition_Daycare01 : babyPosition_Daycare02, (left ? PE_Mall_01 : PE_Mall_02).get(),
              "ISLAND_BabyController > GenerateBaby_Daycare()");
    PlaySound();
}

void ISLAND_BabyController::Reflect(engine::TypeBuilder<ISLAND_BabyController>& t) {
    t.ENGINE_FIELD(babyPosition_House)
        .ENGINE_FIELD(babyPosition_Daycare01)
        .ENGINE_FIELD(babyPosition_Daycare02)
        .ENGINE_FIELD(PE_House)
        .ENGINE_FIELD(PE_Mall_01)
        .ENGINE_FIELD(PE_Mall_02)
        .ENGINE_FIELD(babyOnLeft);
    t.ENGINE_METHOD(GenerateBaby).ENGINE_METHOD(GenerateBaby_Daycare);
}

}  // namespace game

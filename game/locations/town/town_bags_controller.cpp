/*
 * Draws two template indices from one pick history, spawns each at its own spot, then plays the
 * effect and the sound. The indices and the spawned objects stay in fields until the next batch
 * replaces them.
 */
#include "game/locations/town/town_bags_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

TOWN_BagsController::ObjectRef TOWN_BagsController::Spawn(int index, int spot) {
    // A negative index counts as no case. The upper end is not tested here, because the index
    // comes from Pick, which was given the list's size.
    if (index < 0 || spot >= static_cast<int>(LuggagePositionsShop.size())) {
        engine::Log::Error("ERROR INSIDE : TOWN_BagsController > GenerateBackpacks() no case or no spot " +
                           std::to_string(spot) + " on '" + object().Path() + "'");
        return {};
    }
    return SpawnKeptProp(world(), casesList[index].get(), LuggagePositionsShop[spot].get(),
                         "TOWN_BagsController > GenerateBackpacks()");
}

void TOWN_BagsController::GenerateBackpacks() {
    const int count = static_cast<int>(casesList.size());
    NextCase01 = lastFiveCases_.Pick(count);
    NextCase02 = lastFiveCases_.Pick(count);
    // The two spawns are independent: with a single spot, the first bag appears while the second
    // logs spot 1 and leaves newLuggage02 empty.
    newLuggage01 = Spawn(NextCase01, 0);
    newLuggage02 = Spawn(NextCase02, 1);
    if (engine::ParticlePlayer* effect = PEShop.get()) effect->Play();
    PlaySound();
}

void TOWN_BagsController::Reflect(engine::TypeBuilder<TOWN_BagsController>& t) {
    t.ENGINE_FIELD(casesList)
        .ENGINE_FIELD(LuggagePositionsShop)
        .ENGINE_FIELD(PEShop)
        .ENGINE_FIELD(newLuggage01)
        .ENGINE_FIELD(newLuggage02)
        .ENGINE_FIELD(NextCase01)
        .ENGINE_FIELD(NextCase02);
    t.ENGINE_METHOD(GenerateBackpacks);
}

}  // namespace game

/*
 * Spawns two copies of one template at the first two listed spots, then plays the optional effect
 * and the sound.
 */
#include "game/locations/town/town_shopping_bags_controller.h"

namespace game {

void TOWN_ShoppingBagsController::GenerateShoppingBags() {
    constexpr const char* kCaller = "TOWN_ShoppingBagsController > GenerateShoppingBags()";
    // A missing spot is logged by the spawn step; nothing reads past the list.
    auto spot = [this](size_t i) { return i < LuggagePositionsShop.size() ? LuggagePositionsShop[i].get() : nullptr; };
    // A further call overwrites both fields, so they name the latest pair and no longer the
    // earlier bags.
    newShoppingBag01 = SpawnKeptProp(world(), ShoppingBag.get(), spot(0), kCaller);
    // With one spot in the list, index 1 is not below size 1, so this call gets null as its place.
    newShoppingBag02 = SpawnKeptProp(world(), ShoppingBag.get(), spot(1), kCaller);
    if (engine::ParticlePlayer* effect = PEShop.get()) effect->Play();
    PlaySound();
}

void TOWN_ShoppingBagsController::Reflect(engine::TypeBuilder<TOWN_ShoppingBagsController>& t) {
    t.ENGINE_FIELD(ShoppingBag)
        .ENGINE_FIELD(LuggagePositionsShop)
        .ENGINE_FIELD(PEShop)
        .ENGINE_FIELD(newShoppingBag01)
        .ENGINE_FIELD(newShoppingBag02);
    t.ENGINE_METHOD(GenerateShoppingBags);
}

}  // namespace game

/*
 * Hands out items in list order, using the counter as the index of the next one. SettleCounter
 * runs before the lookup to repair the count and again afterwards to refresh the empty mark.
 */
#include "game/environment/fixture_dispenser.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void DispenserFixture::SettleCounter() {
    int& counter = Counter();
    counter = std::clamp(counter, 0, capacity_);
    Empty() = counter >= capacity_;
}

void DispenserFixture::Issue() {
    SettleCounter();
    if (Empty()) return;
    int& counter = Counter();
    const auto& items = Items();
    engine::SceneObject* item =
        counter < static_cast<int>(items.size()) ? items[static_cast<size_t>(counter)].get() : nullptr;
    // Returning before the increment leaves the counter on this entry, so the next tap tries it
    // again.
    if (!item) {
        engine::Log::Error(std::string("ERROR INSIDE : ") + Type().name + " > " + operation_ + "() no item " +
                           std::to_string(counter));
        return;
    }
    item->SetPosition(Position());
    ++counter;
    if (int* kept = KeptCounter()) *kept = counter;
    if (engine::SoundSource* sound = Sound()) sound->Play();
    // Marks the machine empty as soon as the last item is out, not on the next tap.
    SettleCounter();
}

}  // namespace game

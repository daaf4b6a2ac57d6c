#include "game/characters/seat.h"

#include "engine/physics/collider2d.h"

namespace game {

const std::string& ENV_Seat::SeatedLayer() const {
    static const std::string furniture = "Furniture";
    return CustomLayer ? CustomLayerName : furniture;
}

void ENV_Seat::OnContactEnd(engine::Collider& other) {
    // Only the sitter's own part frees the seat; other dolls brushing past do not.
    if (!dollInChair || dollInChair.get() != &other.object()) return;
    isOccupied = false;
    dollInChair = nullptr;
}

void ENV_Seat::Reflect(engine::TypeBuilder<ENV_Seat>& t) {
    t.ENGINE_FIELD(isCarSeat)
        .ENGINE_FIELD(carSeatNumber)
        .ENGINE_FIELD(seatPosition)
        .ENGINE_FIELD(CustomLayer)
        .ENGINE_FIELD(CustomLayerName)
        .ENGINE_FIELD(isOccupied)
        .ENGINE_FIELD(dollInChair);
}

}  // namespace game

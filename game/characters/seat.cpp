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
    t.Field("isCarSeat", &ENV_Seat::isCarSeat)
        .Field("carSeatNumber", &ENV_Seat::carSeatNumber)
        .Field("seatPosition", &ENV_Seat::seatPosition)
        .Field("CustomLayer", &ENV_Seat::CustomLayer)
        .Field("CustomLayerName", &ENV_Seat::CustomLayerName)
        .Field("isOccupied", &ENV_Seat::isOccupied)
        .Field("dollInChair", &ENV_Seat::dollInChair);
}

}  // namespace game

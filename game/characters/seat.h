#pragma once
// ENV_Seat: a chair, car seat or other place a doll sits on (tag "Chair", with a 2D
// trigger collider). The doll decides at release whether it sits here
// (Doll_Controller::CheckIfDollIsSeated) and writes the state fields below; the seat
// frees itself when its sitter's part leaves its collider.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

class ENV_Seat : public engine::Component {
    ENGINE_COMPONENT(ENV_Seat)
public:
    // ----- scene data -----
    bool isCarSeat = false;
    int carSeatNumber = 0;           // 1 to 8 for car seats (odd: a car's first seat); 0 otherwise
    engine::Vec2 seatPosition{};     // world x and y of a seated doll
    bool CustomLayer = false;        // a seated doll is drawn in CustomLayerName ...
    std::string CustomLayerName;     // ... instead of "Furniture"

    // ----- state -----
    bool isOccupied = false;
    engine::Ref<engine::SceneObject> dollInChair;  // the sitter's dollsArse, or none

    // The sorting layer a doll seated here is drawn in.
    const std::string& SeatedLayer() const;

    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<ENV_Seat>& t);
};

}  // namespace game

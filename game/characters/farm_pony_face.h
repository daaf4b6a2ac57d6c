#pragma once
// FARM_Animal_PonyFace: a pony's face that blinks as a doll's head does; its animation
// controller is the one on its own object, found when enabled.

#include "game/characters/doll_head.h"

namespace game {

class FARM_Animal_PonyFace : public FaceBlinker {
    ENGINE_COMPONENT_DERIVED(FARM_Animal_PonyFace, FaceBlinker)
public:
    void OnEnable() override;
};

}  // namespace game

#pragma once
// FSM: the small global game state of one run: how many dolls and props were created
// (which doubles as the top drawing order) and the scene indices of the bonus level
// and of the scene its button returns to.

#include "engine/core/component.h"

namespace game {

class FSM : public engine::Component {
    ENGINE_COMPONENT(FSM)
public:
    // The single live copy; null until the first one is created.
    static engine::Ref<FSM> instance;
    // Dolls / props created in this run; each new doll / prop adds one. Never decremented.
    static int dollCount;
    static int propCount;

    int BonusLevelSceneIndex = 0;
    int StartSceneIndex = 0;

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<FSM>& t);
};

}  // namespace game

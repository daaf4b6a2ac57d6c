/*
 * Moves a cycle fixture one state on: the step is looked up for the state being left, shown on the
 * parts that exist, and only then is the next state stored through the reference from State().
 */
#include "game/environment/fixture_cycle.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void CycleFixture::Advance() {
    int& state = State();
    int index = state - first_;
    if (index < 0 || index >= count_) {
        engine::Log::Error(std::string("ERROR INSIDE : ") + Type().name + " > " + operation_ + "() state " +
                           std::to_string(state) + " is outside the cycle; starting again");
        index = 0;
    }
    const CycleStep step = StepFrom(index);
    const CycleParts parts = Parts();
    if (step.effect && parts.effect) parts.effect->Play();
    if (step.sprite && parts.picture) parts.picture->SetSprite(*step.sprite);
    if (step.needleDegrees) object().SetLocalEulerDegrees({0, 0, *step.needleDegrees});
    if (step.sound && parts.sound) parts.sound->Play();
    // The modulo wraps the last state to the first: with first_ 1 and count_ 3, state 3 has index
    // 2 and becomes 1 + 3 % 3 = 1.
    state = first_ + (index + 1) % count_;
}

}  // namespace game

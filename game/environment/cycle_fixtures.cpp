/*
 * Decides what five tap fixtures show next. Their public tap methods all call Advance in the
 * CycleFixture base, and each StepFrom turns a state index into a CycleStep: a sprite for four of
 * them, a needle angle for the scales. The Reflect functions register the fields and the tap
 * method, whose name matches the string given to the base constructor.
 */
#include "game/environment/cycle_fixtures.h"

#include <string>

#include "engine/core/log.h"

namespace game {

CycleStep ENV_BowlingLane::StepFrom(int index) {
    // The index is the state being left: from full pins (0) comes the spare, from the spare (1)
    // the strike, and from the strike the full pins again.
    switch (index) {
        case 0: return SpriteStep(Spare);
        case 1: return SpriteStep(Strike);
        default: return SpriteStep(FullPins, false);
    }
}

void ENV_BowlingLane::Reflect(engine::TypeBuilder<ENV_BowlingLane>& t) {
    t.ENGINE_FIELD(currentState)
        .ENGINE_FIELD(FullPins)
        .ENGINE_FIELD(Spare)
        .ENGINE_FIELD(Strike)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(GoBowling);
}

// A new plant is at state 1, so its first tap shows secondLeaves, the next fullyGrown, and the one
// after that firstLeaves.
CycleStep ENV_GrowingPlant::StepFrom(int index) {
    switch (index) {
        case 0: return SpriteStep(firstLeaves);
        case 1: return SpriteStep(secondLeaves);
        default: return SpriteStep(fullyGrown, true, true);
    }
}

void ENV_GrowingPlant::Reflect(engine::TypeBuilder<ENV_GrowingPlant>& t) {
    t.ENGINE_FIELD(currentState)
        .ENGINE_FIELD(firstLeaves)
        .ENGINE_FIELD(secondLeaves)
        .ENGINE_FIELD(fullyGrown)
        .ENGINE_FIELD(myPE)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(Grow);
}

CycleStep ENV_Looper::StepFrom(int index) {
    // Ordered by what follows: index 0 stands for sprite01 and gives sprite02. With three entries,
    // the index must stay within 0 to 2.
    const engine::SpriteRef* next[] = {&sprite02, &sprite03, &sprite01};
    return SpriteStep(*next[index], hasSoundEffect);
}

void ENV_Looper::Reflect(engine::TypeBuilder<ENV_Looper>& t) {
    t.ENGINE_FIELD(hasSoundEffect)
        .ENGINE_FIELD(sprite01)
        .ENGINE_FIELD(sprite02)
        .ENGINE_FIELD(sprite03)
        .ENGINE_FIELD(currentSprite)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(LoopSpriteSwap);
}

CycleStep ENV_LuggageScales::StepFrom(int index) {
    CycleStep step;
    // Indices 0, 1 and 2 give -90, -180 and -270 degrees; index 3 gives 0 instead of -360.
    step.needleDegrees = index == 3 ? 0.0f : -90.0f * static_cast<float>(index + 1);
    return step;
}

void ENV_LuggageScales::Reflect(engine::TypeBuilder<ENV_LuggageScales>& t) {
    t.ENGINE_FIELD(weightValue).ENGINE_FIELD(mySE);
    t.ENGINE_METHOD(WeighLuggage);
}

CycleStep ENV_NumberCounter::StepFrom(int index) {
    // The image shown is the one at the index itself, not the one after it. A list that is too
    // short gives a logged error and an empty step.
    if (index >= static_cast<int>(numberImages.size())) {
        engine::Log::Error("ERROR INSIDE : ENV_NumberCounter > UpdateCounter() no number image " +
                           std::to_string(index));
        return {};
    }
    return SpriteStep(numberImages[static_cast<size_t>(index)]);
}

void ENV_NumberCounter::Reflect(engine::TypeBuilder<ENV_NumberCounter>& t) {
    t.ENGINE_FIELD(Counter).ENGINE_FIELD(numberImages).ENGINE_FIELD(mySpriteRenderer).ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(UpdateCounter);
}

}  // namespace game

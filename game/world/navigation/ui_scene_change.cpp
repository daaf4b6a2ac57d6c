/*
 * Leaves the current scene either directly or by way of a lift. OnStart finishes the previous
 * change, and ChangeScene reports the new one, plays the click and starts a routine that loads
 * half a second after the curtain appears. The two elevator methods instead hand the request to
 * the lift found on Elevator.
 */
#include "game/world/navigation/ui_scene_change.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/world/navigation/loading_curtain.h"

namespace game {

namespace {

// The lift on the button's Elevator object, or nullptr.
SceneChangeLift* LiftOf(const engine::SceneObject* elevator) {
    if (!elevator) return nullptr;
    // The lift is recognised by its SceneChangeLift interface, whatever its concrete type, and the
    // first match is used.
    for (const auto& c : elevator->components())
        if (auto* lift = dynamic_cast<SceneChangeLift*>(c.get())) return lift;
    return nullptr;
}

}  // namespace

void UI_SceneChange::OnStart() {
    // Replaces any curtain set in the field; if there is none, the next line still resumes the
    // sound.
    LoadingCurtain = SharedLoadingCurtain();
    EndSceneChange(LoadingCurtain.get());
}

void UI_SceneChange::ChangeScene() {
    if (isCar) {
        if (Camera_Controller* camera = Camera_Controller::instance.get()) camera->CarColour = carColour;
    }
    engine::Services::CustomEvent("SceneChange", {{"SceneIndex", SceneIndex}});
    if (engine::SoundSource* click = myAudioSource.get()) click->Play();
    // The index is passed by value, so changing the field during the wait does not alter the
    // destination.
    StartRoutine(ShowCurtainAndLoad(SceneIndex));
}

engine::Routine UI_SceneChange::ShowCurtainAndLoad(int sceneIndex) {
    BeginSceneChange(LoadingCurtain.get());
    co_await engine::WaitSeconds{0.5f};
    world().LoadScene(sceneIndex);
}

void UI_SceneChange::ChangeSceneWithElevator() {
    if (SceneChangeLift* lift = LiftOf(Elevator.get())) {
        lift->CloseDoors(ButtonDirection);
        return;
    }
    engine::Log::Error("ERROR INSIDE : UI_SceneChange > ChangeSceneWithElevator() no lift on '" + object().name() + "'");
}

void UI_SceneChange::ChangeSceneWithElevator_FloorNumbers() {
    if (SceneChangeLift* lift = LiftOf(Elevator.get())) {
        lift->CloseDoors_FloorNumbers(ElevatorTargetFloor, *this);
        return;
    }
    engine::Log::Error("ERROR INSIDE : UI_SceneChange > ChangeSceneWithElevator_FloorNumbers() no lift on '" +
                       object().name() + "'");
}

void UI_SceneChange::Reflect(engine::TypeBuilder<UI_SceneChange>& t) {
    t.ENGINE_FIELD(isCar)
        .ENGINE_FIELD(carColour)
        .ENGINE_FIELD(SceneIndex)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(LoadingCurtain)
        .ENGINE_FIELD(Elevator)
        .ENGINE_FIELD(ElevatorTargetFloor)
        .ENGINE_FIELD(ButtonDirection);
    t.ENGINE_METHOD(ChangeScene)
        .ENGINE_METHOD(ChangeSceneWithElevator)
        .ENGINE_METHOD(ChangeSceneWithElevator_FloorNumbers);
}

}  // namespace game

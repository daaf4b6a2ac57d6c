#pragma once
// PERSIST_DOLLS: the kept-alive list of every doll of the run. After each scene load it
// asks every doll's Doll_Persistence, in list order, where the doll goes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {
class BoxCollider;
}

namespace game {

class PERSIST_DOLLS : public engine::Component {
    ENGINE_COMPONENT(PERSIST_DOLLS)
public:
    static engine::Ref<PERSIST_DOLLS> instance;

    std::vector<engine::Ref<engine::SceneObject>> allDolls;  // set on the scene object; fixed for the run
    int lastScene = 0;  // scene index before the last load
    int thisScene = 0;  // and after it

    // Hands the collider that marks the camera view to every doll (CameraCollider).
    void UpdateCameraCollider(const engine::BoxCollider* collider);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<PERSIST_DOLLS>& t);

private:
    void OnSceneLoaded();
};

}  // namespace game

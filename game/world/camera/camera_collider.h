#pragma once
// CameraCollider: after every scene load, tells the doll keeper which collider marks
// the camera's view.

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"

namespace game {

class CameraCollider : public engine::Component {
    ENGINE_COMPONENT(CameraCollider)
public:
    engine::Ref<engine::BoxCollider> myBoxCollider;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<CameraCollider>& t);

private:
    void OnSceneLoaded();
};

}  // namespace game

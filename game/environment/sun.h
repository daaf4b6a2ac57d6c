#pragma once
// ENV_Sun: the seasonal sun decoration. After every scene load it hides its Sun object
// in scenes 1 to 3 and shows it in scene 4; any other scene leaves it as it was. It
// lives on a kept-alive object (the camera) so that it hears every load. It follows
// the camera sideways but stays at its height in the sky when the camera slides down
// to show the character drawer.

#include "engine/core/component.h"

namespace game {

class ENV_Sun : public engine::Component {
    ENGINE_COMPONENT(ENV_Sun)
public:
    engine::Ref<engine::SceneObject> Sun;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    static void Reflect(engine::TypeBuilder<ENV_Sun>& t);

private:
    void OnSceneLoaded();

    float skyHeight_ = 0;  // the sun's world y, taken where the scene placed it
    bool haveSkyHeight_ = false;
};

}  // namespace game

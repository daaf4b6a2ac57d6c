#pragma once
// UI_WorldButton: keeps a screen button over a point of the world, so that a cabinet's
// button sits on the cabinet it opens and scrolls with it. Its UIElement is anchored at
// the screen's bottom left; each frame its position follows `target` plus `offset`.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {
class UIElement;
}

namespace game {

class UI_WorldButton : public engine::Component {
    ENGINE_COMPONENT(UI_WorldButton)
public:
    engine::Ref<engine::SceneObject> target;  // the world object the button sits on
    engine::Vec2 offset{};                    // world units from the target
    float screenMargin = 0;                   // reference units kept clear at every screen edge

    void OnStart() override;
    void OnUpdate() override;
    static void Reflect(engine::TypeBuilder<UI_WorldButton>& t);

private:
    engine::UIElement* element_ = nullptr;
};

}  // namespace game

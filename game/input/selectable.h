#pragma once
// Selectable: a simple object dragged by the single pointer (the mouse, or finger 0),
// outside the multi-touch controller. Pressed it grows, comes to the front and follows
// the pointer; released it shrinks back, is kept inside the visible screen, drops to
// depth 0 and snaps onto a chair it is over.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/pointer_press.h"

namespace game {

class Selectable : public engine::Component {
    ENGINE_COMPONENT(Selectable)
public:
    bool OnChair = false;
    engine::Ref<engine::SceneObject> ChairObject;
    // x, y: screen pixels; z: distance in front of the camera.
    engine::Vec3 doll_Position_ScreenSpace{};
    float doll_Position_X = 0;
    float doll_Position_Y = 0;
    engine::Vec3 doll_Position_New{};
    engine::Vec2 leftmost{};   // world point of the screen's bottom-left corner
    engine::Vec2 rightmost{};  // world point of the screen's top-right corner
    engine::Vec3 newScale{1.3f, 1.3f, 0};
    engine::Vec3 oldScale{1, 1, 0};
    float padding = 1;
    float xmin = 0;
    float xmax = 0;
    float ymin = 0;
    float ymax = 100;
    float newX = 0;
    float newY = 0;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // "Selected" while held, else "Default"

    void OnPointerPressed();
    void OnPointerDragged(engine::Vec2 pointer);
    void OnPointerReleased();
    // Switches the object off.
    void GetEaten();

    void OnCreate() override;
    void OnUpdate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Selectable>& t);

private:
    void FindScreenCorners();
    PointerPress press_;
};

}  // namespace game

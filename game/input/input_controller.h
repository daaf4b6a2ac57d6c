#pragma once
// Input_Controller: where finger input enters the world. Every frame it walks the touch
// list; per finger (ids 0 to 9) it picks the doll, prop, tappable fixture or background
// under the finger when the touch begins, drags the doll or prop or pans the camera
// while the finger is down, and hands the release to the picked object.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/input/touch.h"
#include "game/world/camera/camera_input.h"

namespace game {

class Input_Controller : public engine::Component, public CameraInput {
    ENGINE_COMPONENT(Input_Controller)
public:
    // World layers that input knows.
    static constexpr int kFixtureLayer = 8;
    static constexpr int kDollLayer = 12;
    static constexpr int kPropLayer = 17;
    static constexpr int kBackgroundLayer = 21;
    static constexpr int kFingerCount = 10;
    static constexpr float kHeldDepth = -3.0f;
    static constexpr float kLowestDragY = -6.5f;
    static constexpr float kLowestDragYWithTrolley = -4.5f;
    static constexpr float kDrawerDrop = 5.2f;
    static constexpr float kCameraDepth = -100.0f;

    bool drawerOpen = false;  // written by the camera controller
    float xScreenMin = 0;
    float xScreenMax = 0;
    float yScreenMin = kLowestDragY;
    float yScreenMax = 0;
    float LeftEdgeBoundary4x3 = 0;
    float RightEdgeBoundary4x3 = 0;
    float ScreenAspectRatio = 1;
    float LeftEdgeBoundary = 0;
    float RightEdgeBoundary = 0;
    engine::Vec3 newPositionalVector{};
    std::array<engine::Vec3, kFingerCount> TouchOffset{};
    std::array<engine::Ref<engine::SceneObject>, kFingerCount> touchedObjects{};
    engine::Vec3 touchPosition{};
    engine::Vec3 newGOcenter{};
    engine::Vec3 Origin{};
    engine::Vec3 Diference{};

    // ----- what the camera tells it (CameraInput) -----
    void SetDrawerOpen(bool open) override { drawerOpen = open; }

    void OnCreate() override;
    void OnUpdate() override;
    static void Reflect(engine::TypeBuilder<Input_Controller>& t);

private:
    void TouchBegan(const engine::input::Touch& touch);
    void TouchHeld(const engine::input::Touch& touch);
    void TouchEnded(const engine::input::Touch& touch);
    engine::Vec3 FingerWorldPosition(const engine::input::Touch& touch) const;
    float LowestDragY(const engine::SceneObject& picked) const;

    bool leaving_ = false;
};

}  // namespace game

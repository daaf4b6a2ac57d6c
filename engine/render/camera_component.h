#pragma once
// The main camera: orthographic, at its object's x and y (z -100), looking along +z.
// orthographicSize is half the view height in world units.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {

class CameraView : public Component {
    ENGINE_COMPONENT(CameraView)
public:
    float orthographicSize = 5;
    Color background{0.93f, 0.95f, 0.97f, 1};

    // The first enabled camera of the world, or nullptr.
    static CameraView* Main();
    static CameraView* MainOf(const World& world);
    // Screen pixels (origin top-left, y down) to world units at z 0, and back.
    Vec3 ScreenToWorldPoint(Vec2 pixels) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float aspect() const;
    float viewHeight() const { return 2 * orthographicSize; }
    float viewWidth() const { return viewHeight() * aspect(); }
    // The camera math for the current screen.
    render::Camera ToCamera() const;

    ~CameraView() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CameraView>& t);
};

// The screen the game draws to, in drawable pixels. The render system keeps it in step
// with its window (or offscreen canvas) on every frame; without one it is whatever the
// app set (1280 x 720 at scale 1 until then).
class Screen {
public:
    static int width();
    static int height();
    static float pixelScale();  // device pixels per logical pixel (2 on a "retina" screen)
    static float aspect();      // width / height
    // Sizes below 1 pixel and non-positive scales are ignored (the old value stays).
    static void Set(int width, int height, float pixelScale);
};

}  // namespace engine

#pragma once
// Orthographic 2D camera math. The camera sits at z -100 looking along +z, world y up;
// screen pixels have their origin at the top-left corner and y pointing down.

#include "engine/core/math.h"

namespace engine::render {

struct Camera {
    Vec2 position;                // world units: the point at the centre of the screen
    float z = -100;               // world units; objects at or behind this plane are not drawn
    float orthographicSize = 5;   // world units: half the view height
    int pixelWidth = 1280;        // screen resolution in pixels
    int pixelHeight = 720;

    float Aspect() const;         // width / height; 1 for an empty screen
    float ViewHeight() const { return 2 * orthographicSize; }  // world units
    float ViewWidth() const { return ViewHeight() * Aspect(); }  // world units
    float PixelsPerUnit() const;  // screen pixels per world unit; 0 for an empty screen or size

    Vec2 WorldToScreen(Vec2 world) const;   // pixels (may lie off screen)
    Vec2 ScreenToWorld(Vec2 pixels) const;  // world units; the camera position when degenerate
};

}  // namespace engine::render

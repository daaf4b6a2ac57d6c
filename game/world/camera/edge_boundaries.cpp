/*
 * Turns the screen size into an aspect ratio, and a ratio into a stepped inset.
 */
#include "game/world/camera/edge_boundaries.h"

#include "engine/render/camera_component.h"

namespace game {

float EdgeBoundaryInset(float aspectRatio) {
    if (aspectRatio <= 1.4f) return 0;
    if (aspectRatio <= 1.6f) return 2;
    if (aspectRatio <= 1.8f) return 3;
    return 5;
}

float CurrentScreenAspectRatio() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // Avoids a division by zero; a ratio of 1 gives an inset of 0.
    if (w <= 0 || h <= 0) return 1;
    return static_cast<float>(w) / static_cast<float>(h);
}

}  // namespace game

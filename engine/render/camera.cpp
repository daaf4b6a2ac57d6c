/*
 * Converts between world units and pixels with one scale taken from the height, so a wider screen
 * shows more world instead of stretching it.
 */
#include "engine/render/camera.h"

namespace engine::render {

float Camera::Aspect() const {
    if (pixelWidth <= 0 || pixelHeight <= 0) return 1;
    return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

float Camera::PixelsPerUnit() const {
    if (pixelHeight <= 0 || !(orthographicSize > 0)) return 0;
    return static_cast<float>(pixelHeight) / ViewHeight();
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    // With the defaults and the camera at (0, 0), the scale is 720 / 10 = 72, so world (1, 1)
    // lands at pixel (712, 288).
    return {pixelWidth * 0.5f + (world.x - position.x) * ppu, pixelHeight * 0.5f - (world.y - position.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 pixels) const {
    const float ppu = PixelsPerUnit();
    if (ppu <= 0) return position;
    return {position.x + (pixels.x - pixelWidth * 0.5f) / ppu, position.y - (pixels.y - pixelHeight * 0.5f) / ppu};
}

}  // namespace engine::render

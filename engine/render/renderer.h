#pragma once
// The drawing interface both back ends share. A frame is: clear, the world list seen
// through a camera, then the screen-space list (UI, in pixels) on top.
//
// For sharp sprites, give the sprite library the screen's density before drawing:
//   sprites.SetPixelsPerUnit(camera.PixelsPerUnit());

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_library.h"

namespace engine::render {

// Largest side, in pixels, any sprite or rectangle is drawn at, whatever the back end:
// twice the largest screen the app opens. A bigger item (a huge scale, a camera zoomed
// in to nothing) is drawn at this size instead, keeping its proportions, with one
// warning per sprite.
inline constexpr float kMaxDrawnSide = 16384;

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int PixelWidth() const = 0;    // drawable size in pixels
    virtual int PixelHeight() const = 0;
    virtual float PixelDensity() const = 0;  // drawable pixels per window point (1 offscreen)
    // Frames per second the display shows (0 when unknown or offscreen).
    virtual int RefreshRate() const { return 0; }

    // Draws one frame; sorts either list that is not sorted. screen may be null. Items of the
    // screen list are in pixels (top-left origin, y down), one SVG unit to a pixel at scale 1.
    virtual void Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen,
                      Color clear) = 0;
    // Shows the frame (window) or finishes it so its pixels can be read (offscreen).
    virtual void Present() = 0;
    // Writes what was drawn since the last Present as a PNG; returns the reason on failure.
    virtual std::optional<std::string> SavePng(const std::string& path) const = 0;
};

}  // namespace engine::render

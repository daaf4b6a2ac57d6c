#pragma once
// The headless back end: SDL's software renderer drawing into a memory surface. Needs
// no display and no SDL video subsystem; used for tests, screenshots and benchmarks.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

class OffscreenRenderer final : public Renderer {
public:
    // A width x height pixel canvas; nullptr and *error on failure.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string* error);
    ~OffscreenRenderer() override;

    int PixelWidth() const override;
    int PixelHeight() const override;
    float PixelDensity() const override { return 1; }
    void Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen, Color clear) override;
    void Present() override;

    RgbaImage ReadPixels() const;  // a copy of the canvas, straight RGBA
    // Writes the canvas as a PNG file; returns the reason on failure.
    std::optional<std::string> SavePng(const std::string& path) const override;

private:
    struct Impl;
    explicit OffscreenRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render

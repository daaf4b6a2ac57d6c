#pragma once
// The on-screen back end: an SDL window with an accelerated SDL_Renderer that waits for
// the display's refresh on Present (vsync), or the software renderer where no
// accelerated one is available (the caller keeps to the refresh rate itself).

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::render {

class WindowRenderer final : public Renderer {
public:
    // Opens a resizable high-density window of width x height points (or the whole screen);
    // nullptr and *error on failure.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height, std::string* error,
                                                  bool fullscreen = false);
    ~WindowRenderer() override;

    int PixelWidth() const override;
    int PixelHeight() const override;
    float PixelDensity() const override;
    int RefreshRate() const override;
    void Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen, Color clear) override;
    void Present() override;
    std::optional<std::string> SavePng(const std::string& path) const override;
    bool IsAccelerated() const;  // false when drawing with the software fallback

private:
    struct Impl;
    explicit WindowRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render

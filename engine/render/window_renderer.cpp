/*
 * Opens an SDL window with a renderer and lets an SdlPainter draw into it. Create sets up the
 * video subsystem, window, renderer and painter in that order, and the destructor takes them down
 * in reverse. A frame is a Draw followed by Present; Draw asks SDL for the output size each time,
 * so a resized window is picked up.
 */
#include "engine/render/window_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/sdl_painter.h"

namespace engine::render {

// Holds raw SDL pointers and has no destructor of its own, so the failure paths in Create undo the
// earlier steps by hand.
struct WindowRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    bool accelerated = false;
};

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height,
                                                       std::string* error, bool fullscreen) {
    // Reads SDL_GetError, so it has to run before the clean-up calls, which may overwrite the
    // message. The nullptr it returns converts to the empty unique_ptr that Create gives back.
    auto fail = [error](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) {
        if (error) *error = "window size must be positive";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                                        (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!impl->window) {
        auto r = fail("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    // SDL reads this hint while creating a renderer, so it must be set before the next line.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Recorded before the software fallback, so it tells which of the two attempts gave the
    // renderer.
    impl->accelerated = impl->renderer != nullptr;
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        auto r = fail("cannot create a renderer");
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    impl->painter = std::make_unique<SdlPainter>(impl->renderer);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(impl)));
}

WindowRenderer::WindowRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowRenderer::~WindowRenderer() {
    impl_->painter.reset();  // textures go before their renderer
    SDL_DestroyRenderer(impl_->renderer);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowRenderer::RefreshRate() const {
    SDL_DisplayMode mode;
    // 0 stands for unknown, both when the query fails and when SDL itself reports no rate.
    if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

int WindowRenderer::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int WindowRenderer::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

float WindowRenderer::PixelDensity() const {
    int points = 0, unused = 0;
    SDL_GetWindowSize(impl_->window, &points, &unused);
    // A window 800 points and 1600 pixels wide gives 2; a zero width falls back to 1 instead of
    // dividing by zero.
    return points > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(points) : 1.0f;
}

void WindowRenderer::Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen,
                          Color clear) {
    impl_->painter->Draw(sprites, camera, world, screen, clear, PixelWidth(), PixelHeight());
}

void WindowRenderer::Present() { SDL_RenderPresent(impl_->renderer); }

bool WindowRenderer::IsAccelerated() const { return impl_->accelerated; }

std::optional<std::string> WindowRenderer::SavePng(const std::string& path) const {
    const int w = PixelWidth(), h = PixelHeight();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) + " image";
    std::optional<std::string> failure;
    // Reads the renderer's current target, so call it after Draw and before Present: SDL leaves
    // the back buffer undefined once presented. The surface's own pitch is passed because rows may
    // be padded.
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
        failure = std::string("cannot read the window's pixels: ") + SDL_GetError();
    else if (IMG_SavePNG(surface, path.c_str()) != 0)
        failure = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return failure;
}

}  // namespace engine::render

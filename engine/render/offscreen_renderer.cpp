/*
 * Draws sprites into a block of memory instead of a window. Create builds three layers, each on
 * the one before: a surface, SDL's software renderer writing into it, and a painter that works
 * through that renderer. SDL may queue draw calls, so Present, ReadPixels and SavePng flush before
 * the surface counts as finished.
 */
#include "engine/render/offscreen_renderer.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/sdl_painter.h"

namespace engine::render {

// The SDL handles are raw and this struct has no destructor to free them. ~OffscreenRenderer does
// that, so Create must free the surface itself when the renderer cannot be made.
struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error) *error = "canvas size must be 1..16384 pixels a side";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, so ReadPixels can copy them
    // without converting.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) {
        if (error) *error = std::string("cannot create the canvas: ") + SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(impl->surface);
        return nullptr;
    }
    impl->painter = std::make_unique<SdlPainter>(impl->renderer);
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(impl)));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OffscreenRenderer::~OffscreenRenderer() {
    // Torn down in the reverse of Create's order: the painter was built on the renderer, and the
    // renderer writes to the surface.
    impl_->painter.reset();
    SDL_DestroyRenderer(impl_->renderer);
    SDL_FreeSurface(impl_->surface);
}

int OffscreenRenderer::PixelWidth() const { return impl_->surface->w; }
int OffscreenRenderer::PixelHeight() const { return impl_->surface->h; }

void OffscreenRenderer::Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen,
                             Color clear) {
    impl_->painter->Draw(sprites, camera, world, screen, clear, PixelWidth(), PixelHeight());
}

void OffscreenRenderer::Present() { SDL_RenderFlush(impl_->renderer); }

RgbaImage OffscreenRenderer::ReadPixels() const {
    SDL_RenderFlush(impl_->renderer);
    const SDL_Surface* s = impl_->surface;
    RgbaImage img;
    img.width = s->w;
    img.height = s->h;
    img.pixels.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row because the surface's pitch may exceed width * 4, while the image is
    // tightly packed.
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(&img.pixels[static_cast<size_t>(y) * s->w * 4],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    return img;
}

std::optional<std::string> OffscreenRenderer::SavePng(const std::string& path) const {
    SDL_RenderFlush(impl_->renderer);
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) return std::string("cannot write ") + path + ": " + IMG_GetError();
    return std::nullopt;
}

}  // namespace engine::render

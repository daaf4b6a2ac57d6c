/*
 * Turns an SVG file or text into a straight RGBA image plus its size in world units. Both entry
 * points load an RsvgHandle and pass it to Finish, which reports a load failure or calls Rasterize
 * and then releases the handle. Rasterize picks the world size, derives the pixel size, draws
 * through cairo, converts the pixels and bleeds colour into the transparent edge. Failures come
 * back as text, and out is written only on success.
 */
#include "engine/render/svg_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine::render {
namespace {

// Gives every fully transparent pixel the colour of an opaque-ish 4-neighbour, so linear
// filtering at sprite edges blends toward the sprite's own colour instead of black.
void BleedEdgeColours(RgbaImage& img) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t>& p = img.pixels;
    const std::vector<uint8_t> src = p;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            // Alpha stays 0 for these pixels; only R, G and B change. A filled pixel still counts
            // as transparent to its neighbours, so colour reaches just one pixel beyond the shape.
            // The first neighbour with alpha above 0 wins, tried left, right, above, below.
            if (src[i + 3] != 0) continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const size_t j = (static_cast<size_t>(ny[k]) * w + nx[k]) * 4;
                if (src[j + 3] == 0) continue;
                p[i] = src[j];
                p[i + 1] = src[j + 1];
                p[i + 2] = src[j + 2];
                break;
            }
        }
    }
}

std::optional<std::string> Rasterize(RsvgHandle* handle, float pixelsPerUnit, Vec2 worldSize, SvgRaster& out) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    double unitsW = 0, unitsH = 0;  // SVG user units
    if (hasViewBox) {
        unitsW = viewBox.width;
        unitsH = viewBox.height;
    } else if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &unitsW, &unitsH)) {
        return std::string("the SVG has no viewBox and no absolute width and height");
    }
    // Written as !(x > 0) so that NaN is refused too, which x <= 0 would let through.
    if (!(unitsW > 0) || !(unitsH > 0) || !std::isfinite(unitsW) || !std::isfinite(unitsH))
        return std::string("the SVG's viewBox has no area");
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return std::string("pixels per unit must be positive");

    const bool sized = worldSize.x > 0 && worldSize.y > 0 && std::isfinite(worldSize.x) && std::isfinite(worldSize.y);
    const double worldW = sized ? worldSize.x : unitsW / 100.0, worldH = sized ? worldSize.y : unitsH / 100.0;
    double ppu = pixelsPerUnit;
    const double largest = std::max(worldW, worldH) * ppu;
    // Lowers the density for both sides alike, so the proportions hold: 100 x 50 units at 100
    // pixels per unit would be 10000 pixels wide, so ppu drops to 40.96 and the image is 4096 x
    // 2048. The reported world size stays 100 x 50.
    if (largest > kMaxRasterSide) ppu *= kMaxRasterSide / largest;
    // Rounds up to keep the last partial pixel; subtracting 1e-3 stops rounding noise such as
    // 128.00001 from giving 129 pixels. The lower bound of 1 keeps tiny art from becoming an empty
    // image.
    const int pw = std::clamp(static_cast<int>(std::ceil(worldW * ppu - 1e-3)), 1, kMaxRasterSide);
    const int ph = std::clamp(static_cast<int>(std::ceil(worldH * ppu - 1e-3)), 1, kMaxRasterSide);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    // cairo signals failure through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::string("cannot create a ") + std::to_string(pw) + "x" + std::to_string(ph) + " image";
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    GError* error = nullptr;
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    // cairo may still hold pending drawing; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    std::optional<std::string> failure;
    if (!ok) {
        failure = std::string("cannot draw the SVG: ") + (error ? error->message : "unknown librsvg error");
    } else {
        RgbaImage img;
        img.width = pw;
        img.height = ph;
        img.pixels.resize(static_cast<size_t>(pw) * ph * 4);
        PremultipliedArgb32ToStraightRgba(cairo_image_surface_get_data(surface), pw, ph,
                                          cairo_image_surface_get_stride(surface), img.pixels.data());
        BleedEdgeColours(img);
        out.image = std::move(img);
        out.size = {static_cast<float>(worldW), static_cast<float>(worldH)};
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return failure;
}

// Takes ownership of the handle, and of the error when there is no handle, so callers must not use
// either afterwards.
std::optional<std::string> Finish(RsvgHandle* handle, GError* error, float pixelsPerUnit, Vec2 worldSize,
                                  SvgRaster& out) {
    if (!handle) {
        std::string reason = std::string("cannot load SVG: ") + (error ? error->message : "unknown librsvg error");
        if (error) g_error_free(error);
        return reason;
    }
    auto result = Rasterize(handle, pixelsPerUnit, worldSize, out);
    g_object_unref(handle);
    return result;
}

}  // namespace

std::optional<std::string> RasterizeSvgFile(const std::string& path, float pixelsPerUnit, SvgRaster& out,
                                            Vec2 worldSize) {
    // A device or a runaway file would be read without end.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return std::string("not a regular file");
    // On failure file_size returns the largest uintmax_t, which passes the comparison, so ec is
    // tested after it. A missing file thus goes on to librsvg, whose message is returned.
    if (std::filesystem::file_size(path, ec) > kMaxSvgBytes && !ec) return std::string("the SVG is larger than 16 MB");
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    return Finish(handle, error, pixelsPerUnit, worldSize, out);
}

std::optional<std::string> RasterizeSvgText(std::string_view svg, float pixelsPerUnit, SvgRaster& out,
                                            Vec2 worldSize) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    return Finish(handle, error, pixelsPerUnit, worldSize, out);
}

}  // namespace engine::render

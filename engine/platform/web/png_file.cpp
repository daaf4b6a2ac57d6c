/*
 * Both directions use libpng's simplified API, which reports failure through a return value and a
 * message in its png_image. Reading takes two steps, header then pixels, with the buffer sized in
 * between; writing is a single call.
 */
#include "engine/platform/web/png_file.h"

#include <cstring>

#include <png.h>

namespace engine::platform::web {

std::optional<std::string> ReadPngFile(const std::string& path, render::RgbaImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return "cannot read " + path + ": " + image.message;
    // Set after the header is read and before the size is computed: libpng converts other colour
    // types to this format, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    render::RgbaImage img;
    img.width = static_cast<int>(image.width);
    img.height = static_cast<int>(image.height);
    img.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, img.pixels.data(), 0, nullptr)) {
        std::string reason = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return reason;
    }
    // Assigned only after a full decode, so a failed read leaves the caller's image as it was.
    out = std::move(img);
    return std::nullopt;
}

std::optional<std::string> WritePngFile(const std::string& path, int width, int height, const uint8_t* rgba,
                                        int strideBytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, strideBytes, nullptr))
        return "cannot write " + path + ": " + image.message;
    return std::nullopt;
}

}  // namespace engine::platform::web

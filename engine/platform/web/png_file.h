#pragma once
// PNG files to and from straight RGBA images, through libpng.
#include <optional>
#include <string>

#include "engine/render/texture_cache.h"

namespace engine::platform::web {

// Reads a PNG file as straight RGBA; the reason on failure.
std::optional<std::string> ReadPngFile(const std::string& path, render::RgbaImage& out);
// Writes straight RGBA rows (width * 4 bytes apart) as a PNG file; the reason on failure.
std::optional<std::string> WritePngFile(const std::string& path, int width, int height, const uint8_t* rgba,
                                        int strideBytes);

}  // namespace engine::platform::web

#pragma once
// Compares a drawn picture with a stored PNG. Run a test with PLAYSET_UPDATE_GOLDEN=1
// to write the stored picture anew (then look at it before keeping it).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/texture_cache.h"
#include "tests/support/test_dir.h"

namespace engine::render::golden {

inline RgbaImage LoadPng(const std::string& path) {
    RgbaImage img;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * img.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

// save writes the picture under test to a path and returns the reason on failure.
// At least 99.5% of the pixels must be within 8 of the stored ones in every channel.
inline void ExpectMatches(const RgbaImage& got, const std::string& goldenPath,
                                const std::function<std::optional<std::string>(const std::string&)>& save) {
    const char* update = std::getenv("PLAYSET_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        auto error = save(goldenPath);
        ASSERT_FALSE(error) << *error;
    }
    const RgbaImage stored = LoadPng(goldenPath);
    ASSERT_GT(stored.width, 0) << goldenPath << " is missing; run once with PLAYSET_UPDATE_GOLDEN=1";
    ASSERT_EQ(stored.width, got.width);
    ASSERT_EQ(stored.height, got.height);
    size_t close = 0;
    for (size_t i = 0; i < got.pixels.size(); i += 4) {
        bool ok = true;
        for (size_t c = 0; c < 4; ++c) ok = ok && std::abs(int(got.pixels[i + c]) - int(stored.pixels[i + c])) <= 8;
        close += ok;
    }
    const double share = static_cast<double>(close) / static_cast<double>(got.pixels.size() / 4);
    if (share < 0.995) {
        // Kept after the test, for a look.
        const std::string actual =
            (test_support::MakeTestDir() / std::filesystem::path(goldenPath).filename()).string();
        save(actual);
        ADD_FAILURE() << "picture differs from " << goldenPath << " (" << share * 100
                      << "% of pixels close); this run's picture is at " << actual;
    }
}

}  // namespace engine::render::golden

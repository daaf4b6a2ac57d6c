// playset_bake_art FOLDER: bakes every SVG under FOLDER (a copy of the content folder)
// into the textures the browser build draws (engine/platform/web/baked_art.h): beside
// each SVG its PNGs at the baked densities, and in each folder the index of world sizes.
// It draws with the desktop's own rasterizer, so the browser shows the same pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/web/baked_art.h"
#include "engine/render/svg_rasterizer.h"

namespace fs = std::filesystem;
namespace web = engine::platform::web;

namespace {

bool SavePng(const engine::render::RgbaImage& image, const std::string& file, std::string& error) {
    // The surface borrows the image's pixels, so the image must outlive it, and freeing the
    // surface leaves them alone. The cast is there because SDL takes a non-const pointer. Rows are
    // packed, 4 bytes a pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first failure. Indexes are written after all SVGs are
// drawn, so a failed drawing leaves the PNGs made so far but no new index.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: playset_bake_art FOLDER\n");
        return 2;
    }
    std::vector<fs::path> svgs;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(argv[1], ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".svg") svgs.push_back(it->path());
    }
    // The loop stops both at the end and on a read error; ec tells the two apart.
    if (ec) {
        std::fprintf(stderr, "playset_bake_art: cannot read %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified, so sorting keeps the index lines in the same order from run
    // to run.
    std::sort(svgs.begin(), svgs.end());
    std::map<fs::path, std::string> indexes;  // folder -> its index text
    size_t bytes = 0;
    for (const fs::path& svg : svgs) {
        engine::Vec2 size;
        for (int density : web::kBakedDensities) {
            engine::render::SvgRaster raster;
            if (auto e = engine::render::RasterizeSvgFile(svg.string(), static_cast<float>(density), raster)) {
                std::fprintf(stderr, "%s: %s\n", svg.string().c_str(), e->c_str());
                return 1;
            }
            const std::string png = web::BakedTextureFile(svg.string(), density);
            std::string error;
            if (!SavePng(raster.image, png, error)) {
                std::fprintf(stderr, "%s: cannot write %s: %s\n", svg.string().c_str(), png.c_str(), error.c_str());
                return 1;
            }
            bytes += fs::file_size(png, ec);
            // Each density overwrites this, so the index gets the size from the last one.
            size = raster.size;
        }
        char line[64];
        // Nine significant digits are enough to read a 32-bit float back exactly, and two such
        // numbers fit well within 64 characters.
        std::snprintf(line, sizeof line, "\t%.9g\t%.9g\n", size.x, size.y);
        // One line per SVG: a "Bed.svg" of size 1.5 by 2 gives the name, a tab, 1.5, a tab and 2.
        indexes[svg.parent_path()] += svg.filename().string() + line;
    }
    for (const auto& [folder, text] : indexes) {
        // Binary mode keeps the line ends as a plain newline on every platform.
        std::ofstream out(folder / web::kBakedIndexName, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::fprintf(stderr, "playset_bake_art: cannot write the index in %s\n", folder.string().c_str());
            return 1;
        }
    }
    std::printf("Baked %zu SVGs at %zu densities: %.1f MB of PNG\n", svgs.size(), web::kBakedDensities.size(),
                static_cast<double>(bytes) / 1e6);
    return 0;
}

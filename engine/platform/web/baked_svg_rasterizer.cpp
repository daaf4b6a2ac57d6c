// The browser's SVG rasterizer: it draws nothing itself but hands out the textures baked
// at build time (baked_art.h), at the baked density nearest the one asked for. A sprite
// given another world size than its SVG's keeps its picture's proportions, centred, as
// the desktop rasterizer fits it: the texture gets transparent margins to that shape.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/web/baked_art.h"
#include "engine/platform/web/png_file.h"
#include "engine/render/svg_rasterizer.h"

namespace engine::render {
namespace {

namespace web = engine::platform::web;

struct FolderIndex {
    bool read = false;
    std::map<std::string, Vec2, std::less<>> sizes;  // file name -> world size
};

std::map<std::string, FolderIndex, std::less<>>& Indexes() {
    static std::map<std::string, FolderIndex, std::less<>> indexes;
    return indexes;
}

// The world size baked for path, or nullopt when its folder's index does not list it.
std::optional<Vec2> BakedSize(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    FolderIndex& index = Indexes()[folder];
    if (!index.read) {
        index.read = true;
        std::ifstream in(folder + web::kBakedIndexName);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string file;
            Vec2 size;
            if (std::getline(fields, file, '\t') && fields >> size.x >> size.y) index.sizes[file] = size;
        }
    }
    const auto it = index.sizes.find(name);
    if (it == index.sizes.end()) return std::nullopt;
    return it->second;
}

// Centres img on a transparent canvas of the proportions of `shape` (both sides > 0).
RgbaImage PadToShape(RgbaImage img, Vec2 shape) {
    const double want = static_cast<double>(shape.x) / shape.y;
    const double have = static_cast<double>(img.width) / img.height;
    if (std::abs(want / have - 1) < 0.01) return img;
    const int w = want > have ? static_cast<int>(std::lround(img.height * want)) : img.width;
    const int h = want > have ? img.height : static_cast<int>(std::lround(img.width / want));
    RgbaImage out;
    out.width = std::min(w, kMaxRasterSide);
    out.height = std::min(h, kMaxRasterSide);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    const int ox = (out.width - img.width) / 2, oy = (out.height - img.height) / 2;
    for (int y = 0; y < img.height && y + oy < out.height; ++y) {
        const int cols = std::min(img.width, out.width - ox);
        std::copy_n(img.At(0, y), static_cast<size_t>(cols) * 4,
                    &out.pixels[(static_cast<size_t>(y + oy) * out.width + ox) * 4]);
    }
    return out;
}

}  // namespace

std::optional<std::string> RasterizeSvgFile(const std::string& path, float pixelsPerUnit, SvgRaster& out,
                                            Vec2 worldSize) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return std::string("pixels per unit must be positive");
    const std::optional<Vec2> baked = BakedSize(path);
    if (!baked) return std::string("this SVG was not baked into textures for the browser");
    RgbaImage image;
    if (auto e = web::ReadPngFile(web::BakedTextureFile(path, web::ChooseBakedDensity(pixelsPerUnit)), image))
        return e;
    const bool sized = worldSize.x > 0 && worldSize.y > 0 && std::isfinite(worldSize.x) && std::isfinite(worldSize.y);
    out.image = sized ? PadToShape(std::move(image), worldSize) : std::move(image);
    out.size = sized ? worldSize : *baked;
    return std::nullopt;
}

std::optional<std::string> RasterizeSvgText(std::string_view, float, SvgRaster&, Vec2) {
    return std::string("the browser build draws only SVG files baked into textures");
}

}  // namespace engine::render

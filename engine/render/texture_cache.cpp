/*
 * Stores images in a vector whose index is the id; entries are never removed, so ids stay valid.
 * Add and Replace both filter through Checked, and the readers answer unknown ids with an empty
 * image or 0.
 */
#include "engine/render/texture_cache.h"

#include <string>

#include "engine/core/log.h"

namespace engine::render {
namespace {
// An image a back end can upload and a reader can index: sides within the limit and
// exactly width * height * 4 bytes.
RgbaImage Checked(RgbaImage image) {
    // Signs are tested first, since a negative side cast to size_t would become huge. A 2 x 3
    // image must hold exactly 24 bytes.
    const bool fits = image.width >= 0 && image.height >= 0 && image.width <= kMaxTextureSide &&
                      image.height <= kMaxTextureSide &&
                      image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (fits) return image;
    Log::Warning("a " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixel image (" +
                 std::to_string(image.pixels.size()) + " bytes) is not kept as a texture: textures are at most " +
                 std::to_string(kMaxTextureSide) + " pixels a side, 4 bytes a pixel");
    return RgbaImage{};
}
}  // namespace

TextureId TextureCache::Add(RgbaImage image) {
    entries_.push_back({Checked(std::move(image)), 1});
    return static_cast<TextureId>(entries_.size() - 1);
}

void TextureCache::Replace(TextureId id, RgbaImage image) {
    if (id < 0 || id >= Count()) return;
    Entry& e = entries_[static_cast<size_t>(id)];
    e.image = Checked(std::move(image));
    // Bumped even when Checked turned the image into an empty one, so the change shows in that
    // case too.
    ++e.generation;
}

// The reference points into entries_, so a later Add can invalidate it.
const RgbaImage& TextureCache::Image(TextureId id) const {
    static const RgbaImage kEmpty;
    return id >= 0 && id < Count() ? entries_[static_cast<size_t>(id)].image : kEmpty;
}

uint32_t TextureCache::Generation(TextureId id) const {
    return id >= 0 && id < Count() ? entries_[static_cast<size_t>(id)].generation : 0;
}

size_t TextureCache::MemoryBytes() const {
    size_t bytes = 0;
    for (const Entry& e : entries_) bytes += e.image.pixels.size();
    return bytes;
}

}  // namespace engine::render

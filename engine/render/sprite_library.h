#pragma once
// Sprites by name: every SVG under the art folder, plus the pivots and extra names of
// the sprite data file. Textures are rasterized on first use at the library's pixel
// density; an SVG that cannot be drawn becomes the placeholder picture, never a crash.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/math.h"
#include "engine/render/name_table.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

using SpriteId = int32_t;
inline constexpr SpriteId kNoSprite = -1;

struct Sprite {
    TextureId texture = kNoTexture;  // into the library's TextureCache
    Vec2 pivot{0.5f, 0.5f};          // 0..1 from the left and from the bottom
    Vec2 size{1, 1};                 // world units (the sprite data's size, else viewBox / 100)
    bool placeholder = false;        // true when the SVG failed and the placeholder stands in
};

class SpriteLibrary {
public:
    SpriteLibrary();

    // Registers every *.svg under artDir (named after the file) and then the entries of
    // spriteDataFile (an empty path skips it). Nothing is registered when an error is returned.
    std::optional<DataError> LoadArtFolder(const std::string& artDir, const std::string& spriteDataFile);
    // Registers one sprite; returns kNoSprite when the name is taken. The SVG is read on first use.
    SpriteId Add(std::string name, std::string svgPath, Vec2 pivot = {0.5f, 0.5f});

    // Id of a sprite name, or kNoSprite. No allocation.
    SpriteId Find(std::string_view name) const { return names_.Find(name); }
    const std::string& Name(SpriteId id) const { return names_.Name(id); }
    int32_t Count() const { return names_.Count(); }

    // The sprite, rasterized now if needed; an unknown id gives the placeholder sprite.
    const Sprite& Get(SpriteId id);
    // A sprite that draws the placeholder picture, for names that are not known.
    SpriteId PlaceholderId();
    // Rasterizes every registered sprite now (for a loading screen).
    void PrepareAll();

    // Pixel density of the textures (pixels per world unit, > 0); a change re-rasterizes lazily.
    void SetPixelsPerUnit(float pixelsPerUnit);
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    const TextureCache& Textures() const { return textures_; }
    // Every asset problem met so far, in order (also passed to the error sink).
    const std::vector<DataError>& Errors() const { return errors_; }
    // Where asset problems are reported as they happen; the default writes one line to stderr.
    void SetErrorSink(std::function<void(const DataError&)> sink) { sink_ = std::move(sink); }

private:
    struct Entry {
        std::string file;
        Sprite sprite;
        Vec2 sizeOverride{0, 0};  // world size from the sprite data; zero = from the viewBox
        float rasterizedAt = 0;  // pixels per unit of the current texture; 0 = not yet
        bool failed = false;
    };
    void Report(DataError error);
    void Rasterize(Entry& e);

    NameTable names_;
    std::vector<Entry> entries_;
    TextureCache textures_;
    Sprite placeholder_;
    float pixelsPerUnit_ = 100;
    SpriteId placeholderId_ = kNoSprite;
    std::vector<DataError> errors_;
    std::function<void(const DataError&)> sink_;
};

}  // namespace engine::render

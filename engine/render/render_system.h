#pragma once
// Builds the frame's draw list from every enabled sprite renderer, particle effect and
// UI image, sorts it (sorting layer, order in layer, depth; sorting groups as units)
// and hands it to a back end: the window's or the offscreen one that writes PNGs.
//
// Other areas add their own items through draw sources (the UI, particle effects):
//
//   int handle = RenderSystem::Of(world)->AddDrawSource([this](DrawFrame& frame) {
//       render::DrawItem d;
//       d.sprite = frame.system.FindSprite(icon);      // or kNoSprite + d.size: a solid rectangle
//       d.position = {x, y, 0};                        // screen list: pixels, top-left origin, y down
//       d.size = {w, h};                               // pixels here; zero = the sprite's own size
//       d.tint = color;                                // colour and alpha
//       d.fill = render::FillMethod::Radial360;        // Horizontal, Vertical, Radial360 or None
//       d.fillAmount = 0.25f;
//       d.order = canvasOrder;                         // screen list: layer, then order, then submission
//       frame.screen.Add(d);
//   });
//   ... RemoveDrawSource(handle) when the source goes away (OnDisable).
//
// World items (frame.world) are in world units with z as depth and a sorting layer index
// from SortingLayerIndex(); they sort together with the sprite renderers. Screen items are
// drawn after the whole world, in pixels; a sprite there is drawn at 100 pixels a world
// unit unless `size` says otherwise. Sources run in the order they were added, once per
// BuildFrame, after the sprite renderers were collected; a source added or removed while
// sources run takes effect from the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/data_error.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace render {
class SpriteLibrary;
class SortingLayers;
}  // namespace render

class RenderSystem;

// What a draw source may add to: the two lists of the frame being built.
struct DrawFrame {
    render::DrawList& world;       // world units; sorted with the sprites
    render::DrawList& screen;      // pixels (top-left origin, y down); drawn last, on top
    const render::Camera& camera;  // the main camera of this frame
    RenderSystem& system;          // sprite and sorting layer look-ups
};
using DrawSource = std::function<void(DrawFrame&)>;

class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Project data: the sorting-layer list; and the sprite folder with its sprite data
    // (artFolder/sprites.yaml when present). Until loaded there is one layer, "Default".
    std::optional<DataError> LoadSortingLayers(const std::string& file);
    std::optional<DataError> LoadSprites(const std::string& artFolder);
    // Index of a sorting layer by name (back to front), or -1.
    int SortingLayerIndex(const std::string& name) const;
    // The layer index things named `name` are drawn in: unknown names draw in "Default".
    int DrawLayerIndex(const std::string& name) const;
    bool HasSprite(const std::string& name) const;
    // The sprite of an asset reference (cached in the reference); kNoSprite for an empty
    // name, the placeholder (with one log line) for an unknown one.
    render::SpriteId FindSprite(const AssetRef& sprite);
    // World size of a sprite (zero for an empty reference).
    Vec2 SpriteSize(const AssetRef& sprite);
    render::SpriteLibrary& sprites();
    const render::SortingLayers& sortingLayers() const;

    // Opens a window (or an offscreen target of width x height with no display).
    bool OpenWindow(const std::string& title, int width, int height, bool fullscreen);
    bool OpenOffscreen(int width, int height);
    // Builds this frame's lists (sprite renderers, then draw sources) and sorts them; no drawing.
    void BuildFrame(World& world);
    // Builds the frame and draws it with the open back end (only builds when none is open).
    void Draw(World& world);
    // The same, but shows nothing new when the frame would look exactly like the last one
    // shown (same items, camera, screen size and background): an idle screen costs only
    // the building. True when it drew. RequestRedraw makes the next call draw anyway (the
    // window was uncovered or resized and its old picture is gone).
    bool DrawIfChanged(World& world);
    void RequestRedraw();
    // Frames per second the window's display shows; 0 when unknown or offscreen.
    int DisplayRefreshRate() const;
    // Frames handed to the back end so far (Draw and DrawIfChanged that drew).
    int64_t presentedFrames() const;
    // Writes the last drawn frame as a PNG; false (and a log line) on failure.
    bool SaveScreenshot(const std::string& file);

    // Draw sources (see the top of this file). Returns a handle for RemoveDrawSource.
    int AddDrawSource(DrawSource source);
    void RemoveDrawSource(int handle);

    // The lists of the last BuildFrame. Each world item's `tag` is its SpriteRenderer
    // (nullptr for items of draw sources unless they set one).
    const render::DrawList& worldList() const;
    const render::DrawList& screenList() const;
    const render::Camera& camera() const;

    static RenderSystem* Of(const World& world);

private:
    friend class SpriteRenderer;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Picks what a finger touches: of every collider under the world point on a layer in
// layerMask, the one whose object is drawn in front (sorting layer, order, nearest depth;
// an object without a renderer ranks by the nearest renderer or sorting group above it,
// and behind everything drawn when it has none). nullptr when nothing is there.
// Equal ranks go to the object later in the hierarchy (drawn later).
class Collider;
Collider* PickFrontmost(World& world, Vec2 worldPoint, uint32_t layerMask);

// Adds SpriteRenderer, SortingGroup and CameraView to the scene data types.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine

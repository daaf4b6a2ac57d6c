/*
 * Turns the scene into sorted draw lists and hands them to a renderer, which is a window or an
 * offscreen canvas. BuildFrame picks the camera, walks the object tree, runs the draw sources and
 * sorts; Draw and DrawIfChanged both start with it, and the second skips drawing when a hash of
 * the frame equals that of the last one shown. Layer and sprite names are resolved through ids
 * cached in components and asset references, which a successful load makes stale. Unknown names
 * are logged once and given a fallback. Nothing is drawn until OpenWindow or OpenOffscreen has
 * succeeded.
 */
#include "engine/render/render_system.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window_renderer.h"

namespace engine {
namespace {

// Every library and layer list gets its own serial, so ids cached in components and asset
// references are never taken for ids of another library or an older layer list.
uint32_t NextSerial() {
    // One counter serves every RenderSystem in the process; the first serial handed out is 1.
    static uint32_t serial = 0;
    return ++serial;
}

// A cached sprite id packs the library's stamp above 20 bits that hold the sprite id plus one.
// Sprite 5 under stamp 3 is stored as (3 << 20) | 6 = 3145734. Stamps run from 1 to 2047, which
// fills the remaining 11 bits below the sign.
constexpr int kSpriteIdBits = 20;
constexpr int kSpriteIdMask = (1 << kSpriteIdBits) - 1;
constexpr uint32_t kLibraryStamps = 0x7FF;  // keeps the packed id a positive int

// Texture density on a ladder of quarter octaves (rounded up), so a zooming camera or a
// window being resized does not rasterize every sprite again on every frame.
float TextureDensity(float pixelsPerUnit) {
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return 100;
    // The small subtraction keeps a value already on a step from being pushed up to the next by
    // rounding error. For 100 pixels per unit, log2 * 4 is about 26.58, which rounds up to 27 and
    // gives 2^6.75, about 107.6; a zoom to 107 lands on the same step.
    const float steps = std::ceil(std::log2(pixelsPerUnit) * 4 - 1e-3f);
    return std::exp2(steps / 4);
}

}  // namespace

struct RenderSystem::Impl {
    render::SortingLayers layers;
    uint32_t layersSerial = NextSerial();
    int32_t defaultLayer = 0;
    render::SpriteLibrary sprites;
    uint32_t spriteStamp = 1 + NextSerial() % kLibraryStamps;

    std::unique_ptr<render::Renderer> renderer;
    render::DrawList world;
    render::DrawList screen;
    render::Camera camera;
    Color clear{0.93f, 0.95f, 0.97f, 1};
    bool drewFrame = false;
    uint64_t shownSignature = 0;  // of the last frame drawn; 0: none yet, or redraw requested
    // Counts frames from Draw and DrawIfChanged; the extra drawing in SaveScreenshot is not
    // included.
    int64_t presented = 0;

    struct Source {
        int handle;
        // Held by pointer so that the function stays where it is if a source adds another while
        // running and the vector reallocates.
        std::unique_ptr<DrawSource> fn;
        // Set instead of erasing while sources run, so a source can remove itself without
        // destroying the function being executed.
        bool removed = false;
    };
    std::vector<Source> sources;
    int nextHandle = 1;
    bool runningSources = false;

    std::set<std::string> reported;  // names already logged, one line each

    // Callers prefix the key with "layer:" or "sprite:", so a layer and a sprite of the same name
    // are each reported. The set is not cleared by a reload.
    void ReportOnce(const std::string& key, const std::string& text) {
        if (reported.insert(key).second) Log::Error(text);
    }

    int32_t LayerOf(const std::string& name, detail::LayerCache& cache, const Component& who) {
        // The name is compared as well as the serial because sortingLayerName can be changed at
        // any time.
        if (cache.serial == layersSerial && cache.name == name) return cache.index;
        int32_t index = layers.IndexOf(name);
        if (index < 0) {
            ReportOnce("layer:" + name, who.Type().name + " on " + who.object().Path() + ": unknown sorting layer \"" +
                                            name + "\"; drawing it in \"" + layers.Name(defaultLayer) + "\"");
            index = defaultLayer;
        }
        // The fallback is cached under the requested name too, so an unknown layer is not searched
        // for again on every frame.
        cache.name = name;
        cache.index = index;
        cache.serial = layersSerial;
        return index;
    }

    // Depth first, in hierarchy order: the submission order breaks ties in the sort.
    void Visit(const SceneObject& o, render::GroupKey group) {
        // Returning here hides the whole subtree, since the children are reached only from below.
        if (!o.activeSelf()) return;
        // Groups are looked for in a pass of their own, so a group applies to the object's
        // renderers even when it comes after them in the component list. Only the first enabled
        // one counts. `group` is passed by value, so the change reaches this object and its
        // descendants but not its siblings.
        const auto& components = o.components();
        for (const auto& c : components) {
            if (!c->enabled() || !c->Type().IsA(SortingGroup::StaticType())) continue;
            auto* g = static_cast<SortingGroup*>(c.get());
            group = world.AddGroup(LayerOf(g->sortingLayerName, g->layerCache_, *g), g->sortingOrder, o.position().z,
                                   group);
            break;
        }
        for (const auto& c : components) {
            if (c->enabled() && c->Type().IsA(SpriteRenderer::StaticType()))
                AddRenderer(o, *static_cast<SpriteRenderer*>(c.get()), group);
        }
        for (const SceneObject* child : o.children()) Visit(*child, group);
    }

    void AddRenderer(const SceneObject& o, SpriteRenderer& r, render::GroupKey group) {
        // An empty reference draws nothing, whereas an unknown name draws the placeholder.
        if (r.sprite.empty()) return;
        render::DrawItem d;
        d.sprite = FindSprite(r.sprite, &r);
        d.position = o.position();
        d.rotation = o.rotation().ZDegrees();
        const Vec3 scale = o.lossyScale();
        d.scale = {scale.x, scale.y};
        d.flipX = r.flipX;
        d.flipY = r.flipY;
        d.tint = r.color;
        d.layer = LayerOf(r.sortingLayerName, r.layerCache_, r);
        d.order = r.sortingOrder;
        d.group = group;
        d.tag = &r;
        world.Add(d);
    }

    // Tries the id cached in the reference, then the library by name, then falls back to the
    // placeholder. A cached id is used only if its stamp is the current library's and its sprite
    // still has the reference's name.
    render::SpriteId FindSprite(const AssetRef& ref, const Component* who) {
        if (ref.empty()) return render::kNoSprite;
        render::SpriteId id = render::kNoSprite;
        if (ref.cachedId > 0 && static_cast<uint32_t>(ref.cachedId) >> kSpriteIdBits == spriteStamp) {
            // The name may have been written directly since: the cached id must still be its sprite.
            const render::SpriteId cached = (ref.cachedId & kSpriteIdMask) - 1;
            if (sprites.Name(cached) == ref.name) return cached;
            // The placeholder is cached for names the library lacks, so its own name does not
            // match. Searching again picks up a name that has since been changed to a known one.
            if (cached == sprites.PlaceholderId()) {
                id = sprites.Find(ref.name);
                if (id == render::kNoSprite) return cached;  // still unknown; already reported
            }
        }
        if (id == render::kNoSprite) id = sprites.Find(ref.name);
        if (id == render::kNoSprite) {
            ReportOnce("sprite:" + ref.name, (who ? who->Type().name + " on " + who->object().Path() + ": " : "") +
                                                 std::string("unknown sprite \"") + ref.name +
                                                 "\"; drawing the placeholder");
            id = sprites.PlaceholderId();
        }
        // The id plus one must fit in 20 bits. A larger id is still returned, but is looked up by
        // name each time.
        if (id >= 0 && id < kSpriteIdMask)
            ref.cachedId = static_cast<int>((spriteStamp << kSpriteIdBits) | static_cast<uint32_t>(id + 1));
        return id;
    }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {
    // Gives layer names something to resolve to before LoadSortingLayers is called.
    impl_->layers.Parse("layers: [Default]", "built-in sorting layers");
    impl_->sprites.SetErrorSink([](const DataError& e) { Log::Error(e.ToString()); });
}

RenderSystem::~RenderSystem() = default;

std::optional<DataError> RenderSystem::LoadSortingLayers(const std::string& file) {
    if (auto error = impl_->layers.LoadFile(file)) return error;
    // Makes every cached layer index stale, so each name is resolved against the new list when
    // next used.
    impl_->layersSerial = NextSerial();
    const int32_t def = impl_->layers.IndexOf("Default");
    impl_->defaultLayer = def >= 0 ? def : 0;
    return std::nullopt;
}

std::optional<DataError> RenderSystem::LoadSprites(const std::string& artFolder) {
    const std::string data = (std::filesystem::path(artFolder) / "sprites.yaml").string();
    std::error_code ec;
    // The error_code overload does not throw; if the file cannot be examined the art is loaded
    // without a data file.
    const bool hasData = std::filesystem::is_regular_file(data, ec);
    if (auto error = impl_->sprites.LoadArtFolder(artFolder, hasData ? data : std::string())) return error;
    // Changed only after a successful load: ids cached for the old library no longer match the
    // stamp and are looked up again.
    impl_->spriteStamp = 1 + NextSerial() % kLibraryStamps;
    return std::nullopt;
}

int RenderSystem::SortingLayerIndex(const std::string& name) const { return impl_->layers.IndexOf(name); }

// Asks the library directly, so an unknown name is neither logged nor replaced by the placeholder,
// as it would be in FindSprite.
bool RenderSystem::HasSprite(const std::string& name) const {
    return impl_->sprites.Find(name) != render::kNoSprite;
}

render::SpriteId RenderSystem::FindSprite(const AssetRef& sprite) { return impl_->FindSprite(sprite, nullptr); }

// An unknown name is measured as the placeholder that will be drawn for it.
Vec2 RenderSystem::SpriteSize(const AssetRef& sprite) {
    const render::SpriteId id = impl_->FindSprite(sprite, nullptr);
    return id == render::kNoSprite ? Vec2{} : impl_->sprites.Get(id).size;
}

render::SpriteLibrary& RenderSystem::sprites() { return impl_->sprites; }
const render::SortingLayers& RenderSystem::sortingLayers() const { return impl_->layers; }

bool RenderSystem::OpenWindow(const std::string& title, int width, int height, bool fullscreen) {
    std::string error;
    auto window = render::WindowRenderer::Create(title, width, height, &error, fullscreen);
    if (!window) {
        Log::Error("RenderSystem: cannot open the window: " + error);
        return false;
    }
    // The previous renderer is let go only once the new one exists, so a failed open leaves it in
    // place.
    impl_->renderer = std::move(window);
    // The size is read back from the renderer because a high-density window can have more pixels
    // than the width and height asked for.
    Screen::Set(impl_->renderer->PixelWidth(), impl_->renderer->PixelHeight(), impl_->renderer->PixelDensity());
    return true;
}

bool RenderSystem::OpenOffscreen(int width, int height) {
    std::string error;
    auto canvas = render::OffscreenRenderer::Create(width, height, &error);
    if (!canvas) {
        Log::Error("RenderSystem: cannot make the offscreen canvas: " + error);
        return false;
    }
    impl_->renderer = std::move(canvas);
    Screen::Set(width, height, 1);
    return true;
}

void RenderSystem::BuildFrame(World& world) {
    Impl& m = *impl_;
    // Repeated each frame to follow a resized window, and done first because the fallback camera
    // below takes its size from Screen. Without a renderer the lists are still built.
    if (m.renderer) Screen::Set(m.renderer->PixelWidth(), m.renderer->PixelHeight(), m.renderer->PixelDensity());
    const CameraView* view = CameraView::MainOf(world);
    if (view) {
        m.camera = view->ToCamera();
        m.clear = view->background;
    } else {
        m.camera = render::Camera{};
        m.camera.pixelWidth = Screen::width();
        m.camera.pixelHeight = Screen::height();
    }
    m.sprites.SetPixelsPerUnit(TextureDensity(m.camera.PixelsPerUnit()));

    m.world.Clear();
    m.screen.Clear();
    for (const SceneObject* root : world.roots()) m.Visit(*root, render::kNoGroup);

    DrawFrame frame{m.world, m.screen, m.camera, *this};
    m.runningSources = true;
    const size_t count = m.sources.size();  // sources added now run from the next frame
    // Goes by index because a source may append to the vector while this loop runs. One removed by
    // an earlier source in the same frame is skipped.
    for (size_t i = 0; i < count; ++i) {
        if (!m.sources[i].removed) (*m.sources[i].fn)(frame);
    }
    m.runningSources = false;
    std::erase_if(m.sources, [](const Impl::Source& s) { return s.removed; });

    // Sorting comes last because the draw sources can add items to both lists.
    m.world.Sort();
    m.screen.Sort();
}

namespace {

// FNV-1a over what a frame shows, field by field (no padding bytes).
class Signature {
public:
    // Hashes the raw bytes of a single value. The vector, colour and list overloads below are
    // preferred for their types and break them into fields. Equal values with different bytes,
    // such as 0.0 and -0.0, cost one extra redraw at most.
    template <class T>
    void Add(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    void Add(Vec2 v) { Add(v.x), Add(v.y); }
    void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const render::DrawList& list) {
        // The size marks where one list ends, so an item moving from the world list to the screen
        // list changes the hash.
        Add(list.Size());
        // Follows the sorted order, so two items swapping places count as a change. Layer and
        // order numbers are left out because only the resulting sequence shows.
        for (const uint32_t i : list.Order()) {
            const render::DrawItem& d = list.Items()[i];
            Add(d.sprite), Add(d.position), Add(d.rotation), Add(d.scale), Add(d.size), Add(d.flipX), Add(d.flipY);
            Add(d.tint), Add(d.fill), Add(d.fillAmount);
        }
    }
    // Never 0, which stands for "nothing shown".
    uint64_t value() const { return hash_ == 0 ? 1 : hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

void RenderSystem::Draw(World& world) {
    BuildFrame(world);
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.renderer->Draw(m.sprites, m.camera, m.world, &m.screen, m.clear);
    m.renderer->Present();
    m.drewFrame = true;
    // No hash was taken here, and value() is never 0, so the next DrawIfChanged is certain to
    // draw.
    m.shownSignature = 0;
    ++m.presented;
}

bool RenderSystem::DrawIfChanged(World& world) {
    BuildFrame(world);
    Impl& m = *impl_;
    if (!m.renderer) return false;
    // Covers the camera, the clear colour and both lists. A picture lost for any other reason,
    // such as a window being uncovered, needs RequestRedraw.
    Signature sig;
    sig.Add(m.camera.position), sig.Add(m.camera.z), sig.Add(m.camera.orthographicSize);
    sig.Add(m.camera.pixelWidth), sig.Add(m.camera.pixelHeight);
    sig.Add(m.clear);
    sig.Add(m.world);
    sig.Add(m.screen);
    if (m.drewFrame && sig.value() == m.shownSignature) return false;
    m.renderer->Draw(m.sprites, m.camera, m.world, &m.screen, m.clear);
    m.renderer->Present();
    m.drewFrame = true;
    m.shownSignature = sig.value();
    ++m.presented;
    return true;
}

void RenderSystem::RequestRedraw() { impl_->shownSignature = 0; }

int RenderSystem::DisplayRefreshRate() const { return impl_->renderer ? impl_->renderer->RefreshRate() : 0; }

int64_t RenderSystem::presentedFrames() const { return impl_->presented; }

bool RenderSystem::SaveScreenshot(const std::string& file) {
    Impl& m = *impl_;
    // The lists of the last built frame are what gets drawn again, so a frame must have been drawn
    // first.
    if (!m.renderer || !m.drewFrame) {
        Log::Error("RenderSystem: no frame has been drawn; screenshot " + file + " not written");
        return false;
    }
    // A window's shown frame cannot be read back: draw the same lists once more, unshown.
    m.renderer->Draw(m.sprites, m.camera, m.world, &m.screen, m.clear);
    if (auto error = m.renderer->SavePng(file)) {
        Log::Error("RenderSystem: " + *error);
        return false;
    }
    return true;
}

int RenderSystem::AddDrawSource(DrawSource source) {
    // Handles start at 1, so 0 can stand for no source.
    if (!source) return 0;
    const int handle = impl_->nextHandle++;
    impl_->sources.push_back({handle, std::make_unique<DrawSource>(std::move(source)), false});
    return handle;
}

void RenderSystem::RemoveDrawSource(int handle) {
    // A handle that matches nothing has no effect. During BuildFrame the mark is all that happens,
    // and the entry is erased after the sources have run.
    for (Impl::Source& s : impl_->sources)
        if (s.handle == handle) s.removed = true;
    if (!impl_->runningSources)
        std::erase_if(impl_->sources, [](const Impl::Source& s) { return s.removed; });
}

const render::DrawList& RenderSystem::worldList() const { return impl_->world; }
const render::DrawList& RenderSystem::screenList() const { return impl_->screen; }
const render::Camera& RenderSystem::camera() const { return impl_->camera; }

RenderSystem* RenderSystem::Of(const World& world) { return world.GetSystem<RenderSystem>(); }

// Falls back to the default layer just as LayerOf does, but without logging, so picking ranks an
// object with an unknown layer where it is drawn. SortingLayerIndex returns the plain lookup
// result instead.
int RenderSystem::DrawLayerIndex(const std::string& name) const {
    const int32_t index = impl_->layers.IndexOf(name);
    return index >= 0 ? index : impl_->defaultLayer;
}

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<SpriteRenderer>();
    registry.Add<SortingGroup>();
    registry.Add<CameraView>();
}

}  // namespace engine

/*
 * Switches a sprite component to another sprite, measures the current one in world units and lists
 * the fields of both components for reflection.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

// The cached id belongs to the old name, so it goes back to -1 with the name change; the id cached
// in s is not taken over.
void SpriteRenderer::SetSprite(const SpriteRef& s) {
    sprite.name = s.name;
    sprite.cachedId = -1;
}

void SpriteRenderer::SetSprite(const std::string& name) {
    sprite.name = name;
    sprite.cachedId = -1;
}

Vec2 SpriteRenderer::WorldSize() const {
    RenderSystem* system = object().world() ? RenderSystem::Of(*object().world()) : nullptr;
    if (!system || sprite.empty()) return {};
    const Vec2 size = system->SpriteSize(sprite);
    // A mirrored object has a negative scale, so fabs keeps the size positive: a 2 x 1 sprite at
    // scale (-3, 1) measures 6 x 1.
    const Vec3 scale = object().lossyScale();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) {
    t.Field("sortingLayerName", &SortingGroup::sortingLayerName).Field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine

// Picking: the collider under a finger whose object the child sees in front.

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// One level of the drawing order: a sorting group or a renderer.
struct Level {
    int32_t layer;
    int32_t order;
    float z;
    // Drawn later (in front): a later layer, a higher order, or nearer (smaller z).
    int Compare(const Level& o) const {
        if (layer != o.layer) return layer < o.layer ? -1 : 1;
        if (order != o.order) return order < o.order ? -1 : 1;
        if (z != o.z) return z > o.z ? -1 : 1;
        return 0;
    }
};

struct Rank {
    std::vector<Level> levels;  // outermost sorting group first; empty = not drawn at all
    std::vector<int> path;      // sibling indices from the root: the hierarchy order
};

template <class T>
T* EnabledComponent(const SceneObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && c->Type().IsA(T::StaticType())) return static_cast<T*>(c.get());
    return nullptr;
}

int LayerIndex(const RenderSystem* system, const std::string& name) {
    return system ? system->DrawLayerIndex(name) : 0;
}

// Fills `rank` (cleared first), reusing its storage.
void RankOf(const SceneObject& object, const RenderSystem* system, Rank& rank) {
    rank.levels.clear();
    rank.path.clear();
    // The nearest renderer or sorting group at or above the object decides its place.
    const SceneObject* source = nullptr;
    const SpriteRenderer* renderer = nullptr;
    for (const SceneObject* o = &object; o && !source; o = o->parent()) {
        renderer = EnabledComponent<SpriteRenderer>(*o);
        if (renderer || EnabledComponent<SortingGroup>(*o)) source = o;
    }
    if (source) {
        for (const SceneObject* o = source; o; o = o->parent()) {
            if (const SortingGroup* g = EnabledComponent<SortingGroup>(*o))
                rank.levels.push_back({LayerIndex(system, g->sortingLayerName), g->sortingOrder, o->position().z});
        }
        std::reverse(rank.levels.begin(), rank.levels.end());
        if (renderer)
            rank.levels.push_back(
                {LayerIndex(system, renderer->sortingLayerName), renderer->sortingOrder, source->position().z});
    }
    for (const SceneObject* o = &object; o; o = o->parent()) rank.path.push_back(o->SiblingIndex());
    std::reverse(rank.path.begin(), rank.path.end());
}

// True when a is drawn in front of b.
bool InFront(const Rank& a, const Rank& b) {
    const size_t n = std::min(a.levels.size(), b.levels.size());
    for (size_t i = 0; i < n; ++i) {
        if (int c = a.levels[i].Compare(b.levels[i])) return c > 0;
    }
    // Inside the same group, the group's own place is behind what it holds.
    if (a.levels.size() != b.levels.size()) return a.levels.size() > b.levels.size();
    return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
}

}  // namespace

Collider* PickFrontmost(World& world, Vec2 worldPoint, uint32_t layerMask) {
    PhysicsSystem* physics = PhysicsSystem::Of(world);
    if (!physics) return nullptr;
    // Kept between calls, so a pick-up allocates nothing once they have grown.
    thread_local std::vector<Collider*> hits;
    thread_local Rank rank, bestRank;
    physics->QueryPoint(worldPoint, layerMask, hits);
    if (hits.size() <= 1) return hits.empty() ? nullptr : hits.front();
    const RenderSystem* system = RenderSystem::Of(world);
    Collider* best = nullptr;
    for (Collider* c : hits) {
        RankOf(c->object(), system, rank);
        if (!best || InFront(rank, bestRank)) {
            best = c;
            std::swap(rank, bestRank);
        }
    }
    return best;
}

}  // namespace engine

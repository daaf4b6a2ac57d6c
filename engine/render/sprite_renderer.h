#pragma once
// Draws one sprite at its object's world transform, in a named sorting layer at an
// order in layer. Inside a SortingGroup's hierarchy the group decides where the whole
// hierarchy is drawn; the renderer's own layer and order then sort it within the group.

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {

namespace detail {
// A sorting layer name resolved to its index, kept until the name or the layer list changes.
struct LayerCache {
    std::string name;
    int32_t index = 0;
    uint32_t serial = 0;  // the layer list it was resolved against; 0 = never
};
}  // namespace detail

class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void SetSprite(const SpriteRef& s);
    void SetSprite(const std::string& name);
    // World size of the current sprite times the object's scale (zero when none).
    Vec2 WorldSize() const;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    friend class RenderSystem;
    mutable detail::LayerCache layerCache_;
};

// Draws the whole hierarchy below its object as one unit at its layer and order.
class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    static void Reflect(TypeBuilder<SortingGroup>& t);

private:
    friend class RenderSystem;
    mutable detail::LayerCache layerCache_;
};

}  // namespace engine

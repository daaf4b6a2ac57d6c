/*
 * Builds small scenes for tests and reports how they would be drawn. Helpers add objects, sprite
 * renderers and sorting groups to one shared world; DrawnOrder builds a frame from it and turns
 * the result into a single string, and LogLinesWith counts what was logged since SetUp emptied the
 * log. A test must finish its scene before DrawnOrder, which reads the world as it stands at the
 * call.
 */
#pragma once
// A world with the render system, the project's sorting layers and the test sprites.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

inline const std::string kData = RENDER_TEST_DATA;
inline const std::string kRoot = PLAYSET_SOURCE_ROOT;

class RenderWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Screen::Set(1280, 720, 1);
        RegisterRenderTypes(world.types());
        world.AddSystem(&render);
        // A fatal failure here skips the test body, though TearDown still runs.
        ASSERT_FALSE(render.LoadSortingLayers(kRoot + "/content/project/sorting_layers.yaml"));
        ASSERT_FALSE(render.LoadSprites(kData));
    }
    // render is declared after world and so is destroyed first; without this call the world would
    // outlive a system it holds by address.
    void TearDown() override { world.RemoveSystem(&render); }

    SceneObject* Object(const std::string& name, SceneObject* parent = nullptr, Vec3 position = {}) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(position);
        return o;
    }
    SpriteRenderer* Renderer(SceneObject* o, const std::string& layer, int order = 0,
                             const std::string& sprite = "white_square") {
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    SortingGroup* Group(SceneObject* o, const std::string& layer, int order) {
        auto* g = o->AddComponent<SortingGroup>();
        g->sortingLayerName = layer;
        g->sortingOrder = order;
        return g;
    }
    // Object paths of the built world list, back to front.
    std::string DrawnOrder() {
        render.BuildFrame(world);
        std::string out;
        const render::DrawList& list = render.worldList();
        for (uint32_t i : list.Order()) {
            // Order() gives indices into Items(), not items; one with a null tag prints as "?".
            const auto* r = static_cast<const SpriteRenderer*>(list.Items()[i].tag);
            out += (out.empty() ? "" : " ") + (r ? r->object().Path() : std::string("?"));
        }
        return out;
    }
    static int LogLinesWith(const std::string& fragment) {
        int n = 0;
        // Adds one per message, however often the fragment occurs in it.
        for (const LogMessage& m : Log::Messages()) n += m.text.find(fragment) != std::string::npos;
        return n;
    }

    World world;
    RenderSystem render;
};

}  // namespace engine

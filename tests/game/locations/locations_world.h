/*
 * Builds a ready world for a test: the constructor clears the game's static state and the log,
 * registers the component types, installs the scene set and ends with a first load and frame.
 * Tests then change scene with Go, pass time with Frames, and reach objects by path or components
 * by type. Types and scene set have to be in place before Go, since the load depends on both.
 */
#pragma once
// A fresh run on the locations' test scenes: scene 0 blank (the map), scenes 1 to 3 the
// given scene file (singletons, controllers and buttons), 50 frames a second.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_library.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "game/game_types.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"
#include "tests/support/game_statics.h"

namespace locations_test {

class LocationRun {
public:
    explicit LocationRun(const std::string& sceneFile, int firstScene = 1) {
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::TypeRegistry& r = world.types();
        engine::RegisterRenderTypes(r);
        engine::RegisterPhysicsTypes(r);
        engine::RegisterUiTypes(r);
        engine::RegisterAudioTypes(r);
        engine::RegisterAnimTypes(r);
        game::RegisterGameStateTypes(r);
        game::RegisterGamePersistTypes(r);
        game::RegisterGameTownTypes(r);
        game::RegisterGameIslandTypes(r);
        world.SetContentRoot(LOCATIONS_TEST_SCENES);
        world.SetSceneSet({"locations", "locations", {"blank.yaml", sceneFile, sceneFile, sceneFile}});
        world.SetFixedFrameTime(0.02f);
        Go(firstScene);
    }
    // Loads scene `index` and runs its first frame.
    void Go(int index) {
        // A failed ASSERT returns from Go alone: the frame is skipped, but the constructor or test
        // that called Go carries on.
        auto error = world.LoadSceneNow(index);
        ASSERT_FALSE(error.has_value()) << error->ToString();
        world.Step(0.02f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // A missing path marks the test failed and yields a newly made object, so the caller's
    // reference stays valid.
    engine::SceneObject& Obj(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o ? *o : *world.CreateObject("missing " + path);
    }
    template <class T>
    T& Find() {
        // Looks at the root objects themselves, not their children; the first match in root order
        // wins.
        T* c = nullptr;
        for (engine::SceneObject* root : world.roots())
            if ((c = root->GetComponent<T>())) break;
        if (!c) throw std::runtime_error(std::string("no ") + T::StaticType().name);
        return *c;
    }
    game::PERSISTENCE& persistence() { return *game::PERSISTENCE::instance; }
    std::vector<engine::Ref<engine::SceneObject>>& kept() { return game::PERSIST_PROPS::instance->allProps; }
    // The names of the location flags that are set.
    std::vector<std::string> FlagsSet() {
        std::vector<std::string> set;
// The flag list applies this macro to its entries; #name turns the flag into the text that is
// collected.
#define PLAYSET_NOTE_FLAG(name) \
    if (persistence().name) set.push_back(#name);
        PLAYSET_LOCATION_FLAGS(PLAYSET_NOTE_FLAG)
#undef PLAYSET_NOTE_FLAG
        return set;
    }

    engine::World world;
};

}  // namespace locations_test

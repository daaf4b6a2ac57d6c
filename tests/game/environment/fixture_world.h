#pragma once
// A world run as the game runs it (every engine system, the game's real content: its
// sprites, sounds, effects and animations), holding one small scene written by the test.
// Taps go through the fixture's Tap_Controller, as the input controller calls it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/runtime.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/input/tap_controller.h"
#include "tests/support/game_statics.h"

namespace envtest {

class FixtureWorld : public ::testing::Test {
public:
    FixtureWorld() {
        engine::Log::SetEcho(false);
        Restart();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::filesystem::temp_directory_path() /
               ("playset_env_" + std::string(test->test_suite_name()) + "_" + test->name() + ".yaml");
    }
    // A new run: a fresh world, no kept-alive singletons.
    void Restart() {
        runtime.reset();
        test_support::ResetGameStatics();
        engine::Log::Clear();
        playset::RuntimeOptions options;
        options.contentRoot = PLAYSET_CONTENT;
        options.target = playset::RuntimeOptions::Target::None;
        runtime = std::make_unique<playset::Runtime>(options);
        if (auto error = runtime->Start()) ADD_FAILURE() << error->ToString();
    }
    ~FixtureWorld() override {
        runtime.reset();
        test_support::ResetGameStatics();
        std::filesystem::remove(file);
        engine::Log::SetEcho(true);
    }

    engine::World& world() { return runtime->world(); }

    // Loads the scene as scene `index` and runs its first frame.
    void Load(const std::string& yaml, int index = 1) {
        std::ofstream(file) << yaml;
        auto error = world().LoadSceneFile(file.string(), index);
        ASSERT_FALSE(error.has_value()) << error->ToString() << "\n" << yaml;
        runtime->Step();
    }

    engine::SceneObject& Obj(const std::string& path) {
        engine::SceneObject* o = world().FindByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    void Tap(const std::string& path) { Get<game::Tap_Controller>(path).OnTap(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step();
    }
    // The sound on `path` started from its beginning in this frame.
    bool SoundStarted(const std::string& path) {
        return Get<engine::SoundSource>(path).StartedFrame() == world().time().frameCount;
    }
    bool Logged(const std::string& text) const {
        for (const auto& m : engine::Log::Messages())
            if (m.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<playset::Runtime> runtime;
    std::filesystem::path file;
};

}  // namespace envtest

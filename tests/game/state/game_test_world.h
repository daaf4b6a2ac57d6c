#pragma once
// A small world for the game's behaviour tests: physics and touch input hooked in, the
// engine's and this family's component types registered, scenes written as YAML into a
// temporary folder, a 4:3 screen unless a test sets another.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"
#include "tests/support/game_statics.h"
#include "tests/support/test_dir.h"

namespace gametest {

// Calls made on the fake behaviours, in order ("Doll_Controller.OnTouchBegan /DollA").
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(const engine::Component& c, const char* what) {
    Journal().push_back(c.Type().name + "." + what + " " + c.object().Path());
}

class GameWorldTest : public ::testing::Test {
protected:
    GameWorldTest() {
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        Journal().clear();
        engine::Screen::Set(1024, 768, 1);
        dir = test_support::MakeTestDir();
        world.SetContentRoot(dir.string());
        world.SetFixedFrameTime(0.02f);
        world.AddSystem(&physics);
        world.AddSystem(&input);
        engine::TypeRegistry& types = world.types();
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types);
        engine::RegisterAudioTypes(types);
        types.Add<engine::Animator>();
        game::RegisterGameStateTypes(types);
        game::RegisterGameInputTypes(types);
        game::RegisterGameCameraTypes(types);
    }
    ~GameWorldTest() override {
        world.RemoveSystem(&input);
        world.RemoveSystem(&physics);
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Writes and loads a scene as scene `index`; fails the test on bad data.
    void LoadScene(const std::string& text, int index = 0) {
        const std::string name = "scene" + std::to_string(index) + ".yaml";
        Write(name, text);
        auto error = world.LoadSceneFile(name, index);
        ASSERT_FALSE(error.has_value()) << error->ToString();
    }
    // A scene list of these texts, scene i in "set_i.yaml".
    void UseSceneSet(const std::vector<std::string>& scenes) {
        engine::SceneSet set;
        set.name = "test";
        for (size_t i = 0; i < scenes.size(); ++i) {
            const std::string name = "set_" + std::to_string(i) + ".yaml";
            Write(name, scenes[i]);
            set.scenes.push_back(name);
        }
        world.SetSceneSet(set);
    }
    void LoadIndex(int index) {
        auto error = world.LoadSceneNow(index);
        ASSERT_FALSE(error.has_value()) << error->ToString();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    engine::SceneObject& Obj(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    // Screen pixel of a world point, through the main camera.
    engine::Vec2 Pixel(float x, float y) const {
        const engine::CameraView* camera = engine::CameraView::Main();
        return camera ? camera->WorldToScreenPoint({x, y, 0}) : engine::Vec2{};
    }
    engine::input::TouchInput& touch() { return input.source(); }
    void Down(int finger, float x, float y) { touch().FingerDown(finger, Pixel(x, y)); }
    void Move(int finger, float x, float y) { touch().FingerMove(finger, Pixel(x, y)); }
    void Up(int finger, float x, float y) { touch().FingerUp(finger, Pixel(x, y)); }

    std::filesystem::path dir;
    engine::World world;
    engine::PhysicsSystem physics;
    engine::InputSystem input;
};

}  // namespace gametest

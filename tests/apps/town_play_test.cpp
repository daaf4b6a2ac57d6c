// A long, rough play of the Town set: ten fingers touching anywhere at random (dolls,
// props, fixtures, the drawer, the map and the travel buttons) across every scene. The
// game must never crash, never lose or duplicate a doll, and never leave one stuck in
// the air or out of the world once the fingers are lifted; nor may a prop fall out. Every
// prop exists once over the run, a kept prop of another scene is never in view, and a
// doll in the drawer is drawn in the drawer, never in a floor layer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "apps/json_value.h"
#include "apps/runtime.h"
#include "apps/state_query.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/world/persist/kept_doll.h"
#include "game/world/persist/kept_prop.h"
#include "game/world/persist/persist_props.h"
#include "tests/support/game_statics.h"

#if PLAYSET_HAS_GAME

namespace playset {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kFramesPerRound = 300;   // the sanitizer build is many times slower
#else
constexpr int kFramesPerRound = 1200;
#endif

const char* const kDolls[] = {"CatMum",   "KittenMia", "BunnyDad", "BunnyPip", "CatGran",
                              "KittenTom", "BunnyAva",  "BunnyLeo", "CatSam",   "KittenZoe"};

void Collect(engine::SceneObject* o, std::map<std::string, std::vector<engine::SceneObject*>>& byName) {
    byName[o->name()].push_back(o);
    for (engine::SceneObject* c : o->children()) Collect(c, byName);
}

void CollectProps(engine::SceneObject* o, std::vector<engine::SceneObject*>& out) {
    for (const auto& c : o->components())
        if (c->Type().name == "Prop_Controller") out.push_back(o);
    for (engine::SceneObject* child : o->children()) CollectProps(child, out);
}

std::string Text(const engine::World& world, const std::string& target) {
    std::string error;
    const std::optional<JsonValue> v = ResolveTarget(world, target, error);
    return v ? v->ToText() : "missing: " + error;
}

// A phone held sideways and a 4:3 tablet: pan ranges and the drawer differ with the aspect.
struct Screen {
    int width, height;
};

class TownPlay : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        test_support::ResetGameStatics();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        ASSERT_FALSE(runtime.Start());
        ASSERT_FALSE(runtime.LoadSet("town"));
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    static RuntimeOptions Options(const Screen& screen) {
        RuntimeOptions o;
        o.width = screen.width;
        o.height = screen.height;
        o.contentRoot = PLAYSET_CONTENT;
        o.target = RuntimeOptions::Target::None;
        return o;
    }

    // Every doll exists exactly once, and stands somewhere a child can find it.
    void ExpectEveryDollSafe(const std::string& when) {
        std::map<std::string, std::vector<engine::SceneObject*>> byName;
        for (engine::SceneObject* r : runtime.world().roots()) Collect(r, byName);
        for (const char* name : kDolls) {
            const auto& found = byName[name];
            ASSERT_EQ(found.size(), 1u) << name << " " << when;
            const engine::SceneObject& doll = *found.front();
            const engine::Vec3 p = doll.position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name << " " << when;
            const std::string path = doll.Path();
            const std::string layer = Text(runtime.world(), path + ".sortingLayer");
            EXPECT_NE(layer, "\"Selected\"") << name << " still held or falling " << when;
            if (path.find("/Camera/Drawer/") == 0) {
                // Waiting in the drawer, and drawn in it: a floor layer would hide her behind it.
                EXPECT_EQ(layer.find("\"Floor"), std::string::npos) << name << " in the drawer drawn in " << layer << " " << when;
                EXPECT_EQ(layer.find("\"Staircase"), std::string::npos) << name << " in the drawer drawn in " << layer << " " << when;
                continue;
            }
            EXPECT_TRUE(doll.activeInHierarchy()) << name << " " << when;
            EXPECT_GT(p.y, -8.0f) << name << " at " << path << " fell out of the scene " << when;
            EXPECT_LT(p.y, 8.0f) << name << " " << when;
        }
    }

    // No prop fell out of the world either (those in a doll's paw in the drawer travel with it).
    void ExpectEveryPropSafe(const std::string& when) {
        std::vector<engine::SceneObject*> props;
        for (engine::SceneObject* r : runtime.world().roots()) CollectProps(r, props);
        for (const engine::SceneObject* prop : props) {
            const engine::Vec3 p = prop->position();
            const std::string path = prop->Path();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << path << " " << when;
            if (path.find("/Camera/Drawer/") == 0) continue;
            EXPECT_GT(p.y, -12.5f) << path << " fell out of the scene " << when;   // the drawer band included
        }
    }

    // Every prop that outlives a load is kept once: a prop kept alive but missing from the
    // kept list would show in every scene and be made again by its own.
    void ExpectEveryPropKeptOnce(const std::string& when) {
        const game::PERSIST_PROPS* keeper = game::PERSIST_PROPS::instance.get();
        ASSERT_NE(keeper, nullptr);
        std::map<const engine::SceneObject*, int> listed;
        for (const auto& ref : keeper->allProps)
            if (const engine::SceneObject* o = ref.get()) ++listed[o];
        for (const auto& [prop, times] : listed) {
            EXPECT_EQ(times, 1) << prop->Path() << " listed twice " << when;
        }
        std::vector<engine::SceneObject*> props;
        for (engine::SceneObject* r : runtime.world().roots()) CollectProps(r, props);
        for (const engine::SceneObject* prop : props) {
            if (!prop->IsKeptAlive() || !prop->activeInHierarchy()) continue;
            EXPECT_EQ(listed.count(prop), 1u) << prop->Path() << " kept alive but not kept " << when;
        }
    }

    // Right after a load, a free kept prop is in view only in its own scene.
    void ExpectOnlyThisScenesPropsShown(int scene) {
        for (const auto& ref : game::PERSIST_PROPS::instance->allProps) {
            engine::SceneObject* o = ref.get();
            if (!o || !o->activeInHierarchy()) continue;
            const engine::SceneObject* parent = o->parent();
            if (parent && (parent->GetComponentInParent<game::KeptDoll>() || parent->GetComponentInParent<game::KeptProp>()))
                continue;  // travels with a doll, or lies in another prop
            if (o->Path().find("/Camera/") == 0) continue;  // in the drawer
            const int level = o->GetComponent<game::KeptProp>()->KeptFields().propIsOnLevel;
            const bool shown = o->localScale().x != 0;
            EXPECT_EQ(shown, level == scene && scene != 0) << o->Path() << " of scene " << level << " in scene " << scene;
        }
    }

    // Plays the Town with ten random fingers from the given start of the random numbers.
    void PlayRandomly(unsigned defaultSeed);

    Runtime runtime{Options(GetParam())};
};

void TownPlay::PlayRandomly(unsigned defaultSeed) {
    const auto w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const char* seed = std::getenv("PLAYSET_PLAY_SEED");   // to explore other plays by hand
    std::mt19937 rng(seed ? static_cast<unsigned>(std::atoi(seed)) : defaultSeed);
    std::uniform_real_distribution<float> x(0, w), y(0, h), step(-30, 30), unit(0, 1);
    struct Finger {
        bool down = false;
        engine::Vec2 at;
    } fingers[10];
    const int scenes[] = {1, 2, 3, 4, 5, 1, 0};
    for (int scene : scenes) {
        ASSERT_FALSE(runtime.LoadScene(scene));
        ExpectOnlyThisScenesPropsShown(scene);
        ExpectEveryPropKeptOnce("on arriving in scene " + std::to_string(scene));
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            for (int f = 0; f < 10; ++f) {
                Finger& finger = fingers[f];
                if (finger.down) {
                    if (unit(rng) < 0.04f) {
                        // Now and then the system cancels a touch instead (a call, a gesture).
                        if (unit(rng) < 0.2f) runtime.FingerCancel(f);
                        else runtime.FingerUp(f);
                        finger.down = false;
                    } else {
                        finger.at = {std::fmin(std::fmax(finger.at.x + step(rng), 0.0f), w - 1),
                                     std::fmin(std::fmax(finger.at.y + step(rng), 0.0f), h - 1)};
                        runtime.FingerMove(f, finger.at);
                    }
                } else if (unit(rng) < 0.01f) {
                    finger.at = {x(rng), y(rng)};
                    finger.down = true;
                    runtime.FingerDown(f, finger.at);
                }
            }
            runtime.Step();
        }
        for (int f = 0; f < 10; ++f) {
            if (fingers[f].down) runtime.FingerUp(f);
            fingers[f].down = false;
        }
        for (int frame = 0; frame < 360; ++frame) runtime.Step();   // glides, falls and put-backs end
        ExpectEveryDollSafe("after playing from scene " + std::to_string(scene) + " (now in scene " +
                            std::to_string(runtime.world().activeSceneIndex()) + ")");
        ExpectEveryPropSafe("after playing from scene " + std::to_string(scene));
        if (HasFailure()) {
            if (const char* out = std::getenv("PLAYSET_PLAY_DUMP")) std::ofstream(out) << runtime.Dump();
            return;
        }
    }
}

TEST_P(TownPlay, TenRandomFingersNeverLoseADoll) { PlayRandomly(20261222u); }

// A second play: among much else, it lets a doll go over the closed drawer while she still
// touches a kitchen chair, which used to leave her in her slot drawn in a floor layer.
TEST_P(TownPlay, AnotherPlayKeepsEveryDollAndPropSafe) { PlayRandomly(57u); }

INSTANTIATE_TEST_SUITE_P(Screens, TownPlay, ::testing::Values(Screen{1280, 720}, Screen{1024, 768}),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace playset

#endif  // PLAYSET_HAS_GAME

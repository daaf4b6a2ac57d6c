/*
 * Gives the tests component types whose effects are easy to compare: lifecycle hooks turned into
 * strings, an object that survives scene loads, and a wide mix of fields for loading and cloning.
 * Each type names its fields in Reflect, and a world must be passed to RegisterTestTypes before
 * scene files can use them.
 */
#pragma once
// Small components for the core tests: they record their hooks into a shared journal.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace coretest {

// Being a static in an inline function, the list is one and the same for all source files that
// include this header. Nothing here empties it; that is up to the tests.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label;
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* what) { Journal().push_back(label + ":" + what); }
    static void Reflect(engine::TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
};

// A kept-alive singleton in the shape the game uses.
class Singleton : public engine::Component {
    ENGINE_COMPONENT(Singleton)
public:
    // A Ref reads null once its object is destroyed, so a later singleton can then take the place.
    static inline engine::Ref<Singleton> instance;
    int value = 0;
    // The first one to be created claims the instance and is kept alive. A later one destroys its
    // own object and must return at once, or it would replace the first and be kept alive too.
    void OnCreate() override {
        if (instance && instance.get() != this) {
            world().Destroy(&object());
            return;
        }
        instance = this;
        world().KeepAlive(&object());
    }
    static void Reflect(engine::TypeBuilder<Singleton>& t) { t.Field("value", &Singleton::value); }
};

// Sleepy is third in the list but has the value 5, so code that took a name's position for its
// value would get 2.
enum class Mood : int { Calm, Happy, Sleepy = 5 };
ENGINE_ENUM_NAMES(Mood, Calm, Happy, Sleepy = 5)

struct Slot {
    ENGINE_RECORD(Slot)
    int number = 0;
    engine::Ref<engine::SceneObject> occupant;
    static void Reflect(engine::TypeBuilder<Slot>& t) { t.Field("number", &Slot::number).Field("occupant", &Slot::occupant); }
};

class Linker : public engine::Component {
    ENGINE_COMPONENT(Linker)
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> recorder;
    std::vector<engine::Ref<engine::SceneObject>> many;
    std::vector<Slot> slots;
    engine::Ref<engine::SceneObject> prefab;
    float speed = 1;
    bool flag = false;
    engine::Vec3 where{};
    engine::Color tint{};
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    engine::MethodBinding onPress;
    // Stays -1 until Press runs, so a test can tell that a binding really called it.
    int pressed = -1;
    void Press(int n) { pressed = n; }
    // The strings given here are the keys that scene files use, and "Press" is the name a binding
    // looks up as its method.
    static void Reflect(engine::TypeBuilder<Linker>& t) {
        t.Field("target", &Linker::target).Field("recorder", &Linker::recorder).Field("many", &Linker::many);
        t.Field("slots", &Linker::slots).Field("prefab", &Linker::prefab).Field("speed", &Linker::speed);
        t.Field("flag", &Linker::flag).Field("where", &Linker::where).Field("tint", &Linker::tint);
        t.Field("mood", &Linker::mood).Field("numbers", &Linker::numbers).Field("onPress", &Linker::onPress);
        t.Method("Press", &Linker::Press);
    }
};

// Slot and Mood are not added by name; they are reached through the fields of Linker.
inline void RegisterTestTypes(engine::World& w) {
    w.types().Add<Recorder>();
    w.types().Add<Singleton>();
    w.types().Add<Linker>();
}

}  // namespace coretest

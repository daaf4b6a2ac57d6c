/*
 * Writes small YAML scenes, templates and scene sets into a directory of the test's own, loads
 * them through World or SceneLoader, and checks either the objects built or the error returned.
 * Loads return an empty optional on success, otherwise an error with file, line, object path,
 * field and message. The fixture makes that directory the content root, so names given to Write
 * and names inside the YAML mean the same files. Later tests cover scene changes with kept-alive
 * objects, failed loads, memory use and the limits on documents and paths.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/yaml_support.h"
#include "test_components.h"
#include "tests/support/test_dir.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Journal().clear();
        // The instance is static and outlives the world of an earlier test. Clearing it lets the
        // first singleton of this test claim the place.
        coretest::Singleton::instance = nullptr;
        dir = test_support::MakeTestDir();
        // Opening an output stream does not create folders, so this one must exist before a test
        // writes a template into it.
        std::filesystem::create_directories(dir / "templates");
        coretest::RegisterTestTypes(world);
        world.SetContentRoot(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a load reads it.
        std::ofstream(dir / name) << text;
    }
    std::filesystem::path dir;
    World world;
};

// Journals its creation, the scene-loaded event and its start, so that a test can check their
// order. It subscribes in OnEnable, early enough to hear the event of the very load that created
// it.
class SceneListener : public Component {
    ENGINE_COMPONENT(SceneListener)
public:
    void OnCreate() override { Journal().push_back("listener:create"); }
    void OnEnable() override { world().sceneLoaded.Add(this, &SceneListener::Loaded); }
    // Passing itself as the owner in both calls is what lets the event find the handler again.
    void OnDisable() override { world().sceneLoaded.Remove(this); }
    void OnStart() override { Journal().push_back("listener:start"); }
    void Loaded() { Journal().push_back("listener:scene-loaded " + std::to_string(world().activeSceneIndex())); }
};

TEST_F(LoaderTest, SceneWithTemplatesReferencesAndBindings) {
    // Paths inside a template start at the template's own root, so "/Lamp/Bulb" must still find
    // the bulb of an instance that is named Lamp2.
    Write("templates/lamp.yaml", R"(
object:
  name: Lamp
  tag: Lamp
  layer: 8
  components:
    - type: Linker
      target: "/Lamp/Bulb"
      recorder: "/Lamp/Bulb"
  children:
    - name: Bulb
      position: [0, 1]
      components:
        - type: Recorder
          label: bulb
)");
    // Gathers the ways to write a reference: "#lamp2" by id, "/Room/Shelf" by path, null for none,
    // and "@templates/lamp.yaml" for the template itself rather than an instance. The key
    // "Bulb:Recorder" under set picks a component on a child of the instance, whose label then
    // replaces the template's.
    Write("room.yaml", R"(
objects:
  - name: Room
    id: room
    position: [1, 2, 3]
    rotation: 90
    scale: 2
    components:
      - type: Linker
        target: "#lamp2"
        many: ["/Room", null, "#lamp2"]
        slots:
          - {number: 4, occupant: "/Room/Shelf"}
        prefab: "@templates/lamp.yaml"
        speed: 0.5
        flag: true
        where: [1, 2]
        tint: "#FF8000"
        mood: Sleepy
        numbers: [3, 4]
        onPress: {target: "#room:Linker", method: Press, arg: 7}
    children:
      - name: Shelf
        active: false
  - template: templates/lamp.yaml
    id: lamp2
    name: Lamp2
    position: [5, 0]
    set:
      "Bulb:Recorder": {label: overridden}
)");
    ASSERT_EQ(world.LoadSceneFile("room.yaml"), std::nullopt);
    SceneObject* room = world.FindByPath("/Room");
    ASSERT_NE(room, nullptr);
    EXPECT_NEAR(room->eulerDegrees().z, 90, 1e-3);
    // A single number for scale fills all three axes, just as a single number for rotation turns
    // about z.
    EXPECT_EQ(room->localScale(), (Vec3{2, 2, 2}));
    // Path lookup finds inactive objects too; otherwise this would dereference null.
    EXPECT_FALSE(world.FindByPath("/Room/Shelf")->activeSelf());
    auto* link = room->GetComponent<coretest::Linker>();
    SceneObject* lamp2 = world.FindByPath("/Lamp2");
    ASSERT_NE(lamp2, nullptr);
    // lamp2 stands after Room in the file, so a reference by id can point forward to an object
    // that is listed later.
    EXPECT_EQ(link->target.get(), lamp2);
    EXPECT_EQ(link->many[0].get(), room);
    EXPECT_FALSE(link->many[1]);
    EXPECT_EQ(link->slots[0].number, 4);
    EXPECT_EQ(link->slots[0].occupant.get(), world.FindByPath("/Room/Shelf"));
    ASSERT_TRUE(link->prefab);
    EXPECT_TRUE(link->prefab->IsTemplate());
    EXPECT_EQ(link->mood, coretest::Mood::Sleepy);
    // The hex pair 80 is 128, so green is 128 / 255, about 0.502.
    EXPECT_NEAR(link->tint.g, 128 / 255.0f, 1e-4);
    // The instance gives only a name, a position and one override, so tag and layer come from the
    // template.
    EXPECT_EQ(lamp2->tag(), "Lamp");
    EXPECT_EQ(lamp2->layer(), 8);
    // Template-internal references point into this instance.
    auto* lampLink = lamp2->GetComponent<coretest::Linker>();
    EXPECT_EQ(lampLink->target.get(), lamp2->Find("Bulb"));
    EXPECT_EQ(lampLink->recorder->label, "overridden");
    // The binding calls the bound operation with its argument.
    link->onPress.Invoke();
    EXPECT_EQ(link->pressed, 7);
    // Cloning the template at run time gives a live copy with its own bulb.
    SceneObject* lamp3 = world.Clone(*link->prefab, Vec3{9, 9, 0});
    EXPECT_EQ(lamp3->GetComponent<coretest::Linker>()->target.get(), lamp3->Find("Bulb"));
    // The label is "bulb" and not "overridden": the set block changed one instance and left the
    // shared template as it was.
    EXPECT_EQ(lamp3->Find("Bulb")->GetComponent<Recorder>()->label, "bulb");
}

TEST_F(LoaderTest, KeptAliveSingletonIsNotDuplicatedAndNotificationOrder) {
    // RegisterTestTypes does not know this type, so it must be added before a file that names it
    // is loaded.
    world.types().Add<SceneListener>();
    Write("first.yaml", R"(
objects:
  - name: FSM
    components:
      - {type: Singleton, value: 1}
  - name: Listener
    components:
      - {type: SceneListener}
)");
    Write("second.yaml", "objects:\n  - name: Other\n");
    Write("set.yaml", "name: Test\nscenes: [first.yaml, second.yaml]\n");
    ASSERT_EQ(world.LoadSceneSet("set.yaml"), std::nullopt);
    ASSERT_EQ(world.LoadSceneNow(0), std::nullopt);
    world.Step(0);
    // Components are created during the load, the event is raised once the scene is in place, and
    // start waits for the first step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"listener:create", "listener:scene-loaded 0", "listener:start"}));
    // The file says 1, so finding 99 after the scene is loaded again proves that the first
    // instance survived.
    coretest::Singleton::instance->value = 99;  // state of the run

    world.LoadScene(1);
    world.Step(0);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.FindByPath("/FSM"), nullptr) << "kept alive across the load";
    EXPECT_EQ(world.FindByPath("/Listener"), nullptr) << "the old scene's objects are destroyed";

    // Loading the first scene again builds a second FSM object, whose OnCreate finds the instance
    // taken and destroys its own object. That destruction is deferred, and the second step leaves
    // time for it before the roots are counted.
    world.LoadScene(0);
    world.Step(0);
    world.Step(0);
    int count = 0;
    for (SceneObject* r : world.roots()) count += r->name() == "FSM";
    EXPECT_EQ(count, 1) << "the later copy destroyed itself";
    EXPECT_EQ(coretest::Singleton::instance->value, 99);
}

TEST_F(LoaderTest, ObjectTakenOutOfAKeptAliveHierarchySurvivesTheNextLoad) {
    Write("first.yaml", R"(
objects:
  - name: Keeper
    children:
      - name: Doll
        children:
          - name: Paw
  - name: Scenery
)");
    Write("second.yaml", "objects:\n  - name: Other\n");
    Write("set.yaml", "name: Test\nscenes: [first.yaml, second.yaml]\n");
    ASSERT_EQ(world.LoadSceneSet("set.yaml"), std::nullopt);
    ASSERT_EQ(world.LoadSceneNow(0), std::nullopt);
    world.KeepAlive(world.FindByPath("/Keeper"));
    // The doll was kept only through its root, so the mark must stay with it once it is detached.
    // From here on its path is /Doll.
    world.FindByPath("/Keeper/Doll")->SetParent(nullptr, true);
    // A scene object moved under the detached doll joins its hierarchy and survives too;
    // one taken out of it back into the scene's roots does not inherit anything odd.
    world.FindByPath("/Scenery")->SetParent(world.FindByPath("/Doll"), true);
    world.LoadScene(1);
    world.Step(0);
    EXPECT_NE(world.FindByPath("/Keeper"), nullptr);
    EXPECT_NE(world.FindByPath("/Doll/Paw"), nullptr) << "detached from a kept-alive root, still kept";
    EXPECT_NE(world.FindByPath("/Doll/Scenery"), nullptr);
    EXPECT_NE(world.FindByPath("/Other"), nullptr);
}

TEST_F(LoaderTest, FailedLoadLeavesTheWorldAsItWas) {
    Write("good.yaml", "objects:\n  - name: Keep\n");
    // Object A is valid and comes first, so a loader that failed at B's unknown key without
    // undoing its work would leave A behind.
    Write("bad.yaml", "objects:\n  - name: A\n  - name: B\n    components:\n      - {type: Recorder, lable: x}\n");
    ASSERT_EQ(world.LoadSceneFile("good.yaml"), std::nullopt);
    const uint32_t live = detail::LiveObjectCount();
    // Asks for scene index 1, which must not be taken over when the load fails: the index stays 0.
    auto err = world.LoadSceneFile("bad.yaml", 1);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(world.FindByPath("/Keep"), nullptr);
    EXPECT_EQ(world.FindByPath("/A"), nullptr);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // The count also catches objects that no path leads to, which the lookups above would miss.
    EXPECT_EQ(detail::LiveObjectCount(), live) << "nothing half-built is left behind";
}

// One faulty file and the error it must give. The object path and field are compared in full, the
// message only as a part of the real one.
struct BadCase {
    const char* name;
    const char* text;
    // Counts from 1. A value of 0 skips the checks of both line and file, as the template cycle
    // case does.
    int line;
    const char* objectPath;
    const char* field;
    const char* message;
};

TEST_F(LoaderTest, BadFilesGiveOneClearMessage) {
    // These two templates include each other, so expanding either would never end; the "template
    // cycle" case below starts from the first.
    Write("templates/a.yaml", "object:\n  template: templates/b.yaml\n");
    Write("templates/b.yaml", "object:\n  template: templates/a.yaml\n");
    const BadCase cases[] = {
        {"syntax", "objects:\n  - name: [unclosed\n", 3, "", "", "YAML syntax error"},
        {"no objects", "things: []\n", 1, "", "", "needs an 'objects:' list"},
        {"unknown key", "objects:\n  - name: A\n    colour: red\n", 3, "", "", "unknown key 'colour'"},
        {"no name", "objects:\n  - tag: X\n", 2, "", "name", "every object needs a name"},
        {"unknown component", "objects:\n  - name: A\n    components:\n      - type: Nope\n", 4, "/A", "type",
         "unknown component type 'Nope'"},
        {"unknown field", "objects:\n  - name: A\n    components:\n      - {type: Linker, sped: 1}\n", 4, "/A", "Linker.sped",
         "unknown field 'sped' on Linker"},
        {"wrong type", "objects:\n  - name: A\n    components:\n      - type: Linker\n        speed: fast\n", 5, "/A",
         "Linker.speed", "expected a number, got \"fast\""},
        {"bad enum", "objects:\n  - name: A\n    components:\n      - {type: Linker, mood: Grumpy}\n", 4, "/A", "Linker.mood",
         "expected one of Calm, Happy, Sleepy"},
        {"bad vector", "objects:\n  - name: A\n    position: [1]\n", 3, "/A", "position", "expected a vector"},
        {"bad layer", "objects:\n  - name: A\n    layer: 40\n", 3, "/A", "layer", "0 to 31"},
        {"dangling path", "objects:\n  - name: A\n    components:\n      - {type: Linker, target: /Nowhere}\n", 4, "/A",
         "Linker.target", "no object at '/Nowhere'"},
        {"dangling id", "objects:\n  - name: A\n    components:\n      - {type: Linker, many: [\"#ghost\"]}\n", 4, "/A",
         "Linker.many[0]", "no object with id 'ghost'"},
        {"wrong component", "objects:\n  - name: A\n    components:\n      - {type: Linker, recorder: /A}\n", 4, "/A",
         "Linker.recorder", "has no Recorder component"},
        {"missing template", "objects:\n  - template: templates/none.yaml\n", 2, "", "template",
         "template file 'templates/none.yaml' not found"},
        {"template cycle", "objects:\n  - template: templates/a.yaml\n", 0, "", "", "cycle"},
        {"bad binding", "objects:\n  - name: A\n    components:\n      - type: Linker\n        onPress: {target: \"/A:Linker\", method: Fly}\n",
         5, "/A", "Linker.onPress", "Linker has no operation 'Fly'"},
        {"binding arg", "objects:\n  - name: A\n    components:\n      - type: Linker\n        onPress: {target: \"/A\", method: Press}\n",
         5, "/A", "Linker.onPress.arg", "needs an argument"},
        {"duplicate id", "objects:\n  - {name: A, id: x}\n  - {name: B, id: x}\n", 3, "/B", "id", "used twice"},
        {"nan position", "objects:\n  - name: A\n    position: [.nan, 0]\n", 3, "/A", "position", "expected a finite number"},
        {"nan scale", "objects:\n  - name: A\n    scale: .nan\n", 3, "/A", "scale", "expected a finite number"},
        {"inf rotation", "objects:\n  - name: A\n    rotation: .inf\n", 3, "/A", "rotation", "expected a finite number"},
        {"inf field", "objects:\n  - name: A\n    components:\n      - {type: Linker, where: [0, -.inf, 0]}\n", 4, "/A",
         "Linker.where", "expected a finite number"},
        {"too big for a float", "objects:\n  - name: A\n    components:\n      - {type: Linker, speed: 1e39}\n", 4, "/A",
         "Linker.speed", "expected a"},
    };
    for (const BadCase& c : cases) {
        // Every case reuses one file name, so the loader has to see that the content changed and
        // not answer from an earlier parse.
        Write("case.yaml", c.text);
        auto err = world.LoadSceneFile("case.yaml");
        ASSERT_TRUE(err.has_value()) << c.name;
        EXPECT_NE(err->message.find(c.message), std::string::npos) << c.name << ": " << err->ToString();
        if (c.line > 0) {
            EXPECT_EQ(err->line, c.line) << c.name << ": " << err->ToString();
            EXPECT_EQ(err->file, "case.yaml") << c.name;
        }
        EXPECT_EQ(err->objectPath, c.objectPath) << c.name << ": " << err->ToString();
        EXPECT_EQ(err->field, c.field) << c.name << ": " << err->ToString();
        // All cases share one world, which starts empty, so each failed load must leave it without
        // roots.
        EXPECT_TRUE(world.roots().empty()) << c.name;
    }
}

TEST_F(LoaderTest, CheckFindsErrorsInScenesOfASet) {
    Write("ok.yaml", "objects:\n  - name: A\n");
    Write("broken.yaml", "objects:\n  - name: A\n    components:\n      - type: Nope\n");
    Write("set.yaml", "scenes: [ok.yaml, broken.yaml]\n");
    SceneLoader loader(world);
    DataFileKind kind;
    auto err = loader.Check("set.yaml", &kind);
    // The kind is filled in even when Check returns an error, so a caller can tell what sort of
    // file failed.
    EXPECT_EQ(kind, DataFileKind::SceneSet);
    ASSERT_TRUE(err.has_value());
    // The error names the scene that is at fault, not the set through which it was reached.
    EXPECT_EQ(err->file, "broken.yaml");
    EXPECT_EQ(err->line, 4);
    EXPECT_EQ(loader.Check("ok.yaml", &kind), std::nullopt);
    EXPECT_EQ(kind, DataFileKind::Scene);
    Write("missing_scene_set.yaml", "scenes: [ok.yaml, gone.yaml]\n");
    // The kind argument may be left out.
    err = loader.Check("missing_scene_set.yaml");
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->message.find("'gone.yaml' not found"), std::string::npos);
}

// A file whose bytes change between loads is parsed anew; the old parse must go, not
// pile up behind the cache (heap in use, as glibc counts it, stays flat).
TEST_F(LoaderTest, ReloadingAChangedFileKeepsMemoryFlat) {
    std::string objects = "objects:\n";
    for (int i = 0; i < 20; ++i)
        objects += "  - name: O" + std::to_string(i) + "\n    position: [1, 2, 3]\n    components:\n      - {type: Linker, speed: 2}\n";
    // Only the comment on the first line differs between versions. That changes the bytes, so the
    // file must be parsed again, while the objects built stay the same. A failed ASSERT inside the
    // lambda leaves just this call, not the test.
    auto loadVersion = [&](int n) {
        Write("changing.yaml", "# version " + std::to_string(n) + "\n" + objects);
        ASSERT_EQ(world.LoadSceneFile("changing.yaml"), std::nullopt);
    };
    // A hundred loads first let caches and buffers reach their usual size, so that the baseline
    // does not count them as growth.
    for (int n = 0; n < 100; ++n) loadVersion(n);
    const size_t before = mallinfo2().uordblks;
    for (int n = 100; n < 1100; ++n) loadVersion(n);
    const size_t after = mallinfo2().uordblks;
    // The margin is 2 MiB over 1000 loads, about 2 KB for each, which leaves room for noise but
    // not for keeping every old parse.
    EXPECT_LT(after, before + (2u << 20)) << "heap grew from " << before << " to " << after << " bytes";
}

// A few lines of nested aliases must not make millions of nodes, nor a deep chain of
// them a walk that overflows the stack: refused at once, with the file and a line.
TEST_F(LoaderTest, DocumentsOverTheSizeLimitsAreRefused) {
    // Six levels of objects, each with ten children that all alias the level below: a
    // million objects from 600 bytes.
    std::string bomb = "objects:\n  - &o0 {name: A}\n";
    // Each level holds ten copies of the one below plus itself: o1 expands to 11 objects, o2 to
    // 111, and o6 to 1,111,111, far beyond the limit of 500000 nodes.
    for (int i = 1; i < 7; ++i) {
        const std::string prev = "*o" + std::to_string(i - 1);
        bomb += "  - &o" + std::to_string(i) + " {name: L" + std::to_string(i) + ", children: [" + prev;
        for (int k = 1; k < 10; ++k) bomb += ", " + prev;
        bomb += "]}\n";
    }
    std::string chain = "c0: &c0 [x]\n";  // 300 levels deep once expanded, 300 lines written
    // Each list wraps the one before, so c299 is 300 levels deep. All the chains together expand
    // to only about 45,000 nodes, so it is the depth limit that must stop this document and not
    // the node count.
    for (int i = 1; i < 300; ++i) chain += "c" + std::to_string(i) + ": &c" + std::to_string(i) + " [*c" + std::to_string(i - 1) + "]\n";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"alias bomb", bomb, "more than 500000 nodes once its aliases are expanded"},
        {"alias chain", chain + "objects:\n  - name: A\n", "nests deeper than 200 levels"},
        {"plain nesting", "objects: " + std::string(300, '[') + std::string(300, ']') + "\n", "nests deeper than 200 levels"},
    };
    for (const auto& c : cases) {
        Write("hostile.yaml", c.text);
        const auto start = std::chrono::steady_clock::now();
        auto err = world.LoadSceneFile("hostile.yaml");
        ASSERT_TRUE(err.has_value()) << c.name;
        // The right message alone is not enough: a loader that expanded everything before it
        // refused would take too long and fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(err->file, "hostile.yaml") << c.name;
        // The exact line is left open; it only has to be a real one, as lines count from 1.
        EXPECT_GT(err->line, 0) << c.name << ": " << err->ToString();
        EXPECT_NE(err->message.find(c.message), std::string::npos) << c.name << ": " << err->ToString();
        EXPECT_TRUE(world.roots().empty()) << c.name;
        // Checking a file without loading it must refuse the same documents, so it is tried with a
        // loader of its own.
        EXPECT_TRUE(SceneLoader(world).Check("hostile.yaml").has_value()) << c.name << ": --check says ok";
    }
}

// The other data loaders (sounds, animations, effects) read through ParseText, which
// refuses the same documents before their parser sees them.
TEST(YamlLimits, ParseTextRefusesADocumentOverALimit) {
    // Set only by the callback that receives the parsed document, so it shows whether the text got
    // past the limits.
    bool parsed = false;
    const std::string deep = "pop: " + std::string(250, '[') + std::string(250, ']') + "\n";
    // The text comes from the first argument; the path only labels the error, and no such file is
    // written here.
    auto err = yaml::ParseText(deep, "sounds/deep.yaml", [&](const YAML::Node&) { parsed = true; });
    ASSERT_TRUE(err.has_value());
    EXPECT_FALSE(parsed);
    EXPECT_EQ(err->file, "sounds/deep.yaml");
    EXPECT_EQ(err->line, 1);
    EXPECT_NE(err->message.find("nests deeper than 200 levels"), std::string::npos) << err->ToString();
    // 150 levels stay under the limit of 200, so no error comes back. This guards against a check
    // that refuses all nesting.
    EXPECT_FALSE(yaml::ParseText("pop: " + std::string(150, '[') + std::string(150, ']') + "\n", "ok.yaml",
                                 [](const YAML::Node&) {}))
        << "within the limit";
}

// A path in the data that names a device or a folder is refused, not read without end.
TEST_F(LoaderTest, DataPathsToDevicesAndFoldersAreRefused) {
    // Reading /dev/zero never reaches an end, and "templates" is the folder made by the fixture.
    // Both exist, so a test for existence alone would let them through.
    for (const char* target : {"/dev/zero", "templates"}) {
        Write("case.yaml", std::string("objects:\n  - template: ") + target + "\n");
        auto err = world.LoadSceneFile("case.yaml");
        ASSERT_TRUE(err.has_value()) << target;
        EXPECT_NE(err->ToString().find("not a regular file"), std::string::npos) << err->ToString();
    }
    // The same rule holds when the path is given to Check directly. The error has no line or
    // object, so its text is just the file and the message.
    auto err = SceneLoader(world).Check("/dev/zero");
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->ToString(), "/dev/zero: not a regular file");
}

}  // namespace
